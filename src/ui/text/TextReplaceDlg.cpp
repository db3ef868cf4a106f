/*
 * Lays out the Replace dialog. On the left are the shared find fields with a replacement row added
 * beneath them, a no-wrap option and a Selection or Whole file choice. On the right is a vertical
 * column of Find Next, Replace, Replace All and Cancel. The three action buttons only emit
 * signals; the dialog neither searches nor closes on them. The caller therefore reads Text,
 * ReplaceText, Flags and MayWrap again on each click.
 */
#include "ui/text/TextReplaceDlg.h"

#include "text/TextSearcher.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/TextSearchFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CTextReplaceDlg::CTextReplaceDlg(const QString& text, const QString& replacement, unsigned flags,
                                 bool hasSelection, bool inSelection,
                                 const std::vector<std::string>& recentFind,
                                 const std::vector<std::string>& recentReplace, QWidget* parent)
    : QDialog(parent), m_fields(new CTextSearchFields(text, flags, recentFind, this)),
      m_replaceText(new QComboBox(this)),
      m_noWrap(new QCheckBox(tr("&Don't wrap end of file"), this)),
      m_selection(new QRadioButton(tr("&Selection"), this))
{
    setWindowTitle(tr("Replace"));
    m_replaceText->setEditable(true);
    // NoInsert keeps typed replacements out of the drop-down, which lists only the recentReplace
    // entries given here.
    m_replaceText->setInsertPolicy(QComboBox::NoInsert);
    m_replaceText->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& entry : recentReplace)
        m_replaceText->addItem(ToQString(entry));
    m_replaceText->setEditText(replacement);
    m_fields->AddRow(tr("Re&place With:"), m_replaceText);

    auto* wholeFile = new QRadioButton(tr("W&hole file"), this);
    // Selection is checked only when it is both offered and asked for; otherwise Whole file is.
    // One of the two is therefore always checked, even when inSelection is true with no selection.
    m_selection->setEnabled(hasSelection);
    (hasSelection && inSelection ? m_selection : wholeFile)->setChecked(true);
    auto* scope = new QGroupBox(tr("Replace In"), this);
    auto* scopeLayout = new QHBoxLayout(scope);
    scopeLayout->addWidget(m_selection);
    scopeLayout->addWidget(wholeFile);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    m_buttons[kFindNext] = buttons->addButton(tr("Find Next"), QDialogButtonBox::ActionRole);
    m_buttons[kReplace] = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    m_buttons[kReplaceAll] = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Find Next is the default button, so pressing Enter in a field searches rather than replaces.
    m_buttons[kFindNext]->setDefault(true);
    connect(m_buttons[kFindNext], &QPushButton::clicked, this, &CTextReplaceDlg::FindNextClicked);
    connect(m_buttons[kReplace], &QPushButton::clicked, this, &CTextReplaceDlg::ReplaceClicked);
    connect(m_buttons[kReplaceAll], &QPushButton::clicked, this,
            &CTextReplaceDlg::ReplaceAllClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // All three action buttons follow the find text: an empty find text disables them all. The
    // call below sets their first state from the preset text before any edit is made.
    const auto enable = [this](const QString& value) {
        for (QPushButton* button : m_buttons)
            button->setEnabled(!value.isEmpty());
    };
    connect(m_fields, &CTextSearchFields::TextChanged, this, enable);
    enable(text);

    auto* left = new QVBoxLayout;
    left->addWidget(m_fields);
    left->addWidget(m_noWrap);
    left->addWidget(scope);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);
    m_fields->setFocus();
}

QString CTextReplaceDlg::Text() const
{
    return m_fields->Text();
}

QString CTextReplaceDlg::ReplaceText() const
{
    return m_replaceText->currentText();
}

unsigned CTextReplaceDlg::Flags() const
{
    // FIND_IN_SELECTION can come only from the radio button here, since the fields' Flags yields
    // just the case, whole-word and pattern bits.
    return m_fields->Flags() | (m_selection->isChecked() ? FIND_IN_SELECTION : 0);
}

bool CTextReplaceDlg::MayWrap() const
{
    // Checked means the search stops at the end of the file, so MayWrap reports the opposite.
    return !m_noWrap->isChecked();
}

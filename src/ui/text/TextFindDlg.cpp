/*
 * Builds a text pane's Find dialog from shared search fields, a direction group and a vertical
 * column of Find Next, Highlight All and Cancel. CTextSearchFields holds the text, the match
 * options and the recent list. The dialog adds the direction bit to the fields' flags and records
 * which accepting button closed it, so callers read Text, Flags and HighlightAllChosen after exec
 * returns.
 */
#include "ui/text/TextFindDlg.h"

#include "text/TextSearcher.h"
#include "ui/text/TextSearchFields.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CTextFindDlg::CTextFindDlg(const QString& text, unsigned flags,
                           const std::vector<std::string>& recent, QWidget* parent)
    : QDialog(parent), m_fields(new CTextSearchFields(text, flags, recent, this)),
      m_up(new QRadioButton(tr("&Up"), this))
{
    setWindowTitle(tr("Find"));
    auto* down = new QRadioButton(tr("&Down"), this);
    (flags & FIND_DIRECTION_UP ? m_up : down)->setChecked(true);
    auto* direction = new QGroupBox(tr("Direction"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(down);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* findNext = buttons->addButton(tr("Find Next"), QDialogButtonBox::AcceptRole);
    QPushButton* highlightAll =
        buttons->addButton(tr("&Highlight All"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    findNext->setDefault(true);
    // The box tells which button was clicked before it accepts.
    connect(
        buttons, &QDialogButtonBox::clicked, this,
        [this, highlightAll](QAbstractButton* button) { m_highlightAll = button == highlightAll; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto enable = [findNext, highlightAll](const QString& value) {
        findNext->setEnabled(!value.isEmpty());
        highlightAll->setEnabled(!value.isEmpty());
    };
    connect(m_fields, &CTextSearchFields::TextChanged, this, enable);
    enable(text);

    auto* left = new QVBoxLayout;
    left->addWidget(m_fields);
    left->addWidget(direction);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);
    // Focus starts in the search fields, so the user can type at once.
    m_fields->setFocus();
}

QString CTextFindDlg::Text() const
{
    return m_fields->Text();
}

unsigned CTextFindDlg::Flags() const
{
    // The direction is not kept by the fields, so it is ORed in here. For example, fields
    // reporting only a match-case bit with Up checked give that bit | FIND_DIRECTION_UP.
    return m_fields->Flags() | (m_up->isChecked() ? FIND_DIRECTION_UP : 0);
}

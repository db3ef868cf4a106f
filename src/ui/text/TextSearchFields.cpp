/*
 * Builds the find-text box and the three match options for a search dialog. It uses a form layout
 * that the dialog extends through AddRow, so added rows line up under "Find What". Edits of the
 * text are forwarded as TextChanged, and Flags reads the checkboxes back into FIND_ bits.
 */
#include "ui/text/TextSearchFields.h"

#include "text/TextSearcher.h"
#include "ui/adapters/QtConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Wide enough for a typical search without the dialog growing with the longest recent entry.
constexpr int kTextBoxCharacters = 36;

QCheckBox* MakeOption(const QString& label, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(label, parent);
    box->setChecked(checked);
    return box;
}

} // namespace

CTextSearchFields::CTextSearchFields(const QString& text, unsigned flags,
                                     const std::vector<std::string>& recent, QWidget* parent)
    : QWidget(parent), m_text(new QComboBox(this)), m_form(new QFormLayout),
      m_wholeWord(MakeOption(tr("Match &whole word only"), flags & FIND_WHOLE_WORD, this)),
      m_matchCase(MakeOption(tr("Match &case"), flags & FIND_MATCH_CASE, this)),
      m_regularExpression(
          MakeOption(tr("Regular &expression"), flags & FIND_REGULAR_EXPRESSION, this))
{
    m_text->setEditable(true);
    // NoInsert leaves the list as given: typed text is never added to the recent entries shown.
    m_text->setInsertPolicy(QComboBox::NoInsert);
    m_text->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A fixed minimum width together with the minimum-contents policy keeps long recent entries
    // from widening the dialog.
    m_text->setMinimumContentsLength(kTextBoxCharacters);
    for (const std::string& entry : recent)
        m_text->addItem(ToQString(entry));
    m_text->setEditText(text);
    // The preset text is selected, so typing replaces it at once.
    m_text->lineEdit()->selectAll();
    connect(m_text, &QComboBox::editTextChanged, this, &CTextSearchFields::TextChanged);

    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->addRow(tr("&Find What:"), m_text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_form);
    layout->addWidget(m_wholeWord);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_regularExpression);
    // Focus given to this widget goes on to the text box, so a dialog's setFocus on the fields
    // lands in the text.
    setFocusProxy(m_text);
}

void CTextSearchFields::AddRow(const QString& label, QWidget* field)
{
    m_form->addRow(label, field);
}

QString CTextSearchFields::Text() const
{
    return m_text->currentText();
}

unsigned CTextSearchFields::Flags() const
{
    // Only these three bits are produced; any other bit, such as FIND_IN_SELECTION, is added by
    // the caller.
    return (m_matchCase->isChecked() ? FIND_MATCH_CASE : 0) |
           (m_wholeWord->isChecked() ? FIND_WHOLE_WORD : 0) |
           (m_regularExpression->isChecked() ? FIND_REGULAR_EXPRESSION : 0);
}

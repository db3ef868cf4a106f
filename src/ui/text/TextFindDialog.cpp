/*
 * Builds a modal Find dialog that is preset with a search text and FIND_OPTIONS, and reads the
 * user's choices back after it closes. The constructor creates the text box, the two check boxes
 * and the Up/Down radio pair, all parented to the dialog so they go with it. Text and Options read
 * those widgets directly, so they give the final choices only once the dialog has been shown and
 * closed.
 */
#include "TextFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CTextFindDialog::CTextFindDialog(const QString& text, FIND_OPTIONS options, QWidget* parent)
    : QDialog(parent), m_text(new QLineEdit(text, this)),
      m_wholeWord(new QCheckBox(tr("Match &whole word only"), this)),
      m_matchCase(new QCheckBox(tr("Match &case"), this)), m_up(new QRadioButton(tr("&Up"), this))
{
    setWindowTitle(tr("Find"));
    m_wholeWord->setChecked(options.wholeWord);
    m_matchCase->setChecked(options.matchCase);
    auto* down = new QRadioButton(tr("&Down"), this);
    (options.upwards ? m_up : down)->setChecked(true);
    auto* direction = new QGroupBox(tr("Direction"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(down);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* findNext = buttons->addButton(tr("Find Next"), QDialogButtonBox::AcceptRole);
    findNext->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_text, &QLineEdit::textChanged, findNext,
            [findNext](const QString& value) { findNext->setEnabled(!value.isEmpty()); });
    findNext->setEnabled(!text.isEmpty());

    auto* form = new QFormLayout;
    form->addRow(tr("&Find What:"), m_text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_wholeWord);
    layout->addWidget(m_matchCase);
    layout->addWidget(direction);
    layout->addWidget(buttons);
    // Selecting the preset text lets the first keystroke replace it.
    m_text->selectAll();
}

QString CTextFindDialog::Text() const
{
    return m_text->text();
}

FIND_OPTIONS CTextFindDialog::Options() const
{
    // The braces fill FIND_OPTIONS by position: case, whole word, then direction.
    return FIND_OPTIONS{m_matchCase->isChecked(), m_wholeWord->isChecked(), m_up->isChecked()};
}

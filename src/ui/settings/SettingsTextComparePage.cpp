/*
 * Shows the text comparison options: four check boxes and two radio choices, detail level and word
 * break, with a field for a custom word break. UpdateEnabling ties the detail level to the
 * line-difference box and the custom field to its radio button. Save writes the boxes always, the
 * detail level only while line differences are highlighted, and the custom text only while the
 * custom break is chosen.
 */
#include "ui/settings/SettingsTextComparePage.h"

#include "store/settings/TextCompareSettings.h"
#include "ui/adapters/QtConvert.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CSettingsTextComparePage::CSettingsTextComparePage(CTextCompareSettings& settings, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_jumpToFirst(AddBox(tr("&Jump to the first difference when comparison loaded"),
                           settings.m_jumpToFirstDifference)),
      m_highlightSyntax(AddBox(tr("Highlight &syntax"), settings.m_highlightSyntax)),
      m_fullTextSearch(AddBox(tr("&Enable full-text search of line differences with F4"),
                              settings.m_lineDifferenceFullTextSearch)),
      m_highlightLines(AddBox(tr("Highlight &line differences with different colors"),
                              settings.m_highlightLineDifferences)),
      m_wordLevel(new QRadioButton(tr("&Word Level"), this)),
      m_characterLevel(new QRadioButton(tr("&Character Level"), this)),
      m_whitespace(new QRadioButton(tr("W&hitespace"), this)),
      m_punctuation(new QRadioButton(tr("Whitespace and &punctuation"), this)),
      m_custom(new QRadioButton(tr("Whitespace &and:"), this)),
      m_customBreak(new QLineEdit(ToQString(settings.m_customWordBreak), this))
{
    (settings.m_detailLevel == CTextCompareSettings::DETAIL_WORD ? m_wordLevel : m_characterLevel)
        ->setChecked(true);
    (settings.m_wordBreak == CTextCompareSettings::WORDBREAK_SPACE    ? m_whitespace
     : settings.m_wordBreak == CTextCompareSettings::WORDBREAK_CUSTOM ? m_custom
                                                                      : m_punctuation)
        ->setChecked(true);
    // The two choices are groups of their own on one page.
    for (auto buttons : {std::initializer_list<QRadioButton*>{m_wordLevel, m_characterLevel},
                         {m_whitespace, m_punctuation, m_custom}}) {
        // All five buttons share the page as parent, so without these groups they would form one
        // exclusive set and a word-break choice would clear the detail level.
        auto* group = new QButtonGroup(this);
        for (QRadioButton* button : buttons)
            group->addButton(button);
    }

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {m_jumpToFirst, m_highlightSyntax, m_fullTextSearch, m_highlightLines})
        layout->addWidget(box);
    auto* choices = new QGridLayout;
    // Indented by two indicator widths, so the choices sit under the check boxes.
    choices->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) * 2, 0, 0, 0);
    choices->addWidget(new QLabel(tr("Detail Level:"), this), 0, 0);
    choices->addWidget(m_wordLevel, 0, 1);
    choices->addWidget(m_characterLevel, 0, 2);
    choices->addWidget(new QLabel(tr("Word Break:"), this), 1, 0);
    choices->addWidget(m_whitespace, 1, 1);
    choices->addWidget(m_punctuation, 1, 2);
    choices->addWidget(m_custom, 2, 1);
    choices->addWidget(m_customBreak, 2, 2);
    layout->addLayout(choices);
    layout->addStretch();

    // Re-enabled on each toggle; the first call sets the starting state from the values loaded
    // above.
    connect(m_highlightLines, &QCheckBox::toggled, this, &CSettingsTextComparePage::UpdateEnabling);
    connect(m_custom, &QRadioButton::toggled, this, &CSettingsTextComparePage::UpdateEnabling);
    UpdateEnabling();
}

void CSettingsTextComparePage::UpdateEnabling()
{
    const bool lines = m_highlightLines->isChecked();
    // Detail level only matters while line differences are highlighted.
    m_wordLevel->setEnabled(lines);
    m_characterLevel->setEnabled(lines);
    m_customBreak->setEnabled(m_custom->isChecked());
}

void CSettingsTextComparePage::Save()
{
    m_settings.m_jumpToFirstDifference = m_jumpToFirst->isChecked();
    m_settings.m_highlightSyntax = m_highlightSyntax->isChecked();
    m_settings.m_lineDifferenceFullTextSearch = m_fullTextSearch->isChecked();
    m_settings.m_highlightLineDifferences = m_highlightLines->isChecked();
    // A choice that is disabled or not taken leaves its stored value as it was.
    if (m_highlightLines->isChecked())
        m_settings.m_detailLevel = m_wordLevel->isChecked()
                                       ? CTextCompareSettings::DETAIL_WORD
                                       : CTextCompareSettings::DETAIL_CHARACTER;
    // Any choice other than whitespace or custom stores punctuation; likewise, any stored value
    // other than SPACE or CUSTOM is shown as punctuation when the page opens.
    m_settings.m_wordBreak = m_whitespace->isChecked() ? CTextCompareSettings::WORDBREAK_SPACE
                             : m_custom->isChecked()   ? CTextCompareSettings::WORDBREAK_CUSTOM
                                                     : CTextCompareSettings::WORDBREAK_PUNCTUATION;
    // The text is stored as typed, untrimmed; with another break chosen, the earlier custom text
    // is kept.
    if (m_custom->isChecked())
        m_settings.m_customWordBreak = ToUtf8(m_customBreak->text());
}

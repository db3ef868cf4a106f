#include "ui/sheets/ComparisonTextRulesPage.h"

#include "store/persist/RecentStringList.h"
#include "store/session/TextCompareSession.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/PresetButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CComparisonTextRulesPage::CComparisonTextRulesPage(CTextCompareSession& session,
                                                   CRecentStringList& recentFilters,
                                                   const std::vector<PRESET_LINE_FILTER>& presets,
                                                   QWidget* parent)
    : CComparisonPage(tr("Comparison Rules"),
                      tr("Select the comparison rules for comparing text files"), tr("Rules"),
                      parent),
      m_session(session), m_recentFilters(recentFilters),
      m_allSpace(new QCheckBox(tr("Ignore &all whitespace"), this)),
      m_spaceDifferences(new QCheckBox(tr("Ignore &whitespace differences"), this)),
      m_tabExpansion(new QCheckBox(tr("Ignore tab e&xpansion"), this)),
      m_leadingSpace(new QCheckBox(tr("Ignore &leading whitespace"), this)),
      m_trailingSpace(new QCheckBox(tr("Ignore &trailing whitespace"), this)),
      m_blankLines(new QCheckBox(tr("Ignore &blank lines"), this)),
      m_letterCase(new QCheckBox(tr("Ignore c&haracter case"), this)),
      m_lineEndings(new QCheckBox(tr("Ignore line &endings"), this)),
      m_comments(new QCheckBox(tr("Ignore &comments"), this)),
      m_linesMatching(new QCheckBox(tr("&Ignore lines matching the regular expression:"), this)),
      m_lineFilter(new QComboBox(this))
{
    for (const PRESET_LINE_FILTER& preset : presets)
        m_presets.push_back({preset.name, preset.expression});

    const RULES_PAGE page = LoadRulesPage(session.rules, session.lineFilter);
    const std::pair<QCheckBox*, bool> boxes[] = {
        {m_allSpace, page.allSpace},           {m_spaceDifferences, page.spaceDifferences},
        {m_tabExpansion, page.tabExpansion},   {m_leadingSpace, page.leadingSpace},
        {m_trailingSpace, page.trailingSpace}, {m_blankLines, page.blankLines},
        {m_letterCase, page.letterCase},       {m_lineEndings, page.lineEndings},
        {m_comments, page.comments},           {m_linesMatching, page.linesMatchingFilter},
    };
    auto* layout = new QVBoxLayout(this);
    for (const auto& [box, checked] : boxes) {
        box->setChecked(checked);
        layout->addWidget(box);
    }
    m_lineFilter->setEditable(true);
    for (const std::string& filter : m_recentFilters.GetEntries())
        m_lineFilter->addItem(ToQString(filter));
    m_lineFilter->setEditText(ToQString(page.lineFilter));
    auto* presetButton =
        new CPresetButton(tr("&Presets"), m_presets, this, CPresetButton::Click::Menu);
    connect(presetButton, &CPresetButton::PatternsChosen, m_lineFilter, &QComboBox::setEditText);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(m_lineFilter, 1);
    filterRow->addWidget(presetButton);
    layout->addLayout(filterRow);
    layout->addStretch();

    for (QCheckBox* box : {m_allSpace, m_spaceDifferences})
        connect(box, &QCheckBox::toggled, this, &CComparisonTextRulesPage::UpdateEnabling);
    UpdateEnabling();
}

RULES_PAGE CComparisonTextRulesPage::Shown() const
{
    RULES_PAGE page;
    page.allSpace = m_allSpace->isChecked();
    page.spaceDifferences = m_spaceDifferences->isChecked();
    page.tabExpansion = m_tabExpansion->isChecked();
    page.leadingSpace = m_leadingSpace->isChecked();
    page.trailingSpace = m_trailingSpace->isChecked();
    page.blankLines = m_blankLines->isChecked();
    page.letterCase = m_letterCase->isChecked();
    page.lineEndings = m_lineEndings->isChecked();
    page.comments = m_comments->isChecked();
    page.linesMatchingFilter = m_linesMatching->isChecked();
    page.lineFilter = ToUtf8(m_lineFilter->currentText());
    return page;
}

void CComparisonTextRulesPage::UpdateEnabling()
{
    const RULES_ENABLING enabling = RulesEnabling(Shown());
    m_spaceDifferences->setEnabled(enabling.spaceDifferences);
    m_tabExpansion->setEnabled(enabling.tabExpansion);
    m_leadingSpace->setEnabled(enabling.leadingSpace);
    m_trailingSpace->setEnabled(enabling.trailingSpace);
}

void CComparisonTextRulesPage::Save()
{
    const RULES_PAGE page = Shown();
    m_session.rules = RulesWord(page);
    m_session.lineFilter = page.lineFilter;
}

QString CComparisonTextRulesPage::LineFilterProblem() const
{
    const RULES_PAGE page = Shown();
    CTextCompareSession trial;
    trial.rules = RulesWord(page);
    trial.lineFilter = page.lineFilter;
    return ToQString(trial.CheckLineFilter());
}

void CComparisonTextRulesPage::RememberLineFilter()
{
    const std::string filter = ToUtf8(m_lineFilter->currentText());
    if (!filter.empty())
        m_recentFilters.Add(filter);
}

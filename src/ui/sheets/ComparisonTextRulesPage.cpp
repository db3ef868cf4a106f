/*
 * Edits the rules and line filter of a text session through a rule-box widget, which is loaded
 * from the session once, at construction. Save writes both back. Check tests the shown filter on a
 * scratch session, so a refused filter never reaches the real one. RememberLineFilter, called from
 * the sheets' Finished, adds the filter to the recent list.
 */
#include "ui/sheets/ComparisonTextRulesPage.h"

#include "platform/Prompt.h"
#include "store/persist/RecentStringList.h"
#include "store/session/TextCompareSession.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/RuleBoxes.h"

#include <QVBoxLayout>

CComparisonTextRulesPage::CComparisonTextRulesPage(CTextCompareSession& session,
                                                   CRecentStringList& recentFilters,
                                                   const std::vector<PRESET_LINE_FILTER>& presets,
                                                   QWidget* parent)
    : CComparisonPage(tr("Comparison Rules"),
                      tr("Select the comparison rules for comparing text files"), tr("Rules"),
                      parent),
      m_session(session), m_recentFilters(recentFilters),
      m_boxes(new CRuleBoxes(LoadRulesPage(session.rules, session.lineFilter),
                             tr("&Ignore lines matching the regular expression:"), recentFilters,
                             presets, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_boxes);
    layout->addStretch();
}

void CComparisonTextRulesPage::Save()
{
    const RULES_PAGE shown = m_boxes->Shown();
    m_session.rules = RulesWord(shown);
    m_session.lineFilter = shown.lineFilter;
}

QString CComparisonTextRulesPage::LineFilterProblem() const
{
    const RULES_PAGE shown = m_boxes->Shown();
    // A throwaway session lets CheckLineFilter judge the shown rules and filter without changing
    // m_session.
    CTextCompareSession trial;
    trial.rules = RulesWord(shown);
    trial.lineFilter = shown.lineFilter;
    return ToQString(trial.CheckLineFilter());
}

void CComparisonTextRulesPage::RememberLineFilter()
{
    const std::string filter = m_boxes->Shown().lineFilter;
    // An empty filter is never added to the recent list.
    if (!filter.empty())
        m_recentFilters.Add(filter);
}

bool CComparisonTextRulesPage::Check(IPrompt* prompt)
{
    const QString problem = LineFilterProblem();
    if (problem.isEmpty())
        return true;
    // The reason is shown through `prompt`, and the sheet stays open.
    ShowError(prompt, ToUtf8(problem));
    return false;
}

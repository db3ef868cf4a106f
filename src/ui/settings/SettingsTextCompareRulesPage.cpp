/*
 * Edits the default rules for new text comparisons through a CRuleBoxes widget, loaded once from
 * the settings' rule word and line filter. Problem only checks the shown filter and stores
 * nothing. Save writes the rule word back, and writes the filter text and its recent-list entry
 * only while the filter box is checked.
 */
#include "ui/settings/SettingsTextCompareRulesPage.h"

#include "store/persist/RecentStringList.h"
#include "store/session/LineFilter.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/sheets/RuleBoxes.h"

#include <QLabel>
#include <QVBoxLayout>

CSettingsTextCompareRulesPage::CSettingsTextCompareRulesPage(CTextCompareSettings& settings,
                                                             CRecentStringList& recentFilters,
                                                             QWidget* parent)
    : CSettingsPage(parent), m_settings(settings), m_recentFilters(recentFilters),
      m_boxes(new CRuleBoxes(LoadRulesPage(settings.m_defaultRules, settings.m_defaultLineFilter),
                             tr("&Ignore lines matching the line filter (regular expression):"),
                             recentFilters, settings.m_presetLineFilters, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Default Text Comparison Rules:"), this));
    layout->addWidget(m_boxes);
    layout->addStretch();
}

QString CSettingsTextCompareRulesPage::Problem() const
{
    const RULES_PAGE shown = m_boxes->Shown();
    // An unchecked box or an empty filter leaves nothing to compile, so the empty text means the
    // page has no problem.
    if (!shown.linesMatchingFilter || shown.lineFilter.empty())
        return {};
    return ToQString(CheckLineFilter(shown.lineFilter));
}

void CSettingsTextCompareRulesPage::Save()
{
    const RULES_PAGE shown = m_boxes->Shown();
    m_settings.m_defaultRules = RulesWord(shown);
    // With the box unchecked, the stored filter text is left as it was.
    if (!shown.linesMatchingFilter)
        return;
    m_settings.m_defaultLineFilter = shown.lineFilter;
    // An empty filter is stored but never added to the recent list.
    if (!shown.lineFilter.empty())
        m_recentFilters.Add(shown.lineFilter);
}

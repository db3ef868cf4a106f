// "Rules": the text comparison rules and the line filter of one comparison.
#pragma once

#include "store/settings/PresetLineFilter.h"
#include "ui/sheets/ComparisonPage.h"

#include <vector>

class CRecentStringList;
class CRuleBoxes;
class CTextCompareSession;

class CComparisonTextRulesPage : public CComparisonPage {
    Q_OBJECT
public:
    // `session` and `recentFilters` must outlive the page.
    CComparisonTextRulesPage(CTextCompareSession& session, CRecentStringList& recentFilters,
                             const std::vector<PRESET_LINE_FILTER>& presets,
                             QWidget* parent = nullptr);

    void Save() override;
    // Refuses a line filter that does not compile, with the reason.
    bool Check(IPrompt* prompt) override;
    // Why the line filter cannot be used (it does not compile), or an empty text.
    QString LineFilterProblem() const;
    // Puts a non-empty line filter at the top of the recent line filters.
    void RememberLineFilter();

private:
    CTextCompareSession& m_session;
    CRecentStringList& m_recentFilters;
    CRuleBoxes* m_boxes;
};

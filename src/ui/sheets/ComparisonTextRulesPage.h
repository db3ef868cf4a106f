// "Rules": the text comparison rules and the line filter, with the line filters used lately
// in its drop-down and the preset line filters behind "Presets". The whitespace boxes disable
// the finer ones they include.
#pragma once

#include "app/ComparisonPages.h"
#include "store/session/FilterParts.h"
#include "store/settings/PresetLineFilter.h"
#include "ui/sheets/ComparisonPage.h"

#include <vector>

class CRecentStringList;
class CTextCompareSession;
class QCheckBox;
class QComboBox;

class CComparisonTextRulesPage : public CComparisonPage {
    Q_OBJECT
public:
    // `session` and `recentFilters` must outlive the page.
    CComparisonTextRulesPage(CTextCompareSession& session, CRecentStringList& recentFilters,
                             const std::vector<PRESET_LINE_FILTER>& presets,
                             QWidget* parent = nullptr);

    void Save() override;
    // Why the line filter cannot be used (it does not compile), or an empty text.
    QString LineFilterProblem() const;
    // Puts a non-empty line filter at the top of the recent line filters.
    void RememberLineFilter();

private:
    RULES_PAGE Shown() const;
    void UpdateEnabling();

    CTextCompareSession& m_session;
    CRecentStringList& m_recentFilters;
    std::vector<PRESET_FILE_FILTER> m_presets;
    QCheckBox* m_allSpace;
    QCheckBox* m_spaceDifferences;
    QCheckBox* m_tabExpansion;
    QCheckBox* m_leadingSpace;
    QCheckBox* m_trailingSpace;
    QCheckBox* m_blankLines;
    QCheckBox* m_letterCase;
    QCheckBox* m_lineEndings;
    QCheckBox* m_comments;
    QCheckBox* m_linesMatching;
    QComboBox* m_lineFilter;
};

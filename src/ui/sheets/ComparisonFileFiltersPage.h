// "Filters": the four name patterns of a folder comparison (files and folders, include and
// exclude), each with the patterns used lately in its drop-down and its preset list behind
// "Presets...", over the rest of the session's filter set, which "More Filters..." edits in
// the "Filters" sheet.
#pragma once

#include "app/ComparisonPages.h"
#include "ui/sheets/ComparisonPage.h"

#include <functional>
#include <string>
#include <utility>

class CFolderCompareSession;
class CFolderCompareSettings;
class CRecentStringList;
class QComboBox;

// The drop-down lists of the four pattern fields, in the page's order.
struct FILTER_PATTERN_LISTS {
    CRecentStringList& fileInclude;
    CRecentStringList& fileExclude;
    CRecentStringList& folderInclude;
    CRecentStringList& folderExclude;
};

class CComparisonFileFiltersPage : public CComparisonPage {
    Q_OBJECT
public:
    // `session`, the lists and `settings` (whose preset lists back the buttons) must outlive
    // the page.
    CComparisonFileFiltersPage(CFolderCompareSession& session, const FILTER_PATTERN_LISTS& recent,
                               const CFolderCompareSettings& settings, QWidget* parent = nullptr);

    void Save() override;
    // The filter set as the page shows it now.
    CComboFilters Filters() const;
    // Where the pick buttons look: the two folders the sheet's Objects page shows now.
    void SetPathSource(std::function<std::pair<std::string, std::string>()> paths)
    {
        m_paths = std::move(paths);
    }

private:
    void Show(const CComboFilters& filters);
    void OpenMoreFilters();

    CFolderCompareSession& m_session;
    const CFolderCompareSettings& m_settings;
    CComboFilters m_kept;
    std::function<std::pair<std::string, std::string>()> m_paths;
    QComboBox* m_fileInclude;
    QComboBox* m_fileExclude;
    QComboBox* m_folderInclude;
    QComboBox* m_folderExclude;
};

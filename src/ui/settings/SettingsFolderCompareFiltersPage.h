// "Filters": the default filters of new folder comparisons, edited as a comparison's
// "Filters" page edits its own: the four patterns with their recent lists and presets, "Include
// All", "Exclude All Folders" and "More Filters...".
#pragma once

#include "ui/settings/SettingsPage.h"

#include <memory>

class CComparisonFileFiltersPage;
class CFilterHistory;
class CFolderCompareSession;
class CFolderCompareSettings;

class CSettingsFolderCompareFiltersPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `history` must outlive the page.
    CSettingsFolderCompareFiltersPage(CFolderCompareSettings& settings, CFilterHistory& history,
                                      QWidget* parent = nullptr);
    ~CSettingsFolderCompareFiltersPage() override;

    void Save() override;

private:
    CFolderCompareSettings& m_settings;
    // The session the embedded page edits: the default filters.
    std::unique_ptr<CFolderCompareSession> m_defaults;
    CComparisonFileFiltersPage* m_page;
};

// "File Comparison": the external tools that compare files of given types instead of the
// program's own comparison.
#pragma once

#include "ui/settings/SettingsPage.h"

class CEntryList;
class CFileCompareSettings;
class IDesktopServices;

class CSettingsFileComparePage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `desktop` must outlive the page.
    CSettingsFileComparePage(CFileCompareSettings& settings, IDesktopServices& desktop,
                             QWidget* parent = nullptr);

    void Save() override;

private:
    CFileCompareSettings& m_settings;
    CEntryList* m_tools;
};

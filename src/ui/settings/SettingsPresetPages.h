// The two "Presets" pages: the preset line filters of text comparisons, and the four preset
// lists of folder comparison filters (file and folder, include and exclude), one shown at a
// time. A preset is taken only with a filter; its name may be empty.
#pragma once

#include "ui/settings/SettingsPage.h"

class CEntryList;
class CFolderCompareSettings;
class CTextCompareSettings;

class CSettingsTextComparePresetsPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsTextComparePresetsPage(CTextCompareSettings& settings,
                                             QWidget* parent = nullptr);

    void Save() override;

private:
    CTextCompareSettings& m_settings;
    CEntryList* m_presets;
};

class CSettingsFolderComparePresetsPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsFolderComparePresetsPage(CFolderCompareSettings& settings,
                                               QWidget* parent = nullptr);

    void Save() override;

private:
    CFolderCompareSettings& m_settings;
    CEntryList* m_lists[4];
};

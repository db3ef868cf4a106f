// "Methods": the methods and the automatic scan that new folder comparisons start with.
#pragma once

#include "ui/settings/SettingsPage.h"

class CFolderCompareSettings;
class CMethodBoxes;

class CSettingsFolderCompareMethodsPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsFolderCompareMethodsPage(CFolderCompareSettings& settings,
                                               QWidget* parent = nullptr);

    void Save() override;

private:
    CFolderCompareSettings& m_settings;
    CMethodBoxes* m_boxes;
};

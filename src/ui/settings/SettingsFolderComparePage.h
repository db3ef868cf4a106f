// "Folder Comparison": shell commands in the folder view's context menu, and the time
// difference below which two last-modified times count as equal.
#pragma once

#include "ui/settings/SettingsPage.h"

class CFolderCompareSettings;
class CIntegerField;
class QCheckBox;

class CSettingsFolderComparePage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` must outlive the page.
    explicit CSettingsFolderComparePage(CFolderCompareSettings& settings,
                                        QWidget* parent = nullptr);

    void Save() override;

private:
    CFolderCompareSettings& m_settings;
    QCheckBox* m_shellCommands;
    CIntegerField* m_smallTime;
};

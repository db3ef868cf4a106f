// "Folder Comparison": shell commands in the folder view's context menu, the time
// difference below which two last-modified times count as equal, and the folder view font.
#pragma once

#include "ui/settings/SettingsPage.h"

class CFolderCompareSettings;
class CFontRow;
class ISettingsChoosers;
class CIntegerField;
class QCheckBox;

class CSettingsFolderComparePage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `choosers` must outlive the page.
    CSettingsFolderComparePage(CFolderCompareSettings& settings, ISettingsChoosers& choosers,
                               QWidget* parent = nullptr);

    void Save() override;

private:
    CFolderCompareSettings& m_settings;
    QCheckBox* m_shellCommands;
    CIntegerField* m_smallTime;
    CFontRow* m_font;
};

// The program's settings pages, in the order of the dialog's tree, each over the settings
// object it edits.
#include "store/settings/AppSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/settings/SettingsFolderCompareMethodsPage.h"
#include "ui/settings/SettingsFolderComparePage.h"
#include "ui/settings/SettingsGeneralPage.h"
#include "ui/settings/SettingsSheet.h"

#include <QObject>

std::vector<SETTINGS_PAGE_ENTRY> ProgramSettingsPages()
{
    const auto tr = [](const char* text) { return QObject::tr(text); };
    return {
        {tr("General"), tr("General"), 0,
         [](QWidget* parent) {
             return new CSettingsGeneralPage(CAppSettings::Instance(), parent);
         }},
        {tr("Folder Comparison"), tr("Folder Comparison"), 0,
         [](QWidget* parent) {
             return new CSettingsFolderComparePage(CFolderCompareSettings::Instance(), parent);
         }},
        {tr("Methods"), tr("Comparison Methods"), 1,
         [](QWidget* parent) {
             return new CSettingsFolderCompareMethodsPage(CFolderCompareSettings::Instance(),
                                                          parent);
         }},
    };
}

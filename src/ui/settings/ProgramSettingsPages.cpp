// The program's settings pages, in the order of the dialog's tree, each over the settings
// object it edits.
#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/HexCompareSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/settings/SettingsFileComparePage.h"
#include "ui/settings/SettingsFolderCompareMethodsPage.h"
#include "ui/settings/SettingsFolderComparePage.h"
#include "ui/settings/SettingsGeneralPage.h"
#include "ui/settings/SettingsHexComparePage.h"
#include "ui/settings/SettingsHexEditPage.h"
#include "ui/settings/SettingsMiscPage.h"
#include "ui/settings/SettingsPresetPages.h"
#include "ui/settings/SettingsSheet.h"
#include "ui/settings/SettingsTextComparePage.h"

#include <QObject>

namespace {

// An entry whose page is made over the settings object `Settings` with `args`.
template <typename Page, typename Settings, typename... Args>
SETTINGS_PAGE_ENTRY Entry(const char* treeText, const char* caption, int depth, Args&... args)
{
    return {QObject::tr(treeText), QObject::tr(caption), depth, [&args...](QWidget* parent) {
                return new Page(Settings::Instance(), args..., parent);
            }};
}

} // namespace

std::vector<SETTINGS_PAGE_ENTRY> ProgramSettingsPages(IDesktopServices& desktop)
{
    return {
        Entry<CSettingsGeneralPage, CAppSettings>("General", "General", 0),
        Entry<CSettingsFolderComparePage, CFolderCompareSettings>("Folder Comparison",
                                                                  "Folder Comparison", 0),
        Entry<CSettingsFolderCompareMethodsPage, CFolderCompareSettings>("Methods",
                                                                         "Comparison Methods", 1),
        Entry<CSettingsFolderComparePresetsPage, CFolderCompareSettings>("Presets",
                                                                         "Preset File Filters", 1),
        Entry<CSettingsFileComparePage, CFileCompareSettings>("File Comparison", "File Comparison",
                                                              0, desktop),
        Entry<CSettingsTextComparePage, CTextCompareSettings>("Text Comparison", "Text Comparison",
                                                              1),
        Entry<CSettingsTextComparePresetsPage, CTextCompareSettings>("Presets",
                                                                     "Preset Line Filters", 2),
        Entry<CSettingsHexComparePage, CHexCompareSettings>("Hex Comparison", "Hex Comparison", 1),
        Entry<CSettingsHexEditPage, CSwiftHexEditSettings>("Binary Editor", "Hex Edit", 0),
        Entry<CSettingsMiscPage, CAppSettings>("Misc", "Misc Options", 0, desktop),
    };
}

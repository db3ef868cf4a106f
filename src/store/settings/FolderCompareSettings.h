// The folder comparison settings: bars, default methods and filters of new comparisons,
// view options, column widths, the preset filter lists and the colours.
#pragma once

#include "store/session/ComboFilters.h"
#include "CompareBarsSettings.h"
#include "FolderCompareColors.h"
#include "LogFont.h"
#include "SettingsObject.h"

#include <cstdint>
#include <string>
#include <vector>

// Sections "FolderCompare\Settings" and below. Fields are public: the UI and the settings
// dialog change them in memory; nothing is stored before Save().
class CFolderCompareSettings : public CFolderCompareColors, public CSettingsObject {
public:
    // Columns of the folder views, in the order of their width values.
    enum Column {
        NAME,
        SIZE,
        LMTIME,
        EXTENSION,
        ATTRIBUTES,
        VERSION,
        CRC,
        TYPE,
        FOLDER,
        COLUMN_COUNT
    };
    // Left view, right view, details view.
    enum View { VIEW_LEFT, VIEW_RIGHT, VIEW_DETAILS, VIEW_COUNT };

    CFolderCompareSettings();

    // The process-wide instance, made with the defaults on first use.
    static CFolderCompareSettings& Instance();

    // The syntax library's languages as the alternating "<Name> Files|<patterns>|..." list;
    // an empty file include preset list is filled from it when settings are loaded.
    static void SetLanguageFilePresets(const std::string& namePatternList);
    // The presets made from the language list: split at '|' into (name, patterns) pairs, up
    // to the first empty name or pattern.
    static std::vector<PRESET_FILE_FILTER> GetLanguageFilePresets();

    CCompareBarsSettings m_bars;
    bool m_quickMergeMode = false;
    // FCM_* flags new comparisons start with.
    uint32_t m_defaultMethods;
    CLogFont m_font;
    bool m_showGridLines = false;
    bool m_showShellCommands = true;
    std::string m_lastFolder;
    bool m_folderWatch = false;
    // One bit per column; all shown.
    int m_showColumns = 0xFFFF;
    // Display filter word of a new comparison; the last change of any comparison's display
    // filter is copied back here.
    int m_displayFilters = 0x333;
    bool m_autoScanFolders = false;
    // Seconds that two last write times may differ and still count as equal.
    int m_smallTimeToIgnore = 2;
    int m_columnWidths[VIEW_COUNT][COLUMN_COUNT];
    CComboFilters m_defaultFilters;
    std::vector<PRESET_FILE_FILTER> m_fileIncludePresets;
    std::vector<PRESET_FILE_FILTER> m_fileExcludePresets;
    std::vector<PRESET_FILE_FILTER> m_folderIncludePresets;
    std::vector<PRESET_FILE_FILTER> m_folderExcludePresets;

protected:
    // Loading fills empty preset lists with the built-in presets.
    void Exchange(const CSettingsExchange& exchange) override;
    // A negative "SmallTimeToIgnore" becomes 2.
    void Validate() override;

private:
    void ExchangeColumns(const CSettingsExchange& exchange);
    void ExchangeDefaultFilters(const CSettingsExchange& exchange);
    void ExchangePresetLists(const CSettingsExchange& exchange);
    // The built-in presets for the lists that have none: one per language for the file
    // include list, the version-control folders for the folder exclude list.
    void FillEmptyPresetLists();
};

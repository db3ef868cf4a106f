// Stored form, defaults and presets of the folder comparison settings.
#include "FolderCompareSettings.h"

#include "DisplayMetrics.h"
#include "PresetStorage.h"
#include "store/session/SessionFlags.h"
#include "SettingsExchange.h"
#include "SettingsStore.h"

#include <string_view>

namespace {

const std::string kSection = "FolderCompare\\Settings";
const std::string kMethodsSection = "FolderCompare\\Settings\\Methods";
const std::string kDefaultMethodsSection = "FolderCompare\\Settings\\Methods\\Default";
const std::string kColumnsSection = "FolderCompare\\Settings\\Columns";
const std::string kFileFiltersSection = "FolderCompare\\Settings\\Filters\\Default\\Files";
const std::string kFolderFiltersSection = "FolderCompare\\Settings\\Filters\\Default\\Folders";
// Ends with a backslash, so appending "Files\\Include" gives the section
// "...\\Filters\\Preset\\Files\\Include".
const std::string kPresetSection = "FolderCompare\\Settings\\Filters\\Preset\\";

// The order must follow the column indices. Each width is stored as "Width" + name + view suffix.
// Example: column 2 in view 2 is "WidthLMTimeDV".
constexpr const char* kColumnNames[CFolderCompareSettings::COLUMN_COUNT] = {
    "Name", "Size", "LMTime", "Extension", "Attributes", "Version", "CRC", "Type", "Folder"};
constexpr const char* kViewSuffixes[CFolderCompareSettings::VIEW_COUNT] = {"1", "2", "DV"};
// One row per view. The third row differs only in column 2 (128) and column 8 (188).
constexpr int kDefaultWidths[CFolderCompareSettings::VIEW_COUNT]
                            [CFolderCompareSettings::COLUMN_COUNT] = {
                                {128, 60, 120, 40, 40, 60, 72, 60, 192},
                                {128, 60, 120, 40, 40, 60, 72, 60, 192},
                                {128, 60, 128, 40, 40, 60, 72, 60, 188},
};

// Process-wide and empty until SetLanguageFilePresets fills it. Until then GetLanguageFilePresets
// returns no presets.
std::string& LanguageFilePresets()
{
    static std::string list;
    return list;
}

// Built-in folder exclude presets, used only while that list is empty.
const std::vector<PRESET_FILE_FILTER> kFolderExcludePresets = {
    {"SVN control folders", ".svn"},
    {"CVS control folders", ".CVS"},
};

} // namespace

CFolderCompareSettings::CFolderCompareSettings()
    : m_defaultMethods(FCM_TIME | FCM_SIZE), m_font(GetDisplayMetrics().GetDefaultInterfaceFont())
{
    for (int view = 0; view < VIEW_COUNT; ++view)
        for (int column = 0; column < COLUMN_COUNT; ++column)
            m_columnWidths[view][column] = kDefaultWidths[view][column];
    // The file include presets come from the language list only if SetLanguageFilePresets was
    // called before construction.
    FillEmptyPresetLists();
}

CFolderCompareSettings& CFolderCompareSettings::Instance()
{
    // Built on the first call, so it takes the metrics and language presets that are in place at
    // that moment.
    static CFolderCompareSettings settings;
    return settings;
}

void CFolderCompareSettings::SetLanguageFilePresets(const std::string& namePatternList)
{
    LanguageFilePresets() = namePatternList;
}

std::vector<PRESET_FILE_FILTER> CFolderCompareSettings::GetLanguageFilePresets()
{
    std::vector<PRESET_FILE_FILTER> presets;
    std::string_view rest = LanguageFilePresets();
    // Parses "name|patterns|name|patterns...". Example: "C++|*.cpp;*.h|Text|*.txt" gives two
    // presets. The last patterns may omit the closing '|': patternEnd is npos, so substr takes the
    // rest of the string and the loop ends.
    while (!rest.empty()) {
        size_t nameEnd = rest.find('|');
        // Trailing text without a '|' is dropped.
        if (nameEnd == std::string_view::npos)
            break;
        size_t patternEnd = rest.find('|', nameEnd + 1);
        std::string_view name = rest.substr(0, nameEnd);
        std::string_view patterns = rest.substr(nameEnd + 1, patternEnd - nameEnd - 1);
        // An empty name or empty patterns ends the parsing. Presets before it are kept and the
        // ones after it are lost.
        if (name.empty() || patterns.empty())
            break;
        presets.push_back({std::string(name), std::string(patterns)});
        rest =
            patternEnd == std::string_view::npos ? std::string_view() : rest.substr(patternEnd + 1);
    }
    return presets;
}

void CFolderCompareSettings::Validate()
{
    // Only negative values are replaced, and they become 2. Zero and positive values stay as they
    // are.
    if (m_smallTimeToIgnore < 0)
        m_smallTimeToIgnore = 2;
}

void CFolderCompareSettings::Exchange(const CSettingsExchange& exchange)
{
    // The colours load only when their stored Count matches the table size, while the other values
    // below are exchanged one by one.
    ExchangeColors(exchange);
    m_bars.Exchange(exchange, kSection);
    exchange.Bool(kSection, "QuickMergeMode", m_quickMergeMode);
    // Each entry stores one bit of m_defaultMethods under its own name. The true entries are the
    // two bits the constructor sets.
    exchange.Flags(kDefaultMethodsSection,
                   {{"CompareLastWriteTime", FCM_TIME, true},
                    {"CompareSize", FCM_SIZE, true},
                    {"CompareAttributes", FCM_ATTRIBUTES, false},
                    {"CompareVersion", FCM_VERSION, false},
                    {"CompareCRC", FCM_CRC32, false},
                    {"CompareAsBinary", FCM_BINARY, false},
                    {"CompareAsText", FCM_TEXT, false}},
                   m_defaultMethods);
    // The metrics' interface font is passed in as well: the same value the constructor starts
    // from.
    exchange.Font(kSection, "Font", m_font, GetDisplayMetrics().GetDefaultInterfaceFont());
    exchange.Bool(kSection, "ShowGridLines", m_showGridLines);
    exchange.Bool(kSection, "ShowShellCommands", m_showShellCommands);
    exchange.String(kSection, "LastFolder", m_lastFolder);
    exchange.Bool(kSection, "FolderWatch", m_folderWatch);
    exchange.Int(kSection, "ShowColumns", m_showColumns);
    exchange.Int(kSection, "DisplayFilters", m_displayFilters);
    exchange.Bool(kMethodsSection, "AutoScanFolders", m_autoScanFolders);
    // Validate later replaces a negative value read here.
    exchange.Int(kMethodsSection, "SmallTimeToIgnore", m_smallTimeToIgnore);
    ExchangeColumns(exchange);
    ExchangeDefaultFilters(exchange);
    ExchangePresetLists(exchange);
}

void CFolderCompareSettings::ExchangeColumns(const CSettingsExchange& exchange)
{
    // 3 views x 9 columns gives 27 entries, each read into or written from its own element.
    for (int view = 0; view < VIEW_COUNT; ++view)
        for (int column = 0; column < COLUMN_COUNT; ++column)
            exchange.Int(kColumnsSection,
                         std::string("Width") + kColumnNames[column] + kViewSuffixes[view],
                         m_columnWidths[view][column]);
}

void CFolderCompareSettings::ExchangeDefaultFilters(const CSettingsExchange& exchange)
{
    // A reference, so the exchanges read into and write from the member directly.
    CFileFilters& files = m_defaultFilters.files;
    exchange.Pattern(kFileFiltersSection, "NameInclude", files.name.include);
    exchange.Pattern(kFileFiltersSection, "NameExclude", files.name.exclude);
    exchange.Date(kFileFiltersSection, "TimeFrom", files.time.earliest);
    exchange.Date(kFileFiltersSection, "TimeTo", files.time.latest);
    exchange.Size32(kFileFiltersSection, "SizeMin", files.size.smallest);
    exchange.Size32(kFileFiltersSection, "SizeMax", files.size.largest);
    exchange.AttributeSet(kFileFiltersSection, "AttributesExclude",
                          files.attributes.excludedAttributes);
    exchange.TypeSet(kFileFiltersSection, "TypeExclude", files.types.excludedTypes);

    // Folders have only name and attribute filters: no time, size or type entries are stored for
    // them.
    CFolderFilters& folders = m_defaultFilters.folders;
    exchange.Pattern(kFolderFiltersSection, "NameInclude", folders.name.include);
    exchange.Pattern(kFolderFiltersSection, "NameExclude", folders.name.exclude);
    exchange.AttributeSet(kFolderFiltersSection, "AttributesExclude",
                          folders.attributes.excludedAttributes);
}

void CFolderCompareSettings::ExchangePresetLists(const CSettingsExchange& exchange)
{
    // The lists and sections below are paired by index: the file include presets go to
    // "Files\\Include", and so on.
    std::vector<PRESET_FILE_FILTER>* lists[] = {&m_fileIncludePresets, &m_fileExcludePresets,
                                                &m_folderIncludePresets, &m_folderExcludePresets};
    const char* sections[] = {"Files\\Include", "Files\\Exclude", "Folders\\Include",
                              "Folders\\Exclude"};
    for (int i = 0; i < 4; ++i)
        ExchangePresets(exchange, kPresetSection + sections[i], *lists[i],
                        &PRESET_FILE_FILTER::patterns);
    // Only after loading: lists the store left empty get their built-in presets again. Saving
    // stores the lists as they are.
    if (exchange.IsLoading())
        FillEmptyPresetLists();
}

void CFolderCompareSettings::FillEmptyPresetLists()
{
    // Only the file include and folder exclude lists have built-in presets. The other two lists
    // may stay empty.
    if (m_fileIncludePresets.empty())
        m_fileIncludePresets = GetLanguageFilePresets();
    if (m_folderExcludePresets.empty())
        m_folderExcludePresets = kFolderExcludePresets;
}

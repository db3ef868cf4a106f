// What a fresh store holds: every settings object saved with its defaults writes exactly the
// values of this table, and loading from an empty store gives the same defaults.
#include "store/settings/AppSettings.h"
#include "platform/CodePages.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/HexCompareSettings.h"
#include "SettingsTestStore.h"
#include "store/settings/StartPageSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>
#include <vector>

namespace {

// Values are looked up under this fixed key in the current user's hive, and every written value
// must lie below it for the name comparison to find it.
const std::string kRoot = "Software\\Ostrinel\\Quorvane";

// One expected value: the section path relative to the root, the value name, and either a number,
// read back as a 32-bit DWORD, or a string.
struct DefaultRow {
    std::string section;
    std::string value;
    std::variant<int, std::string> expected;
};

using Rows = std::vector<DefaultRow>;

// Adds one number row per name, pairing names and values by position; if the two lists differ in
// length, the ASSERT fails and returns from this helper before any row is added.
void AddInts(Rows& rows, const std::string& section, const std::vector<std::string>& names,
             const std::vector<int>& values)
{
    ASSERT_EQ(names.size(), values.size());
    for (size_t i = 0; i < names.size(); ++i)
        rows.push_back({section, names[i], values[i]});
}

// The bar visibility flags and the details bar height, shared by the folder, text and hex compare
// sections.
void AddBars(Rows& rows, const std::string& section)
{
    AddInts(rows, section,
            {"ShowStatusBar", "ShowDetailsBar", "ShowMapBar", "ShowMergeBar",
             "ShowObjectControlBars", "ShowObjectStatusBars", "ShowBrowseBarV", "ShowBrowseBarH",
             "DetailsBarHeight"},
            {1, 1, 1, 1, 1, 1, 1, 1, 64});
}

// A colour table is written as "Count", then "Color1" to "ColorN" and, when given, "Bold1" to
// "BoldN", numbered from one; for example, seven colours give Count 7 and Color1 to Color7 with no
// Bold entries.
void AddColors(Rows& rows, const std::string& section, const std::vector<int>& colors,
               const std::vector<int>& bold = {})
{
    rows.push_back({section, "Count", static_cast<int>(colors.size())});
    for (size_t i = 0; i < colors.size(); ++i)
        rows.push_back({section, "Color" + std::to_string(i + 1), colors[i]});
    for (size_t i = 0; i < bold.size(); ++i)
        rows.push_back({section, "Bold" + std::to_string(i + 1), bold[i]});
}

// The fixed display metrics: window white, window text black, highlight RGB(51,153,255),
// scroll bar RGB(200,200,200), 96 DPI, "Sans" at -12.
constexpr int WINDOW = 0xFFFFFF;

// Rows are grouped by helper but compared as one set, so which settings object writes a row does
// not matter to the test.
void AddAppRows(Rows& rows)
{
    // Names and values pair by position: the twenty-first value, 20, is MaxMRU, followed by 10,
    // 100 and 100 for MaxFiles, MaxComparisons and MaxPairs; the four -1 values are the window
    // position and size.
    AddInts(rows, "Settings",
            {"ShowStartPage",
             "ShowLeftBar",
             "ShowLongTitle",
             "TabbedDocuments",
             "SynchronizeScrolling",
             "PanesOrientation",
             "ShowMenuBar",
             "ShowStandardToolBar",
             "ShowFindToolBar",
             "ShowMapBar",
             "ShowTextDetailsBar",
             "ShowHexDetailsBar",
             "ShowMergeBar",
             "ShowBrowseBarV",
             "ShowObjectControlBars",
             "ShowObjectStatusBars",
             "ShowStatusBar",
             "ShowBrowseBarH",
             "EnableEmbeddedCompare",
             "AutoPick",
             "MaxMRU",
             "MaxFiles",
             "MaxComparisons",
             "MaxPairs",
             "LoadLastFolderComparison",
             "LoadLastFileComparison",
             "SaveFolderComparisons",
             "SaveProjectComparisons",
             "SaveTextComparisons",
             "SaveHexComparisons",
             "NoDuplicatePairs",
             "AutoSaveModified",
             "AutoSaveModifiedEmbedded",
             "WindowPosX",
             "WindowPosY",
             "WindowSizeCX",
             "WindowSizeCY",
             "WindowMaximized",
             "WindowFullScreen",
             "MapBarSize",
             "ResultsBar",
             "EscToClose"},
            {1,  1,   0,   1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1,  1,  1,  1, 1, 1,  1,   20,
             10, 100, 100, 0, 0, 1, 1, 1, 1, 0, 0, 0, -1, -1, -1, -1, 1, 0, 56, 240, 1});
    // An empty string row still requires the value to exist, because its name is part of the exact
    // name list.
    rows.push_back({"Settings", "ExternalTextEditor", std::string()});
    rows.push_back({"Settings", "ExternalHexEditor", std::string()});
    rows.push_back({"FileCompare\\Settings", "FileWatch", 1});
    rows.push_back({"Integration\\Shell", "Cascaded", 1});
    rows.push_back({"Integration\\Shell", "Background", 0});
}

void AddFolderRows(Rows& rows)
{
    const std::string section = "FolderCompare\\Settings";
    AddBars(rows, section);
    AddInts(rows, section,
            {"QuickMergeMode", "ShowGridLines", "ShowShellCommands", "FolderWatch", "ShowColumns",
             "DisplayFilters"},
            {0, 0, 1, 0, 0xFFFF, 819});
    rows.push_back({section, "Font", std::string("Sans|-12|400|0|1")});
    rows.push_back({section, "LastFolder", std::string()});
    AddInts(rows, section + "\\Methods", {"AutoScanFolders", "SmallTimeToIgnore"}, {0, 2});
    AddInts(rows, section + "\\Methods\\Default",
            {"CompareLastWriteTime", "CompareSize", "CompareAttributes", "CompareVersion",
             "CompareCRC", "CompareAsBinary", "CompareAsText"},
            {1, 1, 0, 0, 0, 0, 0});
    const std::vector<std::string> columns = {
        "Name", "Size", "LMTime", "Extension", "Attributes", "Version", "CRC", "Type", "Folder"};
    const std::vector<int> widths[] = {{128, 60, 120, 40, 40, 60, 72, 60, 192},
                                       {128, 60, 120, 40, 40, 60, 72, 60, 192},
                                       {128, 60, 128, 40, 40, 60, 72, 60, 188}};
    const char* suffixes[] = {"1", "2", "DV"};
    // Each of the three views gets one width per column, named by column and then view suffix; for
    // example, column "Folder" in view "DV" gives "WidthFolderDV" with 188.
    for (int view = 0; view < 3; ++view)
        for (size_t column = 0; column < columns.size(); ++column)
            rows.push_back({section + "\\Columns", "Width" + columns[column] + suffixes[view],
                            widths[view][column]});
    // The default file filter stores empty strings for the unset fields, "*" for the include
    // pattern and 0 for both sizes.
    const std::string files = section + "\\Filters\\Default\\Files";
    for (const char* name :
         {"NameExclude", "TimeFrom", "TimeTo", "AttributesExclude", "TypeExclude"})
        rows.push_back({files, name, std::string()});
    rows.push_back({files, "NameInclude", std::string("*")});
    AddInts(rows, files, {"SizeMin", "SizeMax"}, {0, 0});
    const std::string folders = section + "\\Filters\\Default\\Folders";
    rows.push_back({folders, "NameInclude", std::string("*")});
    rows.push_back({folders, "NameExclude", std::string()});
    rows.push_back({folders, "AttributesExclude", std::string()});
    // The two built-in folder exclude presets, numbered from one, each with a filter and a name.
    const std::string presets = section + "\\Filters\\Preset\\Folders\\Exclude";
    rows.push_back({presets, "Filter1", std::string(".svn")});
    rows.push_back({presets, "Name1", std::string("SVN control folders")});
    rows.push_back({presets, "Filter2", std::string(".CVS")});
    rows.push_back({presets, "Name2", std::string("CVS control folders")});
    // Eleven folder compare colours, so the expected Count is 11.
    AddColors(rows, section + "\\Colors",
              {WINDOW, 0xF0FFFF, 0xDDFFE0, 0xE0E0FF, 0x0000FF, 0xFFFFE0, 0xFF0000, 0xFFE0E0,
               0xF0F0F0, 0x808080, 0xF0F0F0});
}

void AddTextRows(Rows& rows)
{
    const std::string section = "TextCompare\\Settings";
    AddBars(rows, section);
    AddInts(rows, section,
            {"QuickMergeMode", "HighlightSyntax", "AutoRecompare", "HighlightLineDifferences",
             "DetailLevel", "WordBreak", "HighlightTrivialDifferences", "DisplayFilters",
             "JumpToFirstDifference", "LineDifferenceFullTextSearch"},
            {0, 1, 1, 1, 1, 1, 1, 0, 0, 0});
    rows.push_back({section, "CustomWordBreak", std::string(",;:.")});
    rows.push_back({section, "LastFile", std::string()});
    AddInts(rows, section + "\\Rules\\Default",
            {"IgnoreAllSpace", "IgnoreSpaceDifferences", "IgnoreTabExpansion", "IgnoreLeadingSpace",
             "IgnoreTrailingSpace", "IgnoreCase", "IgnoreEOLs", "IgnoreBlankLines",
             "IgnoreComments", "IgnoreLinesMatchingFilter"},
            {0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    rows.push_back({section + "\\Rules\\Default", "LineFilter", std::string()});
    // Seven text compare colours with no bold flags.
    AddColors(rows, section + "\\Colors",
              {WINDOW, 0xE0E0FF, 0xFFFFE0, 0xFFE0E0, 0xF0F0F0, 0xFFC0FF, 0x0000FF});
}

void AddOtherRows(Rows& rows)
{
    AddBars(rows, "HexCompare\\Settings");
    rows.push_back({"HexCompare\\Settings", "AutoRecompare", 1});
    rows.push_back({"HexCompare\\Settings", "LastFile", std::string()});
    AddInts(rows, "StartPage\\Settings", {"ShowStatusBar", "ShowNavigateBar"}, {1, 1});

    // DefaultCodePage is taken from GetSystemCodePage at run time instead of a fixed number, so
    // the expected value follows the system running the test.
    AddInts(rows, "TextEdit\\Settings",
            {"ShowLineNumbers", "ShowIndicatorMargin", "TrackChanges", "ShowWhitespace",
             "ShowLineEndings", "HighlightSyntax", "HighlightCurrentLine", "DefaultCodePage",
             "WrapLines", "MarginFontHeight"},
            {1, 1, 1, 0, 0, 1, 1, GetSystemCodePage(), 0, -11});
    rows.push_back({"TextEdit\\Settings", "Font", std::string("Courier New|-16|400|0|1")});
    // Twenty colours with twenty bold flags, of which only Bold10 is 1.
    AddColors(rows, "TextEdit\\Settings\\Colors",
              {0x000080, WINDOW,   WINDOW,   0x000000, 0xC8C8C8, 0xFF9933, 0xFFFFFF,
               0xE1987B, 0x00FFFF, 0xFF0000, 0x800080, 0x008000, 0x0000FF, 0x606060,
               0x000080, 0xC08000, 0x000080, 0x000080, 0x800000, 0xC08000},
              {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    AddInts(rows, "HexEdit\\Settings",
            {"ShowUppercase", "ShowDecimalAddresses", "ShowCharacterArea", "RowSize", "GroupSize",
             "BackupFile"},
            {1, 0, 1, 16, 4, 0});
    rows.push_back({"HexEdit\\Settings", "ANSIFont", std::string("Courier New|15|400|0|0")});
    rows.push_back({"HexEdit\\Settings", "OEMFont", std::string("Terminal|16|400|0|255")});
    // Zero and control bytes in grey: a dark red of their own would read as a difference.
    AddColors(rows, "HexEdit\\Settings\\Colors",
              {0x000000, 0x000000, 0x008000, 0x800000, 0x808080});
}

// Gathers every expected row into one list, used both for the per-value checks and for the
// complete set of names.
Rows DefaultRows()
{
    Rows rows;
    AddAppRows(rows);
    AddFolderRows(rows);
    AddTextRows(rows);
    AddOtherRows(rows);
    return rows;
}

// Every value below `key`, as "section|name" relative to the program's root.
void CollectValues(const CRegistry& registry, const std::string& key, const std::string& section,
                   std::vector<std::string>& names)
{
    // Values directly under the key get the current section as prefix, so a value at the root
    // itself would appear as "|name", which no row matches.
    for (const std::string& name : registry.EnumValues(RegistryHive::CurrentUser, key))
        names.push_back(section + "|" + name);
    // Each sub-key is walked in turn with its name appended to the section path; for example,
    // "Colors" under "FolderCompare\\Settings" becomes "FolderCompare\\Settings\\Colors".
    for (const std::string& sub : registry.EnumKeys(RegistryHive::CurrentUser, key))
        CollectValues(registry, key + "\\" + sub, section.empty() ? sub : section + "\\" + sub,
                      names);
}

// Builds a fresh default object of each of the eight settings classes on every call and passes
// each one to the callback through its base class.
template <class Each> void ForEachSettingsObject(Each each)
{
    CAppSettings app;
    CFolderCompareSettings folder;
    CTextCompareSettings text;
    CHexCompareSettings hex;
    CFileCompareSettings file;
    CSwiftTextEditSettings textEdit;
    CSwiftHexEditSettings hexEdit;
    CStartPageSettings startPage;
    CSettingsObject* objects[] = {&app,  &folder,   &text,    &hex,
                                  &file, &textEdit, &hexEdit, &startPage};
    for (CSettingsObject* object : objects)
        each(*object);
}

TEST(SettingsDefaults, FreshObjectsWriteExactlyTheDocumentedDefaults)
{
    CTestSettingsStore test;
    // All eight objects save into one store, so the checks below see the union of what they write.
    ForEachSettingsObject([&](CSettingsObject& settings) { settings.Save(test.Store()); });

    const CRegistry& registry = test.Registry();
    std::vector<std::string> expectedNames;
    for (const DefaultRow& row : DefaultRows()) {
        SCOPED_TRACE(row.section + "|" + row.value);
        expectedNames.push_back(row.section + "|" + row.value);
        const std::string key = kRoot + "\\" + row.section;
        // Number rows are compared as unsigned 32-bit values, so a -1 row expects 0xFFFFFFFF.
        if (const int* number = std::get_if<int>(&row.expected))
            EXPECT_EQ(registry.ReadDword(RegistryHive::CurrentUser, key, row.value),
                      static_cast<uint32_t>(*number));
        else
            EXPECT_EQ(registry.ReadString(RegistryHive::CurrentUser, key, row.value),
                      std::get<std::string>(row.expected));
    }
    // Comparing the sorted name sets catches values written beyond the table as well as rows never
    // written; a name listed twice in the table would also fail the comparison.
    std::vector<std::string> written;
    CollectValues(registry, kRoot, "", written);
    std::sort(written.begin(), written.end());
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(written, expectedNames);
}

TEST(SettingsDefaults, LoadingAnEmptyStoreKeepsTheDefaults)
{
    CTestSettingsStore empty;
    ForEachSettingsObject([&](CSettingsObject& settings) {
        // The text each object saves is taken before and after loading from the empty store, so
        // any default that Load overwrites when a value is absent shows as a difference.
        std::string fresh = CTestSettingsStore::SavedText(settings);
        settings.Load(empty.Store());
        EXPECT_EQ(CTestSettingsStore::SavedText(settings), fresh);
    });
    // Three more fields are compared with fixed values, each on its own fresh object loaded from
    // the empty store.
    CAppSettings app;
    app.Load(empty.Store());
    EXPECT_EQ(app.m_historyMask, 0xFu);
    CFolderCompareSettings folder;
    folder.Load(empty.Store());
    EXPECT_EQ(folder.m_defaultMethods, 0x30u);
    CTextCompareSettings text;
    text.Load(empty.Store());
    EXPECT_EQ(text.m_defaultRules, 0x20000u);
}

} // namespace

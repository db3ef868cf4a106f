// Stored values outside their domain and malformed entries: range checks, 32-bit sizes,
// empty patterns, incomplete numbered entries and colour tables of another size.
#include "store/settings/AppSettings.h"
#include "store/settings/DisplayMetrics.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FixedDisplayMetrics.h"
#include "store/settings/FolderCompareSettings.h"
#include "SettingsTestStore.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

#include <gtest/gtest.h>

namespace {

// Declared ahead because ReadBack takes a RangeCase, and RangeCase holds a ReadBack.
struct RangeCase;
using ReadBack = int (*)(const RangeCase&);

// One range case: the test name, the read-back function for the settings class, where the value is
// stored, the stored value, and the value expected after one read and write.
struct RangeCase {
    const char* name;
    ReadBack readBack;
    const char* section;
    const char* entry;
    int stored;
    int expected;
};

// Google Test prints a parameter through PrintTo when a case fails, so a failing case shows its
// name.
void PrintTo(const RangeCase& row, std::ostream* out)
{
    *out << row.name;
}

// The value as an object of the given class reads it, and what it then writes back.
template <class Settings> int ReadThroughAndWriteBack(const RangeCase& row)
{
    // The value is stored, loaded from a reopened store, saved back and read again from another
    // reopening, so both the check on reading and the check on writing take part.
    CTestSettingsStore test;
    test.Store().WriteInt(row.section, row.entry, row.stored);
    Settings settings;
    settings.Load(test.Reopen());
    settings.Save(test.Store());
    // -12345 comes back only if Save wrote no value at all, which no case expects.
    return test.Reopen().ReadInt(row.section, row.entry, -12345);
}

class RangeChecks : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeChecks, ReplaceOutOfRangeValuesWhenReadAndWritten)
{
    // Each case runs its own read-back function, so one suite covers more than one settings class.
    EXPECT_EQ(GetParam().readBack(GetParam()), GetParam().expected);
}

constexpr ReadBack APP = ReadThroughAndWriteBack<CAppSettings>;
// The cases trace as follows: MaxMRU keeps 0 and 1000 but returns to 20 for 5000 or -1; MaxFiles
// keeps 15 but 16 gives 10; MapBarSize keeps 960, half the 1920 width, while 961 and 0 give 56;
// ResultsBar keeps 540, half of 1080, while 541 and -3 give 240; RowSize keeps 1024 but 2 and 2048
// give 4; GroupSize 1 gives 2.
constexpr ReadBack HEX = ReadThroughAndWriteBack<CSwiftHexEditSettings>;

// The fixed display metrics have a 1920 x 1080 screen.
INSTANTIATE_TEST_SUITE_P(
    Settings, RangeChecks,
    testing::Values(
        RangeCase{"MaxMRU_too_big", APP, "Settings", "MaxMRU", 5000, 20},
        RangeCase{"MaxMRU_negative", APP, "Settings", "MaxMRU", -1, 20},
        RangeCase{"MaxMRU_limit", APP, "Settings", "MaxMRU", 1000, 1000},
        RangeCase{"MaxMRU_zero", APP, "Settings", "MaxMRU", 0, 0},
        RangeCase{"MaxFiles_too_big", APP, "Settings", "MaxFiles", 16, 10},
        RangeCase{"MaxFiles_limit", APP, "Settings", "MaxFiles", 15, 15},
        RangeCase{"MaxComparisons_too_big", APP, "Settings", "MaxComparisons", 1001, 100},
        RangeCase{"MaxPairs_negative", APP, "Settings", "MaxPairs", -5, 100},
        RangeCase{"MapBarSize_half_width", APP, "Settings", "MapBarSize", 960, 960},
        RangeCase{"MapBarSize_over_half_width", APP, "Settings", "MapBarSize", 961, 56},
        RangeCase{"MapBarSize_zero", APP, "Settings", "MapBarSize", 0, 56},
        RangeCase{"ResultsBar_half_height", APP, "Settings", "ResultsBar", 540, 540},
        RangeCase{"ResultsBar_over_half_height", APP, "Settings", "ResultsBar", 541, 240},
        RangeCase{"ResultsBar_negative", APP, "Settings", "ResultsBar", -3, 240},
        RangeCase{"RowSize_too_small", HEX, "HexEdit\\Settings", "RowSize", 2, 4},
        RangeCase{"RowSize_too_big", HEX, "HexEdit\\Settings", "RowSize", 2048, 4},
        RangeCase{"RowSize_limit", HEX, "HexEdit\\Settings", "RowSize", 1024, 1024},
        RangeCase{"GroupSize_too_small", HEX, "HexEdit\\Settings", "GroupSize", 1, 2},
        RangeCase{"GroupSize_large", HEX, "HexEdit\\Settings", "GroupSize", 4096, 4096}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// Save applies the range check to the object itself before writing: 2000 pairs becomes 100, both
// in the field and in the store.
TEST(SettingsEdgeCases, RangeChecksApplyAgainBeforeWriting)
{
    CTestSettingsStore test;
    CAppSettings settings;
    settings.m_maxPairs = 2000;
    settings.Save(test.Store());
    EXPECT_EQ(settings.m_maxPairs, 100);
    EXPECT_EQ(test.Store().ReadInt("Settings", "MaxPairs", 0), 100);
}

TEST(SettingsEdgeCases, MapBarLimitFollowsTheScreen)
{
    // A screen 100 pixels wide puts the limit at half of that, 50, so a stored 51 is out of range
    // and gives the default 56.
    struct SmallScreen : CFixedDisplayMetrics {
        int GetScreenWidth() const override { return 100; }
    };
    SetDisplayMetrics(std::make_shared<SmallScreen>());
    CTestSettingsStore test;
    test.Store().WriteInt("Settings", "MapBarSize", 51);
    CAppSettings settings;
    settings.Load(test.Store());
    // The override is cleared right after Load and before the checks, so only this Load sees the
    // small screen.
    SetDisplayMetrics(nullptr);
    EXPECT_EQ(settings.m_mapBarSize, 56);
}

// A stored -1 tolerance is replaced by 2, the default in the defaults table.
TEST(SettingsEdgeCases, NegativeTimeToleranceBecomesTwo)
{
    CTestSettingsStore test;
    test.Store().WriteInt("FolderCompare\\Settings\\Methods", "SmallTimeToIgnore", -1);
    CFolderCompareSettings settings;
    settings.Load(test.Store());
    EXPECT_EQ(settings.m_smallTimeToIgnore, 2);
}

TEST(SettingsEdgeCases, DefaultFiltersFromStoredStrings)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    const std::string files = "FolderCompare\\Settings\\Filters\\Default\\Files";
    const std::string folders = "FolderCompare\\Settings\\Filters\\Default\\Folders";
    store.WriteString(files, "NameInclude", "");
    store.WriteString(files, "TypeExclude", "Text;Binary");
    store.WriteString(files, "AttributesExclude", "hs");
    store.WriteString(files, "TimeFrom", "x-1-2010");
    store.WriteString(files, "TimeTo", "2-3");
    store.WriteInt(files, "SizeMin", -1);
    store.WriteString(folders, "NameInclude", "");
    store.WriteString(folders, "AttributesExclude", "SH");

    CFolderCompareSettings settings;
    settings.Load(store);
    const CComboFilters& filters = settings.m_defaultFilters;
    // An empty include pattern is read as "*".
    EXPECT_EQ(filters.files.name.include, "*");
    EXPECT_EQ(filters.files.types.excludedTypes, CTypeFilter::FTF_TEXT | CTypeFilter::FTF_BINARY);
    // The lower-case "hs" gives no attributes, while the folders' upper-case "SH" gives 0x6.
    EXPECT_EQ(filters.files.attributes.excludedAttributes, 0u);
    // Both malformed dates, "x-1-2010" and the incomplete "2-3", give 0.
    EXPECT_EQ(filters.files.time.earliest, 0);
    EXPECT_EQ(filters.files.time.latest, 0);
    // The stored 32-bit size is unsigned: all bits set is 4 GiB - 1, not "no limit".
    EXPECT_EQ(filters.files.size.smallest, 0xFFFFFFFFull);
    EXPECT_EQ(filters.folders.name.include, "*");
    EXPECT_EQ(filters.folders.attributes.excludedAttributes, 0x6u);
}

// 5 << 30 is 5 GiB, more than 32 bits hold, so the stored value is clamped to 0xFFFFFFFF while the
// object's own field keeps 5 GiB, unlike the MaxPairs range check, which changes the field.
TEST(SettingsEdgeCases, SizesBeyond32BitsAreStoredAsTheLargest32BitSize)
{
    CTestSettingsStore test;
    CFolderCompareSettings settings;
    settings.m_defaultFilters.files.size.largest = 5ull << 30;
    settings.Save(test.Store());
    CFolderCompareSettings read;
    read.Load(test.Reopen());
    EXPECT_EQ(read.m_defaultFilters.files.size.largest, 0xFFFFFFFFull);
    EXPECT_EQ(settings.m_defaultFilters.files.size.largest, 5ull << 30);
}

// The stored counts 19 and 12 do not match the text and folder tables' 20 and 11, so those colours
// and the Bold1 flag are ignored; the hex table's count of 5 matches, so all its colours are read.
TEST(SettingsEdgeCases, ColourTablesOfAnotherSizeAreIgnored)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    store.WriteInt("TextEdit\\Settings\\Colors", "Count", 19);
    store.WriteInt("FolderCompare\\Settings\\Colors", "Count", 12);
    store.WriteInt("HexEdit\\Settings\\Colors", "Count", 5);
    for (const char* section : {"TextEdit\\Settings\\Colors", "FolderCompare\\Settings\\Colors",
                                "HexEdit\\Settings\\Colors"})
        for (int i = 1; i <= 20; ++i)
            store.WriteInt(section, CSettingsStore::EntryName("Color%d", i), 0x123456);
    store.WriteInt("TextEdit\\Settings\\Colors", "Bold1", 1);

    CSwiftTextEditSettings text;
    text.Load(store);
    CFolderCompareSettings folder;
    folder.Load(store);
    CSwiftHexEditSettings hex;
    hex.Load(store);
    // The text and folder tables therefore still match a built-in scheme, and every hex colour is
    // the stored 0x123456.
    EXPECT_EQ(text.FindScheme(), 0);
    EXPECT_FALSE(text.IsBold(0));
    EXPECT_EQ(folder.FindScheme(), CFolderCompareColors::SCHEME_CONCISE);
    for (int i = 0; i < hex.GetCount(); ++i)
        EXPECT_EQ(hex.GetColor(i), 0x123456u);
}

TEST(SettingsEdgeCases, FontStringsFallBackFieldByField)
{
    CTestSettingsStore test;
    test.Store().WriteString("TextEdit\\Settings", "Font", "Terminus");
    test.Store().WriteString("HexEdit\\Settings", "ANSIFont", "Hack|20|700|1|255");
    test.Store().WriteString("HexEdit\\Settings", "OEMFont", "|20|700");
    test.Store().WriteString("FolderCompare\\Settings", "Font", "garbage|x|y");
    CSwiftTextEditSettings text;
    text.Load(test.Store());
    CSwiftHexEditSettings hex;
    hex.Load(test.Store());
    CFolderCompareSettings folder;
    folder.Load(test.Store());
    // Only the name is stored, so the other fields take fallback values: height 14, weight 400,
    // not italic and character set 1.
    EXPECT_EQ(text.m_font, (CLogFont{"Terminus", 14, 400, false, 1}));
    // The hex fonts keep their character sets whatever is stored.
    EXPECT_EQ(hex.m_ansiFont, (CLogFont{"Hack", 20, 700, true, 0}));
    // With an empty name the whole stored "OEMFont" string is dropped, so height 20 and weight 700
    // are lost as well and the default "Terminal|16|400|0|255" stands.
    EXPECT_EQ(hex.m_oemFont, (CLogFont{"Terminal", 16, 400, false, 255}));
    // The name is kept, but "x" and "y" are not numbers, so height and weight fall back to -12 and
    // 400.
    EXPECT_EQ(folder.m_font, (CLogFont{"garbage", -12, 400, false, 1}));
}

TEST(SettingsEdgeCases, PresetListsAreRenumberedWithoutGaps)
{
    CTestSettingsStore test;
    const std::string section = "FolderCompare\\Settings\\Filters\\Preset\\Files\\Exclude";
    CFolderCompareSettings settings;
    settings.m_fileExcludePresets = {{"One", "*.1"}, {"Two", "*.2"}, {"Three", "*.3"}};
    // The first save writes the three presets as Filter1 to Filter3 and Name1 to Name3.
    settings.Save(test.Store());
    settings.m_fileExcludePresets.erase(settings.m_fileExcludePresets.begin() + 1);
    settings.m_fileExcludePresets.push_back({"Empty pattern", ""});
    // The second save leaves four values: the two kept presets renumbered as 1 and 2, with the
    // third set removed and the empty-pattern preset not stored.
    settings.Save(test.Store());

    const std::string key = CSettingsStore::RootKey() + "\\" + section;
    EXPECT_EQ(test.Registry().EnumValues(RegistryHive::CurrentUser, key).size(), 4u);
    CFolderCompareSettings read;
    read.Load(test.Reopen());
    EXPECT_EQ(read.m_fileExcludePresets,
              (std::vector<PRESET_FILE_FILTER>{{"One", "*.1"}, {"Three", "*.3"}}));
}

// Filter1 has no Name1 and is read with an empty name; Filter2 is missing, so reading stops before
// the third preset.
TEST(SettingsEdgeCases, PresetReadingStopsAtTheFirstEmptyPattern)
{
    CTestSettingsStore test;
    const std::string section = "TextCompare\\Settings\\Rules\\Preset\\LineFilters";
    test.Store().WriteString(section, "Filter1", "^#");
    test.Store().WriteString(section, "Filter3", "^;");
    test.Store().WriteString(section, "Name3", "Never read");
    CTextCompareSettings settings;
    settings.Load(test.Store());
    EXPECT_EQ(settings.m_presetLineFilters, (std::vector<PRESET_LINE_FILTER>{{"", "^#"}}));
}

TEST(SettingsEdgeCases, BuiltInPresetsFillOnlyEmptyLists)
{
    // The built-in list alternates name and pattern; the empty pair "||" ends it, so "Never Files"
    // is not taken.
    CFolderCompareSettings::SetLanguageFilePresets(
        "C/C++ Files|*.c;*.cpp;*.h|Python Files|*.py||Never Files|*.never");
    CTestSettingsStore test;
    // A stored folder exclude preset replaces the built-in ".svn" and ".CVS" presets instead of
    // adding to them.
    test.Store().WriteString("FolderCompare\\Settings\\Filters\\Preset\\Folders\\Exclude",
                             "Filter1", "build");
    CFolderCompareSettings settings;
    settings.Load(test.Store());
    // The presets are set for the whole class, so they are cleared after Load to keep them out of
    // other tests.
    CFolderCompareSettings::SetLanguageFilePresets("");
    EXPECT_EQ(settings.m_fileIncludePresets,
              (std::vector<PRESET_FILE_FILTER>{{"C/C++ Files", "*.c;*.cpp;*.h"},
                                               {"Python Files", "*.py"}}));
    EXPECT_EQ(settings.m_folderExcludePresets, (std::vector<PRESET_FILE_FILTER>{{"", "build"}}));
    // Lists with neither stored entries nor built-in presets stay empty.
    EXPECT_TRUE(settings.m_fileExcludePresets.empty());
    EXPECT_TRUE(settings.m_folderIncludePresets.empty());
}

// Tools 1 and 3 lack arguments or a command and are skipped; tool 4 has no name, which ends
// reading, so tool 5 is never read and only "Good" remains.
TEST(SettingsEdgeCases, IncompleteExternalToolsAreDropped)
{
    CTestSettingsStore test;
    const std::string section = "FileCompare\\Settings\\ExternalTools";
    CSettingsStore& store = test.Store();
    auto writeTool = [&](int number, const char* name, const char* extensions, const char* command,
                         const char* arguments) {
        store.WriteString(section, CSettingsStore::EntryName("Name%d", number), name);
        store.WriteString(section, CSettingsStore::EntryName("Extensions%d", number), extensions);
        store.WriteString(section, CSettingsStore::EntryName("Command%d", number), command);
        store.WriteString(section, CSettingsStore::EntryName("Arguments%d", number), arguments);
    };
    writeTool(1, "No arguments", ".c", "tool", "");
    writeTool(2, "Good", ".c", "tool", "%1 %2");
    writeTool(3, "No command", ".c", "", "%1 %2");
    writeTool(4, "", ".c", "tool", "%1 %2");
    writeTool(5, "After the gap", ".c", "tool", "%1 %2");
    CFileCompareSettings settings;
    settings.Load(store);
    ASSERT_EQ(settings.m_externalTools.m_tools.size(), 1u);
    EXPECT_EQ(settings.m_externalTools.m_tools[0].m_name, "Good");

    // Saving leaves only the four values of the one kept tool, with no entries left from the
    // dropped ones.
    settings.Save(store);
    const std::string key = CSettingsStore::RootKey() + "\\" + section;
    EXPECT_EQ(test.Registry().EnumValues(RegistryHive::CurrentUser, key).size(), 4u);
}

// A tool still being set up (no name yet, no arguments) is not stored, and the tools after it
// are numbered without a gap so that the next start still reads them.
TEST(SettingsEdgeCases, ToolsAfterAnIncompleteOneSurviveSaving)
{
    CTestSettingsStore test;
    CFileCompareSettings settings;
    // The second tool has no name and the third no arguments, so neither is stored, and "Last" is
    // saved as tool 2.
    settings.m_externalTools.m_tools = {{"First", ".c", "tool", "%1 %2"},
                                        {"", ".c", "tool", "%1 %2"},
                                        {"No arguments", ".c", "tool", ""},
                                        {"Last", ".h", "tool", "%2 %1"}};
    settings.Save(test.Store());
    CFileCompareSettings loaded;
    loaded.Load(test.Reopen());
    std::vector<CExternalTool> expected = {settings.m_externalTools.m_tools[0],
                                           settings.m_externalTools.m_tools[3]};
    EXPECT_EQ(loaded.m_externalTools.m_tools, expected);
}

} // namespace

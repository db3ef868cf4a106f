// Every settings object written with values other than its defaults reads back the same
// from the registry file in a new registry instance.
#include "SettingsTestStore.h"
#include "store/session/SessionFlags.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/HexCompareSettings.h"
#include "store/settings/SettingsEncodings.h"
#include "store/settings/StartPageSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"

#include <gtest/gtest.h>

namespace {

// Writes `settings`, loads a fresh object of the same class from the file through a new
// registry instance, and checks that the two write the same values.
template <class Settings> Settings RoundTrip(Settings& settings)
{
    // Each round trip uses a registry file of its own, so the tests share no stored values.
    CTestSettingsStore test;
    settings.Save(test.Store());
    Settings read;
    // Reopen drops the registry instance that saved the settings, so Load reads what reached the
    // file rather than anything held in memory.
    read.Load(test.Reopen());
    // Comparing the saved texts covers every stored field without listing them. The field checks
    // after each RoundTrip call name particular fields when one of them differs.
    EXPECT_EQ(CTestSettingsStore::SavedText(read), CTestSettingsStore::SavedText(settings));
    return read;
}

// The bars block is shared by the folder, text and hex compare settings. Three flags are cleared
// and a height is set, so both booleans and a number are written.
void ChangeBars(CCompareBarsSettings& bars)
{
    bars.showStatusBar = false;
    bars.showMergeBar = false;
    bars.showBrowseBarH = false;
    bars.detailsBarHeight = 99;
}

TEST(SettingsRoundTrip, AppSettings)
{
    CAppSettings settings;
    settings.m_showStartPage = false;
    // Zero values (orientation, m_maxFiles) and a negative window position check that values which
    // are not positive are kept rather than replaced by defaults.
    settings.m_panesOrientation = 0;
    settings.m_fileWatch = false;
    settings.m_shellCascaded = false;
    settings.m_shellBackground = true;
    settings.m_showFindToolBar = false;
    settings.m_maxMRU = 1000;
    settings.m_maxFiles = 0;
    settings.m_maxComparisons = 5;
    settings.m_maxPairs = 7;
    settings.m_externalTextEditor = "/usr/bin/editor --wait";
    settings.m_historyMask = CAppSettings::HISTORY_FOLDER | CAppSettings::HISTORY_HEX;
    settings.m_windowPosX = -20;
    settings.m_windowSizeCY = 700;
    settings.m_windowMaximized = false;
    settings.m_mapBarSize = 960;
    settings.m_resultsBar = 1;
    settings.m_escToClose = false;
    CAppSettings read = RoundTrip(settings);
    EXPECT_EQ(read.m_historyMask, settings.m_historyMask);
    EXPECT_EQ(read.m_windowPosX, -20);
}

TEST(SettingsRoundTrip, FolderCompareSettings)
{
    CFolderCompareSettings settings;
    ChangeBars(settings.m_bars);
    settings.m_quickMergeMode = true;
    settings.m_defaultMethods = FCM_ATTRIBUTES | FCM_CRC32 | FCM_TEXT;
    settings.m_font = CLogFont{"Noto Sans", -15, 700, true, 0};
    settings.m_lastFolder = "/home/user/with space";
    settings.m_showColumns = 0x5;
    settings.m_displayFilters = 0x13;
    settings.m_autoScanFolders = true;
    settings.m_smallTimeToIgnore = 0;
    settings.m_columnWidths[CFolderCompareSettings::VIEW_DETAILS][CFolderCompareSettings::FOLDER] =
        5;
    CFileFilters& files = settings.m_defaultFilters.files;
    // Two pattern lists, with a third field set to 0.
    files.name = {"*.cpp;*.h", "*.o", 0};
    files.time = {ParseDate("2008-03-01"), ParseDate("2010-12-31")};
    // 0xFFFFFFFF is above the largest 32-bit signed value, so a size stored in an int would not
    // read back equal.
    files.size = {1024, 0xFFFFFFFFull};
    files.attributes.excludedAttributes = 0x27;
    files.types.excludedTypes = CTypeFilter::FTF_TEXT | CTypeFilter::FTF_DIRECTORY;
    settings.m_defaultFilters.folders.name = {"src*", ".git", 0};
    settings.m_defaultFilters.folders.attributes.excludedAttributes = 0x2;
    settings.m_fileIncludePresets = {{"C++ Files", "*.cpp;*.h"}, {"Text", "*.txt"}};
    settings.m_fileExcludePresets = {{"Objects", "*.o"}};
    settings.m_folderIncludePresets = {{"Sources", "src"}};
    settings.m_folderExcludePresets = {{"Git", ".git"}};
    // SetColor after SetScheme leaves a table that no longer matches the scheme exactly, so the
    // one changed entry must also survive.
    settings.SetScheme(CFolderCompareColors::SCHEME_DETAILED);
    settings.SetColor(CFolderCompareColors::TEXT_NEWER, RGB(1, 2, 3));

    CFolderCompareSettings read = RoundTrip(settings);
    EXPECT_TRUE(read.m_defaultFilters == settings.m_defaultFilters);
    EXPECT_EQ(read.m_fileIncludePresets, settings.m_fileIncludePresets);
    // The cast compares only the colour table base of the two objects.
    EXPECT_TRUE(static_cast<const CColorTable&>(read) == static_cast<const CColorTable&>(settings));
    EXPECT_EQ(read.m_defaultMethods, settings.m_defaultMethods);
}

TEST(SettingsRoundTrip, TextCompareSettings)
{
    CTextCompareSettings settings;
    ChangeBars(settings.m_bars);
    settings.m_quickMergeMode = true;
    settings.m_highlightSyntax = false;
    settings.m_detailLevel = CTextCompareSettings::DETAIL_WORD;
    settings.m_wordBreak = CTextCompareSettings::WORDBREAK_CUSTOM;
    settings.m_customWordBreak = "-+";
    settings.m_displayFilters = 3;
    settings.m_lastFile = "/tmp/a.txt";
    // Four rule bits together check that the bit set is kept as a whole.
    settings.m_defaultRules = TCR_IGNORE_ALL_SPACE | TCR_IGNORE_CASE | TCR_IGNORE_COMMENTS |
                              TCR_IGNORE_LINES_MATCHING_FILTER;
    settings.m_defaultLineFilter = "^#.*$";
    // The patterns hold regex characters and a tab, which must pass through the file unchanged.
    settings.m_presetLineFilters = {{"Comments", "^#"}, {"Blank", "^[ \t]*$"}};
    CTextCompareSettings read = RoundTrip(settings);
    EXPECT_EQ(read.m_defaultRules, settings.m_defaultRules);
    EXPECT_EQ(read.m_presetLineFilters, settings.m_presetLineFilters);
}

TEST(SettingsRoundTrip, HexCompareAndStartPageSettings)
{
    CHexCompareSettings hex;
    ChangeBars(hex.m_bars);
    hex.m_autoRecompare = false;
    hex.m_lastFile = "/bin/true";
    EXPECT_TRUE(RoundTrip(hex).m_bars == hex.m_bars);

    CStartPageSettings startPage;
    startPage.m_showNavigateBar = false;
    EXPECT_FALSE(RoundTrip(startPage).m_showNavigateBar);
}

TEST(SettingsRoundTrip, FileCompareSettings)
{
    CFileCompareSettings settings;
    settings.SetScheme(CFileCompareColors::SCHEME_DETAILED);
    // The second tool's strings hold spaces, single quotes and double quotes.
    settings.m_externalTools.m_tools = {
        {"Side viewer", ".cpp;.h", "sideview", "%1 %2"},
        {"Merge tool", ".txt", "/usr/bin/mergetool", "'%1' \"%2\""}};
    CFileCompareSettings read = RoundTrip(settings);
    // The loaded colours match the detailed scheme, so FindScheme names it again.
    EXPECT_EQ(read.FindScheme(), CFileCompareColors::SCHEME_DETAILED);
    EXPECT_TRUE(read.m_externalTools == settings.m_externalTools);
}

TEST(SettingsRoundTrip, EditorSettings)
{
    CSwiftTextEditSettings text;
    text.m_showLineNumbers = false;
    text.m_showWhitespace = true;
    text.m_defaultCodePage = 1252;
    text.m_wrapLines = 1;
    text.m_font = CLogFont{"Liberation Mono", -14, 400, false, 0};
    text.m_marginFontHeight = -9;
    text.SetColor(CSyntaxColors::COLORINDEX_COMMENT, RGB(10, 20, 30));
    // One flag is turned off and another on, so both values go through the file.
    text.SetBold(CSyntaxColors::COLORINDEX_KEYWORD, false);
    text.SetBold(CSyntaxColors::COLORINDEX_STRING, true);
    CSwiftTextEditSettings readText = RoundTrip(text);
    EXPECT_EQ(readText.m_font, text.m_font);
    EXPECT_TRUE(readText.IsBold(CSyntaxColors::COLORINDEX_STRING));

    CSwiftHexEditSettings hex;
    hex.m_showUppercase = false;
    hex.m_rowSize = 1024;
    hex.m_groupSize = 8;
    hex.m_backupFile = true;
    hex.m_ansiFont = CLogFont{"Mono", 20, 700, true, 0};
    hex.SetColor(CHexColors::OTHER, RGB(200, 0, 0));
    CSwiftHexEditSettings readHex = RoundTrip(hex);
    EXPECT_EQ(readHex.m_ansiFont, hex.m_ansiFont);
    // The colour set for OTHER comes back when looking up byte 0x01, so the loaded table maps that
    // byte to the OTHER class.
    EXPECT_EQ(readHex.GetByteColor(0x01), RGB(200, 0, 0));
}

} // namespace

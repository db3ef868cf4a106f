// Recent string, file and pair lists: adding, removing, reading and writing, and the pair
// look-up with byte-exact path comparison.
#include "SettingsTestStore.h"
#include "store/persist/FilterHistory.h"
#include "store/persist/RecentFileList.h"
#include "store/persist/RecentFilePairList.h"
#include "store/persist/RecentListSections.h"
#include "store/persist/RecentPathLists.h"
#include "store/persist/RecentStringList.h"
#include "store/persist/SearchHistory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Lists the value names that the settings store wrote under one section, read straight from the
// test registry below the store's root key, so a test can see which numbered entries Write created
// or left out.
std::vector<std::string> ValueNames(CTestSettingsStore& test, const std::string& section)
{
    return test.Registry().EnumValues(RegistryHive::CurrentUser,
                                      CSettingsStore::RootKey() + "\\" + section);
}

// Size 3 trace: "  one " is kept trimmed as "one"; "One" counts as a separate entry because the
// match is case-sensitive; the blank entry trims to nothing and is dropped; adding "two" again
// moves it to the front, giving two, One, one.
TEST(RecentStringList, AddTrimsMovesToFrontAndCuts)
{
    CRecentStringList list("Find", 3);
    list.Add("  one ");
    list.Add("two");
    list.Add("One");
    list.Add("   ");
    list.Add("two");
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"two", "One", "one"}));
    // A fourth distinct entry goes in front and the oldest, "one", falls off the end.
    list.Add("four");
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"four", "two", "One"}));
    // Removing index 1 takes out "two", while the out-of-range indexes 7 and -1 leave the list as
    // it is.
    list.Remove(1);
    list.Remove(7);
    list.Remove(-1);
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"four", "One"}));
}

// Entry "02" trims to nothing and is skipped, and "04" lies past the size of 3, so it is never
// read.
TEST(RecentStringList, ReadSkipsEmptyEntriesAndWriteRenumbers)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    store.WriteString("Find", "01", " a ");
    store.WriteString("Find", "02", "  ");
    store.WriteString("Find", "03", "b");
    store.WriteString("Find", "04", "beyond the size");
    CRecentStringList list("Find", 3);
    list.Read(store);
    EXPECT_EQ(list.GetEntries(), (std::vector<std::string>{"a", "b"}));

    // The two kept entries are written as "01" and "02", so the numbering closes the gap left by
    // the skipped entry.
    list.Write(store);
    EXPECT_EQ(ValueNames(test, "Find"), (std::vector<std::string>{"01", "02"}));
    // A larger size reads back only what was written, which shows that nothing was left under "03"
    // or "04".
    CRecentStringList read("Find", 10);
    read.Read(test.Reopen());
    EXPECT_EQ(read.GetEntries(), list.GetEntries());
}

// With size 0 the list ignores Add, reads nothing and writes nothing, so the stored entry survives
// untouched.
TEST(RecentStringList, SizeZeroIsNeitherReadNorWritten)
{
    CTestSettingsStore test;
    test.Store().WriteString("Find", "01", "kept");
    CRecentStringList list("Find", 0);
    list.Add("x");
    list.Read(test.Store());
    list.Write(test.Store());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(test.Store().ReadString("Find", "01"), "kept");
}

// Only existing paths are taken: "missing" and the empty path are refused, while "A/../a/"
// resolves to the existing "a" and moves it back to the front, so slot 2 stays empty.
TEST(RecentFileList, AddsExistingPathsAsAbsoluteAndKeepsSlotNumbers)
{
    CTempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "A");
    CRecentFileList list("Folders\\1", "Folder%d", 3);
    list.Add(dir / "a");
    list.Add(dir / "A");
    list.Add(dir / "missing");
    list.Add("");
    list.Add(dir / "A/../a/");
    EXPECT_EQ(list[0], dir / "a");
    EXPECT_EQ(list[1], dir / "A");
    EXPECT_EQ(list[2], "");

    CTestSettingsStore test;
    // Removing slot 0 moves "A" up into it, and the "Folder%d" format numbers slots from one, so
    // the only value written is "Folder1".
    list.Remove(0);
    list.Write(test.Store());
    EXPECT_EQ(ValueNames(test, "Folders\\1"), (std::vector<std::string>{"Folder1"}));
    CRecentFileList read("Folders\\1", "Folder%d", 3);
    read.Read(test.Reopen());
    EXPECT_EQ(read[0], dir / "A");
}

// The relative path is resolved against the working directory at the time of Add, so the test
// switches into the temporary directory first and restores the old one before the check.
TEST(RecentFileList, RelativePathsAreMadeAbsolute)
{
    CTempDir dir;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    dir.WriteFile("file.txt", "x");
    CRecentFileList list("Files\\1", "File%d", 2);
    list.Add("./file.txt");
    std::filesystem::current_path(previous);
    EXPECT_EQ(list[0], dir / "file.txt");
}

// The file has to exist for Add to keep it, so the four nested folders are built one level at a
// time by appending each part to the same string.
TEST(RecentFileList, DisplayNamesKeepTheNameAndFitThirtyCharacters)
{
    CTempDir dir;
    std::string deep = dir.Path();
    for (const char* part : {"/alpha", "/beta", "/gamma", "/delta"})
        std::filesystem::create_directories(deep += part);
    dir.WriteFile("alpha/beta/gamma/delta/report.txt", "x");
    CRecentFileList list("Files\\1", "File%d", 1);
    list.Add(deep + "/report.txt");
    std::string shown = list.GetDisplayName(0);
    // The name is shortened in the middle: the 17 characters of "/delta/report.txt" survive at the
    // end, and "..." replaces the leading folders so the whole name fits in 30 characters.
    EXPECT_LE(shown.size(), 30u);
    EXPECT_NE(shown.find("..."), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 17), "/delta/report.txt");
}

// Size 3 trace: after the third Add the list holds /A, /b, /a; adding "/b" again replaces that
// pair's right path with "/z" and moves the pair to the front.
TEST(RecentFilePairList, AddKeepsOnePairPerLeftPathByteExact)
{
    CRecentFilePairList list("Pairs", 3);
    list.Add("/a", "/x");
    list.Add("/b", "/y");
    list.Add("/A", "/y2");
    // "/a" and "/A" are different paths: both pairs stay.
    EXPECT_EQ(list[0], (std::pair<std::string, std::string>{"/A", "/y2"}));
    EXPECT_EQ(list[2], (std::pair<std::string, std::string>{"/a", "/x"}));
    list.Add("/b", "/z");
    EXPECT_EQ(list[0], (std::pair<std::string, std::string>{"/b", "/z"}));
    EXPECT_EQ(list[1], (std::pair<std::string, std::string>{"/A", "/y2"}));
    EXPECT_EQ(list[2], (std::pair<std::string, std::string>{"/a", "/x"}));
    // A full list drops its last pair.
    list.Add("/c", "/w");
    // With "/c" in front of the full list, "/b" moves to slot 1, "/A" to slot 2, and "/a" is gone.
    EXPECT_EQ(list[0].first, "/c");
    EXPECT_EQ(list[2].first, "/A");
}

// The list holds, newest first, (/shared, /r3), (/l2, /shared), (/l1, /r1); the second argument
// picks the side searched first, and the third lets the search go on to the other side.
TEST(RecentFilePairList, FindPartnerSearchesOneSideThenTheOther)
{
    CRecentFilePairList list("Pairs", 4);
    list.Add("/l1", "/r1");
    list.Add("/l2", "/shared");
    list.Add("/shared", "/r3");
    EXPECT_EQ(list.FindPartner("/l1", 0, false), "/r1");
    // No case folding takes place: "/L1" matches nothing, even with both sides searched.
    EXPECT_EQ(list.FindPartner("/L1", 0, true), "");
    EXPECT_EQ(list.FindPartner("/r1", 1, false), "/l1");
    // "/r1" is only a right path, so searching the left side alone finds nothing, while allowing
    // the other side finds "/l1".
    EXPECT_EQ(list.FindPartner("/r1", 0, false), "");
    EXPECT_EQ(list.FindPartner("/r1", 0, true), "/l1");
    // The left side is searched first: "/shared" is a left path in the newest pair.
    EXPECT_EQ(list.FindPartner("/shared", 0, true), "/r3");
    // Starting with the right side, "/shared" is first found as the right path of (/l2, /shared).
    EXPECT_EQ(list.FindPartner("/shared", 1, true), "/l2");
}

// Pair 2 has only its left path, so it is not read, yet its slot stays empty instead of being
// closed up.
TEST(RecentFilePairList, RemoveAndWriteKeepPositions)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    store.WriteString("Pairs", "Pair1.1", "/a");
    store.WriteString("Pairs", "Pair1.2", "/b");
    store.WriteString("Pairs", "Pair2.1", "/half");
    store.WriteString("Pairs", "Pair3.1", "/c");
    store.WriteString("Pairs", "Pair3.2", "/d");
    CRecentFilePairList list("Pairs", 3);
    list.Read(store);
    EXPECT_EQ(list.FindPartner("/half", 0, true), "");

    // Writing keeps the slot numbers: pair 3 is still written as "Pair3.*", and nothing is written
    // for slot 2.
    list.Write(store);
    EXPECT_EQ(ValueNames(test, "Pairs"),
              (std::vector<std::string>{"Pair1.1", "Pair1.2", "Pair3.1", "Pair3.2"}));
    // Removing slot 0 shifts each later slot up by one, the empty slot included, so the former
    // slot 2 becomes slot 1 and slot 2 becomes empty.
    list.Remove(0);
    EXPECT_EQ(list[1], (std::pair<std::string, std::string>{"/c", "/d"}));
    EXPECT_EQ(list[2], (std::pair<std::string, std::string>{"", ""}));
    list.Write(store);
    CRecentFilePairList read("Pairs", 3);
    read.Read(test.Reopen());
    EXPECT_EQ(read[1], (std::pair<std::string, std::string>{"/c", "/d"}));
    EXPECT_EQ(read[0].second, "");
}

// The file lists keep only existing paths, so every stored path is first created as a folder.
TEST(RecentPathLists, LoadSizesEachSidesListsAndSaveWritesThemBack)
{
    CTempDir dir;
    for (const char* name : {"f1", "f2", "f3", "t", "h"})
        std::filesystem::create_directories(dir / name);
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    store.WriteString(RECENT_FOLDERS[0], "Folder1", dir / "f1");
    store.WriteString(RECENT_FOLDERS[0], "Folder2", dir / "f2");
    store.WriteString(RECENT_FOLDERS[0], "Folder3", dir / "f3");
    store.WriteString(RECENT_TEXT_FILES[1], "File1", dir / "t");
    store.WriteString(RECENT_HEX_FILES[0], "File1", dir / "h");

    CRecentPathLists& lists = CRecentPathLists::Instance();
    // Each list is loaded with size 2, so the third stored folder is not read; indexes 0 and 1 are
    // the two sides, each with its own folder, text file and hex file sections.
    lists.Load(store, 2);
    ASSERT_EQ(lists.Folders(0).GetSize(), 2);
    EXPECT_EQ(lists.Folders(0)[0], dir / "f1");
    EXPECT_EQ(lists.Folders(0)[1], dir / "f2");
    EXPECT_EQ(lists.Folders(1)[0], "");
    EXPECT_EQ(lists.TextFiles(1)[0], dir / "t");
    EXPECT_EQ(lists.TextFiles(0)[0], "");
    EXPECT_EQ(lists.HexFiles(0)[0], dir / "h");

    // Changes made through the shared instance are what Save writes, each list to its own section.
    lists.Folders(1).Add(dir / "f3");
    lists.HexFiles(1).Add(dir / "h");
    CTestSettingsStore saved;
    lists.Save(saved.Store());
    // Only the first two folders come back, because the list was loaded with size 2.
    EXPECT_EQ(ValueNames(saved, RECENT_FOLDERS[0]),
              (std::vector<std::string>{"Folder1", "Folder2"}));
    EXPECT_EQ(saved.Store().ReadString(RECENT_FOLDERS[1], "Folder1", ""), dir / "f3");
    EXPECT_EQ(saved.Store().ReadString(RECENT_TEXT_FILES[1], "File1", ""), dir / "t");
    EXPECT_EQ(saved.Store().ReadString(RECENT_HEX_FILES[0], "File1", ""), dir / "h");
    EXPECT_EQ(saved.Store().ReadString(RECENT_HEX_FILES[1], "File1", ""), dir / "h");
}

TEST(SearchHistory, LoadAndSaveKeepEveryListAndTheFolderListTakesTheSizeGiven)
{
    CTestSettingsStore test;
    test.Store().WriteString(RECENT_TEXTEDIT_FIND, "01", "needle");
    test.Store().WriteString(RECENT_TEXTEDIT_REPLACE, "01", "thread");
    test.Store().WriteString(RECENT_HEXEDIT_FIND, "01", "41 42");
    for (const char* entry : {"01", "02", "03"})
        test.Store().WriteString(RECENT_FOLDER_FIND, entry, std::string("name") + entry);
    CSearchHistory& history = CSearchHistory::Instance();
    // The size of 2 limits the folder find list to its first two stored entries; each of the other
    // lists has only one stored entry.
    history.Load(test.Store(), 2);
    EXPECT_EQ(history.TextFinds().GetEntries(), (std::vector<std::string>{"needle"}));
    EXPECT_EQ(history.TextReplaces().GetEntries(), (std::vector<std::string>{"thread"}));
    EXPECT_EQ(history.HexFinds().GetEntries(), (std::vector<std::string>{"41 42"}));
    EXPECT_EQ(history.FolderFinds().GetEntries(), (std::vector<std::string>{"name01", "name02"}));

    history.TextFinds().Add("pin");
    // The folder find list is already full at size 2, so "tree" goes in front and "name02" drops
    // off.
    history.FolderFinds().Add("tree");
    CTestSettingsStore saved;
    history.Save(saved.Store());
    // Reads a section back through a fresh list with a large size, so every written entry shows.
    const auto read = [&](const char* section, int size) {
        CRecentStringList list(section, size);
        list.Read(saved.Store());
        return list.GetEntries();
    };
    using Strings = std::vector<std::string>;
    EXPECT_EQ(read(RECENT_TEXTEDIT_FIND, 20), (Strings{"pin", "needle"}));
    EXPECT_EQ(read(RECENT_TEXTEDIT_REPLACE, 20), (Strings{"thread"}));
    EXPECT_EQ(read(RECENT_HEXEDIT_FIND, 20), (Strings{"41 42"}));
    EXPECT_EQ(read(RECENT_FOLDER_FIND, 20), (Strings{"tree", "name01"}));
}

TEST(FilterHistory, LoadAndSaveKeepEveryListWithinTheSizeGiven)
{
    CTestSettingsStore test;
    test.Store().WriteString(RECENT_FILE_INCLUDE_FILTERS, "01", "*.c");
    test.Store().WriteString(RECENT_FOLDER_EXCLUDE_FILTERS, "01", ".git");
    test.Store().WriteString(RECENT_LINE_FILTERS, "01", "^#");
    CFilterHistory& history = CFilterHistory::Instance();
    // Only the three stored lists get entries, and the file exclude list, with nothing stored,
    // stays empty.
    history.Load(test.Store(), 2);
    EXPECT_EQ(history.FileIncludes().GetEntries(), (std::vector<std::string>{"*.c"}));
    EXPECT_EQ(history.FolderExcludes().GetEntries(), (std::vector<std::string>{".git"}));
    EXPECT_TRUE(history.FileExcludes().GetEntries().empty());

    history.LineFilters().Add("^//");
    // The newest entry comes first, so the read-back order is "^--", "^//".
    history.LineFilters().Add("^--");
    CTestSettingsStore saved;
    history.Save(saved.Store());
    // Built without a size argument, so the list reads with its own default size.
    CRecentStringList lines(RECENT_LINE_FILTERS);
    lines.Read(saved.Store());
    EXPECT_EQ(lines.GetEntries(), (std::vector<std::string>{"^--", "^//"}));
    CRecentStringList folders(RECENT_FOLDER_EXCLUDE_FILTERS);
    folders.Read(saved.Store());
    EXPECT_EQ(folders.GetEntries(), (std::vector<std::string>{".git"}));
}

} // namespace

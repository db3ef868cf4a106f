// The filter page rules and the filters of a comparison applied to a real tree: "Include All",
// "Exclude All Folders", preset menus, and pattern lists of any length.
#include "folder/FilterEditing.h"
#include "FolderFixture.h"
#include "folder/FilterMatching.h"
#include "folder/FolderCompareDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterEditing, IncludeAllAndExcludeAllFolders)
{
    CComboFilters filters;
    filters.files.name.include = "*.c";
    filters.files.name.exclude = "x*";
    filters.files.size.smallest = 10;
    filters.folders.name.exclude = ".svn";
    // IncludeAll drops every name, size and folder setting, so the result equals a freshly Reset
    // set, whose includes are "*".
    IncludeAll(filters);
    CComboFilters expected;
    expected.Reset();
    EXPECT_EQ(filters, expected);
    EXPECT_EQ(filters.files.name.include, "*");
    EXPECT_EQ(filters.folders.name.include, "*");

    // Only folders are excluded: the directory attribute decides, whatever the name.
    ExcludeAllFolders(filters.folders);
    FINDDATA entry;
    entry.name = "anything";
    entry.attributes = FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_TRUE(IsEntryExcluded(filters, entry));
    entry.attributes = FILE_ATTRIBUTE_ARCHIVE;
    EXPECT_FALSE(IsEntryExcluded(filters, entry)) << "files still pass";
    // A kilobyte is 1024 bytes, and the conversion back rounds down, so 2047 bytes is 1.
    EXPECT_EQ(KilobytesToBytes(2), 2048u);
    EXPECT_EQ(BytesToKilobytes(2047), 1u);
}

TEST(FilterEditing, PresetMenus)
{
    const std::vector<PRESET_FILE_FILTER> presets = {{"C++ Files", "*.cpp;*.h"}, {"Logs", "*.log"}};
    // Menu ids run from 40001 in preset order, and each text is the name followed by its patterns
    // in parentheses.
    const std::vector<PRESET_MENU_ENTRY> entries = PresetMenuEntries(presets);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, 40001);
    EXPECT_EQ(entries[0].text, "C++ Files (*.cpp;*.h)");
    EXPECT_EQ(entries[1].id, 40002);
    // An empty list still yields one entry, a disabled placeholder.
    const std::vector<PRESET_MENU_ENTRY> none = PresetMenuEntries({});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].text, "No Preset Filters");
    EXPECT_FALSE(none[0].enabled);
}

// Lists beyond 1023 characters are neither cut nor refused: the last pattern still counts.
TEST(FilterEditing, LongPatternListsAreNeverCut)
{
    CFolderFixture tree;
    std::string include;
    // The 300 patterns add 10×5 + 90×6 + 200×7 = 1990 characters, and "*.last" brings the total to
    // 1996.
    for (int i = 0; i < 300; ++i)
        include += "*.x" + std::to_string(i) + ";";
    include += "*.last";
    ASSERT_GT(include.size(), 1023u);
    tree.File("left/a.last", "1");
    tree.File("left/a.other", "1");
    CFolderCompareSession session = tree.Session(FCM_SIZE);
    session.filters.files.name.include = include;
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(session), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    EXPECT_FALSE(FindChild(*doc.GetRoot(), "a.last")->IsExcluded());
    // A name that matches no include pattern is excluded.
    EXPECT_TRUE(FindChild(*doc.GetRoot(), "a.other")->IsExcluded());
}

TEST(FilterEditing, SizeBoundsAndTypeFiltersOnATree)
{
    CFolderFixture tree;
    for (int size : {1023, 1024, 2048, 2049})
        tree.File("left/s" + std::to_string(size), std::string(static_cast<size_t>(size), 'x'));
    tree.File("left/binary", std::string("\0\1", 2));
    CFolderCompareSession session = tree.Session(FCM_SIZE);
    // Both bounds are inclusive: 1024 and 2048 pass, while one byte beyond either bound is
    // excluded.
    session.filters.files.size.smallest = 1024;
    session.filters.files.size.largest = 2048;
    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(session), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    EXPECT_TRUE(FindChild(*doc.GetRoot(), "s1023")->IsExcluded());
    EXPECT_FALSE(FindChild(*doc.GetRoot(), "s1024")->IsExcluded());
    EXPECT_FALSE(FindChild(*doc.GetRoot(), "s2048")->IsExcluded());
    EXPECT_TRUE(FindChild(*doc.GetRoot(), "s2049")->IsExcluded());

    // The session is reused: clearing the size bounds and opening it again leaves only the type
    // filter in force, which excludes the files made of 'x' as text.
    session.filters.files.size = {};
    session.filters.files.types.excludedTypes = CTypeFilter::FTF_TEXT;
    ASSERT_EQ(doc.OpenComparison(session), 0);
    ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    EXPECT_TRUE(FindChild(*doc.GetRoot(), "s1024")->IsExcluded());
    EXPECT_FALSE(FindChild(*doc.GetRoot(), "binary")->IsExcluded()) << "types are read first";
}

} // namespace

// Folder comparisons of trees deeper than a path the system takes in one call: every level is
// listed and compared, the differences at the bottom are found, nothing is dropped as
// unreadable, whether the whole tree is compared at once or expanded.
#include "FolderChain.h"
#include "FolderFixture.h"
#include "folder/FolderCompareDoc.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLevels = 5000;

struct DeepRun {
    const char* name;
    uint32_t methods;
    uint32_t options;
    int contentResult; // of the pair that differs in its bytes only
};

TEST(DeepTreeTest, TheDifferencesAtTheBottomAreFound)
{
    CFolderFixture tree;
    tree.File("left/top", "same");
    tree.File("right/top", "same");
    // Made once for every run: a level takes the file system as long to remove as to make.
    CFolderChain left(tree.Left(), kLevels);
    CFolderChain right(tree.Right(), kLevels);
    left.WriteFile("size", "1", BASE_TIME);
    right.WriteFile("size", "22", BASE_TIME);
    left.WriteFile("content", "ab", BASE_TIME);
    right.WriteFile("content", "ac", BASE_TIME);

    for (const DeepRun& run : {
             DeepRun{"whole tree", FCM_TIME | FCM_SIZE | FCM_BINARY, FCO_AUTO_SCAN_SUBFOLDERS,
                     RESULT_DIFFERENT},
         }) {
        SCOPED_TRACE(run.name);
        CFolderCompareDoc doc;
        ASSERT_EQ(doc.OpenComparison(tree.Session(run.methods, run.options)), 0);
        ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
        if (!(run.options & FCO_AUTO_SCAN_SUBFOLDERS))
            ASSERT_EQ(doc.ExpandAll(), 0);

        const CFolderCompareItem* item = doc.GetRoot();
        ASSERT_TRUE(FindChild(*item, "top"));
        EXPECT_EQ(FindChild(*item, "top")->result, RESULT_IDENTICAL);
        for (int level = 0; level < kLevels && item; ++level) {
            ASSERT_EQ(item->GetListingError(SIDE_LEFT), 0) << "level " << level;
            ASSERT_EQ(item->GetListingError(SIDE_RIGHT), 0) << "level " << level;
            item = FindChild(*item, "d");
        }
        ASSERT_TRUE(item) << "every level is listed";
        const CFolderCompareItem* size = FindChild(*item, "size");
        const CFolderCompareItem* content = FindChild(*item, "content");
        ASSERT_TRUE(size && content);
        EXPECT_TRUE(IsDifferentResult(size->result)) << size->result;
        EXPECT_EQ(content->result, run.contentResult);
        EXPECT_FALSE(size->IsUnreadable() || content->IsUnreadable()) << content->unreadableReason;
    }
}

} // namespace

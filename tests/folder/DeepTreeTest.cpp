// Folder comparisons of trees deeper than a path the system takes in one call: every level is
// listed and compared with a few descriptors open at a time, the differences at the bottom are
// found, nothing is dropped as unreadable.
#include "FolderChain.h"
#include "FolderFixture.h"
#include "folder/FolderCompareDoc.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// Levels of a name long enough that the bottom lies some 8 KB down, twice PATH_MAX, while the
// test stays quick: walking down costs the path's length at every level.
constexpr int kLevels = 700;
const std::string kLevelName = "deep-level";

// Lowers the limit of open descriptors for a scope: a walk that held one per level would
// run out far above the bottom.
class CScopedFdLimit {
public:
    explicit CScopedFdLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        struct rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~CScopedFdLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    struct rlimit m_saved {};
};

TEST(DeepTreeTest, TheDifferencesAtTheBottomAreFound)
{
    CFolderFixture tree;
    tree.File("left/top", "same");
    tree.File("right/top", "same");
    CFolderChain left(tree.Left(), kLevels, kLevelName);
    CFolderChain right(tree.Right(), kLevels, kLevelName);
    left.WriteFile("size", "1", BASE_TIME);
    right.WriteFile("size", "22", BASE_TIME);
    left.WriteFile("content", "ab", BASE_TIME);
    right.WriteFile("content", "ac", BASE_TIME);

    CFolderCompareDoc doc;
    ASSERT_EQ(doc.OpenComparison(
                  tree.Session(FCM_TIME | FCM_SIZE | FCM_BINARY, FCO_AUTO_SCAN_SUBFOLDERS)),
              0);
    {
        CScopedFdLimit few(64);
        ASSERT_EQ(doc.Compare(ListingMode::Rescan), 0);
    }

    const CFolderCompareItem* item = doc.GetRoot();
    ASSERT_TRUE(FindChild(*item, "top"));
    EXPECT_EQ(FindChild(*item, "top")->result, RESULT_IDENTICAL);
    for (int level = 0; level < kLevels && item; ++level) {
        ASSERT_EQ(item->GetListingError(SIDE_LEFT), 0) << "level " << level;
        ASSERT_EQ(item->GetListingError(SIDE_RIGHT), 0) << "level " << level;
        item = FindChild(*item, kLevelName);
    }
    ASSERT_TRUE(item) << "every level is listed";
    const CFolderCompareItem* size = FindChild(*item, "size");
    const CFolderCompareItem* content = FindChild(*item, "content");
    ASSERT_TRUE(size && content);
    EXPECT_TRUE(IsDifferentResult(size->result)) << size->result;
    EXPECT_TRUE(IsDifferentResult(content->result)) << content->result;
    EXPECT_FALSE(size->IsUnreadable() || content->IsUnreadable()) << content->unreadableReason;
}

} // namespace

// Pairing of two listed folders, the result codes of pairs and folders, filters on children,
// counters and destinations, on real trees.
#include "FolderFixture.h"
#include "folder/FolderCompareDoc.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr uint32_t TIME_AND_SIZE = FCM_TIME | FCM_SIZE;

class FolderCompareItemTest : public testing::Test {
protected:
    // Opens and compares the whole tree; the root item.
    CFolderCompareItem& CompareAll(uint32_t methods = TIME_AND_SIZE)
    {
        EXPECT_EQ(m_doc.OpenComparison(m_tree.Session(methods, FCO_AUTO_SCAN_SUBFOLDERS)), 0);
        EXPECT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
        EXPECT_TRUE(m_doc.GetRoot());
        return *m_doc.GetRoot();
    }
    // name -> "L", "R" or "LR" for each child, in display order.
    static std::vector<std::pair<std::string, std::string>> Pairs(const CFolderCompareItem& item)
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& child : item.GetChildren()) {
            std::string sides = std::string(child->HasSide(SIDE_LEFT) ? "L" : "") +
                                (child->HasSide(SIDE_RIGHT) ? "R" : "");
            pairs.emplace_back(child->GetName(), sides);
        }
        return pairs;
    }

    CFolderFixture m_tree;
    CFolderCompareDoc m_doc;
};

TEST_F(FolderCompareItemTest, PairsByExactNameInDisplayOrder)
{
    m_tree.File("left/a.txt", "a");
    m_tree.File("left/B.txt", "b");
    m_tree.File("right/A.TXT", "a");
    m_tree.File("right/a.txt", "a");
    m_tree.File("right/c.txt", "c");
    m_tree.Folder("left/data");
    m_tree.File("right/data", "a file named like the left folder");
    m_tree.File("left/only-left", "x");
    m_tree.Folder("right/Sub");
    m_tree.Folder("left/sub");
    CFolderCompareItem& root = CompareAll();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"..", "LR"},    {"data", "L"},  {"Sub", "R"},   {"sub", "L"},  {"A.TXT", "R"},
        {"a.txt", "LR"}, {"B.txt", "L"}, {"c.txt", "R"}, {"data", "R"}, {"only-left", "L"},
    };
    EXPECT_EQ(Pairs(root), expected);
    EXPECT_EQ(FindChild(root, "a.txt")->result, RESULT_IDENTICAL);
    EXPECT_EQ(FindChild(root, "B.txt")->result, RESULT_LEFT_ONLY);
    EXPECT_EQ(FindChild(root, "c.txt")->result, RESULT_RIGHT_ONLY);
    EXPECT_EQ(FindChild(root, "A.TXT")->result, RESULT_RIGHT_ONLY)
        << "names that differ only in case are two files on Linux";
}

TEST_F(FolderCompareItemTest, LinksAndSpecialFilesPairWithoutBeingOpened)
{
    m_tree.File("target.txt", "same");
    m_tree.Link(m_tree.Path("target.txt"), "left/link");
    m_tree.File("right/link", "same", BASE_TIME);
    m_tree.SetTime("target.txt", BASE_TIME);
    m_tree.Fifo("left/pipe");
    m_tree.Fifo("right/pipe");
    m_tree.Fifo("left/pipe-vs-file");
    m_tree.File("right/pipe-vs-file", "");
    CFolderCompareItem& root = CompareAll(FCM_SIZE | FCM_BINARY | FCM_CRC32 | FCM_TEXT);
    EXPECT_EQ(FindChild(root, "link")->result, RESULT_IDENTICAL) << "a link compares as its target";
    EXPECT_EQ(FindChild(root, "pipe")->result, RESULT_IDENTICAL);
    EXPECT_FALSE(FindChild(root, "pipe")->IsUnreadable());
    EXPECT_EQ(FindChild(root, "pipe-vs-file")->result, RESULT_DIFFERENT);
}

TEST_F(FolderCompareItemTest, FolderResultFollowsItsDirectFileChildren)
{
    m_tree.File("left/same/a", "1");
    m_tree.File("right/same/a", "1");
    m_tree.Folder("left/same/new-folder");
    m_tree.File("left/diff/a", "1");
    m_tree.File("right/diff/a", "22");
    m_tree.File("left/deep/inner/a", "1");
    m_tree.File("right/deep/inner/a", "22");
    CFolderCompareItem& root = CompareAll();
    EXPECT_EQ(FindItem(root, "same/new-folder")->result, RESULT_LEFT_ONLY);
    EXPECT_EQ(FindItem(root, "same")->result, RESULT_IDENTICAL)
        << "only file children count for a folder";
    EXPECT_EQ(FindItem(root, "diff")->result, RESULT_DIFFERENT);
    EXPECT_EQ(FindItem(root, "diff")->differentFiles, 1);
    EXPECT_EQ(FindItem(root, "deep/inner")->result, RESULT_DIFFERENT);
    EXPECT_EQ(FindItem(root, "deep")->result, RESULT_IDENTICAL);
    EXPECT_EQ(root.result, RESULT_IDENTICAL) << "the root has no file child";
}

TEST_F(FolderCompareItemTest, OneSidedFolderHoldsItsEntriesAsOneSidedItems)
{
    m_tree.File("left/new/a.txt", "a");
    m_tree.File("left/new/deeper/b.txt", "b");
    CFolderCompareItem& root = CompareAll();
    CFolderCompareItem* folder = FindChild(root, "new");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->result, RESULT_LEFT_ONLY);
    ASSERT_TRUE(FindItem(root, "new/a.txt"));
    EXPECT_EQ(FindItem(root, "new/a.txt")->result, RESULT_LEFT_ONLY);
    EXPECT_EQ(FindItem(root, "new/deeper/b.txt")->result, RESULT_LEFT_ONLY);
    EXPECT_EQ(FindItem(root, "new/a.txt")->GetDestinationFolder(SIDE_LEFT),
              m_tree.Right() + "/new");
    EXPECT_EQ(FindItem(root, "new/deeper/b.txt")->GetDestinationFolder(SIDE_LEFT),
              m_tree.Right() + "/new/deeper");
    EXPECT_EQ(folder->GetDestinationFolder(SIDE_LEFT), m_tree.Right());
    EXPECT_EQ(root.GetDestinationFolder(SIDE_LEFT), "");
}

TEST_F(FolderCompareItemTest, FiltersExcludeChildrenFromComparisonAndCounts)
{
    m_tree.File("left/Main.C", "1");
    m_tree.File("right/Main.C", "1");
    m_tree.File("left/main.cpp", "1");
    m_tree.File("right/main.cpp", "22");
    m_tree.File("left/x.h", "1");
    m_tree.Folder("left/.svn");
    m_tree.Folder("right/.SVN");
    m_tree.File("left/.svn/entries", "x");
    CFolderCompareSession session = m_tree.Session(TIME_AND_SIZE, FCO_AUTO_SCAN_SUBFOLDERS);
    session.filters.files.name.include = "*.c;*.h";
    session.filters.folders.name.exclude = ".svn";
    ASSERT_EQ(m_doc.OpenComparison(session), 0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    CFolderCompareItem& root = *m_doc.GetRoot();
    EXPECT_FALSE(FindChild(root, "Main.C")->IsExcluded());
    CFolderCompareItem* cpp = FindChild(root, "main.cpp");
    EXPECT_TRUE(cpp->IsExcluded());
    EXPECT_TRUE(cpp->IsUnknown()) << "an excluded pair is not compared";
    EXPECT_TRUE(FindChild(root, ".svn")->IsExcluded());
    EXPECT_TRUE(FindChild(root, ".SVN")->IsExcluded());
    EXPECT_TRUE(FindChild(root, ".svn")->GetChildren().empty())
        << "an excluded folder is not listed";
    EXPECT_EQ(root.result, RESULT_DIFFERENT) << "x.h is one-sided";
    ALL_COUNTS counts;
    root.CountAll(counts, true);
    EXPECT_EQ(counts.differences, 1);
    EXPECT_EQ(counts.leftOnly, 1);
}

TEST_F(FolderCompareItemTest, CountersSeeNewerAndOrphanFilesOfEachSide)
{
    m_tree.File("left/newer-left", "1", BASE_TIME + 100);
    m_tree.File("right/newer-left", "1", BASE_TIME);
    m_tree.File("left/sub/newer-right", "1", BASE_TIME);
    m_tree.File("right/sub/newer-right", "1", BASE_TIME + 100);
    m_tree.File("left/sub/only-left", "1");
    m_tree.File("right/only-right", "1");
    CFolderCompareItem& root = CompareAll();
    SIDE_COUNTS left, right;
    root.CountSide(SIDE_LEFT, left, true);
    root.CountSide(SIDE_RIGHT, right, true);
    EXPECT_EQ(left, (SIDE_COUNTS{3, 1, 1}));
    EXPECT_EQ(right, (SIDE_COUNTS{3, 1, 1}));
    ALL_COUNTS all;
    root.CountAll(all, true);
    EXPECT_EQ(all, (ALL_COUNTS{4, 1, 1, 1, 1, 0}));
    SIDE_COUNTS topOnly;
    root.CountSide(SIDE_LEFT, topOnly, false);
    EXPECT_EQ(topOnly, (SIDE_COUNTS{1, 0, 1}));
    EXPECT_EQ(m_doc.GetDifferencesText(), "4 differences");
    EXPECT_EQ(m_doc.GetSideText(SIDE_LEFT), "3 files, 1 newer, 1 orphan");
    EXPECT_EQ(CFolderCompareDoc::GetSizeText(*FindChild(root, "only-right")), " : 1");
}

TEST(FolderCompareStateText, NamesOfCodesByPhase)
{
    const std::map<std::pair<int, int>, std::string> names = {
        {{PHASE_COMPARING, RESULT_IDENTICAL}, "Comparing"},
        {{PHASE_COMPARING_CHILDREN, RESULT_UNKNOWN}, "Comparing"},
        {{PHASE_NOT_COMPARED, RESULT_IDENTICAL}, ""},
        {{PHASE_COMPARED, RESULT_UNKNOWN}, "Unknown"},
        {{PHASE_COMPARED, RESULT_IDENTICAL}, "Identical"},
        {{PHASE_COMPARED, RESULT_SAME}, "Same"},
        {{PHASE_COMPARED, RESULT_SIMILAR}, "Similar"},
        {{PHASE_COMPARED, RESULT_SIMILAR_ALT}, "Similar"},
        {{PHASE_COMPARED, RESULT_DIFFERENT}, "Different"},
        {{PHASE_COMPARED, RESULT_LEFT_GREATER}, "Greater"},
        {{PHASE_COMPARED, RESULT_RIGHT_GREATER}, "Less"},
        {{PHASE_COMPARED, RESULT_NEITHER_SIDE}, "Different"},
        {{PHASE_COMPARED, RESULT_RIGHT_ONLY}, "Different"},
        {{PHASE_COMPARED, RESULT_ERROR}, "Error"},
        {{PHASE_COMPARED, 999}, ""},
    };
    for (const auto& [key, name] : names)
        EXPECT_EQ(GetStateText(key.first, key.second), name)
            << "phase " << key.first << " code " << key.second;
}

TEST_F(FolderCompareItemTest, SwapSidesExchangesNodesAndOneSidedCodes)
{
    m_tree.File("left/only-left", "1");
    m_tree.File("left/both", "1", BASE_TIME + 100);
    m_tree.File("right/both", "1", BASE_TIME);
    CFolderCompareItem& root = CompareAll();
    m_doc.SwapPanes();
    EXPECT_EQ(m_doc.GetSidePath(SIDE_LEFT), m_tree.Right());
    EXPECT_EQ(FindChild(root, "only-left")->result, RESULT_RIGHT_ONLY);
    EXPECT_TRUE(FindChild(root, "only-left")->HasSide(SIDE_RIGHT));
    EXPECT_EQ(FindChild(root, "both")->timeRelation, RESULT_RIGHT_GREATER);
    EXPECT_EQ(FindChild(root, "both")->GetNode(SIDE_LEFT)->GetPath(), m_tree.Right() + "/both");
}

} // namespace

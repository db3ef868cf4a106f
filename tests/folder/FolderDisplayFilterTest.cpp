// Which pairs show as rows under the display filter word, the selection sets, hiding and
// excluding of selected items.
#include "FolderFixture.h"
#include "folder/FolderCompareDoc.h"
#include "folder/WildcardPattern.h"
#include "store/settings/FolderCompareSettings.h"

#include <gtest/gtest.h>

namespace {

// Builds one pair for each kind of row: identical, differing in size (1 against 2 bytes), newer on
// either side by 100 seconds, and present on one side only. Also a folder whose files differ only
// in their bytes.
class FolderDisplayFilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.File("left/identical", "1");
        m_tree.File("right/identical", "1");
        m_tree.File("left/different", "1");
        m_tree.File("right/different", "22");
        m_tree.File("left/left-newer", "1", BASE_TIME + 100);
        m_tree.File("right/left-newer", "1", BASE_TIME);
        m_tree.File("left/right-newer", "1", BASE_TIME);
        m_tree.File("right/right-newer", "1", BASE_TIME + 100);
        m_tree.File("left/left-only", "1");
        m_tree.File("right/right-only", "1");
        m_tree.File("left/sub/x", "1");
        m_tree.File("right/sub/x", "2");
        // Binary is needed here: "sub/x" holds "1" against "2" with equal size and time, so only
        // the bytes tell them apart.
        ASSERT_EQ(m_doc.OpenComparison(m_tree.Session(FCM_TIME | FCM_SIZE | FCM_BINARY)), 0);
        ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    }
    CFolderCompareItem* Item(const std::string& name) { return FindChild(*m_doc.GetRoot(), name); }
    // The names of the visible file rows of the top level.
    std::vector<std::string> VisibleFiles()
    {
        // Folders are skipped. The expected lists in the tests are in name order, which assumes
        // `GetChildren` yields them that way.
        std::vector<std::string> names;
        for (const auto& child : m_doc.GetRoot()->GetChildren())
            if (child->IsFile() && m_doc.IsVisible(*child))
                names.push_back(child->GetName());
        return names;
    }
    // Every top-level row, folders and hidden rows included, with no filter applied.
    std::vector<CFolderCompareItem*> Rows()
    {
        std::vector<CFolderCompareItem*> rows;
        for (const auto& child : m_doc.GetRoot()->GetChildren())
            rows.push_back(child.get());
        return rows;
    }
    static std::vector<std::string> NamesOf(const std::vector<CFolderCompareItem*>& items)
    {
        std::vector<std::string> names;
        for (const CFolderCompareItem* item : items)
            names.push_back(item->GetName());
        return names;
    }

    CFolderFixture m_tree;
    CFolderCompareDoc m_doc;
};

TEST_F(FolderDisplayFilterTest, PresetsShowTheirRows)
{
    using Names = std::vector<std::string>;
    const struct {
        uint32_t word;
        Names visible;
    } rows[] = {
        {819, {"different", "identical", "left-newer", "left-only", "right-newer", "right-only"}},
        {818, {"different", "left-newer", "left-only", "right-newer", "right-only"}},
        {770, {"different", "left-newer", "right-newer"}},
        {771, {"different", "identical", "left-newer", "right-newer"}},
        {48, {"left-only", "right-only"}},
        {16, {"left-only"}},
        {32, {"right-only"}},
        {256, {"left-newer"}},
        {512, {"right-newer"}},
        {272, {"left-newer", "left-only"}},
        {544, {"right-newer", "right-only"}},
        {1, {"identical"}},
        {DF_DIFFERENT, {"different"}},
        {0, {}},
    };
    // Even word 0, which shows no file, leaves the folder row visible.
    for (const auto& row : rows) {
        m_doc.SetDisplayFilter(row.word);
        EXPECT_EQ(VisibleFiles(), row.visible) << "word " << row.word;
        EXPECT_TRUE(m_doc.IsVisible(*Item("sub"))) << "a folder row always shows";
    }
    // The loop last set word 0, so the only preset checked is the one whose value is 0.
    for (const DISPLAY_FILTER_COMMAND& preset : DisplayFilterPresets())
        EXPECT_EQ(m_doc.GetDisplayFilter().IsPresetChecked(preset.value), preset.value == 0);
}

TEST_F(FolderDisplayFilterTest, TogglesAndTheSettingFollowTheWord)
{
    m_doc.SetDisplayFilter(DF_ALL);
    // Toggling the identical bit off `DF_ALL` gives 0x332, which is 818: the preset that lacks the
    // identical row.
    m_doc.ToggleDisplayFilter(DF_IDENTICAL);
    EXPECT_EQ(m_doc.GetDisplayFilter().GetWord(), 0x332u);
    EXPECT_EQ(CFolderCompareSettings::Instance().m_displayFilters, 0x332)
        << "new comparisons start with the last choice";
    EXPECT_FALSE(m_doc.GetDisplayFilter().IsToggleChecked(DF_IDENTICAL));
    EXPECT_TRUE(m_doc.GetDisplayFilter().IsToggleChecked(DF_DIFFERENT));
    m_doc.SetDisplayFilter(DF_ALL);
    // 818 is contained in 819 but is not checked, so a preset counts as checked only for its exact
    // word.
    EXPECT_TRUE(m_doc.GetDisplayFilter().IsPresetChecked(819));
    EXPECT_FALSE(m_doc.GetDisplayFilter().IsPresetChecked(818));
}

TEST_F(FolderDisplayFilterTest, SameItemsShowOnlyWithEveryBit)
{
    CFolderCompareSession session = m_tree.Session(FCM_SIZE);
    // Pointing both sides at the same folder makes every pair `RESULT_SAME`.
    session.objects[1].path = session.objects[0].path;
    CFolderCompareDoc same;
    ASSERT_EQ(same.OpenComparison(session), 0);
    ASSERT_EQ(same.Compare(ListingMode::Rescan), 0);
    const CFolderCompareItem* item = FindChild(*same.GetRoot(), "identical");
    ASSERT_EQ(item->result, RESULT_SAME);
    // 818 lacks one bit of the full word and already hides the same item; only the full word shows
    // it.
    same.SetDisplayFilter(818);
    EXPECT_FALSE(same.IsVisible(*item));
    same.SetDisplayFilter(DF_ALL);
    EXPECT_TRUE(same.IsVisible(*item));
}

TEST_F(FolderDisplayFilterTest, SelectionSetsPickFileRows)
{
    using Names = std::vector<std::string>;
    const struct {
        SelectionSet set;
        Names selected;
    } rows[] = {
        {SelectionSet::AllFiles,
         {"different", "identical", "left-newer", "left-only", "right-newer", "right-only"}},
        {SelectionSet::AllDifferent,
         {"different", "left-newer", "left-only", "right-newer", "right-only"}},
        {SelectionSet::DifferentButOrphans, {"different", "left-newer", "right-newer"}},
        {SelectionSet::Orphans, {"left-only", "right-only"}},
        {SelectionSet::LeftOrphans, {"left-only"}},
        {SelectionSet::RightOrphans, {"right-only"}},
        {SelectionSet::LeftNewer, {"left-newer"}},
        {SelectionSet::RightNewer, {"right-newer"}},
        {SelectionSet::LeftNewerAndOrphans, {"left-newer", "left-only"}},
        {SelectionSet::RightNewerAndOrphans, {"right-newer", "right-only"}},
    };
    // `Rows` includes the folder "sub", and no set selects it, so these sets pick file rows only.
    for (const auto& row : rows)
        EXPECT_EQ(NamesOf(SelectFiles(Rows(), row.set)), row.selected)
            << "set " << static_cast<int>(row.set);
}

TEST_F(FolderDisplayFilterTest, HiddenItemsComeBackBySuppressingOrShowingHidden)
{
    CFolderCompareItem* different = Item("different");
    m_doc.HideItems({different});
    EXPECT_FALSE(m_doc.IsVisible(*different));
    // Suppressing the filters shows the hidden item without clearing its hidden flag. Toggling
    // again puts the filters back.
    m_doc.ToggleSuppressFilters();
    EXPECT_TRUE(m_doc.IsVisible(*different));
    EXPECT_TRUE(different->IsHidden()) << "suppressing keeps the flag";
    m_doc.ToggleSuppressFilters();
    m_doc.ShowHiddenItems();
    EXPECT_FALSE(different->IsHidden());
    EXPECT_TRUE(m_doc.IsVisible(*different));
}

TEST_F(FolderDisplayFilterTest, ExcludingAppendsEscapedNamesToTheFilters)
{
    // A left-only name made of pattern characters, to check escaping.
    m_tree.File("left/a;b*[1]!.txt", "1");
    CFolderCompareSession session = m_tree.Session(FCM_SIZE);
    // Clearing the list makes the appended names the whole list.
    session.filters.files.name.exclude.clear();
    ASSERT_EQ(m_doc.OpenComparison(session), 0);
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    // Excluding turns the suppression off again, as the next check shows.
    m_doc.ToggleSuppressFilters();
    m_doc.ExcludeItems({Item("different"), Item("identical")});
    EXPECT_FALSE(m_doc.GetDisplayFilter().IsSuppressed());
    // Names are joined with ';'.
    EXPECT_EQ(m_doc.GetFolderSession().filters.files.name.exclude, "different;identical");
    EXPECT_TRUE(Item("different")->IsExcluded());
    EXPECT_FALSE(m_doc.IsVisible(*Item("different")));

    m_doc.ExcludeItems({Item("a;b*[1]!.txt"), Item("sub")});
    const std::string& list = m_doc.GetFolderSession().filters.files.name.exclude;
    // ';', '*', '[' and '!' each get a backtick before them, and ']' is left as it stands.
    EXPECT_EQ(list, "different;identical;a`;b`*`[1]`!.txt");
    EXPECT_TRUE(MatchPatternList(list, "a;b*[1]!.txt"));
    // The escaped '*' matches only a literal star, and the escaped ';' does not split the pattern,
    // so neither "bc" in place of "b*" nor the bare "b" matches.
    EXPECT_FALSE(MatchPatternList(list, "a;bc[1]!.txt"));
    EXPECT_FALSE(MatchPatternList(list, "b"));
    // A folder goes to the folder exclude list, not the file one.
    EXPECT_EQ(m_doc.GetFolderSession().filters.folders.name.exclude, "sub");

    // The comparison is run again. The exclude lists are now part of the session, so the same
    // items come back excluded.
    ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    EXPECT_TRUE(Item("a;b*[1]!.txt")->IsExcluded()) << "the filters stay with the session";
    EXPECT_TRUE(Item("sub")->IsExcluded());
    EXPECT_FALSE(Item("left-only")->IsExcluded());
}

} // namespace

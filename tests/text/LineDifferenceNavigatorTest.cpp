// Line difference navigation: stepping through a line's inline differences, on to the next
// marked line, the messages' cases, and the select command's wrap-around.

#include "text/LineDifferenceNavigator.h"
#include "TextTestSupport.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextComparison.h"
#include "text/TextDiffSectionList.h"

#include <gtest/gtest.h>

namespace {

class LineDifferenceNavigation : public testing::Test {
protected:
    void SetUp() override
    {
        // Line 1 has two inline differences, line 3 one; line 2 is equal.
        LoadBytes(m_buffers[0], m_folder, "same\na b c\nequal\nx\n", 65001, "left.txt");
        LoadBytes(m_buffers[1], m_folder, "same\nA b C\nequal\ny\n", 65001, "right.txt");
        // Marks the differing lines before any test steps or selects.
        m_comparison.Compare();
    }
    // "line:startLeft-endLeft" of a step, or "none".
    static std::string Shown(const std::optional<LINE_DIFFERENCE>& found)
    {
        if (!found)
            return "none";
        // Shows only the left side's range, enough to tell the differences apart.
        return std::to_string(found->line) + ":" + std::to_string(found->difference.startLeft) +
               "-" + std::to_string(found->difference.endLeft);
    }

    CTempDir m_folder;
    CTextCompareObjectBuffer m_buffers[2];
    CTextComparison m_comparison{m_buffers[0], m_buffers[1], TextComparisonUse::Document};
    CTextDiffSectionList& m_list = m_comparison.Sections();
    // Declared after the buffers and the comparison, so those exist when the navigator is built
    // from them.
    CLineDifferenceNavigator m_navigator{
        m_buffers[0], m_buffers[1],
        CLineDifferenceNavigator::ForBuffers(m_buffers[0], m_buffers[1], 0, 1, ",;:.", 1)};
};

TEST_F(LineDifferenceNavigation, StepsThroughLinesAndOnToTheNextMarkedLine)
{
    EXPECT_EQ(Shown(m_navigator.Step(0, true)), "1:0-0");
    EXPECT_EQ(Shown(m_navigator.Step(1, true)), "1:4-4");
    EXPECT_EQ(Shown(m_navigator.Step(1, true)), "3:0-0");
    EXPECT_EQ(Shown(m_navigator.Step(3, true)), "none");
}

TEST_F(LineDifferenceNavigation, StepsBackwardsFromTheLastDifferenceOfALine)
{
    EXPECT_EQ(Shown(m_navigator.Step(2, false)), "1:4-4");
    EXPECT_EQ(Shown(m_navigator.Step(1, false)), "1:0-0");
    EXPECT_EQ(Shown(m_navigator.Step(1, false)), "none");
    // Moving the cursor starts afresh on its line.
    EXPECT_EQ(Shown(m_navigator.Step(3, false)), "3:0-0");
}

TEST_F(LineDifferenceNavigation, SelectWrapsAroundOnTheCursorLine)
{
    // Without full-text search, selection stays on the cursor line and wraps around: 0-0, 4-4,
    // back to 0-0, and backwards from 0-0 to 4-4.
    EXPECT_EQ(Shown(m_navigator.Select(1, true, false)), "1:0-0");
    EXPECT_EQ(Shown(m_navigator.Select(1, true, false)), "1:4-4");
    EXPECT_EQ(Shown(m_navigator.Select(1, true, false)), "1:0-0");
    EXPECT_EQ(Shown(m_navigator.Select(1, false, false)), "1:4-4");
    // An equal line has nothing to select.
    EXPECT_EQ(Shown(m_navigator.Select(2, true, false)), "none");
}

TEST_F(LineDifferenceNavigation, SelectWithFullTextSearchGoesOnToTheNextLine)
{
    EXPECT_EQ(Shown(m_navigator.Select(1, true, true)), "1:0-0");
    EXPECT_EQ(Shown(m_navigator.Select(1, true, true)), "1:4-4");
    EXPECT_EQ(Shown(m_navigator.Select(1, true, true)), "3:0-0");
    EXPECT_EQ(Shown(m_navigator.Select(2, true, true)), "3:0-0");
    EXPECT_EQ(Shown(m_navigator.Select(3, true, true)), "none");
}

} // namespace

// Difference sections: alignment with filler lines and line marks, the final-newline and
// terminator rules, navigation, merging with undo, and the display filters.

#include "text/TextDiffSectionList.h"
#include "ScriptedPrompt.h"
#include "TextTestSupport.h"
#include "store/session/SessionFlags.h"
#include "text/TextCompareObjectBuffer.h"
#include "text/TextComparison.h"

#include <gtest/gtest.h>

#include <random>

// Lets gtest show a CTextSection in failed expectations: it prints the real left and right line
// ranges, the apparent left range, the first filler line of each side and the kind.
void PrintTo(const CTextSection& s, std::ostream* os)
{
    *os << "{L " << s.firstLeft << ".." << s.lastLeft << " R " << s.firstRight << ".."
        << s.lastRight << " apparent " << s.firstApparentLeft << ".." << s.lastApparentLeft
        << " fillers " << s.firstFillerLeft << "/" << s.firstFillerRight << " kind " << s.kind
        << "}";
}

namespace {

// Two buffers compared by one CTextComparison. m_list refers to that comparison's section list, so
// every Load or Compare rebuilds what m_list holds, and the tests read it only after comparing.
class TextDiffSections : public testing::Test {
protected:
    // Writes each text to its own file in the temporary folder, loads the files into the two
    // buffers, then compares them under the given rules. A rules value of 0 is the plain
    // comparison.
    void Load(const std::string& left, const std::string& right, uint32_t rules = 0)
    {
        ASSERT_NE(LoadBytes(m_buffers[0], m_folder, left, 65001, "left.txt"), LoadFailed);
        ASSERT_NE(LoadBytes(m_buffers[1], m_folder, right, 65001, "right.txt"), LoadFailed);
        Compare(rules);
    }
    void Compare(uint32_t rules)
    {
        m_comparison.SetRules(rules, "");
        // A result other than 0 stops the helper, so no test reads sections from a comparison that
        // failed.
        ASSERT_EQ(m_comparison.Compare(), 0);
    }
    // One side as "text" per line, "~" for a filler line, with its marks: "*" different,
    // "!" one-sided, "=" minor.
    std::string Layout(int side) const
    {
        const CTextCompareObjectBuffer& buffer = m_buffers[side];
        std::string layout;
        // Every line of the buffer is listed, filler lines included. A text ending in a newline
        // has an empty last buffer line, so "a\nb\n" shows as "a|b||".
        for (int line = 0; line < buffer.GetLineCount(); ++line) {
            uint32_t flags = buffer.GetLineFlags(line);
            layout += buffer.IsFillerLine(line) ? "~" : std::string(buffer.GetLineText(line));
            layout += flags & LF_DIFFERENT ? "*" : "";
            layout += flags & LF_ONE_SIDED ? "!" : "";
            layout += flags & LF_MINOR_DIFFERENCE ? "=" : "";
            layout += '|';
        }
        return layout;
    }
    // Undoes until the buffer has no undo left or an undo fails, and counts the steps. Tests
    // expect 1 to show that a merge, however many sections it touched, is a single undo group.
    int UndoAll(int side)
    {
        int steps = 0;
        TEXTPOS position;
        while (m_buffers[side].HasUndo() && m_buffers[side].Undo(nullptr, position))
            ++steps;
        return steps;
    }

    CTempDir m_folder;
    CTextCompareObjectBuffer m_buffers[2];
    CTextComparison m_comparison{m_buffers[0], m_buffers[1], TextComparisonUse::Document};
    // Initialised after m_comparison because members are built in the order they are declared.
    CTextDiffSectionList& m_list = m_comparison.Sections();
};

TEST_F(TextDiffSections, ChangeOfThreeLinesAgainstOne)
{
    Load("a\nx1\nx2\nx3\nb\n", "a\ny\nb\n");
    ASSERT_EQ(m_list.GetSectionCount(), 1);
    CTextSection expected{1, 1, 3, 1, 1, 1, 3, 3, -1, 2, SectionChange};
    EXPECT_EQ(m_list.GetSection(0), expected);
    EXPECT_EQ(Layout(0), "a|x1*|x2*|x3*|b||");
    EXPECT_EQ(Layout(1), "a|y*|~|~|b||");
    EXPECT_FALSE(m_list.IsIdentical());
}

TEST_F(TextDiffSections, PureInsertionOnTheRight)
{
    Load("a\nb\n", "a\nn1\nn2\nb\n");
    ASSERT_EQ(m_list.GetSectionCount(), 1);
    // The left has no real lines in this section, only the two fillers that make room for "n1" and
    // "n2".
    CTextSection expected{1, 1, 0, 2, 1, 1, 2, 2, 1, -1, SectionChange};
    EXPECT_EQ(m_list.GetSection(0), expected);
    EXPECT_EQ(Layout(0), "a|~|~|b||");
    EXPECT_EQ(Layout(1), "a|n1*|n2*|b||");
    EXPECT_EQ(m_buffers[0].ApparentToReal(3), 1);
}

TEST_F(TextDiffSections, SeveralSectionsAlignTheLinesBetweenThem)
{
    Load("s\nl1\nl2\nm\nn\no\ne\n", "s\nr1\nm\nN1\nN2\nN3\no\ne\n");
    ASSERT_EQ(m_list.GetSectionCount(), 2);
    EXPECT_EQ(Layout(0), "s|l1*|l2*|m|n*|~|~|o|e||");
    EXPECT_EQ(Layout(1), "s|r1*|~|m|N1*|N2*|N3*|o|e||");
    EXPECT_EQ(m_list.GetSection(1).firstApparentLeft, 4);
    EXPECT_EQ(m_list.GetSection(1).firstFillerLeft, 5);
}

TEST_F(TextDiffSections, IgnorableHunksAreAlignedButNoSections)
{
    // The blank lines on the right are ignorable under TCR_IGNORE_BLANK_LINES.
    Load("a\nb\n", "a\n\n\nb\n", TCR_IGNORE_BLANK_LINES);
    EXPECT_EQ(m_list.GetSectionCount(), 0);
    // The left still gets fillers, so "b" lines up on both sides, even though no section exists.
    EXPECT_EQ(Layout(0), "a|~|~|b||");
    EXPECT_TRUE(m_list.IsIdentical());
}

TEST_F(TextDiffSections, TerminatorOnlyDifferencesAreMinorUnlessIgnored)
{
    Load("a\r\nb\r\nc", "a\nb\nc");
    EXPECT_EQ(m_list.GetSectionCount(), 0);
    // "a" and "b" differ only in their terminators and count as minor. "c" has no terminator on
    // either side, which makes the count 2.
    EXPECT_EQ(m_list.GetMinorDifferenceCount(), 2);
    EXPECT_EQ(Layout(0), "a=|b=|c|");
    // Minor differences alone keep the pair from being identical, though no section exists.
    EXPECT_FALSE(m_list.IsIdentical());
    Compare(TCR_IGNORE_EOLS);
    EXPECT_EQ(m_list.GetMinorDifferenceCount(), 0);
    EXPECT_EQ(Layout(0), "a|b|c|");
    EXPECT_TRUE(m_list.IsIdentical());
}

TEST_F(TextDiffSections, FinalEmptyLineJoinsTheLastSection)
{
    // The right lacks its final newline: its last line differs, and the left's empty last
    // buffer line (after the terminator) belongs to that section.
    Load("a\nb\n", "a\nb");
    ASSERT_EQ(m_list.GetSectionCount(), 1);
    EXPECT_EQ(m_list.GetSection(0).lastLeft, 2);
    // The left's empty line after its final terminator has no partner, so it is marked different.
    // The right shows a filler there.
    EXPECT_EQ(Layout(0), "a|b*|*|");
    EXPECT_EQ(Layout(1), "a|b*|~|");
    EXPECT_TRUE(m_list.LacksNewline(1));
    // Under a whitespace rule the missing newline is no difference and nothing is added.
    Compare(TCR_IGNORE_SPACE_DIFFERENCES | TCR_IGNORE_EOLS);
    EXPECT_EQ(m_list.GetSectionCount(), 0);
}

TEST_F(TextDiffSections, RecomparisonReplacesFillersAndMarks)
{
    Load("a\nx\nb\n", "a\nb\n");
    int endLine = 0, endChar = 0;
    // Inserts "x" on the right so both texts match; the recomparison below must then drop the old
    // filler and marks on both sides.
    m_buffers[1].InsertTextAt(nullptr, 1, 0, "x", endLine, endChar);
    Compare(0);
    EXPECT_EQ(m_list.GetSectionCount(), 0);
    EXPECT_EQ(Layout(0), "a|x|b||");
    EXPECT_EQ(Layout(1), "a|x|b||");
}

TEST_F(TextDiffSections, FindsSectionsByLine)
{
    Load("a\nx\nb\nc\ny\nd\n", "a\nX\nb\nc\nY\nd\n");
    const int expected[] = {-1, 0, -1, -1, 1, -1, -1};
    for (int line = 0; line < 7; ++line)
        EXPECT_EQ(m_list.FindSectionAtLine(line), expected[line]) << "line " << line;
}

TEST_F(TextDiffSections, NavigatesBetweenSections)
{
    Load("a\nx\nb\nc\ny\nd\ne\nz\n", "a\nX\nb\nc\nY\nd\ne\nZ\n");
    ASSERT_EQ(m_list.GetSectionCount(), 3);
    EXPECT_EQ(m_list.NextDifference(2), 1);
    EXPECT_EQ(m_list.NextDifference(8), -1);
    EXPECT_EQ(m_list.PreviousDifference(3), 0);
    EXPECT_EQ(m_list.FirstDifference(), 0);
    m_list.SetCurrentSection(0);
    EXPECT_FALSE(m_list.CanGoFirst());
    EXPECT_FALSE(m_list.CanGoPrevious());
    EXPECT_EQ(m_list.NextDifference(7), 1);
    m_list.SetCurrentSection(2);
    // Counted from current section 2, the last one, there is no next section, and the previous one
    // is 1.
    EXPECT_EQ(m_list.NextDifference(0), -1);
    EXPECT_EQ(m_list.PreviousDifference(0), 1);
    EXPECT_FALSE(m_list.CanGoLast());
    // Clicking a line inside a section makes it current; clicking a common line clears the current
    // section to -1.
    m_list.OnLineClicked(7);
    EXPECT_EQ(m_list.GetCurrentSection(), 2);
    m_list.OnLineClicked(0);
    EXPECT_EQ(m_list.GetCurrentSection(), -1);
}

TEST_F(TextDiffSections, GoingToASectionScrollsUnlessItIsWellInView)
{
    std::string left, right;
    for (int i = 0; i < 100; ++i) {
        left += "line " + std::to_string(i) + "\n";
        right += (i == 50 ? "changed" : "line " + std::to_string(i)) + "\n";
    }
    Load(left, right);
    ASSERT_EQ(m_list.GetSectionCount(), 1);
    EXPECT_EQ(m_list.GoToSection(0, 0, 30), 45);
    EXPECT_EQ(m_list.GetCurrentSection(), 0);
    // From top 40 the section is ten lines below the top, well in view, so the top stays.
    EXPECT_EQ(m_list.GoToSection(0, 40, 30), 40);
    EXPECT_EQ(m_list.GoToSection(0, 46, 30), 45); // only 4 lines above it
    EXPECT_EQ(m_list.GoToSection(0, 30, 24), 30); // 3 lines below it
    EXPECT_EQ(m_list.GoToSection(0, 29, 24), 45); // only 2 lines below it
}

TEST_F(TextDiffSections, CopyingRemovesSurplusLinesAndUndoRestoresInOneStep)
{
    const std::string left = "a\nx1\nx2\nx3\nb\n";
    Load(left, "a\ny\nb\n");
    // Copies section 0 from side 1 onto side 0. The three left lines become "y", and the fillers
    // go with the section.
    ASSERT_EQ(m_list.CopySection(0, 1), 0);
    EXPECT_EQ(RealText(m_buffers[0]), "a\ny\nb\n");
    EXPECT_EQ(m_list.GetSectionCount(), 0);
    // The merge is recorded as one undo group whose action is MergeAction.
    EXPECT_EQ(m_buffers[0].UndoGroupAction(), MergeAction);
    EXPECT_EQ(UndoAll(0), 1);
    EXPECT_EQ(RealText(m_buffers[0]), left);
}

TEST_F(TextDiffSections, CopyingToTheEndAndFromTheStart)
{
    struct MERGE_CASE {
        const char* left;
        const char* right;
        int fromSide;
    };
    // Each row is loaded afresh and copied entirely from fromSide to the other side. Cases cover
    // an added end, leading lines before the first common line, mixed terminators, an empty side
    // and sides without a final newline.
    const MERGE_CASE cases[] = {
        {"a\nb\n", "a\nb\nc\nd", 0}, // the right's added end goes, its last line with it
        {"a\nb\n", "a\nb\nc\nd", 1},
        {"x\ny\na\n", "a\n", 1}, // lines before the first common line
        {"x\ny\na\n", "a\n", 0},
        {"a\r\nb\r\n", "a\r\nc\n", 0}, // terminators come with the lines
        {"", "a\nb\n", 0},
        {"one", "two\n", 1},
    };
    for (const MERGE_CASE& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.left) + " / " + testing::PrintToString(row.right) +
                     " from " + std::to_string(row.fromSide));
        Load(row.left, row.right);
        const int toSide = 1 - row.fromSide;
        std::string original = RealText(m_buffers[toSide]);
        ASSERT_EQ(m_list.CopyAll(row.fromSide), 0);
        // RealText leaves fillers out, so the target must match the source byte for byte after the
        // copy.
        EXPECT_EQ(RealText(m_buffers[toSide]), RealText(m_buffers[row.fromSide]));
        EXPECT_EQ(UndoAll(toSide), 1);
        EXPECT_EQ(RealText(m_buffers[toSide]), original);
    }
}

// On random pairs: alignment keeps both texts and pairs equal lines; copying every section to
// one side makes it equal to the other, byte for byte, and one undo restores it; a single
// section copied and undone restores it too.
TEST_F(TextDiffSections, MergingRandomPairsAndUndoingRestoresBothTexts)
{
    // The fixed seed makes all 150 rounds the same on every run.
    std::mt19937 random(5);
    // Each line is one of five letters, so equal lines are frequent. About a third of texts lose
    // their final newline, which exercises the final-newline rule.
    auto makeText = [&random](int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += std::string(1, char('a' + random() % 5)) + "\n";
        if (random() % 3 == 0 && !text.empty())
            text.pop_back();
        return text;
    };
    for (int round = 0; round < 150; ++round) {
        // Each side has between 0 and 11 lines.
        std::string texts[2] = {makeText(random() % 12), makeText(random() % 12)};
        SCOPED_TRACE(testing::PrintToString(texts[0]) + " / " + testing::PrintToString(texts[1]));
        Load(texts[0], texts[1]);
        // Alignment keeps each side's lines, and pairs equal lines outside the sections.
        EXPECT_EQ(RealText(m_buffers[0]), texts[0]);
        EXPECT_EQ(RealText(m_buffers[1]), texts[1]);
        // Only lines present on both sides can be paired. Any such line outside a section must
        // read the same on both sides.
        const int common = std::min(m_buffers[0].GetLineCount(), m_buffers[1].GetLineCount());
        for (int line = 0; line < common; ++line) {
            if (m_list.FindSectionAtLine(line) < 0) {
                EXPECT_EQ(m_buffers[0].GetLineText(line), m_buffers[1].GetLineText(line)) << line;
            }
        }
        int fromSide = int(random() % 2);
        int toSide = 1 - fromSide;
        // Copies one random section, then expects one undo to restore the target. The recomparison
        // rebuilds the sections before CopyAll.
        if (m_list.GetSectionCount() > 0) {
            int index = int(random() % m_list.GetSectionCount());
            ASSERT_EQ(m_list.CopySection(index, fromSide), 0);
            EXPECT_EQ(UndoAll(toSide), 1);
            EXPECT_EQ(RealText(m_buffers[toSide]), texts[toSide]);
            Compare(0);
        }
        // CopyAll's result is checked only when it reports 0. After its single undo, and also when
        // it reports failure, both sides must hold their original texts.
        if (m_list.CopyAll(fromSide) == 0) {
            EXPECT_EQ(RealText(m_buffers[toSide]), texts[fromSide]);
            EXPECT_EQ(m_list.GetSectionCount(), 0);
            EXPECT_EQ(UndoAll(toSide), 1);
        }
        EXPECT_EQ(RealText(m_buffers[toSide]), texts[toSide]);
        EXPECT_EQ(RealText(m_buffers[fromSide]), texts[fromSide]);
    }
}

TEST_F(TextDiffSections, CopyAllOfFiveSectionsIsOneUndo)
{
    Load("1\na\n2\nb\n3\nc\n4\nd\n5\ne\n", "1\nA\n2\nB\n3\nC\n4\nD\n5\nE\n");
    // Five separate sections, one per letter line.
    ASSERT_EQ(m_list.GetSectionCount(), 5);
    ASSERT_EQ(m_list.CopyAll(0), 0);
    EXPECT_EQ(RealText(m_buffers[1]), RealText(m_buffers[0]));
    // Even five sections copied by one CopyAll come back with one undo.
    EXPECT_EQ(UndoAll(1), 1);
    EXPECT_EQ(RealText(m_buffers[1]), "1\nA\n2\nB\n3\nC\n4\nD\n5\nE\n");
}

TEST_F(TextDiffSections, EditedSectionsAndReadOnlySidesAreNotMerged)
{
    Load("a\nx\ny\nb\n", "a\nX\nY\nb\n");
    CScriptedPrompt prompt;
    m_comparison.SetPrompt(&prompt);
    int endLine = 0, endChar = 0;
    m_buffers[0].InsertTextAt(nullptr, 2, 0, "edited ", endLine, endChar);
    // A section edited since the comparison cannot be merged. The copy returns -1 and the prompt
    // shows kCannotMergeMessage with an error icon once, leaving the text as it was.
    EXPECT_EQ(m_list.CopySection(0, 1), -1);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, kCannotMergeMessage);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
    EXPECT_EQ(RealText(m_buffers[0]), "a\nx\nedited y\nb\n");

    Compare(0);
    // Marking side 0 read-only refuses every copy into it, whether of one section or of all.
    m_list.m_readOnly[0] = true;
    EXPECT_EQ(m_list.CopySection(0, 1), -1);
    EXPECT_EQ(m_list.CopyAll(1), -1);
    EXPECT_EQ(RealText(m_buffers[0]), "a\nx\nedited y\nb\n");
    // Copying out of the read-only side is still allowed and replaces the right's lines with the
    // left's.
    EXPECT_EQ(m_list.CopySection(0, 0), 0);
    EXPECT_EQ(RealText(m_buffers[1]), "a\nx\nedited y\nb\n");
}

TEST_F(TextDiffSections, BlocksAreInsertedDeletedAndCopied)
{
    Load("a\nx\nb\n", "a\ny\nz\nb\n");
    m_list.SetCurrentSection(0);
    // Both blocks come from the current section: the right's two lines and the left's one line.
    EXPECT_EQ(m_list.CopyBlockText(1), "y\nz\n");
    EXPECT_EQ(m_list.CopyBlockText(0), "x\n");
    TEXTPOS start, end;
    ASSERT_TRUE(m_list.GetBlockRange(0, start, end));
    EXPECT_EQ(start, (TEXTPOS{1, 0}));
    EXPECT_EQ(end, (TEXTPOS{3, 0}));
    // Inserting the right's block into the left puts "y" and "z" after the left's own "x". The
    // edit clears the current section.
    ASSERT_EQ(m_list.InsertBlock(1), 0);
    EXPECT_EQ(RealText(m_buffers[0]), "a\nx\ny\nz\nb\n");
    EXPECT_EQ(m_list.GetCurrentSection(), -1);

    m_list.SetCurrentSection(0);
    ASSERT_EQ(m_list.DeleteBlock(0), 0);
    EXPECT_EQ(RealText(m_buffers[0]), "a\ny\nz\nb\n");
}

TEST_F(TextDiffSections, CopyingASelectionReplacesTheTargetRange)
{
    Load("a\nbcd\ne\n", "a\nxyz\ne\n");
    ASSERT_EQ(m_list.CopyRange(0, {1, 1}, {1, 3}, {1, 0}, {1, 2}), 0);
    EXPECT_EQ(RealText(m_buffers[1]), "a\ncdz\ne\n");
    EXPECT_EQ(UndoAll(1), 1);
    EXPECT_EQ(RealText(m_buffers[1]), "a\nxyz\ne\n");
}

TEST_F(TextDiffSections, DisplayFiltersShowMarkedOrUnmarkedLines)
{
    Load("a\nx\nb\n", "a\ny\nz\nb\n");
    CGhostTextEditBuffer filtered[2];
    m_list.SetCurrentSection(0);
    // DisplayDifferent keeps only section lines in the two filtered buffers. Applying it clears
    // the current section and navigation, and the filtered panes are not editable.
    m_list.ApplyDisplayFilter(DisplayDifferent, filtered[0], filtered[1]);
    EXPECT_EQ(m_list.GetCurrentSection(), -1);
    EXPECT_FALSE(m_list.CanGoNext());
    EXPECT_EQ(WholeText(filtered[0]), "x\n");
    EXPECT_TRUE(filtered[0].IsFillerLine(1));
    EXPECT_EQ(WholeText(filtered[1]), "y\nz\n");
    EXPECT_FALSE(filtered[1].IsEditable());
    m_list.ApplyDisplayFilter(DisplayIdentical, filtered[0], filtered[1]);
    EXPECT_EQ(WholeText(filtered[0]), "a\nb\n");
    EXPECT_EQ(WholeText(filtered[1]), "a\nb\n");
    // DisplayAll makes the panes editable and navigation possible again.
    m_list.ApplyDisplayFilter(DisplayAll, filtered[0], filtered[1]);
    EXPECT_TRUE(filtered[0].IsEditable());
    EXPECT_TRUE(m_list.CanGoNext());
}

} // namespace

// The aligned buffer: real and apparent line numbers, typing into filler lines, saving and
// copying without them, and undo across a recomparison that moved them.
#include "TextTestSupport.h"
#include "text/TextCompareObjectBuffer.h"

#include <gtest/gtest.h>

namespace {

// Nesting depth of braces: each line's state depends on every line before it.
class CBraceDepthSyntax : public CTextSyntax {
public:
    // Returns the depth after the line from the depth before it in the cookie: '{' adds one and
    // '}' removes one without going below zero, so "{" from 0 gives 1 and a stray "}" at 0 stays
    // 0.
    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK*, int&) override
    {
        for (char c : line) {
            cookie += c == '{' ? 1u : 0u;
            cookie -= c == '}' && cookie > 0 ? 1u : 0u;
        }
        return cookie;
    }
};

// Every real line as loaded: no change mark.
void ExpectNoChangedRealLine(const CGhostTextEditBuffer& buffer)
{
    // Filler lines are left out of the check.
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        if (!buffer.IsFillerLine(line)) {
            EXPECT_EQ(0u, buffer.GetLineRevision(line)) << "line " << line << " is as loaded";
        }
    }
}

class GhostTextEditBufferTest : public testing::Test {
protected:
    // Loads text, then puts filler lines before the given apparent lines, in order.
    void Load(const std::string& text, std::initializer_list<int> fillers = {})
    {
        // ASSERT_NE returns only from Load, so the calling test keeps running after a failed load
        // unless it checks for fatal failures.
        ASSERT_NE(LoadFailed, LoadBytes(m_buffer, m_folder, text));
        for (int at : fillers) {
            m_buffer.InsertFillerLine(nullptr, at);
        }
        // Clears the modified flag after the fillers go in, so a test that undoes back to this
        // state can expect IsModified to be false.
        m_buffer.SetModified(false);
    }
    std::string Layout() const
    {
        // One entry per apparent line, each closed by '|': "F" for a filler line and the text
        // without terminator for a real one, so an empty real line shows as an empty entry such as
        // "r3||".
        std::string layout;
        for (int line = 0; line < m_buffer.GetLineCount(); ++line) {
            layout += m_buffer.IsFillerLine(line) ? std::string("F")
                                                  : std::string(m_buffer.GetLineText(line));
            layout += '|';
        }
        return layout;
    }

    CTempDir m_folder;
    CGhostTextEditBuffer m_buffer;
};

TEST_F(GhostTextEditBufferTest, WithoutFillerLinesRealAndApparentAgree)
{
    Load("a\nb\nc");
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(line, m_buffer.ApparentToReal(line));
        EXPECT_EQ(line, m_buffer.RealToApparent(line));
    }
    EXPECT_EQ(2, m_buffer.GetLastRealLine());
    EXPECT_EQ(0, m_buffer.GetFillerLineCount());
}

TEST_F(GhostTextEditBufferTest, MappingAroundFillerLines)
{
    Load("r0\nr1", {1, 1}); // R0 F F R1
    ASSERT_EQ("r0|F|F|r1|", Layout());
    EXPECT_EQ(1, m_buffer.ApparentToReal(1));
    EXPECT_EQ(1, m_buffer.ApparentToReal(2));
    int offset = 0;
    // The offset counts apparent lines down to the real line: from apparent 1 two steps reach r1
    // at apparent 3, from apparent 2 one step.
    EXPECT_EQ(1, m_buffer.ApparentToRealWithOffset(1, offset));
    EXPECT_EQ(2, offset);
    EXPECT_EQ(1, m_buffer.ApparentToRealWithOffset(2, offset));
    EXPECT_EQ(1, offset);
    EXPECT_EQ(1, m_buffer.RealWithOffsetToApparent(1, 2));
    EXPECT_EQ(3, m_buffer.RealWithOffsetToApparent(1, 0));
    EXPECT_EQ(1, m_buffer.RealWithOffsetToApparent(1, 5)) << "never steps into the block before";
    EXPECT_EQ(3, m_buffer.RealToApparent(1));
    EXPECT_EQ(2, m_buffer.GetFillerLineCount());
}

TEST_F(GhostTextEditBufferTest, LinesAfterTheLastRealLineMapPastIt)
{
    // One filler line or several after the last real line: each maps to the real line count.
    Load("a\nb", {2, 3});
    ASSERT_EQ("a|b|F|F|", Layout());
    int offset = 0;
    EXPECT_EQ(2, m_buffer.ApparentToRealWithOffset(2, offset));
    EXPECT_EQ(2, offset);
    EXPECT_EQ(2, m_buffer.ApparentToReal(3));
    EXPECT_EQ(1, m_buffer.GetLastRealLine());
    EXPECT_EQ(4, m_buffer.RealToApparent(2));
}

TEST_F(GhostTextEditBufferTest, TypingALineIntoAFillerRegionKeepsTheAlignmentBelow)
{
    Load("r0\nr1", {1, 1, 1}); // R0 F F F R1
    int endLine = 0;
    int endChar = 0;
    // "new\n" typed at the start of the first filler line turns that filler into the real line
    // "new" instead of pushing every line below down, so one filler line fewer remains.
    ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 1, 0, "new\n", endLine, endChar));
    EXPECT_EQ("r0|new|F|F|r1|", Layout());
    EXPECT_EQ(4, m_buffer.RealToApparent(2)) << "r1 stays opposite the same line";
    // "x\ny" has no final newline but still spans two lines, and the two remaining fillers take
    // them, so the buffer keeps five apparent lines.
    ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 2, 0, "x\ny", endLine, endChar));
    EXPECT_EQ("r0|new|x|y|r1|", Layout()) << "two typed lines take two filler lines";
    EXPECT_EQ("r0\nnew\nx\ny\nr1", RealText(m_buffer));
}

TEST_F(GhostTextEditBufferTest, DeletingIntoFillerLines)
{
    Load("ab\ncd", {1, 1}); // ab F F cd
    // Deletes from after "a" to the start of the second filler line; the first line keeps "a" and
    // stays real, and of the real text only "b" is lost.
    ASSERT_TRUE(m_buffer.DeleteRange(nullptr, 0, 1, 2, 0));
    EXPECT_FALSE(m_buffer.IsFillerLine(0)) << "a deletion from a real line leaves a real line";
    EXPECT_EQ("a\ncd", RealText(m_buffer));

    Load("ab\ncd", {1, 1, 1});
    ASSERT_TRUE(m_buffer.DeleteRange(nullptr, 1, 0, 2, 0));
    EXPECT_TRUE(m_buffer.IsFillerLine(1)) << "a range only on filler lines leaves a filler line";
    EXPECT_EQ("ab\ncd", RealText(m_buffer));
}

TEST_F(GhostTextEditBufferTest, UndoAfterARecomparisonRecreatesTheFillerLine)
{
    Load("a\nb\nc", {1, 1}); // a F F b c
    int endLine = 0;
    int endChar = 0;
    // Typing into the second filler line makes it a real line, leaving one filler line before it.
    ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 2, 0, "typed", endLine, endChar));
    ASSERT_EQ("a|F|typed|b|c|", Layout());
    ASSERT_TRUE(m_buffer.DeleteRange(nullptr, 3, 0, 4, 0));
    ASSERT_EQ("a\ntyped\nc", RealText(m_buffer));

    // The recomparison removes every filler line and puts new ones elsewhere.
    m_buffer.RemoveAllFillerLines();
    m_buffer.InsertFillerLine(nullptr, 0);
    ASSERT_EQ("F|a|typed|c|", Layout());

    TEXTPOS position;
    // The first undo puts "b" back between "typed" and "c" in the real text, although the apparent
    // lines were rearranged after the deletion.
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ("a\ntyped\nb\nc", RealText(m_buffer));
    // The second undo removes "typed" and restores a filler line in its place, beside the filler
    // the recomparison put at the top, and the modified flag returns to the state Load left.
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ("a\nb\nc", RealText(m_buffer));
    EXPECT_EQ("F|a|F|b|c|", Layout()) << "the typed line is a filler line again";
    EXPECT_FALSE(m_buffer.IsModified());
}

TEST_F(GhostTextEditBufferTest, UndoingALineTypedIntoAFillerLineLeavesNoChangeMark)
{
    CGhostTextEditBuffer buffer(true);
    LoadBytes(buffer, m_folder, "a\nb\nc");
    buffer.InsertFillerLine(nullptr, 1);
    int endLine = 0;
    int endChar = 0;
    // "x\n" typed into the only filler line turns it into a real line; undoing it must bring every
    // real line back to its loaded state, not leave them marked as changed.
    ASSERT_TRUE(buffer.InsertTextAt(nullptr, 1, 0, "x\n", endLine, endChar));
    ASSERT_EQ("a\nx\nb\nc", RealText(buffer));
    TEXTPOS position;
    ASSERT_TRUE(buffer.Undo(nullptr, position));
    ASSERT_EQ("a\nb\nc", RealText(buffer));
    ExpectNoChangedRealLine(buffer);
}

TEST_F(GhostTextEditBufferTest, RedoneLinesAreChangedUntilUndoneWhereverTheFillerLinesMoved)
{
    CGhostTextEditBuffer buffer(true);
    LoadBytes(buffer, m_folder, "");
    buffer.InsertFillerLine(nullptr, 0); // F, an empty real line
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(buffer.InsertTextAt(nullptr, 0, 0, "\r\n\r\n", endLine, endChar));
    buffer.RemoveAllFillerLines();
    buffer.InsertFillerLine(nullptr, 0);
    TEXTPOS position;
    ASSERT_TRUE(buffer.Undo(nullptr, position));
    ASSERT_TRUE(buffer.Redo(nullptr, position));
    EXPECT_EQ("\r\n\r\n", RealText(buffer));
    EXPECT_EQ(buffer.GetCurrentRevision(), buffer.GetLineRevision(1));
    // Undoing once more restores the single empty line, and every real line must be back at
    // revision 0.
    ASSERT_TRUE(buffer.Undo(nullptr, position));
    ASSERT_EQ("", RealText(buffer));
    ExpectNoChangedRealLine(buffer);
}

TEST_F(GhostTextEditBufferTest, SavingAndCopyingLeaveFillerLinesOut)
{
    // Fillers land after each real line: "one F two F three F".
    Load("one\ntwo\nthree", {1, 3, 5});
    ASSERT_EQ("one|F|two|F|three|F|", Layout());
    std::string error;
    // SaveFile returns 0 here; the saved bytes hold only the real lines, and "three" stays without
    // terminator as loaded.
    ASSERT_EQ(0, m_buffer.SaveFile(m_folder / "out.txt", false, error));
    EXPECT_EQ("one\ntwo\nthree", CTempDir::ReadFile(m_folder / "out.txt"));
    std::string text;
    // From column 1 of "one" to the start of the last filler line: filler lines add nothing, and
    // no newline follows "three" because it has none.
    m_buffer.CopyRange(0, 1, 5, 0, text, EolMode::Auto);
    EXPECT_EQ("ne\ntwo\nthree", text);
    m_buffer.CopyRange(0, 1, 4, 2, text, EolMode::Crlf);
    EXPECT_EQ("ne\r\ntwo\r\nth", text);
}

TEST_F(GhostTextEditBufferTest, CopyingWithAModeAgreesWithTheOwnTerminatorsOfLfText)
{
    Load("a\nb\nc", {2, 4});
    ASSERT_EQ("a|b|F|c|F|", Layout());
    // The ranges start or end in filler lines, span them, or lie inside one real line; with text
    // loaded with '\n', an Lf copy must match one that keeps each line's own terminator.
    const TEXTPOS ranges[][2] = {{{0, 0}, {2, 0}}, {{0, 1}, {3, 1}}, {{1, 0}, {1, 1}},
                                 {{2, 0}, {3, 1}}, {{1, 0}, {4, 0}}, {{0, 0}, {3, 0}}};
    for (const auto& range : ranges) {
        std::string own;
        std::string lf;
        m_buffer.CopyRange(range[0].line, range[0].ch, range[1].line, range[1].ch, own,
                           EolMode::Auto);
        m_buffer.CopyRange(range[0].line, range[0].ch, range[1].line, range[1].ch, lf, EolMode::Lf);
        EXPECT_EQ(own, lf) << range[0].line << "," << range[0].ch << " to " << range[1].line << ","
                           << range[1].ch;
    }
}

TEST_F(GhostTextEditBufferTest, EditsKeepTheTerminatorRule)
{
    Load("a\nb", {2});
    int endLine = 0;
    int endChar = 0;
    // Typing "c" into the filler after "b" makes "c" a new real line; "b" has to gain a '\n' while
    // "c", now the last real line, has none, as the loaded text ended without one.
    ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 2, 0, "c", endLine, endChar));
    EXPECT_EQ("a\nb\nc", RealText(m_buffer)) << "b got a terminator, c is the last real line";
    // Deleting from the end of "b" to column 1 of "c" removes the terminator and "c", so "b" is
    // the last real line again, with a zero-length terminator.
    ASSERT_TRUE(m_buffer.DeleteRange(nullptr, 1, 1, 2, 1));
    EXPECT_EQ("a\nb", RealText(m_buffer));
    EXPECT_EQ(0, m_buffer.GetLineInfo(1).TerminatorLength());
}

TEST_F(GhostTextEditBufferTest, RemovingFillerLinesForgetsTheParserStatesTheyShifted)
{
    Load("{\n}\ny", {1});
    // The syntax is set after loading, with a filler line between "{" and "}".
    m_buffer.SetSyntax(std::make_shared<CBraceDepthSyntax>());
    ASSERT_EQ("{|F|}|y|", Layout());
    // The states are the depth after each line's text: "y" follows "{" and "}" and ends at depth
    // 0.
    EXPECT_EQ(0u, m_buffer.GetParserState(3));
    // Removing the filler line moves "}" and "y" up by one; the states must follow the lines, not
    // their old indices.
    m_buffer.RemoveAllFillerLines();
    EXPECT_EQ(1u, m_buffer.GetParserState(0));
    EXPECT_EQ(0u, m_buffer.GetParserState(1)) << "line 1 is } now, no longer the filler line";
    EXPECT_EQ(0u, m_buffer.GetParserState(2));
}

TEST_F(GhostTextEditBufferTest, ReplaceWholeLineTakesTheOtherTerminator)
{
    Load("one\r\ntwo\r\nthree");
    m_buffer.ReplaceWholeLine(nullptr, 0, "uno\n", 5);
    EXPECT_EQ("uno\ntwo\r\nthree", RealText(m_buffer));
    m_buffer.ReplaceWholeLine(nullptr, 1, "dos\r\n", 5);
    EXPECT_EQ("uno\ndos\r\nthree", RealText(m_buffer));
    TEXTPOS position;
    // Undoes every step, so the check below covers the terminators as well as the words.
    while (m_buffer.HasUndo()) {
        ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    }
    EXPECT_EQ("one\r\ntwo\r\nthree", RealText(m_buffer));
}

TEST_F(GhostTextEditBufferTest, EditedComparisonLinesLoseTheirMarks)
{
    // A comparison buffer, not the fixture's ghost buffer, loaded with two lines.
    CTextCompareObjectBuffer buffer;
    LoadBytes(buffer, m_folder, "a\nb");
    int flags = buffer.ChangeLineFlag(0, LF_DIFFERENT, true, false, false);
    EXPECT_EQ(0, flags);
    int endLine = 0;
    int endChar = 0;
    buffer.InsertTextAt(nullptr, 0, 1, "x", endLine, endChar);
    EXPECT_EQ(0u, buffer.GetLineFlags(0) & LF_DIFFERENCE_MASK);
    EXPECT_EQ("b", buffer.LineTextWithoutTerminator(1));
}

} // namespace

// Multi-line edits around filler lines keep the blocks of real lines up to date in place; each
// row's edit, its undo and its redo must leave the blocks a full walk of the flags gives.
struct BLOCK_EDIT {
    // Used as the test name by the instantiation below.
    const char* name;
    std::vector<int> fillers; // apparent lines filler lines are put before, in order
    // Apparent line and column where the edit starts.
    TEXTPOS start;
    TEXTPOS end; // the start again: an insertion of the text
    // The inserted text; empty for deletions.
    const char* text;
    const char* layout; // after the edit
};

// Prints only the name, so a failing row is identified by it.
void PrintTo(const BLOCK_EDIT& row, std::ostream* out)
{
    *out << row.name;
}

// Reuses the fixture's buffer, Load and Layout, with one kBlockEdits row per test.
class RealityBlockEdits : public GhostTextEditBufferTest,
                          public testing::WithParamInterface<BLOCK_EDIT> {};

TEST_P(RealityBlockEdits, EditUndoAndRedoKeepTheBlocks)
{
    const BLOCK_EDIT& row = GetParam();
    // Four real lines, then the row's fillers, placed the same way Load would place them.
    Load("r0\nr1\nr2\nr3", {});
    for (int at : row.fillers) {
        m_buffer.InsertFillerLine(nullptr, at);
    }
    // Checking before the edit separates a broken starting state from one the edit breaks.
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(m_buffer));
    // A row whose end equals its start inserts its text; any other row deletes the range.
    const bool insertion = row.start.line == row.end.line && row.start.ch == row.end.ch;
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(insertion ? m_buffer.InsertTextAt(nullptr, row.start.line, row.start.ch, row.text,
                                                  endLine, endChar, 1)
                          : m_buffer.DeleteRange(nullptr, row.start.line, row.start.ch,
                                                 row.end.line, row.end.ch, 1));
    EXPECT_EQ(row.layout, Layout());
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(m_buffer));
    TEXTPOS position;
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    // Undo must restore the four loaded lines exactly, whatever fillers the edit used up.
    EXPECT_EQ("r0\nr1\nr2\nr3", RealText(m_buffer));
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(m_buffer));
    ASSERT_TRUE(m_buffer.Redo(nullptr, position));
    // Redo must reproduce the layout of the first edit, fillers included.
    EXPECT_EQ(row.layout, Layout());
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksFollowFlags(m_buffer));
}

const BLOCK_EDIT kBlockEdits[] = {
    {"EnterInARealLineAboveFillers", {2}, {0, 1}, {0, 1}, "\n", "r|0|r1|F|r2|r3|"},
    {"LinesTypedIntoFillerLines", {1, 1}, {1, 0}, {1, 0}, "x\ny\n", "r0|x|y|r1|r2|r3|"},
    {"EnterAtTheEndBeforeAFiller", {4}, {3, 2}, {3, 2}, "\n", "r0|r1|r2|r3||F|"},
    {"TextIntoTheLastFiller", {4, 4}, {5, 0}, {5, 0}, "z\n", "r0|r1|r2|r3|F|z||"},
    {"JoinAcrossFillerLines", {2, 2}, {1, 2}, {4, 0}, "", "r0|r1r2|r3|"},
    {"FromAFillerIntoTheNextBlock", {1}, {1, 0}, {3, 1}, "", "r0|2|r3|"},
    {"EverythingAtOnce", {2}, {0, 0}, {4, 2}, "", "|"},
};

// The name generator turns each row's name into the test name, so names must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Edits, RealityBlockEdits, testing::ValuesIn(kBlockEdits),
                         [](const auto& info) { return std::string(info.param.name); });

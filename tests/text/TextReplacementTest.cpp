/*
 * Tests CTextReplacement, which expands replacement text against a TEXT_MATCH, and CTextReplacer,
 * which writes replacements into a CSwiftTextEditBuffer one at a time, across a whole buffer with
 * wrap-around, or inside a span. MatchOf produces a match by compiling a pattern and searching one
 * string. The Replacer fixture fills a buffer, sets the CTextSearcher pattern and runs ReplaceAll
 * from a given position, returning the count or -1. The tests check the resulting text, the undo
 * history and failure behaviour, and they also plan a Replace All over a CTextLineSnapshot and
 * apply the plan to the buffer afterwards.
 */
#include "text/TextReplacement.h"
#include "text/TextReplacer.h"

#include "TestNames.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextFileTypes.h"
#include "text/TextLineSnapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The match of pattern in text, as a search of one line gives it.
TEXT_MATCH MatchOf(const char* pattern, const std::string& text)
{
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only return from
    // functions that return void.
    CTextRegExp regExp;
    std::string error;
    EXPECT_EQ(regExp.Compile(pattern, false, error), 0) << error;
    TEXT_MATCH match;
    match.text = text;
    EXPECT_TRUE(regExp.SearchForward(text, 0, text.size(), match.groups));
    return match;
}

struct ExpansionCase {
    const char* name;
    const char* pattern;
    const char* text;
    const char* replacement;
    const char* expected;
};

void PrintTo(const ExpansionCase& row, std::ostream* out)
{
    *out << '"' << row.replacement << "\" for \"" << row.pattern << "\" on \"" << row.text << '"';
}

class Expansion : public testing::TestWithParam<ExpansionCase> {};

// The true argument turns on escape expansion. Expand returns 0 and writes the result to out.
TEST_P(Expansion, BuildsTheReplacementText)
{
    const ExpansionCase& row = GetParam();
    std::string out;
    std::string error;
    ASSERT_EQ(
        CTextReplacement(row.replacement, true).Expand(MatchOf(row.pattern, row.text), out, error),
        0)
        << error;
    EXPECT_EQ(out, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Expansion,
    testing::Values(ExpansionCase{"whole_match", "b+", "abbc", "[\\0]", "[bb]"},
                    ExpansionCase{"groups_swapped", "(a+)(b+)", "aab", "\\2-\\1", "b-aa"},
                    ExpansionCase{"upper_until_end", "(\\w+) (\\w+)", "hello world",
                                  "\\U\\1\\E \\2", "HELLO world"},
                    ExpansionCase{"lower_until_small_e", "\\w+", "ABC", "\\L\\0\\e!X", "abc!X"},
                    ExpansionCase{"upper_covers_literal_text", "a", "a", "\\Ux\\0", "XA"},
                    ExpansionCase{"next_upper", "\\w+", "hello", "\\u\\0", "Hello"},
                    ExpansionCase{"next_lower_inside_upper", "\\w+", "abc", "\\U\\l\\0", "aBC"},
                    ExpansionCase{"next_upper_beyond_ascii", ".", "\xC3\xA9", "\\u\\0", "\xC3\x89"},
                    ExpansionCase{"controls", "a", "a", "\\a\\b\\n\\r\\t", "\a\b\n\r\t"},
                    ExpansionCase{"codes", "a", "a", "\\d065\\o102\\x43", "ABC"},
                    ExpansionCase{"code_beyond_ascii", "a", "a", "\\xe9", "\xC3\xA9"},
                    ExpansionCase{"code_cut_short_is_letter", "a", "a", "\\x4", "x4"},
                    ExpansionCase{"other_escapes_themselves", "a", "a", "\\\\\\q\\&", "\\q&"},
                    ExpansionCase{"trailing_backslash", "a", "a", "x\\", "x\\"}),
    RowName());

// Expand fails with -1 both for a group number beyond the pattern's groups and for a group that
// was skipped. The message names the group.
TEST(ExpansionFailure, AGroupThatTookNoPartFails)
{
    std::string out;
    std::string error;
    // Group 2 of a pattern with one group.
    EXPECT_EQ(CTextReplacement("\\2", true).Expand(MatchOf("(a)", "a"), out, error), -1);
    EXPECT_NE(error.find("group 2"), std::string::npos);
    // A group that exists but was skipped.
    EXPECT_EQ(CTextReplacement("<\\1>", true).Expand(MatchOf("(a)?b", "b"), out, error), -1);
    // Without expansion the text is taken as it is.
    ASSERT_EQ(CTextReplacement("\\2\\U", false).Expand(MatchOf("(a)", "a"), out, error), 0);
    EXPECT_EQ(out, "\\2\\U");
}

class Replacer : public testing::Test {
protected:
    // Reset clears the buffer to the given line terminator. The undo test below expects nothing
    // left to undo once its one replacement is undone, so the insert made by Fill leaves no undo
    // step.
    void Fill(const std::string& text, EolMode eolMode = EolMode::Lf)
    {
        m_buffer.ResetToEmpty(eolMode);
        TEXTPOS end;
        ASSERT_TRUE(m_buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch, 0, false));
    }
    // Text copies from the start to the end of the last line. Line breaks appear as the buffer's
    // terminator, which is how the Crlf test sees "\r\n".
    std::string Text() const
    {
        std::string text;
        m_buffer.CopyRange(0, 0, m_buffer.GetLineCount() - 1,
                           m_buffer.GetLineLength(m_buffer.GetLineCount() - 1), text);
        return text;
    }
    void SetPattern(const char* pattern, unsigned flags)
    {
        std::string error;
        ASSERT_EQ(m_searcher.SetPattern(pattern, flags, error), 0) << error;
    }
    // Expansion is turned on only when the searcher uses a regular expression, so a plain search
    // takes the replacement literally. The pass covers the whole buffer starting from from.
    int ReplaceAll(const char* replacement, TEXTPOS from, bool wrap = true)
    {
        int count = 0;
        std::string error;
        const int result =
            CTextReplacer(m_buffer, nullptr)
                .ReplaceAll(m_searcher,
                            CTextReplacement(replacement, m_searcher.IsRegularExpression()), from,
                            CTextSearcher::WholeBuffer(m_buffer), wrap, count, error);
        return result == 0 ? count : -1;
    }

    CSwiftTextEditBuffer m_buffer;
    CTextSearcher m_searcher;
};

// Replace returns the end of the inserted text, {0,9} after "three". The edit forms one undo group
// tagged kReplaceAction, and undoing that group leaves no undo behind.
TEST_F(Replacer, OneReplacementIsOneUndoGroupOfItsOwnAction)
{
    Fill("one two");
    SetPattern("(t)wo", FIND_REGULAR_EXPRESSION);
    TEXT_MATCH match;
    ASSERT_TRUE(
        m_searcher.Find(m_buffer, {0, 0}, CTextSearcher::WholeBuffer(m_buffer), true, match));
    TEXTPOS end;
    std::string error;
    ASSERT_EQ(CTextReplacer(m_buffer, nullptr)
                  .Replace(CTextReplacement("\\1hree", true), match, end, error),
              0);
    EXPECT_EQ(Text(), "one three");
    EXPECT_EQ(end, (TEXTPOS{0, 9}));
    EXPECT_EQ(m_buffer.UndoGroupAction(), CTextReplacer::kReplaceAction);
    TEXTPOS position;
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ(Text(), "one two");
    EXPECT_FALSE(m_buffer.HasUndo());
}

// A failed expansion changes no text and records no undo. ReplaceAll fails as well, because "\2"
// names a group the pattern lacks.
TEST_F(Replacer, AFailedExpansionReplacesNothing)
{
    Fill("abc");
    SetPattern("(b)", FIND_REGULAR_EXPRESSION);
    TEXT_MATCH match;
    ASSERT_TRUE(
        m_searcher.Find(m_buffer, {0, 0}, CTextSearcher::WholeBuffer(m_buffer), true, match));
    TEXTPOS end;
    std::string error;
    EXPECT_EQ(
        CTextReplacer(m_buffer, nullptr).Replace(CTextReplacement("\\2", true), match, end, error),
        -1);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Text(), "abc");
    EXPECT_FALSE(m_buffer.HasUndo());
    EXPECT_EQ(ReplaceAll("x\\2", {0, 0}), -1);
    EXPECT_EQ(Text(), "abc");
    // Replace All expands every replacement before it edits: a later match that fails leaves
    // the earlier ones unreplaced too, rather than half the text changed.
    Fill("ab b");
    // The first match "ab" fills group 1 but the second match "b" skips it. The second expansion
    // fails, so neither match is replaced.
    SetPattern("(a)?b", FIND_REGULAR_EXPRESSION);
    EXPECT_EQ(ReplaceAll("<\\1>", {0, 0}), -1);
    EXPECT_EQ(Text(), "ab b");
    EXPECT_FALSE(m_buffer.HasUndo());
}

// Replacing "a" by "aa" "until no match is left" would never end: the pass goes on after
// each inserted text and stops where it began.
TEST_F(Replacer, ReplaceAllIsOnePassEvenWhenTheReplacementHoldsAMatch)
{
    // Starting at {0,2}, the pass replaces the "a" at {0,2}, then the one at {1,1}, then wraps to
    // {0,0}, for three in all. The inserted "aa" is never searched again.
    Fill("a a\nxa");
    SetPattern("a", 0);
    EXPECT_EQ(ReplaceAll("aa", {0, 2}), 3);
    EXPECT_EQ(Text(), "aa aa\nxaa");
}

TEST_F(Replacer, ReplaceAllWrapsBackToItsStartOnly)
{
    Fill("ab\nab\nab");
    SetPattern("b", 0);
    EXPECT_EQ(ReplaceAll("bbb", {1, 1}), 3);
    EXPECT_EQ(Text(), "abbb\nabbb\nabbb");
    Fill("ab\nab\nab");
    EXPECT_EQ(ReplaceAll("X", {1, 1}, false), 2);
    EXPECT_EQ(Text(), "ab\naX\naX");
}

// "x*" matches empty at every position: three on "ab" (0, 1 and the end) and two on "c", making
// five. After each empty match the pass steps one character forward so it does not match the same
// place again.
TEST_F(Replacer, ReplaceAllStepsPastEmptyMatches)
{
    Fill("ab\nc");
    SetPattern("x*", FIND_REGULAR_EXPRESSION);
    EXPECT_EQ(ReplaceAll("-", {0, 0}), 5);
    EXPECT_EQ(Text(), "-a-b-\n-c-");
}

TEST_F(Replacer, ReplaceAllAcrossLinesKeepsTheLimitWhereItWas)
{
    // Joining lines before the start moves it; the pass still ends there.
    Fill("a;\nb;\nc;\nd;");
    SetPattern(";\\n", FIND_REGULAR_EXPRESSION);
    EXPECT_EQ(ReplaceAll(", ", {2, 0}), 3);
    EXPECT_EQ(Text(), "a, b, c, d;");
}

// The span runs from {0,1} to {1,2}, which covers three of the first line's a's and two of the
// second's, so five are replaced. The replacement is literal because false turns expansion off.
TEST_F(Replacer, ReplaceAllInsideASelection)
{
    Fill("aaaa\naaaa");
    SetPattern("a", 0);
    int count = 0;
    std::string error;
    const TEXT_SPAN span{{0, 1}, {1, 2}};
    ASSERT_EQ(CTextReplacer(m_buffer, nullptr)
                  .ReplaceAll(m_searcher, CTextReplacement("bb", false), span.first, span, true,
                              count, error),
              0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Text(), "abbbbbb\nbbbbaa");
}

// With expansion on, "\n" inserts a line break, and the buffer stores that break as its CRLF
// terminator.
TEST_F(Replacer, ALineFeedBecomesTheBuffersTerminator)
{
    Fill("a b", EolMode::Crlf);
    SetPattern(" ", FIND_REGULAR_EXPRESSION);
    EXPECT_EQ(ReplaceAll("\\n", {0, 0}), 1);
    EXPECT_EQ(Text(), "a\r\nb");
}

// One undo reverts only the second of the two replacements, which shows that each replacement is a
// separate undo group.
TEST_F(Replacer, EachReplacementOfReplaceAllUndoesOnItsOwn)
{
    Fill("x x");
    SetPattern("x", 0);
    EXPECT_EQ(ReplaceAll("y", {0, 0}), 2);
    TEXTPOS position;
    ASSERT_TRUE(m_buffer.Undo(nullptr, position));
    EXPECT_EQ(Text(), "y x");
}

// Lines added and removed by earlier replacements move the later ones, on the same line and
// below it.
TEST_F(Replacer, ReplaceAllFollowsTheLinesItAddsAndRemoves)
{
    Fill("a-b-c\nd-e\nf");
    SetPattern("-", 0);
    EXPECT_EQ(ReplaceAll("\n\n", {0, 0}), 3);
    EXPECT_EQ(Text(), "a\n\nb\n\nc\nd\n\ne\nf");
    Fill("a;\nb;\nc; d;\ne");
    SetPattern(";\\n", FIND_REGULAR_EXPRESSION);
    EXPECT_EQ(ReplaceAll("+", {1, 0}), 3);
    EXPECT_EQ(Text(), "a+b+c; d+e");
}

// A worker plans the replacements over a copy of the text; the buffer changes only when the
// plan is applied, and a stopped plan holds nothing.
TEST_F(Replacer, APlanMadeOnACopyIsAppliedToTheBuffer)
{
    Fill("one two\ntwo one");
    SetPattern("(o)ne", FIND_REGULAR_EXPRESSION);
    const CTextLineSnapshot copy(m_buffer);
    REPLACE_PLAN plan;
    std::string error;
    ASSERT_EQ(CTextReplacer::PlanReplaceAll(copy, m_searcher, CTextReplacement("\\1\\1", true),
                                            {0, 4}, CTextSearcher::WholeBuffer(copy), true, plan,
                                            error),
              0);
    EXPECT_EQ(Text(), "one two\ntwo one");
    int count = 0;
    ASSERT_EQ(CTextReplacer(m_buffer, nullptr).ApplyPlan(plan, count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Text(), "oo two\ntwo oo");

    const std::atomic<bool> stop{true};
    EXPECT_EQ(CTextReplacer::PlanReplaceAll(copy, m_searcher, CTextReplacement("x", true), {0, 0},
                                            CTextSearcher::WholeBuffer(copy), true, plan, error,
                                            CProgress(nullptr, &stop)),
              TASK_STOPPED);
    EXPECT_TRUE(plan.edits.empty());
}

// A read-only lock makes ReplaceAll return -1 and leaves the text unchanged.
TEST_F(Replacer, ARefusingBufferIsAFailure)
{
    Fill("x");
    SetPattern("x", 0);
    m_buffer.SetReadOnlyLock(true);
    EXPECT_EQ(ReplaceAll("y", {0, 0}), -1);
    EXPECT_EQ(Text(), "x");
}

} // namespace

/*
 * Checks CTextSearcher against a table of single searches and a few focused scenarios. Each table
 * row loads its text into an LF buffer through Fill and runs one search through Find. The result
 * is turned into a "line:ch-line:ch" string by Describe, or into "none", or into the pattern's
 * error text, and compared with the row's expected string. Every row runs twice: once on the live
 * buffer and once on a CTextLineSnapshot of it. Further tests cover a search limited to a
 * selection span, filler lines in a CGhostTextEditBuffer, progress reporting with a stop request,
 * and FindAllInLine.
 */
#include "text/TextSearcher.h"

#include "TestNames.h"
#include "text/GhostTextEditBuffer.h"
#include "text/TextFileTypes.h"
#include "text/TextLineSnapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Resets to an empty LF buffer first, so the given text alone is the content and each "\n" in it
// starts a new line, as the expected positions assume. A failed ASSERT here only returns from
// Fill; the calling test goes on.
void Fill(CSwiftTextEditBuffer& buffer, const std::string& text)
{
    buffer.ResetToEmpty(EolMode::Lf);
    TEXTPOS end;
    ASSERT_TRUE(buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch));
}

std::string Describe(const TEXT_MATCH& match)
{
    return std::to_string(match.start.line) + ":" + std::to_string(match.start.ch) + "-" +
           std::to_string(match.end.line) + ":" + std::to_string(match.end.ch);
}

// Folds every outcome into one string so that a table row needs a single expected value. It takes
// the base CSwiftTextBuffer, so the live buffer and a snapshot both fit. The search always covers
// the whole buffer, starting at from.
std::string Find(const CSwiftTextBuffer& buffer, const char* pattern, unsigned flags, TEXTPOS from,
                 bool wrap = true)
{
    CTextSearcher searcher;
    std::string error;
    // A nonzero result means the pattern was rejected, and error then carries the message that the
    // invalid_pattern row expects word for word.
    if (searcher.SetPattern(pattern, flags, error) != 0)
        return error;
    TEXT_MATCH match;
    if (!searcher.Find(buffer, from, CTextSearcher::WholeBuffer(buffer), wrap, match))
        return "none";
    return Describe(match);
}

// One table row: flags are FIND_* bits joined with |, from is the cursor, and expected is what
// Find should return.
struct SearchCase {
    const char* name;
    const char* text;
    const char* pattern;
    unsigned flags;
    TEXTPOS from;
    bool wrap;
    const char* expected;
};

// gtest prints a failing row with this instead of dumping the struct's bytes: it shows the
// pattern, the text and the start position.
void PrintTo(const SearchCase& row, std::ostream* out)
{
    *out << '"' << row.pattern << "\" in \"" << row.text << "\" from " << row.from.line << ":"
         << row.from.ch;
}

class Search : public testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsTheMatchTheCommandsSelect)
{
    const SearchCase& row = GetParam();
    CSwiftTextEditBuffer buffer;
    Fill(buffer, row.text);
    EXPECT_EQ(Find(buffer, row.pattern, row.flags, row.from, row.wrap), row.expected);
    // A worker searches a copy of the lines and must find the same.
    EXPECT_EQ(Find(CTextLineSnapshot(buffer), row.pattern, row.flags, row.from, row.wrap),
              row.expected);
}

// Upward search skips a match that begins at the cursor: up_before_start starts at 0:6 and gets
// 0:3-0:5, not the "ab" at 0:6. Without wrap, a search that reaches the buffer's edge returns
// "none".
constexpr unsigned kUp = FIND_DIRECTION_UP;
// Whole-word matching treats "_" and the multi-byte sequence before "car" as word characters. In
// the whole_word_utf8_is_word row the first "car" is therefore skipped, and the match lands at
// byte 6.
constexpr unsigned kWord = FIND_WHOLE_WORD;
// Without kCase, case is ignored even outside ASCII. Positions count bytes: the
// ignores_case_beyond_ascii text is five bytes long, and its match ends at 0:5.
constexpr unsigned kCase = FIND_MATCH_CASE;
// Without kRegExp the pattern is literal text: plain_text_not_pattern finds "a.c" itself at 0:0
// (wrapping from 0:1), while the regex row finds "abc" at 0:4.
constexpr unsigned kRegExp = FIND_REGULAR_EXPRESSION;

// In a regular expression, "\n" joins a line to the next one: "d\ns" over "end" and "start" gives
// 0:2-1:1. The last line has no following line, so "b\n" finds nothing there. "$" still matches
// before a joined line break.
INSTANTIATE_TEST_SUITE_P(
    Table, Search,
    testing::Values(
        SearchCase{"forward_from_cursor", "ab ab", "ab", 0, {0, 1}, true, "0:3-0:5"},
        SearchCase{"forward_at_cursor", "ab ab", "ab", 0, {0, 3}, true, "0:3-0:5"},
        SearchCase{"forward_next_line", "xx\nab", "ab", 0, {0, 1}, true, "1:0-1:2"},
        SearchCase{"forward_wraps_once", "ab\nxx", "ab", 0, {1, 0}, true, "0:0-0:2"},
        SearchCase{"forward_wraps_to_start_line", "ab xx", "ab", 0, {0, 2}, true, "0:0-0:2"},
        SearchCase{"forward_without_wrap", "ab\nxx", "ab", 0, {1, 0}, false, "none"},
        SearchCase{"nowhere", "ab\nxx", "abc", 0, {0, 0}, true, "none"},
        SearchCase{"up_before_start", "ab ab ab", "ab", kUp, {0, 6}, true, "0:3-0:5"},
        SearchCase{"up_previous_line", "ab\nxx", "ab", kUp, {1, 1}, true, "0:0-0:2"},
        SearchCase{"up_wraps_to_end", "ab\nxx\nab", "ab", kUp, {0, 0}, true, "2:0-2:2"},
        SearchCase{"up_without_wrap", "xx\nab", "ab", kUp, {0, 1}, false, "none"},
        SearchCase{"ignores_case", "x ABC", "abc", 0, {0, 0}, true, "0:2-0:5"},
        SearchCase{"matches_case", "x ABC", "abc", kCase, {0, 0}, true, "none"},
        SearchCase{"ignores_case_beyond_ascii",
                   "\xC3\x89T\xC3\x89",
                   "\xC3\xA9t\xC3\xA9",
                   0,
                   {0, 0},
                   true,
                   "0:0-0:5"},
        SearchCase{"whole_word_skips_part", "cart car", "car", kWord, {0, 0}, true, "0:5-0:8"},
        SearchCase{"whole_word_underscore", "_car car", "car", kWord, {0, 0}, true, "0:5-0:8"},
        SearchCase{"whole_word_utf8_is_word",
                   "\xC3\xA9"
                   "car car",
                   "car",
                   kWord,
                   {0, 0},
                   true,
                   "0:6-0:9"},
        SearchCase{"whole_word_none", "cart scar", "car", kWord, {0, 0}, true, "none"},
        SearchCase{"whole_word_up", "car cart", "car", kWord | kUp, {0, 8}, true, "0:0-0:3"},
        SearchCase{"plain_text_not_pattern", "a.c abc", "a.c", 0, {0, 1}, true, "0:0-0:3"},
        SearchCase{"pattern", "a.c abc", "a.c", kRegExp, {0, 1}, true, "0:4-0:7"},
        SearchCase{
            "pattern_whole_word", "abcd abc", "a\\w+", kRegExp | kWord, {0, 1}, true, "0:5-0:8"},
        SearchCase{
            "line_feed_joins_next_line", "end\nstart", "d\\ns", kRegExp, {0, 0}, true, "0:2-1:1"},
        SearchCase{"two_line_feeds", "a\nb\nc", "a\\nb\\nc", kRegExp, {0, 0}, true, "0:0-2:1"},
        SearchCase{"line_feed_at_last_line", "ab", "b\\n", kRegExp, {0, 0}, true, "none"},
        SearchCase{
            "line_feed_upwards", "a\nb\na\nb", "a\\nb", kRegExp | kUp, {3, 1}, true, "2:0-3:1"},
        SearchCase{
            "dollar_before_joined_line", "ab\ncd", "b$\\nc", kRegExp, {0, 0}, true, "0:1-1:1"},
        SearchCase{"invalid_pattern",
                   "ab",
                   "(a",
                   kRegExp,
                   {0, 0},
                   true,
                   "The regular expression \"(a\" is not valid: a \"(\" is not closed by "
                   "\")\"."}),
    RowName());

// The span runs from 0:2 to 0:7 in "ab ab ab". The "ab" at 0:0 starts before the span and the one
// at 0:6 ends past it, so only 0:3-0:5 qualifies.
TEST(SearchSpan, MatchesLieWhollyInsideTheSelection)
{
    CSwiftTextEditBuffer buffer;
    Fill(buffer, "ab ab ab\nab");
    CTextSearcher searcher;
    std::string error;
    ASSERT_EQ(searcher.SetPattern("ab", 0, error), 0);
    const TEXT_SPAN span{{0, 2}, {0, 7}};
    TEXT_MATCH match;
    ASSERT_TRUE(searcher.Find(buffer, {0, 2}, span, true, match));
    EXPECT_EQ(Describe(match), "0:3-0:5");
    // The last "ab" reaches past the span's end; the search wraps inside the span.
    ASSERT_TRUE(searcher.Find(buffer, {0, 5}, span, true, match));
    EXPECT_EQ(Describe(match), "0:3-0:5");
    // Without wrap, nothing qualifies between 0:5 and the span's end.
    EXPECT_FALSE(searcher.Find(buffer, {0, 5}, span, false, match));
}

TEST(SearchFillers, FillerLinesAreNeitherSearchedNorJoined)
{
    CGhostTextEditBuffer buffer;
    Fill(buffer, "a\nb");
    buffer.InsertFillerLine(nullptr, 1);
    ASSERT_EQ(buffer.GetLineCount(), 3);
    EXPECT_EQ(Find(buffer, "a\\nb", FIND_REGULAR_EXPRESSION, {0, 0}), "0:0-2:1");
    EXPECT_EQ(Find(buffer, "^$", FIND_REGULAR_EXPRESSION, {0, 1}), "none");
    const CTextLineSnapshot copy(buffer);
    EXPECT_EQ(Find(copy, "a\\nb", FIND_REGULAR_EXPRESSION, {0, 0}), "0:0-2:1");
    EXPECT_EQ(Find(copy, "^$", FIND_REGULAR_EXPRESSION, {0, 1}), "none");
}

// Records what a search reports and raises the stop flag once the position passes a mark.
class CStoppingSink : public CProcessCallback2 {
public:
    // m_stopAfter is the position at which stop is raised. UINT64_MAX is never reached, so such a
    // sink only records.
    explicit CStoppingSink(uint64_t stopAfter) : m_stopAfter(stopAfter) {}

    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override { range = total; }
    // Raises stop once the reported position reaches the mark. The searcher watches the same flag
    // through the CProgress built from &stop, which is why the flag is atomic.
    void SetPosition(uint64_t done) override
    {
        position = done;
        if (done >= m_stopAfter)
            stop = true;
    }
    void SetText(const std::string&) override {}

    // stop is what CProgress watches. range and position keep the last values the search reported.
    std::atomic<bool> stop{false};
    uint64_t range = 0;
    uint64_t position = 0;

private:
    uint64_t m_stopAfter;
};

// There are 100,000 lines without the word, then "needle" alone on the last line, at index kLines.
TEST(SearchProgress, ALongSearchReportsItsLinesAndStopsWhenAsked)
{
    constexpr int kLines = 100'000;
    std::string text;
    for (int line = 0; line < kLines; ++line)
        text += "some text without the word\n";
    text += "needle";
    CSwiftTextEditBuffer buffer;
    Fill(buffer, text);
    CTextSearcher searcher;
    std::string error;
    ASSERT_EQ(searcher.SetPattern("needle", 0, error), 0);
    const TEXT_SPAN whole = CTextSearcher::WholeBuffer(buffer);
    TEXT_MATCH match;

    // The mark is never reached, so this search runs to its match and returns FIND_FOUND rather
    // than TASK_STOPPED.
    CStoppingSink finishing(UINT64_MAX);
    ASSERT_EQ(
        searcher.Find(buffer, {0, 0}, whole, true, match, CProgress(&finishing, &finishing.stop)),
        FIND_FOUND);
    EXPECT_EQ(match.start, (TEXTPOS{kLines, 0}));
    // The range is at least the number of lines, and the last position lies past halfway and
    // within the range, so progress moved during the search.
    EXPECT_GE(finishing.range, uint64_t(kLines));
    EXPECT_GT(finishing.position, uint64_t(kLines / 2));
    EXPECT_LE(finishing.position, finishing.range);

    // This sink stops the search at position 25,000. The check below shows that it ended well
    // before half the lines.
    CStoppingSink stopping(kLines / 4);
    EXPECT_EQ(
        searcher.Find(buffer, {0, 0}, whole, true, match, CProgress(&stopping, &stopping.stop)),
        TASK_STOPPED);
    EXPECT_LT(stopping.position, uint64_t(kLines / 2));

    // Upwards, and from the middle with the wrap, both stop as well.
    std::atomic<bool> stopped{true};
    searcher.SetUpwards(true);
    EXPECT_EQ(
        searcher.Find(buffer, {kLines / 2, 0}, whole, true, match, CProgress(nullptr, &stopped)),
        TASK_STOPPED);
}

TEST(SearchAll, EveryMatchOfALine)
{
    CSwiftTextEditBuffer buffer;
    Fill(buffer, "abab a ab\nab");
    CTextSearcher searcher;
    std::string error;
    using Ranges = std::vector<std::pair<int, int>>;
    ASSERT_EQ(searcher.SetPattern("ab", 0, error), 0);
    EXPECT_EQ(searcher.FindAllInLine(buffer, 0), (Ranges{{0, 2}, {2, 4}, {7, 9}}));
    ASSERT_EQ(searcher.SetPattern("ab", FIND_WHOLE_WORD, error), 0);
    // With whole words, "abab" is one word, so only the "ab" at 7-9 remains.
    EXPECT_EQ(searcher.FindAllInLine(buffer, 0), (Ranges{{7, 9}}));
    // Empty matches step on by a character instead of stopping or repeating.
    ASSERT_EQ(searcher.SetPattern("x*", FIND_REGULAR_EXPRESSION, error), 0);
    // "x*" on the two-byte line "ab" gives an empty match at 0, 1 and 2, the last one at the
    // line's end.
    EXPECT_EQ(searcher.FindAllInLine(buffer, 1), (Ranges{{0, 0}, {1, 1}, {2, 2}}));
    // A match that goes on into the next line is marked up to the line's end.
    ASSERT_EQ(searcher.SetPattern("b\\na", FIND_REGULAR_EXPRESSION, error), 0);
    // The match that begins at 8 is cut at the line's length of 9.
    EXPECT_EQ(searcher.FindAllInLine(buffer, 0), (Ranges{{8, 9}}));
    // Within a window of bytes, only the matches that start in it; one that starts before it
    // is missed even where it reaches in.
    ASSERT_EQ(searcher.SetPattern("ab", 0, error), 0);
    // The window 1..7 keeps the matches starting at 2 and 7 and drops the one at 0. The window
    // 3..6 holds no match start, since 2 lies before it and 7 after it.
    EXPECT_EQ(searcher.FindAllInLine(buffer, 0, 1, 7), (Ranges{{2, 4}, {7, 9}}));
    EXPECT_EQ(searcher.FindAllInLine(buffer, 0, 3, 6), (Ranges{}));
}

} // namespace

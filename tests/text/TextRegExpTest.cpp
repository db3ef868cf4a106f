/*
 * Tests CTextRegExp: its own pattern syntax, its compile errors, forward and backward search over
 * a byte range, group capture, the group limit, literal patterns and bounded work on patterns that
 * blow up under plain backtracking. SearchAll compiles a pattern, searches the whole text forward
 * and turns the result into one string with Describe, so each table row states its pattern, text
 * and expected outcome on a single line. Offsets are byte offsets into UTF-8 text, so a two-byte
 * character widens a match by two.
 */
#include "text/TextRegExp.h"

#include "TestNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "start:match" with each numbered group in parentheses ("-" when it took no part), or
// "none".
std::string Describe(std::string_view text, const std::vector<REGEXP_GROUP>& groups)
{
    // Groups hold byte offsets, and part cuts the matched bytes out of the text. It is only
    // applied to the whole match and to groups that report Matched().
    auto part = [&](REGEXP_GROUP group) {
        return std::string(text.substr(size_t(group.start), size_t(group.end - group.start)));
    };
    // groups[0] is the whole match. For "[a-c]+" on "xxbcaz" this gives "2:bca".
    std::string result = std::to_string(groups[0].start) + ":" + part(groups[0]);
    // Numbered groups follow from index 1. A group that took no part prints "-" instead of being
    // sliced, so "(a)(b)?c" on "ac" gives "0:ac(a)(-)".
    for (size_t i = 1; i < groups.size(); ++i)
        result += "(" + (groups[i].Matched() ? part(groups[i]) : std::string("-")) + ")";
    return result;
}

// Compile returns 0 on success. Any other result turns into "error: " plus the message, so a table
// row shows why the pattern failed.
std::string SearchAll(const char* pattern, bool matchCase, std::string_view text)
{
    CTextRegExp regExp;
    std::string error;
    if (regExp.Compile(pattern, matchCase, error) != 0)
        return "error: " + error;
    std::vector<REGEXP_GROUP> groups;
    if (!regExp.SearchForward(text, 0, text.size(), groups))
        return "none";
    return Describe(text, groups);
}

// matchCase false compiles the pattern ignoring case. expected is Describe's string or "none".
struct SyntaxCase {
    const char* name;
    const char* pattern;
    bool matchCase;
    const char* text;
    const char* expected;
};

// gtest finds this PrintTo overload through argument lookup and uses it to show the pattern and
// text when a row fails.
void PrintTo(const SyntaxCase& row, std::ostream* out)
{
    *out << '"' << row.pattern << "\" on \"" << row.text << '"';
}

class Syntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(Syntax, FindsTheLeftmostMatchWithItsGroups)
{
    const SyntaxCase& row = GetParam();
    EXPECT_EQ(SearchAll(row.pattern, row.matchCase, row.text), row.expected);
}

// The syntax departs from common regex dialects: "@" is a lazy star and "#" a lazy plus, braces
// group without taking a number, "<" and ">" mark word edges, "\b" is a backspace, "\C" and "\c"
// switch case matching from that point on, and "\x", "\o" and "\N" give hex, octal and decimal
// codes. "$" matches before a line feed, a dot never matches one, and a group keeps its last
// repetition.
INSTANTIATE_TEST_SUITE_P(
    Table, Syntax,
    testing::Values(
        SyntaxCase{"caret_anchors_line_start", "^ab", false, "xab", "none"},
        SyntaxCase{"caret_at_start", "^ab", false, "abab", "0:ab"},
        SyntaxCase{"dollar_at_end", "b$", false, "abab", "3:b"},
        SyntaxCase{"dollar_before_line_feed", "b$", false, "ab\ncd", "1:b"},
        SyntaxCase{"dot_takes_whole_utf8", "a.c", false,
                   "a\xC3\xA9"
                   "c",
                   "0:a\xC3\xA9"
                   "c"},
        SyntaxCase{"dot_is_one_character", "^..$", false, "\xC3\xA9", "none"},
        SyntaxCase{"dot_not_line_feed", "a.b", false, "a\nb", "none"},
        SyntaxCase{"set_range", "[a-c]+", false, "xxbcaz", "2:bca"},
        SyntaxCase{"set_negated", "[^a-c]", false, "abcd", "3:d"},
        SyntaxCase{"set_escape_inside", "[\\t ]", false, "a\tb", "1:\t"},
        SyntaxCase{"set_bracket_first", "[]x]", false, "a]", "1:]"},
        SyntaxCase{"set_class_inside", "[\\d.]+", false, "v1.25a", "1:1.25"},
        SyntaxCase{"set_ignores_case", "[A-C]", false, "xb", "1:b"},
        SyntaxCase{"set_matches_case", "[A-C]", true, "xb", "none"},
        SyntaxCase{"set_utf8_range", "[\xC3\xA0-\xC3\xBF]", true, "a\xC3\xA9", "1:\xC3\xA9"},
        SyntaxCase{"star_greedy", "a.*b", false, "aXbYb", "0:aXbYb"},
        SyntaxCase{"at_sign_lazy", "a.@b", false, "aXbYb", "0:aXb"},
        SyntaxCase{"plus_greedy", "a.+", false, "abc", "0:abc"},
        SyntaxCase{"hash_lazy", "a.#", false, "abc", "0:ab"},
        SyntaxCase{"hash_needs_one", "a.#$", false, "a", "none"},
        SyntaxCase{"question_optional", "ab?c", false, "xac", "1:ac"},
        SyntaxCase{"star_may_be_empty", "x*", false, "abc", "0:"},
        SyntaxCase{"alternative", "cat|dog", false, "hotdog", "3:dog"},
        SyntaxCase{"alternative_backtracks", "(a|ab)c", false, "abc", "0:abc(ab)"},
        SyntaxCase{"group_not_taking_part", "(a)(b)?c", false, "ac", "0:ac(a)(-)"},
        SyntaxCase{"groups_numbered_by_open", "((a)b)", false, "ab", "0:ab(ab)(a)"},
        SyntaxCase{"braces_do_not_number", "{a}+(b)", false, "aab", "0:aab(b)"},
        SyntaxCase{"group_last_repetition", "(\\d)+", false, "x123", "1:123(3)"},
        SyntaxCase{"word_start_end", "<is>", false, "this is", "5:is"},
        SyntaxCase{"word_includes_underscore", "<x", false, "_x x", "3:x"},
        SyntaxCase{"class_word_letters_digits", "\\w+", false, "--h\xC3\xA9llo1_",
                   "2:h\xC3\xA9llo1"},
        SyntaxCase{"class_not_word", "\\W", false, "ab-", "2:-"},
        SyntaxCase{"class_space", "\\s\\S", false, "a b", "1: b"},
        SyntaxCase{"class_digit", "\\d+", false, "ab123", "2:123"},
        SyntaxCase{"class_not_digit", "\\D", false, "12a", "2:a"},
        SyntaxCase{"class_upper_lower", "\\U\\L+", false, "abCde", "2:Cde"},
        SyntaxCase{"class_upper_unicode", "\\U", false, "\xC3\xA9\xC3\x89", "2:\xC3\x89"},
        SyntaxCase{"ignore_case_default", "ABC", false, "xabc", "1:abc"},
        SyntaxCase{"ignore_case_beyond_ascii", "\xC3\x89t\xC3\xA9", false, "\xC3\xA9T\xC3\x89",
                   "0:\xC3\xA9T\xC3\x89"},
        SyntaxCase{"match_case_option", "ABC", true, "abc", "none"},
        SyntaxCase{"match_case_from_here", "a\\Cb", false, "AB Ab", "3:Ab"},
        SyntaxCase{"ignore_case_from_here", "A\\cB", true, "Ab", "0:Ab"},
        SyntaxCase{"control_escapes", "\\t\\e\\v", false, "x\t\x1B\v", "1:\t\x1B\v"},
        SyntaxCase{"escape_b_is_backspace", "a\\bb", false, "a\bb", "0:a\bb"},
        SyntaxCase{"hex_code", "\\x41", true, "zA", "1:A"},
        SyntaxCase{"octal_code", "\\o101", true, "zA", "1:A"},
        SyntaxCase{"decimal_code", "\\N065", true, "zA", "1:A"},
        SyntaxCase{"code_beyond_ascii", "\\xE9", true, "\xC3\xA9", "0:\xC3\xA9"},
        SyntaxCase{"escaped_specials", "\\.\\@\\#\\<\\{", false, "a.@#<{", "1:.@#<{"},
        SyntaxCase{"line_feed_joins", "a\\nb", false, "xa\nb", "1:a\nb"},
        SyntaxCase{"empty_loop_ends", "(a*)*b", false, "aaab", "0:aaab(aaa)"},
        SyntaxCase{"nested_lazy", "{a@}*b", false, "aab", "0:aab"}),
    RowName());

struct ErrorCase {
    const char* name;
    const char* pattern;
};

void PrintTo(const ErrorCase& row, std::ostream* out)
{
    *out << '"' << row.pattern << '"';
}

class Errors : public testing::TestWithParam<ErrorCase> {};

// Every pattern in the error table must give -1 together with a non-empty message.
TEST_P(Errors, RefuseToCompileWithAReason)
{
    CTextRegExp regExp;
    std::string error;
    EXPECT_EQ(regExp.Compile(GetParam().pattern, false, error), -1);
    EXPECT_FALSE(error.empty());
}

// Rows cover unbalanced parentheses, braces and sets, a repeat with nothing before it to repeat, a
// trailing backslash, a code with too few digits, an octal code holding a digit outside base
// eight, and a range whose ends are reversed.
INSTANTIATE_TEST_SUITE_P(
    Table, Errors,
    testing::Values(ErrorCase{"open_group", "(ab"}, ErrorCase{"close_group", "ab)"},
                    ErrorCase{"open_braces", "{ab"}, ErrorCase{"open_set", "[ab"},
                    ErrorCase{"repeat_nothing", "*a"}, ErrorCase{"repeat_alternative", "a|+b"},
                    ErrorCase{"repeat_anchor", "^*"}, ErrorCase{"lone_backslash", "a\\"},
                    ErrorCase{"short_hex", "\\x4"}, ErrorCase{"short_octal", "\\o18"},
                    ErrorCase{"backward_range", "[z-a]"}),
    RowName());

// Groups(3) is "(a)(a)(a)", so Groups(n) has n numbered groups.
std::string Groups(int count)
{
    std::string pattern;
    for (int i = 0; i < count; ++i)
        pattern += "(a)";
    return pattern;
}

// Sixty-three groups compile and fill 64 entries, entry 0 being the whole match. Group 63 covers
// the last "a", bytes 62 to 63. A sixty-fourth group is refused with -1.
TEST(RegExpGroups, SixtyThreeAtMost)
{
    CTextRegExp regExp;
    std::string error;
    ASSERT_EQ(regExp.Compile(Groups(63), false, error), 0);
    std::vector<REGEXP_GROUP> groups;
    const std::string text(63, 'a');
    ASSERT_TRUE(regExp.SearchForward(text, 0, text.size(), groups));
    EXPECT_EQ(groups.size(), 64u);
    EXPECT_EQ(groups[63], (REGEXP_GROUP{62, 63}));
    EXPECT_EQ(regExp.Compile(Groups(64), false, error), -1);
}

// The starts tried run up to and including the range end, and a match may extend past it. On
// "aaxaa" with 0..4 the match is {4,5}. With 0..2 the rightmost start is 1, which gives {1,2}
// rather than the longer {0,2}. An empty range whose only start is the "x" finds nothing.
TEST(RegExpSearch, BackwardTakesTheRightmostStartInRange)
{
    CTextRegExp regExp;
    std::string error;
    ASSERT_EQ(regExp.Compile("a+", false, error), 0);
    std::vector<REGEXP_GROUP> groups;
    const std::string text = "aaxaa";
    ASSERT_TRUE(regExp.SearchBackward(text, 0, 4, groups));
    EXPECT_EQ(groups[0], (REGEXP_GROUP{4, 5}));
    ASSERT_TRUE(regExp.SearchBackward(text, 0, 2, groups));
    EXPECT_EQ(groups[0], (REGEXP_GROUP{1, 2}));
    EXPECT_FALSE(regExp.SearchBackward(text, 2, 2, groups));
}

// The text is "x" followed by one two-byte character. Searching backward, byte 2 lies inside that
// character and is never tried as a start, so the match covers bytes 1 to 3.
TEST(RegExpSearch, StartsNeverInsideACharacter)
{
    CTextRegExp regExp;
    std::string error;
    ASSERT_EQ(regExp.Compile("[^x]", true, error), 0);
    std::vector<REGEXP_GROUP> groups;
    const std::string text = "x\xC3\xA9";
    ASSERT_TRUE(regExp.SearchBackward(text, 0, text.size(), groups));
    EXPECT_EQ(groups[0], (REGEXP_GROUP{1, 3}));
}

// CompileLiteral reports no error because no character is special. With case ignored, "a.*(b"
// matches "A.*(B" at bytes 2 to 7; with case matched it finds nothing.
TEST(RegExpLiteral, EveryCharacterStandsForItself)
{
    CTextRegExp regExp;
    regExp.CompileLiteral("a.*(b", false);
    std::vector<REGEXP_GROUP> groups;
    const std::string text = "xxA.*(Bx";
    ASSERT_TRUE(regExp.SearchForward(text, 0, text.size(), groups));
    EXPECT_EQ(groups[0], (REGEXP_GROUP{2, 7}));
    regExp.CompileLiteral("a.*(b", true);
    EXPECT_FALSE(regExp.SearchForward(text, 0, text.size(), groups));
}

// Patterns whose plain backtracking takes exponential time on a line of a's; each search
// must end, finding nothing, after work in proportion to the line.
TEST(RegExpBounds, PathologicalPatternsEndAsNotFound)
{
    // Each pattern asks for a "b" or "x" that the line of 20000 a's never holds. The test checks
    // that neither direction finds anything, and it relies on every search finishing in reasonable
    // time.
    const std::string line(20000, 'a');
    for (const char* pattern :
         {"(a*)*b", "(a|aa)*b", "(a+)+b", "{a@}*#b", "(.*)*(.*)*x", "(a|a)*b", "((a*)*)*b"}) {
        CTextRegExp regExp;
        std::string error;
        ASSERT_EQ(regExp.Compile(pattern, false, error), 0) << pattern;
        std::vector<REGEXP_GROUP> groups;
        EXPECT_FALSE(regExp.SearchForward(line, 0, line.size(), groups)) << pattern;
        EXPECT_FALSE(regExp.SearchBackward(line, 0, line.size(), groups)) << pattern;
    }
}

} // namespace

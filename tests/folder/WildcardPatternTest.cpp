/*
 * Table tests of MatchPattern, which tries one pattern against a whole name ignoring case, and of
 * MatchPatternList, which takes a ';'-separated list where any pattern may match. Each PatternCase
 * row becomes a test instance, named by its name field through RowName(), and PrintTo shows the
 * pattern and subject in failure output.
 */
#include "folder/WildcardPattern.h"

#include "TestNames.h"

#include <gtest/gtest.h>

namespace {

// A pattern, or a list of patterns, and a name it is tried on.
struct PatternCase {
    const char* name;
    // One pattern, or for PatternLists a ';'-separated list.
    const char* pattern;
    const char* subject;
    bool matches;
};

// gtest calls this to print a parameter in failure messages instead of its raw bytes. The row name
// is left out because it already names the test.
void PrintTo(const PatternCase& row, std::ostream* out)
{
    *out << '"' << row.pattern << "\" on \"" << row.subject << '"';
}

class Patterns : public testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchTheWholeNameIgnoringCase)
{
    EXPECT_EQ(MatchPattern(GetParam().pattern, GetParam().subject), GetParam().matches);
}

// In these rows `*` matches any run, even an empty one, and must reach the end, while `?` is one
// character: "?.txt" matching a subject with two bytes before ".txt" shows a multi-byte character
// counts once. A backtick escapes the next character, also inside sets, and an unclosed set never
// matches. "a!b*" accepts "ac" but not "abc" or "xc": the head must match, and the part after `!`
// must fail on the rest. Blanks are part of the name. Bytes that are not folded must be equal:
// "a\xFF" matches "A\xFF" but not "a\xFE".
INSTANTIATE_TEST_SUITE_P(
    Syntax, Patterns,
    testing::Values(PatternCase{"literal_other_case", "Main.C", "main.c", true},
                    PatternCase{"literal_is_whole_name", "main.c", "main.cpp", false},
                    PatternCase{"literal_prefix_of_pattern", "main.cpp", "main.c", false},
                    PatternCase{"star_suffix", "*.c", "Main.C", true},
                    PatternCase{"star_empty_run", "a*b", "ab", true},
                    PatternCase{"star_backtracks", "*a*b", "xaybzb", true},
                    PatternCase{"star_must_reach_end", "*.c", "x.cpp", false},
                    PatternCase{"question_one_char", "a?c", "abc", true},
                    PatternCase{"question_not_end", "abc?", "abc", false},
                    PatternCase{"question_utf8_char", "?.txt", "\xC3\xA9.txt", true},
                    PatternCase{"literal_folds_beyond_ascii", "\xC3\x84rger\xCE\xA3.txt",
                                "\xC3\xA4RGER\xCF\x82.TXT", true},
                    PatternCase{"set_member", "[abc].txt", "B.txt", true},
                    PatternCase{"set_non_member", "[abc].txt", "d.txt", false},
                    PatternCase{"set_range", "file[0-9]", "file7", true},
                    PatternCase{"set_range_ignores_case", "[a-f]x", "Dx", true},
                    PatternCase{"set_negated", "[!0-9]x", "ax", true},
                    PatternCase{"set_negated_member", "[!0-9]x", "5x", false},
                    PatternCase{"set_escaped_bracket", "[`]x]", "]", true},
                    PatternCase{"set_unclosed_never", "[abc", "a", false},
                    PatternCase{"set_unclosed_after_star", "*[abc", "[abc", false},
                    PatternCase{"escape_star", "a`*", "a*", true},
                    PatternCase{"escape_star_literal_only", "a`*", "ab", false},
                    PatternCase{"escape_bracket", "`[x`]", "[X]", true},
                    PatternCase{"not_suffix_other", "*!*.obj", "main.c", true},
                    PatternCase{"not_suffix_same", "*!*.obj", "main.OBJ", false},
                    PatternCase{"not_suffix_inside", "*!*.obj", "a.obj.txt", true},
                    PatternCase{"not_after_prefix", "a!b*", "ac", true},
                    PatternCase{"not_after_prefix_matching", "a!b*", "abc", false},
                    PatternCase{"not_needs_head", "a!b*", "xc", false},
                    PatternCase{"not_empty_rest", "abc!", "abc", false},
                    PatternCase{"blank_belongs", " a", "a", false},
                    PatternCase{"blank_leading", " a", " A", true},
                    PatternCase{"latin1_case", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", true},
                    PatternCase{"cyrillic_case", "\xD0\x90*", "\xD0\xB0\xD0\xB1", true},
                    PatternCase{"broken_utf8_exact", "a\xFF", "A\xFF", true},
                    PatternCase{"broken_utf8_differs", "a\xFF", "a\xFE", false},
                    PatternCase{"empty_pattern_empty_name", "", "", true},
                    PatternCase{"star_empty_name", "*", "", true}),
    RowName());

class PatternLists : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternLists, AnyPatternOfTheList)
{
    EXPECT_EQ(MatchPatternList(GetParam().pattern, GetParam().subject), GetParam().matches);
}

// Empty pieces between ';' are skipped rather than matching an empty name, unlike MatchPattern("",
// "") above. Blanks after ';' stay in the next pattern, so " *.h" needs a leading blank.
INSTANTIATE_TEST_SUITE_P(
    Lists, PatternLists,
    testing::Values(PatternCase{"second_pattern", "*.c;*.h", "x.H", true},
                    PatternCase{"no_pattern", "*.c;*.h", "x.cpp", false},
                    PatternCase{"empty_patterns_skipped", ";;*.txt;", "a.txt", true},
                    PatternCase{"empty_patterns_match_nothing", ";;*.txt;", "", false},
                    PatternCase{"empty_list", "", "a", false},
                    PatternCase{"blanks_kept", "*.c; *.h", "x.h", false}),
    RowName());

} // namespace

// The line filter's syntax is the traditional GNU one: these rows pin down the operators
// that differ from other regular-expression dialects.

#include "store/session/LineFilter.h"

#include <gtest/gtest.h>

namespace {

struct FILTER_CASE {
    const char* pattern;
    const char* line;
    bool matches;
};

void PrintTo(const FILTER_CASE& row, std::ostream* os)
{
    *os << testing::PrintToString(row.pattern) << " on " << testing::PrintToString(row.line);
}

const FILTER_CASE filterCases[] = {
    {"abc", "xxabcxx", true}, // a match anywhere in the line
    {"^#", "  #x", false},    // anchors
    {"^#", "#x", true},
    {"x$", "abx", true},
    {"\\(ab\\)+c", "ababc", true}, // groups with backslashes, + without
    {"(ab)", "(ab)", true},        // plain parentheses are literal
    {"(ab)", "ab", false},
    {"a\\|b", "b", true}, // alternation with a backslash
    {"a|b", "a|b", true},
    {"a|b", "b", false},
    {"colou?r", "color", true}, // ? without backslash
    {"a{2}", "a{2}", true},     // braces are ordinary
    {"a{2}", "aa", false},
    {"\\(a\\)\\1", "xaay", true}, // back-reference
    {"[[:digit:]]", "5", false},  // no named classes
    {"x.y", "xzy", true},
    {"ABC", "abc", false},      // case-sensitive
    {"\\(", "anything", false}, // does not compile: matches nothing
    {"[", "[", false},
};

class LineFilter : public testing::TestWithParam<FILTER_CASE> {};

} // namespace

TEST_P(LineFilter, MatchesInTheTraditionalSyntax)
{
    CLineFilter filter(GetParam().pattern);
    EXPECT_EQ(filter.Matches(GetParam().line), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineFilter, testing::ValuesIn(filterCases));

TEST(LineFilter, ReportsPatternsThatDoNotCompile)
{
    EXPECT_TRUE(CLineFilter("a\\(b\\)").IsValid());
    EXPECT_FALSE(CLineFilter("a\\(b").IsValid());
}

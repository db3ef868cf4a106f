// The line filter's syntax is the traditional GNU one: these rows pin down the operators
// that differ from other regular-expression dialects.

#include "store/session/LineFilter.h"
#include "store/session/TextCompareSession.h"

#include <clocale>
#include <string>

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
    EXPECT_EQ(CLineFilter("a\\(b\\)").GetCompileError(), "");
    EXPECT_FALSE(CLineFilter("a\\(b").IsValid());
    EXPECT_EQ(CLineFilter("a\\(b").GetCompileError(), "Unmatched ( or \\(");

    CTextCompareSession session;
    session.lineFilter = "^#";
    EXPECT_EQ(session.CheckLineFilter(), "");
    session.lineFilter = "[";
    EXPECT_EQ(session.CheckLineFilter(),
              "The line filter '[' is not a valid regular expression: Invalid regular "
              "expression. Correct the expression or clear the line filter.");
}

// Lines are UTF-8 whatever the locale says: "." takes a whole character.
TEST(LineFilter, MatchesUtf8WhateverTheLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        CLineFilter filter("^#.$");
        EXPECT_TRUE(filter.Matches("#\xc3\xa9")) << locale;
        EXPECT_TRUE(filter.Matches("#x")) << locale;
        EXPECT_FALSE(filter.Matches("#xy")) << locale;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

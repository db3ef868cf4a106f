// The line difference engine on the cases that decide its results: rules, blank lines and
// the line filter, missing final newlines, empty texts, discarding and boundary shifting.

#include "internal/LineClassTable.h"
#include "internal/SequenceCompare.h"
#include "store/session/SessionFlags.h"
#include "text/TextCompare.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

// Lets gtest show a hunk as its left range, right range and kind when an expectation on hunk
// vectors fails, instead of raw bytes.
void PrintTo(const TEXT_HUNK& hunk, std::ostream* os)
{
    *os << "{" << hunk.firstLeft << ".." << hunk.lastLeft << " | " << hunk.firstRight << ".."
        << hunk.lastRight << " kind " << hunk.kind << "}";
}

namespace {

// One row of the parameterized engine test: two texts as raw bytes, the rule bits and filter
// handed to SetOptionsFromRules, and the hunks CompareTexts must return.
struct ENGINE_CASE {
    const char* name;
    const char* left;
    const char* right;
    uint32_t rules;
    const char* lineFilter;
    std::vector<TEXT_HUNK> expected;
};

// Prints only the row name, so a failing row is identified by its name rather than by a dump of
// its texts and hunks.
void PrintTo(const ENGINE_CASE& row, std::ostream* os)
{
    *os << row.name;
}

// Short aliases for the hunk kinds keep most rows of the table on one line.
constexpr int Change = HunkChange;
constexpr int Ignorable = HunkIgnorable;

// Rows pair a rule case with its case without the rule or with a near miss, so each rule is shown
// both hiding and not hiding a difference; for example "ab" against "a b" is equal only under
// TCR_IGNORE_ALL_SPACE, because the amount rule still needs a gap on both sides. The last row must
// stay last, since MinimalModeMatchesFrequentLinesInsideABlock takes it by index.
const ENGINE_CASE engineCases[] = {
    {"identical texts", "a\nb\n", "a\nb\n", 0, "", {}},
    {"both empty", "", "", 0, "", {}},
    {"inner space counts without rules", "a b\n", "a  b\n", 0, "", {{0, 0, 0, 0, Change}}},
    {"inner space amount", "a b\n", "a  b\n", TCR_IGNORE_SPACE_DIFFERENCES, "", {}},
    {"inner space removed", "a b\n", "a  b\n", TCR_IGNORE_ALL_SPACE, "", {}},
    {"missing space needs all-space rule",
     "ab\n",
     "a b\n",
     TCR_IGNORE_SPACE_DIFFERENCES,
     "",
     {{0, 0, 0, 0, Change}}},
    {"missing space with all-space rule", "ab\n", "a b\n", TCR_IGNORE_ALL_SPACE, "", {}},
    {"trailing spaces with amount rule",
     "x  \ny\n",
     "x\ny\n",
     TCR_IGNORE_SPACE_DIFFERENCES,
     "",
     {}},
    {"leading space is not an amount",
     " x\n",
     "x\n",
     TCR_IGNORE_SPACE_DIFFERENCES,
     "",
     {{0, 0, 0, 0, Change}}},
    {"tab at column 0 is four spaces", "\tx\n", "    x\n", TCR_IGNORE_TAB_EXPANSION, "", {}},
    {"tab after two characters is two spaces",
     "ab\tc\n",
     "ab  c\n",
     TCR_IGNORE_TAB_EXPANSION,
     "",
     {}},
    {"tab is not one space",
     "a\tb\n",
     "a b\n",
     TCR_IGNORE_TAB_EXPANSION,
     "",
     {{0, 0, 0, 0, Change}}},
    {"case counts without rule", "Abc\n", "aBC\n", 0, "", {{0, 0, 0, 0, Change}}},
    {"case ignored", "Abc\n", "aBC\n", TCR_IGNORE_CASE, "", {}},
    {"inserted empty line", "a\nb\n", "a\n\nb\n", 0, "", {{1, 0, 1, 1, Change}}},
    {"inserted empty line ignorable",
     "a\nb\n",
     "a\n\nb\n",
     TCR_IGNORE_BLANK_LINES,
     "",
     {{1, 0, 1, 1, Ignorable}}},
    {"a line of one space is not blank",
     "a\nb\n",
     "a\n \nb\n",
     TCR_IGNORE_BLANK_LINES,
     "",
     {{1, 0, 1, 1, Change}}},
    {"all lines match the filter",
     "a\nb\n",
     "a\n# x\n#y\nb\n",
     TCR_IGNORE_LINES_MATCHING_FILTER,
     "^#",
     {{1, 0, 1, 2, Ignorable}}},
    {"filter and blank lines together",
     "a\nb\n",
     "a\n# x\n\nb\n",
     TCR_IGNORE_LINES_MATCHING_FILTER | TCR_IGNORE_BLANK_LINES,
     "^#",
     {{1, 0, 1, 2, Ignorable}}},
    {"one line not matching the filter",
     "a\nb\n",
     "a\n# x\ny\nb\n",
     TCR_IGNORE_LINES_MATCHING_FILTER,
     "^#",
     {{1, 0, 1, 2, Change}}},
    {"filter unused without its rule", "a\nb\n", "a\n# x\nb\n", 0, "^#", {{1, 0, 1, 1, Change}}},
    {"filter is case-sensitive",
     "a\nb\n",
     "a\nX\nb\n",
     TCR_IGNORE_LINES_MATCHING_FILTER | TCR_IGNORE_CASE,
     "x",
     {{1, 0, 1, 1, Change}}},
    {"last line without newline differs", "a\nb\n", "a\nb", 0, "", {{1, 1, 1, 1, Change}}},
    {"last line without newline, case rule",
     "a\nb\n",
     "a\nb",
     TCR_IGNORE_CASE,
     "",
     {{1, 1, 1, 1, Change}}},
    {"last line without newline, amount rule",
     "a\nb\n",
     "a\nb",
     TCR_IGNORE_SPACE_DIFFERENCES,
     "",
     {}},
    {"last line without newline, all-space rule", "a\nb\n", "a\nb", TCR_IGNORE_ALL_SPACE, "", {}},
    {"both lack the newline", "a\nb", "x\nb", 0, "", {{0, 0, 0, 0, Change}}},
    // An empty text has no lines: a newline alone is one empty line, not a change of one.
    {"empty against one empty line", "", "\n", 0, "", {{0, -1, 0, 0, Change}}},
    {"empty against a line", "", "a", 0, "", {{0, -1, 0, 0, Change}}},
    {"one empty line against a line", "\n", "a\n", 0, "", {{0, 0, 0, 0, Change}}},
    // The shared last line "b" lacks its newline only on the left, so it is no identical
    // suffix: the last lines differ.
    {"suffix stops at a newline difference", "x\nb", "y\nb\n", 0, "", {{0, 1, 0, 1, Change}}},
    {"insertion reported at the later line",
     "a\nx\nb\n",
     "a\nx\nx\nb\n",
     0,
     "",
     {{2, 1, 2, 2, Change}}},
    // The deleted "a b" could be lines 1-2 or 3-4; it slides back to merge with the change
    // of the first line.
    {"deleted run joins a neighbouring change",
     "L\na\nb\na\nb\nc\n",
     "R\na\nb\nc\n",
     0,
     "",
     {{0, 2, 0, 0, Change}}},
    // The closing braces are frequent on both sides; inside a block of lines that occur on
    // one side only they are discarded with the block instead of being matched.
    {"frequent lines go with a changed block",
     "u1\nu2\nu3\n}\nu4\nu5\nu6\n}\nu7\nu8\nu9\np\n}\n}\n}\n}\nL\n",
     "v1\nv2\nv3\n}\nv4\nv5\nv6\n}\nv7\nv8\nv9\np\n}\n}\n}\n}\nR\n",
     0,
     "",
     {{0, 10, 0, 10, Change}, {16, 16, 16, 16, Change}}},
};

// Empty fixture; each engineCases row becomes one instance of ReportsTheExpectedHunks.
class DiffEngine : public testing::TestWithParam<ENGINE_CASE> {};

} // namespace

TEST_P(DiffEngine, ReportsTheExpectedHunks)
{
    const ENGINE_CASE& row = GetParam();
    // FromBytes splits at '\n' only, as SplitsBytesIntoLines checks, so a '\r' stays part of its
    // line.
    CCompareText left = CCompareText::FromBytes(row.left);
    CCompareText right = CCompareText::FromBytes(row.right);
    CTextCompare compare;
    // A fresh CTextCompare per row, so no options carry over from an earlier row; the filter
    // string is passed even when its rule bit is clear, which the row "filter unused without its
    // rule" relies on.
    compare.SetOptionsFromRules(row.rules, row.lineFilter, 4);
    // Compares whole vectors, so an extra, missing or reordered hunk fails the row just like a
    // wrong range.
    EXPECT_EQ(compare.CompareTexts(left, right), row.expected);
}

// ValuesIn takes every row of the array, so a new case needs only a table entry.
INSTANTIATE_TEST_SUITE_P(Cases, DiffEngine, testing::ValuesIn(engineCases));

TEST(DiffEngine, MinimalModeMatchesFrequentLinesInsideABlock)
{
    const ENGINE_CASE& row = engineCases[std::size(engineCases) - 1];
    CCompareText left = CCompareText::FromBytes(row.left);
    CCompareText right = CCompareText::FromBytes(row.right);
    CTextCompare compare;
    compare.m_minimal = true;
    EXPECT_EQ(compare.CompareTexts(left, right).size(), 4u);
}

TEST(DiffEngine, SplitsBytesIntoLines)
{
    // A row holds the input bytes, the expected lines without their '\n', and whether the last
    // line lacked one.
    struct SPLIT_CASE {
        const char* bytes;
        std::vector<std::string_view> lines;
        bool noNewline;
    };
    // The cases fix the edges: empty input has no lines and no missing newline, "\n" is one empty
    // line, "a\n\n" is two lines and not three, and "\r\n" is split at '\n' only, leaving "a\r".
    const SPLIT_CASE cases[] = {{"", {}, false},
                                {"\n", {""}, false},
                                {"a", {"a"}, true},
                                {"a\n\n", {"a", ""}, false},
                                {"a\r\nb", {"a\r", "b"}, true}};
    for (const SPLIT_CASE& row : cases) {
        CCompareText text = CCompareText::FromBytes(row.bytes);
        // PrintToString quotes the input with its escapes, so the failing row is readable in the
        // message.
        EXPECT_EQ(text.Lines(), row.lines) << testing::PrintToString(row.bytes);
        EXPECT_EQ(text.m_noNewlineAtEnd, row.noNewline) << testing::PrintToString(row.bytes);
    }
}

TEST(LineClassTable, ComparesLinesUnderEachMode)
{
    struct EQUAL_CASE {
        int mode;
        bool ignoreCase;
        const char* a;
        const char* b;
        bool equal;
    };
    // Each row gives a whitespace mode, the case flag, two lines and whether the table must call
    // them equal; several rows are the near miss of the row before, such as a tab against one
    // space under tab expansion.
    const EQUAL_CASE cases[] = {
        {WhitespaceExact, false, "a b", "a b", true},
        {WhitespaceExact, false, "a b", "a  b", false},
        {WhitespaceExact, true, "A b", "a B", true},
        // One fold for every rule: the same pairs as the inline differences and the patterns.
        {WhitespaceExact, true, "\xC3\x84rger \xCE\xA3", "\xC3\xA4RGER \xCF\x82", true},
        {WhitespaceAmount, true, "\xD0\x81  x", "\xD1\x91 X", true},
        {WhitespaceExact, true, "\xC3\x84", "\xC3\xA5", false},
        {WhitespaceExact, true, "a\xFF", "A\xFE", false},
        {WhitespaceTabExpansion, false, "\t", "    ", true},
        {WhitespaceTabExpansion, false, " \t", "\t", true},
        {WhitespaceTabExpansion, false, "ab\tc", "ab  c", true},
        {WhitespaceTabExpansion, false, "ab\tc", "ab c", false},
        {WhitespaceTabExpansion, false, "x\r\ty", "x\r    y", true},
        {WhitespaceAmount, false, "a \t b  ", "a b", true},
        {WhitespaceAmount, false, "ab", "a b", false},
        {WhitespaceAmount, false, " a", "a", false},
        {WhitespaceAmount, true, "A  B", "a b", true},
        {WhitespaceAll, false, " a\tb \f", "ab", true},
        {WhitespaceAll, false, "a b", "a c", false},
    };
    for (const EQUAL_CASE& row : cases) {
        // A new table per row, so classes handed out for earlier rows play no part.
        CLineClassTable table(row.mode, row.ignoreCase, 4, 10);
        SCOPED_TRACE(testing::Message()
                     << "mode " << row.mode << ": " << testing::PrintToString(row.a) << " vs "
                     << testing::PrintToString(row.b));
        EXPECT_EQ(table.LinesEqual(row.a, row.b), row.equal);
        // Equal lines must hash and classify alike; unequal lines are only required to get
        // different classes, not different hashes, since two different lines may share a hash.
        if (row.equal) {
            EXPECT_EQ(table.Hash(row.a), table.Hash(row.b)) << "equal lines must hash equal";
            EXPECT_EQ(table.ClassOf(row.a, false), table.ClassOf(row.b, false));
        } else {
            EXPECT_NE(table.ClassOf(row.a, false), table.ClassOf(row.b, false));
        }
    }
}

TEST(LineClassTable, KeepsLastLinesWithoutNewlineApart)
{
    // A last "b" without newline and a "b" with one get different classes under exact comparison,
    // while a repeated lookup gives the same class; under the amount rule they share one, matching
    // the engine rows where TCR_IGNORE_SPACE_DIFFERENCES reports no hunk for a missing final
    // newline.
    CLineClassTable exact(WhitespaceExact, false, 4, 4);
    EXPECT_NE(exact.ClassOf("b", true), exact.ClassOf("b", false));
    EXPECT_EQ(exact.ClassOf("b", true), exact.ClassOf("b", true));
    CLineClassTable amount(WhitespaceAmount, false, 4, 4);
    EXPECT_EQ(amount.ClassOf("b", true), amount.ClassOf("b", false));
}

TEST(LineClassTable, BucketCountIsTheLargestPrimeBelowAPowerOfTwo)
{
    // The expectations put the step at three lines per bucket over a floor of 512: 1536 = 3 × 512
    // still gets 509, the prime below 512, while 1537 moves to 1021 below 1024; 6000 needs 2048
    // and gets 2039, and 4000000 needs 2^21 and gets 2097143.
    EXPECT_EQ(CLineClassTable::BucketCount(1), 509);
    EXPECT_EQ(CLineClassTable::BucketCount(1536), 509);
    EXPECT_EQ(CLineClassTable::BucketCount(1537), 1021);
    EXPECT_EQ(CLineClassTable::BucketCount(6000), 2039);
    EXPECT_EQ(CLineClassTable::BucketCount(3 * 8192), 8191);
    EXPECT_EQ(CLineClassTable::BucketCount(4000000), 2097143);
}

TEST(SequenceCompare, CostLimitHasAFloorAndGrowsWithTheInput)
{
    // The floor of 256 holds well beyond small inputs, as the 50000 and 10000 row shows; the limit
    // doubles when n + m + 3 reaches 2^20, so 1048573 gives 2048 and one less gives 1024.
    EXPECT_EQ(CSequenceCompare::CostLimit(0, 0), 256);
    EXPECT_EQ(CSequenceCompare::CostLimit(50000, 10000), 256);
    EXPECT_EQ(CSequenceCompare::CostLimit(1048573, 0), 2048);
    EXPECT_EQ(CSequenceCompare::CostLimit(1048572, 0), 1024);
}

// In minimal mode the script must be a shortest one: compare its length with the edit
// distance (insertions and deletions only) computed by dynamic programming.
TEST(SequenceCompare, MinimalScriptsAreShortest)
{
    // A fixed seed makes every round reproducible from its reported number.
    std::mt19937 random(42);
    for (int round = 0; round < 300; ++round) {
        // Lengths from 0 to 39 include empty sequences on either side, and an alphabet of one to
        // six values makes repeated and matching elements common.
        int n = random() % 40;
        int m = random() % 40;
        int alphabet = 1 + random() % 6;
        std::vector<int> x(n), y(m);
        for (int& v : x)
            v = 1 + random() % alphabet;
        for (int& v : y)
            v = 1 + random() % alphabet;
        std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
        // lcs[i][j] is the length of a longest common subsequence of x[i..] and y[j..], filled
        // from the ends so that lcs[0][0] covers both whole sequences; a shortest script of
        // insertions and deletions then has n + m - 2 × lcs[0][0] steps.
        for (int i = n - 1; i >= 0; --i)
            for (int j = m - 1; j >= 0; --j)
                lcs[i][j] =
                    x[i] == y[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        std::vector<char> changedX, changedY;
        // The elements left unmarked in changedX and changedY are the ones the script keeps.
        CSequenceCompare(x.data(), n, y.data(), m, true).Compare(true, changedX, changedY);
        std::vector<int> keptX, keptY;
        for (int i = 0; i < n; ++i)
            if (!changedX[i])
                keptX.push_back(x[i]);
        for (int j = 0; j < m; ++j)
            if (!changedY[j])
                keptY.push_back(y[j]);
        // Equal kept sequences make the script valid; their length equal to lcs[0][0] makes it
        // shortest, since each kept pair saves one deletion and one insertion.
        EXPECT_EQ(keptX, keptY) << "round " << round << ": kept elements are no common subsequence";
        EXPECT_EQ(int(keptX.size()), lcs[0][0]) << "round " << round;
    }
}

// Inline differences of two lines: word splitting and matching, whitespace and case, the
// narrowing to characters, and UTF-8 characters that must never be split.

#include "store/session/SessionFlags.h"
#include "text/StringCompare.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

// Lets gtest print a failing difference as "{L startLeft..endLeft, R startRight..endRight}". The
// table's braces list the fields in another order, so {2, 2, 1, 2} prints as "{L 2..1, R 2..2}".
void PrintTo(const STRINGDIFFERENCE& d, std::ostream* os)
{
    *os << "{L " << d.startLeft << ".." << d.endLeft << ", R " << d.startRight << ".." << d.endRight
        << "}";
}

namespace {

struct INLINE_CASE {
    const char* name;
    const char* left;
    const char* right;
    bool caseSensitive;
    // As the rows show, 0 makes a gap of two spaces differ from one, and 0x2 ignores that gap. 0x1
    // lets narrowing pass over whitespace, so "x a b" and "y ab" differ only at x against y.
    int whitespaceFlag;
    // 0 breaks words at whitespace only, so "a,b" against "a;b" differs over 0..2. 1 also breaks
    // at punctuation, narrowing that to 1..1. 2 is paired with the ",;:." list passed to the
    // constructor.
    int breakType;
    bool characterLevel;
    // Ranges are inclusive, and an empty side has its end one less than its start. So "inserted
    // word" {2, 2, 1, 2} is nothing at left index 2 against "X" at right 2..2, with the following
    // space left out.
    std::vector<STRINGDIFFERENCE> expected; // {startLeft, startRight, endLeft, endRight}
};

void PrintTo(const INLINE_CASE& row, std::ostream* os)
{
    *os << row.name;
}

// "empty against text" {0, 0, -1, 2} is an empty left range against all three right bytes. In "the
// shorter candidate match wins", "c d" stays paired, so left "b" at 2 faces an empty range at
// right 2. Right "b" at 6 faces an empty range at left 7, the end of that line.
const INLINE_CASE inlineCases[] = {
    {"identical", "int a = 1;", "int a = 1;", true, 0, 1, true, {}},
    {"punctuation breaks words", "a,b", "a;b", true, 0, 1, false, {{1, 1, 1, 1}}},
    {"whitespace only breaks words", "a,b", "a;b", true, 0, 0, false, {{0, 0, 2, 2}}},
    {"custom breaks", "a:b", "a.b", true, 0, 2, false, {{1, 1, 1, 1}}},
    {"gap of two spaces against one", "a  b", "a b", true, 0, 1, true, {{2, 2, 2, 1}}},
    {"gap ignored without significant whitespace", "a  b", "a b", true, 0x2, 1, true, {}},
    {"case counts", "Foo bar", "foo bar", true, 0, 1, false, {{0, 0, 2, 2}}},
    {"case ignored", "Foo bar", "foo bar", false, 0, 1, true, {}},
    {"inserted word", "a b", "a X b", true, 0, 1, false, {{2, 2, 1, 2}}},
    {"inserted word after extra space", "a b", "a  X b", true, 0, 1, false, {{2, 2, 1, 3}}},
    {"deleted word at the end", "a b c", "a b", true, 0, 1, false, {{3, 3, 4, 2}}},
    {"word replaced between equal words",
     "x = old + 1;",
     "x = new + 1;",
     true,
     0,
     1,
     false,
     {{4, 4, 6, 6}}},
    {"narrowed to one character", "colour", "color", true, 0, 1, true, {{4, 4, 4, 3}}},
    {"narrowed inside a word", "value1", "value2", true, 0, 1, true, {{5, 5, 5, 5}}},
    {"the shorter candidate match wins",
     "a b c d",
     "a c d b",
     true,
     0,
     0,
     false,
     {{2, 2, 2, 1}, {7, 5, 6, 6}}},
    {"whitespace skipped when narrowing", "x a b", "y ab", true, 0x1, 1, true, {{0, 0, 0, 0}}},
    {"whitespace must face whitespace", "x a b", "y ab", true, 0x2, 1, true, {{0, 0, 3, 2}}},
    {"terminators differ", "abc\r\n", "abc\n", true, 0, 1, true, {{3, 3, 3, 2}}},
    {"empty against text", "", "abc", true, 0, 1, true, {{0, 0, -1, 2}}},
    // UTF-8: é is C3 A9, è is C3 A8, ө is D3 A9; ranges cover whole characters.
    {"shared lead byte", "x\xc3\xa9", "x\xc3\xa8", true, 0, 1, true, {{1, 1, 2, 2}}},
    {"shared trailing byte", "x\xc3\xa9y", "x\xd3\xa9y", true, 0, 1, true, {{1, 1, 2, 2}}},
    {"multibyte case folding", "gr\xc3\x9cN", "gr\xc3\xbcn", false, 0, 1, true, {}},
    {"final sigma folds like sigma", "\xCE\xA3\xCF\x82", "\xCF\x83\xCE\xA3", false, 0, 1, true, {}},
    {"multibyte never equals a byte", "a\xc3\xa9", "ae", false, 0, 1, true, {{1, 1, 2, 1}}},
};

// Empty fixture; each table row becomes one test, read through GetParam.
class InlineDiff : public testing::TestWithParam<INLINE_CASE> {};

} // namespace

TEST_P(InlineDiff, FindsTheDifferingRanges)
{
    const INLINE_CASE& row = GetParam();
    CStringCompare compare(row.left, row.right, row.caseSensitive, row.whitespaceFlag,
                           row.breakType, ",;:.");
    // Whole vectors are compared, so the count, the order and every bound of the ranges must
    // match.
    EXPECT_EQ(compare.ComputeInlineDifferences(row.characterLevel), row.expected);
}

// PrintTo for INLINE_CASE makes gtest show a failing row by its name rather than its bytes.
INSTANTIATE_TEST_SUITE_P(Cases, InlineDiff, testing::ValuesIn(inlineCases));

TEST(InlineDiff, LinesDifferingInTerminatorsOnlyHaveNoDifferencesWhenEolsAreIgnored)
{
    // Both detail levels must honour TCR_IGNORE_EOLS. Without the flag the same pair still
    // differs, so the empty result comes from the flag alone.
    for (int detailLevel : {0, 1}) {
        EXPECT_TRUE(
            CStringCompare::CompareLines("abc\r\n", "abc\n", TCR_IGNORE_EOLS, 1, "", detailLevel)
                .empty());
        EXPECT_FALSE(
            CStringCompare::CompareLines("abc\r\n", "abc\n", 0, 1, "", detailLevel).empty());
    }
    // The flags combine: the case difference and the two-space gap are both dropped, leaving no
    // difference.
    EXPECT_TRUE(CStringCompare::CompareLines(
                    "A b\n", "a  b\n", TCR_IGNORE_CASE | TCR_IGNORE_SPACE_DIFFERENCES, 1, "", 1)
                    .empty());
}

TEST(InlineDiff, NoHighlightingWhenOneLineIsEmptyAndTheOtherDiffersThroughout)
{
    auto whole = CStringCompare::CompareLines("", "abc", 0, 1, "", 1);
    // With one side empty, the only difference spans the whole other line, and that counts as no
    // highlighting. The last two arguments here are the two lines' lengths.
    EXPECT_FALSE(CStringCompare::HasInlineHighlighting(whole, 0, 3));
    auto partial = CStringCompare::CompareLines("abd", "abc", 0, 1, "", 1);
    // Here the difference covers only the last character of each three-character line, so
    // highlighting is shown.
    EXPECT_TRUE(CStringCompare::HasInlineHighlighting(partial, 3, 3));
    EXPECT_FALSE(CStringCompare::HasInlineHighlighting({}, 3, 3));
}

TEST(InlineDiff, PunctuationBreaksAreTheThirtyTwoCharacters)
{
    EXPECT_EQ(CStringCompare::PunctuationBreaks.size(), 32u);
    // Each escape counts once: "\\" is one backslash and "\"" one quote, which gives 32
    // characters.
    EXPECT_EQ(CStringCompare::PunctuationBreaks, "~`!@#$%^&*()-_=+\\|[]{};:'\",<.>/?");
}

// Long lines of many words must not take quadratic time: word lookups go through an index.
TEST(InlineDiff, LongLinesStayFast)
{
    std::string left;
    std::string right;
    // Every thousandth word on the right starts with x (i = 0, 1000, ..., 99000), so exactly 100
    // separate one-word differences lie among equal neighbours.
    for (int i = 0; i < 100000; ++i) {
        left += "w" + std::to_string(i) + " ";
        right += (i % 1000 == 0 ? "x" : "w") + std::to_string(i) + " ";
    }
    auto differences = CStringCompare(left, right, true, 0, 1).ComputeInlineDifferences(true);
    EXPECT_EQ(differences.size(), 100u);
}

namespace {

// The non-whitespace characters of a string outside the differences' ranges on one side.
// (Whitespace is left out: the whitespace the two sides share before a matched word is kept
// out of a difference even where the gap comparison has already paired it.)
std::string OutsideDifferences(const std::string& text,
                               const std::vector<STRINGDIFFERENCE>& differences, int side)
{
    std::string rest;
    // pos walks past each range. End + 1 also works for an empty range: its End is Start - 1, so
    // pos lands on Start and nothing is skipped.
    int pos = 0;
    for (const STRINGDIFFERENCE& d : differences) {
        rest += text.substr(pos, d.Start(side) - pos);
        pos = d.End(side) + 1;
    }
    // Appends what follows the last range, or the whole text when there are no differences.
    rest += text.substr(pos);
    std::erase_if(rest, [](char c) { return c == ' ' || c == '\t'; });
    return rest;
}

bool IsCharBoundary(const std::string& text, int pos)
{
    // A byte of the form 10xxxxxx continues a UTF-8 character. Positions at or beyond either end
    // count as boundaries, so a range may start at 0 or end at the last byte.
    return pos <= 0 || pos >= int(text.size()) ||
           (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
}

} // namespace

// On random lines: ranges are ordered, inside the strings, on character boundaries, and with
// case significant, what they leave out is the same text on both sides.
TEST(InlineDiff, RandomLinesKeepTheInvariants)
{
    // Words, runs of spaces and a tab, punctuation, two-byte characters and a capital, so the word
    // breaking, gap and UTF-8 rules all get exercised.
    static const char* const pieces[] = {"a",        "b",        "ab",       " ",  "  ",
                                         "\t",       ",",        ";",        "(",  ")",
                                         "\xc3\xa9", "\xc3\xa8", "\xd3\xa9", "x1", "A"};
    // A fixed seed makes every failing round reproducible, and SCOPED_TRACE below prints its pair
    // of lines.
    std::mt19937 random(11);
    auto makeLine = [&random] {
        std::string line;
        // Zero to eleven pieces per line, so empty lines occur too.
        for (int n = random() % 12; n > 0; --n)
            line += pieces[random() % std::size(pieces)];
        return line;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string left = makeLine();
        // One round in three compares unrelated lines. Otherwise right starts as a copy of left
        // and only the insertions below tell them apart.
        std::string right = random() % 3 == 0 ? makeLine() : left;
        // The empty check comes before the modulo, which would otherwise divide by zero.
        for (int edits = random() % 3; edits > 0 && !right.empty(); --edits) {
            size_t at = random() % right.size();
            // Steps back over continuation bytes, so an insertion never splits a character.
            while (!IsCharBoundary(right, int(at)))
                --at;
            right.insert(at, pieces[random() % std::size(pieces)]);
        }
        int breakType = random() % 2;
        bool characterLevel = random() % 2;
        // Case is significant and the whitespace flag is 0, the settings under which the
        // outside-text comparison below must hold.
        auto differences = CStringCompare(left, right, true, 0, breakType)
                               .ComputeInlineDifferences(characterLevel);
        SCOPED_TRACE(testing::PrintToString(left) + " vs " + testing::PrintToString(right));
        EXPECT_EQ(OutsideDifferences(left, differences, 0),
                  OutsideDifferences(right, differences, 1));
        // Starting at -1 lets the first range begin at 0.
        int previousEnd[2] = {-1, -1};
        for (const STRINGDIFFERENCE& d : differences) {
            for (int side = 0; side < 2; ++side) {
                const std::string& text = side == 0 ? left : right;
                // Each range starts strictly after the previous end, so ranges are ordered and
                // never overlap. An empty range at p ends at p - 1, so the next may still start at
                // p.
                EXPECT_GT(d.Start(side), previousEnd[side]);
                EXPECT_GE(d.End(side), d.Start(side) - 1);
                // An empty range may sit at text.size(), since its end is then size - 1.
                EXPECT_LT(d.End(side), int(text.size()));
                EXPECT_TRUE(IsCharBoundary(text, d.Start(side)) &&
                            IsCharBoundary(text, d.End(side) + 1));
                // max keeps the bookkeeping sensible even after a range has failed the check
                // above.
                previousEnd[side] = std::max(d.End(side), d.Start(side) - 1);
            }
        }
        // Equal lines must give no differences at all, not merely empty ones.
        if (left == right) {
            EXPECT_TRUE(differences.empty());
        }
    }
}

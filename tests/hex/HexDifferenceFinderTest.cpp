// The runs of differing bytes that next/previous difference step through: positional, past
// the shorter side every byte differs, and runs that cross the finder's read chunks whole.
#include "hex/HexDifferenceFinder.h"

#include "HexTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

// Ranges print in half-open form in failure messages.
void PrintTo(const HEX_RANGE& range, std::ostream* out)
{
    *out << "[" << range.start << ", " << range.end << ")";
}

namespace {

struct StepCase {
    const char* name;
    std::string left;
    std::string right;
    uint64_t at;
    HEX_RANGE next;
    HEX_RANGE previous;
};

void PrintTo(const StepCase& row, std::ostream* out)
{
    *out << row.name;
}

class HexDifferenceSteps : public testing::TestWithParam<StepCase> {};

TEST_P(HexDifferenceSteps, FindTheRunsAroundAnOffset)
{
    const StepCase& row = GetParam();
    CTempDir dir;
    CSwiftHexEditBuffer left, right;
    ASSERT_EQ(1, left.Load(dir.WriteFile("l", row.left)));
    ASSERT_EQ(1, right.Load(dir.WriteFile("r", row.right)));
    // Next and Previous skip the run that starts at or contains the offset. At 2, inside "abXXef"
    // against "abcdeY", next is [5, 6) and there is no previous.
    const CHexDifferenceFinder finder(left, right);
    EXPECT_EQ(row.next, finder.Next(row.at));
    EXPECT_EQ(row.previous, finder.Previous(row.at));
    // A move in slices, as the window makes it, stops where the whole one does, whether a
    // slice ends inside a run, between runs or across the finder's chunks.
    for (const uint64_t slice : {uint64_t(7), uint64_t(4097)}) {
        for (const bool forward : {true, false}) {
            CHexDifferenceRun run(finder, forward, row.at, forward);
            int steps = 0;
            while (!run.Step(slice))
                ++steps;
            EXPECT_EQ(forward ? row.next : row.previous, run.Found())
                << "slices of " << slice << (forward ? " forward" : " backward");
            // The bytes read never go past the larger side's length.
            EXPECT_LE(run.Read(), std::max(row.left.size(), row.right.size()));
        }
    }
}

// Bytes 65530 to 65540 differ: the run crosses the finder's 64 KiB chunks.
const std::string kLong(70000, 'a');
// 65530 'a', 11 'b', then 4459 'a' make 70000 bytes, and the run [65530, 65541) straddles byte
// 65536.
const std::string kLongChanged =
    std::string(65530, 'a') + std::string(11, 'b') + std::string(70000 - 65541, 'a');

// Bytes past the shorter side count as different: "abc" against "abcde" gives the run [3, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, HexDifferenceSteps,
    testing::Values(
        StepCase{"equal", "abcdef", "abcdef", 0, {}, {}},
        StepCase{"from the start", "abcdef", "abXdeY", 0, {2, 3}, {}},
        StepCase{"inside a run goes to the next", "abXXef", "abcdeY", 2, {5, 6}, {}},
        StepCase{"between runs", "abXdeY", "abcdef", 4, {5, 6}, {2, 3}},
        StepCase{"after the last run", "Xbcdef", "abcdef", 6, {}, {0, 1}},
        StepCase{"differ at byte 0", "Xbcdef", "abcdef", 0, {}, {}},
        StepCase{"right longer", "abc", "abcde", 0, {3, 5}, {}},
        StepCase{"past the shorter side", "abcXe", "abc", 5, {}, {3, 5}},
        StepCase{"a run across chunks", kLong, kLongChanged, 0, {65530, 65541}, {}},
        StepCase{"the same run from behind", kLong, kLongChanged, 70000, {}, {65530, 65541}}));

} // namespace

namespace {

TEST(HexDifferenceFinder, FirstAndLastRunsIncludeOnesAtEitherEnd)
{
    struct {
        const char* name;
        std::string left;
        std::string right;
        HEX_RANGE first;
        HEX_RANGE last;
    } const cases[] = {
        {"equal", "abcdef", "abcdef", {}, {}},
        {"one run at byte 0", "Xbcdef", "abcdef", {0, 1}, {0, 1}},
        {"two runs", "XbcdeY", "abcdef", {0, 1}, {5, 6}},
        {"past the shorter side", "abc", "abXde", {2, 5}, {2, 5}},
        {"a run across chunks", kLong, kLongChanged, {65530, 65541}, {65530, 65541}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempDir dir;
        CSwiftHexEditBuffer left, right;
        ASSERT_EQ(1, left.Load(dir.WriteFile("l", c.left)));
        ASSERT_EQ(1, right.Load(dir.WriteFile("r", c.right)));
        const CHexDifferenceFinder finder(left, right);
        // Unlike Next(0), First finds a run that starts at byte 0. With "abc" against "abXde",
        // byte 2 and the bytes past the left's end form one run, [2, 5).
        EXPECT_EQ(c.first, finder.First());
        EXPECT_EQ(c.last, finder.Last());
    }
}

} // namespace

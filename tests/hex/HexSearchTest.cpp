// Searching a hex edit buffer: how a search text becomes bytes, and matches found forward,
// backward and in a range, across the windows the search reads a file in.
#include "hex/HexSearch.h"

#include "HexTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// The cases show how Parse reads a search text: spaces, dashes and colons are skipped, digits pair
// up in order regardless of spacing so "1 2 3" gives 0x12 then 0x03, a lone digit is a whole byte,
// a leading = takes the rest as exact text and ~ as text ignoring case, and a bare = gives no
// bytes and no text mode.
TEST(HexSearch, ASearchTextIsReadAsHexDigitsOrAsText)
{
    struct {
        const char* text;
        Bytes bytes;
        bool isText;
        bool ignoreCase;
    } const cases[] = {
        {"4a 4B", {0x4A, 0x4B}, false, false},
        {"4a-4b:", {0x4A, 0x4B}, false, false},
        {"4", {0x04}, false, false},
        {"1 2 3", {0x12, 0x03}, false, false},
        {"zz", {}, false, false},
        {"=Ab", {'A', 'b'}, true, false},
        {"~Ab", {'A', 'b'}, true, true},
        {"=", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HEX_SEARCH_PATTERN pattern = HEX_SEARCH_PATTERN::Parse(c.text);
        EXPECT_EQ(c.bytes, pattern.bytes);
        EXPECT_EQ(c.isText, pattern.isText);
        EXPECT_EQ(c.ignoreCase, pattern.ignoreCase);
    }
}

// A file larger than one window of the search, with the pattern lying across the windows'
// seams, near both ends, and once in other letter case.
class HexSearchFile : public testing::Test {
protected:
    // The matches at 32766 and 32769 sit back to back, the first covering 32766 to 32768; the one
    // at 65535 covers 65535 to 65537, and 0 and kSize - 3 put matches on the first and last bytes.
    static constexpr uint64_t kSize = 100000;
    static constexpr uint64_t kPlaces[] = {0, 32766, 32769, 65535, kSize - 3};

    void SetUp() override
    {
        std::string bytes(kSize, '.');
        for (uint64_t place : kPlaces)
            bytes.replace(place, 3, "XyZ");
        // Every letter has the other case from XyZ, so only a search that ignores case finds this
        // copy.
        bytes.replace(50000, 3, "xYz");
        ASSERT_EQ(1, m_buffer.Load(m_dir.WriteFile("f", bytes)));
    }

    CTempDir m_dir;
    CSwiftHexEditBuffer m_buffer;
};

// FindForward returns the first match starting at or after its offset, so restarting one past each
// start visits every match. Backward restarts at at + 2, which leaves the match just found one
// byte past the limit; the results fit a search for the last match ending at or before the offset,
// e.g. from kSize it finds kSize - 3, then from kSize - 1 it finds 65535.
TEST_F(HexSearchFile, ForwardAndBackwardFindEveryMatchInTurn)
{
    const HEX_SEARCH_PATTERN exact = HEX_SEARCH_PATTERN::Parse("=XyZ");
    std::vector<int64_t> forward;
    for (int64_t at = FindForward(m_buffer, exact, 0); at >= 0;
         at = FindForward(m_buffer, exact, uint64_t(at) + 1))
        forward.push_back(at);
    EXPECT_EQ((std::vector<int64_t>{0, 32766, 32769, 65535, kSize - 3}), forward);

    std::vector<int64_t> backward;
    for (int64_t at = FindBackward(m_buffer, exact, kSize); at >= 0;
         at = FindBackward(m_buffer, exact, uint64_t(at) + 2))
        backward.push_back(at);
    EXPECT_EQ((std::vector<int64_t>{kSize - 3, 65535, 32769, 32766, 0}), backward);

    const HEX_SEARCH_PATTERN anyCase = HEX_SEARCH_PATTERN::Parse("~xyz");
    // The match at 32769 starts before 32770, so forward lands on the other-cased copy; backward
    // from 65535 skips the match at 65535, which ends past that limit.
    EXPECT_EQ(50000, FindForward(m_buffer, anyCase, 32770));
    EXPECT_EQ(50000, FindBackward(m_buffer, anyCase, 65535));
    EXPECT_EQ(-1, FindForward(m_buffer, exact, kSize - 2));
    EXPECT_EQ(-1, FindBackward(m_buffer, exact, 2));
}

// A range keeps matches by where they start, end excluded: 32769 is kept though it runs past
// 32770, 0 is dropped, and hex bytes compare exactly, so the copy at 50000 is not in the middle
// range.
TEST_F(HexSearchFile, ARangeHoldsTheMatchesThatStartInIt)
{
    const HEX_SEARCH_PATTERN exact = HEX_SEARCH_PATTERN::Parse("58 79 5a");
    EXPECT_EQ((std::vector<uint64_t>{32766, 32769}), FindAllInRange(m_buffer, exact, 1, 32770));
    EXPECT_EQ((std::vector<uint64_t>{}), FindAllInRange(m_buffer, exact, 32770, 65535));
    EXPECT_EQ((std::vector<uint64_t>{kSize - 3}), FindAllInRange(m_buffer, exact, 70000, kSize));
}

TEST_F(HexSearchFile, ASearchInSlicesFindsWhatOneSearchFinds)
{
    // Slices smaller and larger than a window, and one smaller than the pattern.
    const HEX_SEARCH_PATTERN exact = HEX_SEARCH_PATTERN::Parse("=XyZ");
    for (const uint64_t slice : {uint64_t(2), uint64_t(1000), uint64_t(40000)}) {
        SCOPED_TRACE(slice);
        for (const bool forward : {true, false}) {
            std::vector<int64_t> sliced, whole;
            for (const uint64_t from :
                 {uint64_t(0), uint64_t(1), uint64_t(32767), uint64_t(50000), kSize - 3, kSize}) {
                CHexSearchRun run(m_buffer, exact, forward, from);
                int steps = 0;
                // Step is called with the slice size until it returns true; unfinished steps must
                // stay within kSize / slice + 1, e.g. 101 for a slice of 1000.
                while (!run.Step(slice))
                    ++steps;
                sliced.push_back(run.Found());
                whole.push_back(forward ? FindForward(m_buffer, exact, from)
                                        : FindBackward(m_buffer, exact, from));
                EXPECT_LE(uint64_t(steps), kSize / slice + 1);
            }
            EXPECT_EQ(whole, sliced) << (forward ? "forward" : "backward");
        }
    }
}

// Text without = keeps only its hex digits, so "wasmExit" reads as the byte AE, with a warning
// about the dropped characters.
TEST(HexSearch, TheFindDialogSaysHowItReadsTheText)
{
    struct {
        const char* text;
        const char* reading;
    } const cases[] = {
        {"41 42 43", "Hex bytes: 41 42 43"},
        {"4", "Hex bytes: 04"},
        {"wasmExit",
         "Hex bytes: AE. Only hex digits are read: start with = to search for the text."},
        {"=wasmExit", "Text: \"wasmExit\""},
        {"~abc", "Text, ignoring case: \"abc\""},
        {"=", "No hex digits. Start with = to search for text, or with ~ to ignore case."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeSearchText(c.text, true), c.reading) << c.text;
}

TEST(HexSearch, MatchesMayOverlap)
{
    CTempDir dir;
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", "aaaa")));
    const HEX_SEARCH_PATTERN pattern = HEX_SEARCH_PATTERN::Parse("=aa");
    // In "aaaa" the pattern "aa" starts at 0, 1 and 2; backward from 4 finds the one at 2, which
    // ends exactly at 4.
    EXPECT_EQ((std::vector<uint64_t>{0, 1, 2}), FindAllInRange(buffer, pattern, 0, 4));
    EXPECT_EQ(1, FindForward(buffer, pattern, 1));
    EXPECT_EQ(2, FindBackward(buffer, pattern, 4));
    // Find Next starts one byte after the start of the match it stands on.
    std::vector<int64_t> stops;
    for (int64_t at = FindForward(buffer, pattern, 0); at >= 0;
         at = FindForward(buffer, pattern, uint64_t(at) + 1))
        stops.push_back(at);
    EXPECT_EQ((std::vector<int64_t>{0, 1, 2}), stops);
}

} // namespace

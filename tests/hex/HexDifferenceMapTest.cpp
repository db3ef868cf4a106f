// The map of a hex comparison: which parts of the larger side hold a difference or lie past
// the shorter side, for files smaller and larger than a part, and a map stopped part way.
#include "hex/HexDifferenceMap.h"

#include "HexTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// '=' an equal part, 'x' a different one, '>' one past the shorter side.
std::string Drawn(const std::vector<HexMapMark>& marks)
{
    std::string drawn;
    for (HexMapMark mark : marks)
        drawn.push_back(mark == HexMapMark::Equal       ? '='
                        : mark == HexMapMark::Different ? 'x'
                                                        : '>');
    return drawn;
}

TEST(HexDifferenceMap, MarksThePartsThatHoldDifferences)
{
    const std::string big(200000, 'a');
    std::string changed = big;
    changed[0] = 'b';
    changed[100000] = 'b'; // the first byte of the third of four parts
    changed[199999] = 'b';
    struct {
        const char* name;
        std::string left;
        std::string right;
        size_t parts;
        const char* drawn;
    } const cases[] = {
        {"equal", "abcdefgh", "abcdefgh", 4, "===="},
        {"empty", "", "", 4, ""},
        {"each byte a part", "abcdefgh", "abXdefgY", 8, "==x====x"},
        {"more parts than bytes", "ab", "aX", 4, "==x="},
        {"past the shorter side", "abcd", "abcdefgh", 4, "==>>"},
        {"one side empty", "", "abcd", 2, ">>"},
        {"chunks", big, changed, 4, "x=xx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempDir dir;
        CSwiftHexEditBuffer left, right;
        ASSERT_EQ(1, left.Load(dir.WriteFile("l", c.left)));
        ASSERT_EQ(1, right.Load(dir.WriteFile("r", c.right)));
        EXPECT_EQ(c.drawn, Drawn(MapHexDifferences(left, right, c.parts, CProgress())));
    }
}

TEST(HexDifferenceMap, AStoppedMapEndsAtOnce)
{
    CTempDir dir;
    CSwiftHexEditBuffer left, right;
    ASSERT_EQ(1, left.Load(dir.WriteFile("l", "abcd")));
    ASSERT_EQ(1, right.Load(dir.WriteFile("r", "xbcd")));
    const std::atomic<bool> stop{true};
    EXPECT_EQ("====", Drawn(MapHexDifferences(left, right, 4, CProgress(nullptr, &stop))));
}

TEST(HexDifferenceMap, PartsOfAHugeSizeDoNotOverflow)
{
    const uint64_t size = 1ull << 62;
    EXPECT_EQ(MapPartOf(size - 1, size, 1000), 999u);
    EXPECT_EQ(MapPartOf(size / 2, size, 1000), 500u);
    // A part starts at the first byte that falls in it.
    const uint64_t start = MapPartStart(500, size, 1000);
    EXPECT_EQ(MapPartOf(start, size, 1000), 500u);
    EXPECT_EQ(MapPartOf(start - 1, size, 1000), 499u);
}

} // namespace

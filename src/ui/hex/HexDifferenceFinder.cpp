/*
 * Finds runs of differing bytes between the two sides in m_sides, for moving from one difference
 * to the next or the previous. ScanForward and ScanBackward read both sides in 64 KiB chunks and
 * return the first or last offset whose bytes are equal, or differ, as asked. Next and Previous
 * combine two such scans into the range of one run. Offsets at or past the end of the shorter side
 * count as differing.
 */
#include "ui/hex/HexDifferenceFinder.h"

#include "hex/SwiftHexEditBuffer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t CHUNK = 65536;

} // namespace

uint64_t CHexDifferenceFinder::CommonSize() const
{
    return std::min(m_sides[0]->GetSize(), m_sides[1]->GetSize());
}

uint64_t CHexDifferenceFinder::LargerSize() const
{
    return std::max(m_sides[0]->GetSize(), m_sides[1]->GetSize());
}

uint64_t CHexDifferenceFinder::ScanForward(uint64_t from, bool equal) const
{
    const uint64_t common = CommonSize();
    std::vector<uint8_t> left(CHUNK), right(CHUNK);
    for (uint64_t at = from; at < common;) {
        const uint64_t count = std::min(CHUNK, common - at);
        const uint64_t read = std::min(m_sides[0]->Read(left.data(), count, at),
                                       m_sides[1]->Read(right.data(), count, at));
        // A read that yields nothing ends the scan. Each chunk is compared only over the bytes
        // that both sides returned.
        if (read == 0)
            break;
        for (uint64_t index = 0; index < read; ++index)
            if ((left[index] == right[index]) == equal)
                return at + index;
        at += read;
    }
    // Past the shorter side nothing is equal.
    const uint64_t rest = std::max(from, common);
    // Example with sides of 10 and 14 bytes: a search for a difference from 3 that finds none
    // below 10 returns 10, and one from 12 returns 12. With sides of equal size, a miss returns
    // the size, which means none.
    return equal ? LargerSize() : std::min(rest, LargerSize());
}

int64_t CHexDifferenceFinder::ScanBackward(uint64_t before, bool equal) const
{
    const uint64_t common = CommonSize();
    before = std::min(before, LargerSize());
    // With sides of 10 and 14 bytes and before = 13, offset 12 lies past the shorter side. A
    // search for a difference returns 12 at once, and a search for equality goes on below 10.
    if (before > common) {
        if (!equal)
            return int64_t(before - 1);
        before = common;
    }
    std::vector<uint8_t> left(CHUNK), right(CHUNK);
    for (uint64_t end = before; end > 0;) {
        const uint64_t start = end - std::min(CHUNK, end);
        const uint64_t count = end - start;
        if (m_sides[0]->Read(left.data(), count, start) != count ||
            m_sides[1]->Read(right.data(), count, start) != count)
            return -1;
        for (uint64_t index = count; index-- > 0;)
            if ((left[index] == right[index]) == equal)
                return int64_t(start + index);
        end = start;
    }
    // -1 when no offset below `before` matches, or when a side reads short.
    return -1;
}

HEX_RANGE CHexDifferenceFinder::Next(uint64_t from) const
{
    const uint64_t larger = LargerSize();
    if (from >= larger)
        return HEX_RANGE{};
    // Skip the rest of the run the caret stands in.
    const bool inRun = from >= CommonSize() || ScanForward(from, false) == from;
    // Example with equal sizes and runs at 2–3 and 6–7: Next(2) skips to 4, finds 6 and ends the
    // run at the next equal byte, giving {6, 8}.
    const uint64_t searchFrom = inRun ? ScanForward(from, true) : from;
    const uint64_t start = ScanForward(searchFrom, false);
    if (start >= larger)
        return HEX_RANGE{};
    return HEX_RANGE{start, ScanForward(start, true)};
}

HEX_RANGE CHexDifferenceFinder::Previous(uint64_t before) const
{
    const int64_t last = ScanBackward(before, false);
    if (last < 0)
        return HEX_RANGE{};
    // Previous does not skip the run that `before` stands in. With runs at 2–3 and 6–7,
    // Previous(6) finds 3, then the equal byte 1, giving {2, 4}. A run that reaches offset 0 gets
    // -1 here and so starts at 0.
    const int64_t equalBefore = ScanBackward(uint64_t(last), true);
    return HEX_RANGE{uint64_t(equalBefore + 1), uint64_t(last) + 1};
}

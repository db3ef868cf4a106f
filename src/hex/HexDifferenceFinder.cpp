#include "HexDifferenceFinder.h"

#include "SwiftHexEditBuffer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t CHUNK = 65536;

ByteReader BufferReader(const CSwiftHexEditBuffer& buffer)
{
    return [&buffer](void* destination, size_t size, uint64_t offset) {
        return ssize_t(buffer.Read(static_cast<uint8_t*>(destination), size, offset));
    };
}

} // namespace

uint64_t CHexDifferenceFinder::CommonSize() const
{
    return std::min(m_sides[0]->GetSize(), m_sides[1]->GetSize());
}

uint64_t CHexDifferenceFinder::LargerSize() const
{
    return std::max(m_sides[0]->GetSize(), m_sides[1]->GetSize());
}

BYTE_SCAN CHexDifferenceFinder::Scan(uint64_t from, uint64_t length,
                                     const ChunkVisitor& visit) const
{
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(CHUNK), std::vector<uint8_t>(CHUNK)};
    const BYTE_SCAN_REQUEST request{{BufferReader(*m_sides[0]), BufferReader(*m_sides[1])},
                                    {chunks[0].data(), chunks[1].data()},
                                    CHUNK,
                                    from,
                                    length};
    return ScanTwoSides(request, visit);
}

uint64_t CHexDifferenceFinder::ScanForward(uint64_t from, bool equal) const
{
    const uint64_t common = CommonSize();
    if (from < common) {
        uint64_t found = common;
        Scan(from, common - from,
             [&](const uint8_t* left, const uint8_t* right, size_t count, uint64_t offset) {
                 for (size_t index = 0; index < count; ++index)
                     if ((left[index] == right[index]) == equal) {
                         found = offset + index;
                         return false;
                     }
                 return true;
             });
        if (found < common)
            return found;
    }
    // Past the shorter side nothing is equal.
    const uint64_t rest = std::max(from, common);
    return equal ? LargerSize() : std::min(rest, LargerSize());
}

int64_t CHexDifferenceFinder::ScanBackward(uint64_t before, bool equal) const
{
    const uint64_t common = CommonSize();
    before = std::min(before, LargerSize());
    if (before > common) {
        if (!equal)
            return int64_t(before - 1);
        before = common;
    }
    for (uint64_t end = before; end > 0;) {
        const uint64_t start = end - std::min(CHUNK, end);
        int64_t found = -1;
        const BYTE_SCAN scan =
            Scan(start, end - start,
                 [&](const uint8_t* left, const uint8_t* right, size_t count, uint64_t offset) {
                     for (size_t index = count; index-- > 0;)
                         if ((left[index] == right[index]) == equal) {
                             found = int64_t(offset + index);
                             return false;
                         }
                     return true;
                 });
        if (found >= 0)
            return found;
        if (scan.end != ScanEnd::Together || scan.common != end)
            return -1;
        end = start;
    }
    return -1;
}

HEX_RANGE CHexDifferenceFinder::Next(uint64_t from) const
{
    const uint64_t larger = LargerSize();
    if (from >= larger)
        return HEX_RANGE{};
    // Skip the rest of the run the caret stands in.
    const bool inRun = from >= CommonSize() || ScanForward(from, false) == from;
    const uint64_t searchFrom = inRun ? ScanForward(from, true) : from;
    const uint64_t start = ScanForward(searchFrom, false);
    if (start >= larger)
        return HEX_RANGE{};
    return HEX_RANGE{start, ScanForward(start, true)};
}

HEX_RANGE CHexDifferenceFinder::First() const
{
    const uint64_t start = ScanForward(0, false);
    if (start >= LargerSize())
        return HEX_RANGE{};
    return HEX_RANGE{start, ScanForward(start, true)};
}

HEX_RANGE CHexDifferenceFinder::Previous(uint64_t before) const
{
    const int64_t last = ScanBackward(before, false);
    if (last < 0)
        return HEX_RANGE{};
    const int64_t equalBefore = ScanBackward(uint64_t(last), true);
    return HEX_RANGE{uint64_t(equalBefore + 1), uint64_t(last) + 1};
}

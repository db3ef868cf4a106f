/*
 * Builds a coarse map of where two buffers differ by splitting the larger size into parts.
 * MapPartOf and MapPartStart convert between offsets and parts. MapHexDifferences reads the common
 * bytes chunk by chunk; at a part's first mismatch it marks the part and jumps to the start of the
 * next part.
 */
#include "HexDifferenceMap.h"

#include "SwiftHexEditBuffer.h"

#include <algorithm>

namespace {

constexpr size_t CHUNK = 65536;
// offset × parts overflows 64 bits for files past a few petabytes.
__extension__ typedef unsigned __int128 Wide;

} // namespace

size_t MapPartOf(uint64_t offset, uint64_t size, size_t parts)
{
    if (size == 0 || parts == 0)
        return 0;
    // The product is taken in 128 bits before dividing, and offsets at or past size fall into the
    // last part. Example: size 1000, 300 parts, offset 999 gives part 299.
    const Wide part = Wide(offset) * parts / size;
    return std::min(size_t(part), parts - 1);
}

uint64_t MapPartStart(size_t part, uint64_t size, size_t parts)
{
    if (parts == 0)
        return 0;
    const Wide scaled = Wide(part) * size;
    // The division rounds up, so the result is the smallest offset that MapPartOf puts in `part`.
    // Example: size 1000, 300 parts, part 1 gives 4, while offset 3 still falls in part 0.
    return uint64_t((scaled + parts - 1) / parts);
}

std::vector<HexMapMark> MapHexDifferences(const CSwiftHexEditBuffer& left,
                                          const CSwiftHexEditBuffer& right, size_t parts,
                                          const CProgress& progress)
{
    const uint64_t sizes[2] = {left.GetSize(), right.GetSize()};
    const uint64_t larger = std::max(sizes[0], sizes[1]);
    const uint64_t common = std::min(sizes[0], sizes[1]);
    if (larger == 0 || parts == 0)
        return {};
    std::vector<HexMapMark> marks(parts, HexMapMark::Equal);
    // The part that holds `common` may also contain compared bytes; a difference found there
    // overwrites its mark with Different.
    if (common < larger)
        for (size_t part = MapPartOf(common, larger, parts); part < parts; ++part)
            marks[part] = HexMapMark::OneSideOnly;
    progress.SetRange(common);
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(CHUNK), std::vector<uint8_t>(CHUNK)};
    for (uint64_t offset = 0; offset < common;) {
        if (progress.StopRequested())
            return marks;
        const size_t wanted = size_t(std::min<uint64_t>(CHUNK, common - offset));
        const size_t read = std::min(left.Read(chunks[0].data(), wanted, offset),
                                     right.Read(chunks[1].data(), wanted, offset));
        // When a side reads nothing, the loop ends and the remaining parts keep their marks.
        if (read == 0)
            break;
        const auto mismatch = std::mismatch(chunks[0].begin(), chunks[0].begin() + ptrdiff_t(read),
                                            chunks[1].begin());
        if (mismatch.first == chunks[0].begin() + ptrdiff_t(read)) {
            offset += read;
        } else {
            // The part is marked: the rest of it need not be read.
            const uint64_t at = offset + uint64_t(mismatch.first - chunks[0].begin());
            const size_t part = MapPartOf(at, larger, parts);
            marks[part] = HexMapMark::Different;
            // The offset jumps to the next part's first offset, or to common from the last part,
            // which ends the loop.
            offset =
                part + 1 < parts ? std::max(at + 1, MapPartStart(part + 1, larger, parts)) : common;
        }
        progress.SetPosition(offset);
    }
    return marks;
}

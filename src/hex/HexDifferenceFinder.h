// Finds the runs of differing bytes of a hex comparison: both sides are read in chunks and
// compared position by position; past the shorter side every byte is a difference.
#pragma once

#include "HexEditTypes.h"
#include "platform/ByteScan.h"

#include <cstdint>

class CSwiftHexEditBuffer;

class CHexDifferenceFinder {
public:
    CHexDifferenceFinder(const CSwiftHexEditBuffer& left, const CSwiftHexEditBuffer& right)
        : m_sides{&left, &right}
    {
    }

    // The run of differing bytes after the one at `from` (or the run that starts at `from`
    // when `from` is equal); empty when none follows.
    HEX_RANGE Next(uint64_t from) const;
    // The last run of differing bytes that ends at or before `before`; empty when none.
    HEX_RANGE Previous(uint64_t before) const;
    // The first and the last run of differing bytes; empty when the sides are equal.
    HEX_RANGE First() const;
    HEX_RANGE Last() const { return Previous(LargerSize()); }

private:
    // The first offset at or after `from` whose bytes differ (or are equal, with `equal`);
    // the larger size when there is none.
    uint64_t ScanForward(uint64_t from, bool equal) const;
    // The last offset before `before` whose bytes differ (or are equal); -1 when none.
    int64_t ScanBackward(uint64_t before, bool equal) const;
    // Hands the bytes of both sides in [from, from + length) to `visit`, a chunk at a time.
    BYTE_SCAN Scan(uint64_t from, uint64_t length, const ChunkVisitor& visit) const;
    uint64_t CommonSize() const;
    uint64_t LargerSize() const;

    const CSwiftHexEditBuffer* m_sides[2];
};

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

    uint64_t CommonSize() const;
    uint64_t LargerSize() const;
    // The first offset in [from, until) whose bytes differ (or are equal, with `equal`);
    // `until` when there is none.
    uint64_t ScanForward(uint64_t from, bool equal, uint64_t until) const;
    // The last offset in [floor, before) whose bytes differ (or are equal); -1 when none.
    int64_t ScanBackward(uint64_t before, bool equal, uint64_t floor) const;

private:
    // Hands the bytes of both sides in [from, from + length) to `visit`, a chunk at a time.
    BYTE_SCAN Scan(uint64_t from, uint64_t length, const ChunkVisitor& visit) const;

    const CSwiftHexEditBuffer* m_sides[2];
};

// A move to the next or previous run of differing bytes that goes on a slice at a time, so
// that the window paints and answers keys between slices over files of any size. The sides
// must not change while it runs.
class CHexDifferenceRun {
public:
    // Forward: the run after the one at `from` (with `skipRunAtFrom`), or the first at or
    // after `from`. Backward: the last run that ends at or before `from`.
    CHexDifferenceRun(const CHexDifferenceFinder& finder, bool forward, uint64_t from,
                      bool skipRunAtFrom);
    // Reads about `bytes` more bytes of each side; true once the move has ended.
    bool Step(uint64_t bytes);
    bool IsEnded() const { return m_phase == Phase::Ended; }
    // The run found; empty while none is, or when there is none.
    const HEX_RANGE& Found() const { return m_found; }
    // How far the move has read, in bytes from where it started.
    uint64_t Read() const { return m_read; }

private:
    enum class Phase { SkipRun, FindStart, FindEnd, FindLast, FindFirstOfLast, Ended };

    void StepForward(uint64_t bytes);
    void StepBackward(uint64_t bytes);

    const CHexDifferenceFinder& m_finder;
    Phase m_phase;
    uint64_t m_position;
    uint64_t m_read = 0;
    HEX_RANGE m_found{};
};

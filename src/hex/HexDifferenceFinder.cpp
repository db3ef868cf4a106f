/*
 * Locates runs of differing bytes between two buffers, counting every offset past the shorter side
 * as a difference. Scan pairs chunk buffers with readers over both sides and passes each chunk to
 * a visitor. ScanForward and ScanBackward use Scan to find the nearest equal or differing offset
 * in a bounded range. CHexDifferenceRun moves through those scans in phases, one slice per Step,
 * and Next, First and Previous run it to the end in one call. The finder holds the buffers by
 * pointer, so they must outlive it and any run over it.
 */
#include "HexDifferenceFinder.h"

#include "SwiftHexEditBuffer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t CHUNK = 65536;

ByteReader BufferReader(const CSwiftHexEditBuffer& buffer)
{
    // The lambda captures the buffer by reference, so it is valid only while that buffer lives;
    // Scan uses it within a single call.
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

uint64_t CHexDifferenceFinder::ScanForward(uint64_t from, bool equal, uint64_t until) const
{
    until = std::min(until, LargerSize());
    if (from >= until)
        return until;
    const uint64_t common = CommonSize();
    // Only [from, min(common, until)) has bytes on both sides to compare. The visitor stops at the
    // first byte whose equality matches `equal`; when no byte matches, `found` stays at `end`.
    if (from < common) {
        const uint64_t end = std::min(common, until);
        uint64_t found = end;
        Scan(from, end - from,
             [&](const uint8_t* left, const uint8_t* right, size_t count, uint64_t offset) {
                 for (size_t index = 0; index < count; ++index)
                     if ((left[index] == right[index]) == equal) {
                         found = offset + index;
                         return false;
                     }
                 return true;
             });
        // A hit is final, and so is a range that ended inside the common part. Otherwise the
        // search goes on past the shorter side. Example: common 100, from 90, until 150, bytes
        // 90..99 equal; a search for a difference returns 100.
        if (found < end || end == until)
            return found;
    }
    // Past the shorter side nothing is equal.
    return equal ? until : std::max(from, common);
}

int64_t CHexDifferenceFinder::ScanBackward(uint64_t before, bool equal, uint64_t floor) const
{
    const uint64_t common = CommonSize();
    before = std::min(before, LargerSize());
    if (before <= floor)
        return -1;
    // Above the common part every byte differs, so a search for a difference answers before - 1 at
    // once, and an equal byte can only lie below common.
    if (before > common) {
        if (!equal)
            return int64_t(before - 1);
        before = common;
    }
    for (uint64_t end = before; end > floor;) {
        // Slices of at most CHUNK bytes are read from the top down, and each is visited from its
        // last byte back, so the first hit is the highest offset.
        const uint64_t start = end - std::min(CHUNK, end - floor);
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
        // No lower slice is tried unless the scan reports both sides together at `end`.
        if (scan.end != ScanEnd::Together || scan.common != end)
            return -1;
        end = start;
    }
    return -1;
}

namespace {

// A move run to its end at once.
HEX_RANGE RunToEnd(CHexDifferenceRun run)
{
    while (!run.Step(UINT64_MAX)) {
    }
    return run.Found();
}

} // namespace

HEX_RANGE CHexDifferenceFinder::Next(uint64_t from) const
{
    return RunToEnd(CHexDifferenceRun(*this, true, from, true));
}

HEX_RANGE CHexDifferenceFinder::First() const
{
    return RunToEnd(CHexDifferenceRun(*this, true, 0, false));
}

HEX_RANGE CHexDifferenceFinder::Previous(uint64_t before) const
{
    return RunToEnd(CHexDifferenceRun(*this, false, before, false));
}

CHexDifferenceRun::CHexDifferenceRun(const CHexDifferenceFinder& finder, bool forward,
                                     uint64_t from, bool skipRunAtFrom)
    : m_finder(finder),
      m_phase(forward ? (skipRunAtFrom ? Phase::SkipRun : Phase::FindStart) : Phase::FindLast),
      m_position(std::min(from, finder.LargerSize()))
{
}

bool CHexDifferenceRun::Step(uint64_t bytes)
{
    // A zero step is raised to one byte, so each call on a live run moves forward.
    bytes = std::max<uint64_t>(bytes, 1);
    if (m_phase == Phase::FindLast || m_phase == Phase::FindFirstOfLast)
        StepBackward(bytes);
    else if (m_phase != Phase::Ended)
        StepForward(bytes);
    return IsEnded();
}

void CHexDifferenceRun::StepForward(uint64_t bytes)
{
    const uint64_t larger = m_finder.LargerSize();
    // The comparison against the remaining length keeps position + bytes from overflowing, even
    // for the UINT64_MAX steps of RunToEnd. Example: position 10, larger 50, bytes 100 gives until
    // 50.
    const uint64_t until = bytes >= larger - m_position ? larger : m_position + bytes;
    // Skipping the run the move starts in and looking for the next start read for equal
    // bytes, then differing ones; the end of the run found, for equal ones again.
    const bool equal = m_phase != Phase::FindStart;
    const uint64_t found = m_finder.ScanForward(m_position, equal, until);
    m_read += found - m_position;
    m_position = found;
    if (found == until && until < larger)
        return; // nothing yet: the next step goes on from here
    switch (m_phase) {
    // SkipRun moves on even when it reached the larger size; FindStart then finds nothing and ends
    // with an empty result.
    case Phase::SkipRun:
        m_phase = Phase::FindStart;
        break;
    case Phase::FindStart:
        if (found >= larger) {
            m_phase = Phase::Ended;
        } else {
            m_found.start = found;
            m_phase = Phase::FindEnd;
        }
        break;
    default:
        m_found.end = found;
        m_phase = Phase::Ended;
        break;
    }
}

void CHexDifferenceRun::StepBackward(uint64_t bytes)
{
    const uint64_t floor = m_position > bytes ? m_position - bytes : 0;
    const bool equal = m_phase == Phase::FindFirstOfLast;
    const int64_t found = m_finder.ScanBackward(m_position, equal, floor);
    if (found < 0) {
        m_read += m_position - floor;
        m_position = floor;
        // Reaching offset 0 with no hit ends the move. In FindFirstOfLast the run reaches back to
        // offset 0; in FindLast there is no difference at all, so Found stays empty.
        if (floor > 0)
            return; // nothing yet: the next step goes on from here
        if (m_phase == Phase::FindFirstOfLast)
            m_found.start = 0;
        m_phase = Phase::Ended;
        return;
    }
    m_read += m_position - uint64_t(found);
    m_position = uint64_t(found);
    // Example: differing bytes 5..9, position 20. FindLast finds 9 and holds {9, 10}.
    // FindFirstOfLast then scans below 9, finds the equal byte 4 and sets start to 5, giving {5,
    // 10}.
    if (m_phase == Phase::FindLast) {
        m_found = HEX_RANGE{uint64_t(found), uint64_t(found) + 1};
        m_phase = Phase::FindFirstOfLast;
    } else {
        m_found.start = uint64_t(found) + 1;
        m_phase = Phase::Ended;
    }
}

/*
 * Runs one comparison through the held CHexCompare and keeps its verdict. The verdict predicates
 * read that verdict, and ByteStatus classifies a single offset by reading one byte from each side
 * buffer.
 */
#include "HexCompareBuffer.h"

#include "SwiftHexEditBuffer.h"

#include "store/session/HexCompareSession.h"

bool CHexCompareBuffer::IsIdentical() const
{
    // The atomic is read once, so both tests see the same value; RESULT_SAME also counts as
    // identical.
    const int result = m_result;
    return result == RESULT_IDENTICAL || result == RESULT_SAME;
}

bool CHexCompareBuffer::IsDifferent() const
{
    return IsDifferentResult(m_result);
}

bool CHexCompareBuffer::IsSideReadOnly(int side) const
{
    return m_session && (m_session->objects[side].flags & OBJ_READ_ONLY) != 0;
}

void CHexCompareBuffer::SetSideBuffers(CSwiftHexEditBuffer* left, CSwiftHexEditBuffer* right)
{
    m_sides[0] = left;
    m_sides[1] = right;
    m_compare.SetSides(left, right);
}

int CHexCompareBuffer::RunPass(const CProgress& progress)
{
    m_phase = PHASE_COMPARING;
    const int result = m_compare.Compare(progress);
    if (progress.StopRequested())
        return TASK_STOPPED;
    m_result = result;
    m_phase = PHASE_COMPARED;
    return 1;
}

int CHexCompareBuffer::ByteStatus(uint64_t offset) const
{
    const uint64_t leftSize = m_sides[0] ? m_sides[0]->GetSize() : 0;
    const uint64_t rightSize = m_sides[1] ? m_sides[1]->GetSize() : 0;
    // Worked example: with left size 10 and right size 20, offset 15 is right-only; with left 20
    // and right 10 it is left-only.
    if (offset >= leftSize)
        return RESULT_RIGHT_ONLY;
    if (offset >= rightSize)
        return RESULT_LEFT_ONLY;
    // Zeroed, so a byte that a read leaves unwritten compares as 0.
    uint8_t bytes[2] = {};
    m_sides[0]->Read(&bytes[0], 1, offset);
    m_sides[1]->Read(&bytes[1], 1, offset);
    return bytes[0] == bytes[1] ? RESULT_IDENTICAL : RESULT_DIFFERENT;
}

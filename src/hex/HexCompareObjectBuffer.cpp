/*
 * Forwards three base-buffer hooks to the owning document: each override runs the
 * CSwiftHexEditBuffer version first and then tells the owner with this side's number, so the owner
 * sees the updated state.
 */
#include "HexCompareObjectBuffer.h"

void CHexCompareObjectBuffer::SetModified(bool modified)
{
    CSwiftHexEditBuffer::SetModified(modified);
    m_owner.OnSideModifiedChanged(m_side);
}

int64_t CHexCompareObjectBuffer::AppendRecord(HexEditType type, uint64_t offset, uint64_t count,
                                              const uint8_t* data)
{
    const int64_t index = CSwiftHexEditBuffer::AppendRecord(type, offset, count, data);
    m_owner.OnSideRecordAppended(m_side);
    return index;
}

void CHexCompareObjectBuffer::RemoveLastRecord()
{
    CSwiftHexEditBuffer::RemoveLastRecord();
    m_owner.OnSideRecordRemoved(m_side);
}

/*
 * Attaches each side's observer to that side's buffer, and detaches it before the buffers change
 * or the watch is destroyed.
 */
#include "BufferPairWatch.h"

#include "text/SwiftTextEditBuffer.h"

CBufferPairWatch::~CBufferPairWatch()
{
    Detach();
}

void CBufferPairWatch::Detach()
{
    for (size_t side = 0; side < m_buffers.size(); ++side) {
        if (m_buffers[side])
            m_buffers[side]->DetachView(m_observers[side]);
        m_buffers[side] = nullptr;
    }
}

void CBufferPairWatch::Watch(CSwiftTextEditBuffer* left, CSwiftTextEditBuffer* right)
{
    // Detaching first keeps a buffer that is given again from getting the same observer attached
    // twice.
    Detach();
    m_buffers = {left, right};
    for (size_t side = 0; side < m_buffers.size(); ++side)
        if (m_buffers[side])
            m_buffers[side]->AttachView(m_observers[side]);
}

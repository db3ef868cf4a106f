/*
 * Attaches one observer to up to two text buffers. Watch detaches the previous pair before
 * attaching the new one, null buffers are skipped, and the destructor detaches so no buffer keeps
 * the observer.
 */
#include "BufferPairWatch.h"

#include "text/SwiftTextEditBuffer.h"

CBufferPairWatch::~CBufferPairWatch()
{
    Detach();
}

void CBufferPairWatch::Detach()
{
    for (CSwiftTextEditBuffer*& buffer : m_buffers) {
        if (buffer)
            buffer->DetachView(&m_observer);
        buffer = nullptr;
    }
}

void CBufferPairWatch::Watch(CSwiftTextEditBuffer* left, CSwiftTextEditBuffer* right)
{
    Detach();
    m_buffers = {left, right};
    for (CSwiftTextEditBuffer* buffer : m_buffers)
        if (buffer)
            buffer->AttachView(&m_observer);
}

// A copy of a text buffer's lines (texts, terminators, flags) as they were at one moment. A
// search on a worker thread reads the copy while the buffer itself stays free to be shown,
// edited or realigned on the UI thread.
#pragma once

#include "SwiftTextBuffer.h"

// The text is copied into one block and the lines point into it, so a copy costs one pass over
// the buffer and little more than its size. Read-only once made; may be read from any thread.
class CTextLineSnapshot : public CSwiftTextBuffer {
public:
    explicit CTextLineSnapshot(const CSwiftTextBuffer& buffer);
};

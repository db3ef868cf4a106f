// One pass of a hex comparison: are the two sides' current contents, unsaved edits included,
// byte for byte the same? Positional: byte N of the left is compared with byte N of the right.
#pragma once

#include "platform/Progress.h"

class CSwiftHexEditBuffer;

// Holds the two side buffers (not owned; either may be missing). Compare runs on any thread:
// it reads the sides only through CSwiftHexEditBuffer::Read with descriptors of its own, so it
// never moves the sides' own files and never overlaps an edit's rebuild of their pieces.
class CHexCompare {
public:
    // Bytes compared per read.
    static constexpr uint64_t CHUNK_SIZE = 32768;

    void SetSides(CSwiftHexEditBuffer* left, CSwiftHexEditBuffer* right);

    // RESULT_IDENTICAL or RESULT_DIFFERENT; RESULT_DIFFERENT at once, without reading, when a
    // side is missing or both sizes are stated (not 0) and differ, and as soon as a byte
    // differs or one side ends before the other. A side without edits is its file, read to
    // its end: a file of /proc that states 0 bytes is compared by what it holds, and one that
    // grows or shrinks under the pass differs. -1 when the file of a side cannot be opened
    // or a read of it fails. A stop requested through `progress`
    // ends the pass with RESULT_DIFFERENT (the caller discards that result). The progress
    // sink gets the larger size as its range and the bytes compared so far.
    int Compare(const CProgress& progress) const;

private:
    int CompareContents(const CProgress& progress) const;

    CSwiftHexEditBuffer* m_sides[2] = {nullptr, nullptr};
};

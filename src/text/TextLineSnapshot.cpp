/*
 * Copies a buffer in two passes: one sums the line texts to size a single block, the next copies
 * each text into it and appends a line viewing that copy, flags included.
 */
#include "TextLineSnapshot.h"

#include <cstring>

CTextLineSnapshot::CTextLineSnapshot(const CSwiftTextBuffer& buffer)
{
    const int count = buffer.GetLineCount();
    size_t size = 0;
    for (int line = 0; line < count; ++line)
        size += buffer.GetLineInfo(line).FullText().size();
    // Left uninitialized because the second pass writes every byte of it.
    auto block = std::make_unique_for_overwrite<char[]>(size);
    ReserveLines(size_t(count));
    char* next = block.get();
    for (int line = 0; line < count; ++line) {
        const CSwiftTextLineInfo& info = buffer.GetLineInfo(line);
        const std::string_view text = info.FullText();
        std::memcpy(next, text.data(), text.size());
        AppendLineInPlace(std::string_view(next, text.size()));
        LineAt(line).SetFlags(info.Flags());
        next += text.size();
    }
    KeepSharedBlock(std::move(block));
}

// The buffer of one side of a text comparison: an aligned buffer whose edited lines lose
// their difference marks, and which hands its lines to the text preparation of the engine.
#pragma once

#include "GhostTextEditBuffer.h"

#include <string_view>

// The text preparation reads a side through this class: walk 0..GetLineCount()-1, skip
// IsFillerLine lines, take LineTextWithoutTerminator (or, for the comment rule, the blocks of
// LineBlocks started from GetParserState(line - 1)), and stop after GetLastRealLine().
class CTextCompareObjectBuffer : public CGhostTextEditBuffer {
public:
    using CGhostTextEditBuffer::CGhostTextEditBuffer;

    // An edited line is no longer known to be equal or different.
    void OnLineChanged(int line) override;

    std::string_view LineTextWithoutTerminator(int line) const { return GetLineText(line); }
};

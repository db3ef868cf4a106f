// The buffer of one side of a text comparison: an aligned buffer whose edited lines lose
// their difference marks, and which hands its lines to the text preparation of the engine.
#pragma once

#include "GhostTextEditBuffer.h"

#include <string_view>
#include <vector>

// The text preparation reads a side through this class: walk 0..GetLineCount()-1, skip
// IsFillerLine lines, take LineTextWithoutTerminator (or, for the comment rule, the blocks of
// LineBlocks started from GetParserState(line - 1)), and stop after GetLastRealLine().
class CTextCompareObjectBuffer : public CGhostTextEditBuffer {
public:
    using CGhostTextEditBuffer::CGhostTextEditBuffer;

    // An edited line is no longer known to be equal or different.
    void OnLineChanged(int line) override;

    std::string_view LineTextWithoutTerminator(int line) const { return GetLineText(line); }

    // `count` empty lines without terminator before line `before` of the text as it is (the
    // line count appends them).
    struct LINE_GAP {
        int before;
        int count;
    };
    // Inserts the gaps, given in ascending order, moving every line at most once: aligning a
    // big comparison puts thousands of gaps among millions of lines.
    void InsertEmptyLines(const std::vector<LINE_GAP>& gaps);
};

// One entry of a text buffer's undo history. The plain buffer uses the positions as they
// are; the comparison buffers also keep filler offsets and the positions for redo.
#pragma once

#include "TextPosition.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t UNDO_INSERT = 0x1;       // undo removes the text; clear: undo puts it back
constexpr uint32_t UNDO_BEGINGROUP = 0x100; // first record of a group

struct SUndoRecord {
    uint32_t flags = 0;
    TEXTPOS start;
    TEXTPOS end;
    int action = 0;
    std::vector<uint32_t> revisions; // of the lines from start on, before the change
    // The text with each line's own terminator.
    std::string text;
    // Offsets of CRs in text that ended a line of their own although an LF follows them;
    // read as CR LF they would join two lines into one.
    std::vector<int> loneCrBreaks;

    // Comparison buffers: the lines of start and end are real line numbers, and each position
    // keeps its distance to the next real line when it was on a filler line.
    int startFillerOffset = 0;
    int endFillerOffset = 0;
    TEXTPOS redoStart;
    TEXTPOS redoEnd;
    int redoStartFillerOffset = 0;
    int redoEndFillerOffset = 0;
    // Set when undoing a deletion that had left a filler line: redoing it leaves one again.
    bool redoLeavesFiller = false;
    // Lines an insertion added, or real lines a deletion spanned.
    int lineCount = 0;
    // The terminator a deletion took from the line it left as the last real line (real line
    // cutLine), which undo gives back.
    std::string cutTerminator;
    int cutLine = -1;

    bool IsInsertion() const { return (flags & UNDO_INSERT) != 0; }
    bool StartsGroup() const { return (flags & UNDO_BEGINGROUP) != 0; }
};

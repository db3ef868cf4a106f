// Where an editor's caret is and what it has selected in a text buffer.
#pragma once

#include "TextPosition.h"

// The selection runs between anchor and cursor in either order; it is empty when they are
// equal. One that spans more than one line is a line selection for the block commands.
struct TEXTSELECTION {
    TEXTPOS anchor;
    TEXTPOS cursor;

    static bool Before(TEXTPOS a, TEXTPOS b)
    {
        return a.line < b.line || (a.line == b.line && a.ch < b.ch);
    }
    bool IsEmpty() const { return anchor == cursor; }
    bool IsLineSelection() const { return anchor.line != cursor.line; }
    TEXTPOS Start() const { return Before(anchor, cursor) ? anchor : cursor; }
    TEXTPOS End() const { return Before(anchor, cursor) ? cursor : anchor; }
    // A caret without selection.
    static TEXTSELECTION At(TEXTPOS position) { return TEXTSELECTION{position, position}; }

    friend bool operator==(const TEXTSELECTION&, const TEXTSELECTION&) = default;
};

// Finds the bracket that pairs with the one at the caret: forwards from an opening bracket,
// backwards from a closing one, across lines, with nested pairs counted and comments skipped.
#pragma once

#include "TextPosition.h"

class CSwiftTextEditBuffer;

struct BRACE_MATCH {
    TEXTPOS bracket;    // the bracket the search started from
    TEXTPOS match;      // its partner
    bool after = false; // the bracket lay just before the position, not at it
};

// The brackets are the pairs of "{}()[]<>". The one at `at` is taken first, else the one just
// before it. Text the buffer's syntax colours as comment is skipped (no syntax: none). False
// when there is no bracket there or it has no partner.
bool FindMatchingBrace(CSwiftTextEditBuffer& buffer, TEXTPOS at, BRACE_MATCH& result);

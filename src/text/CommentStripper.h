// The seam between the comment rule of a text comparison and syntax colouring: a buffer that
// has a syntax definition gives the text of a line without its comment parts.
#pragma once

#include "TextSyntax.h"

#include <string>
#include <string_view>

// Implemented for a comparison buffer that has a syntax definition; without one, the buffer
// passes no stripper and lines are compared whole.
class CCommentStripper {
public:
    virtual ~CCommentStripper() = default;
    // The text of real line `line` (0-based; `text` is its text without terminator) with its
    // comment parts removed. A line made only of comment gives an empty text.
    virtual std::string StripComments(int line, std::string_view text) const = 0;

    // The concatenation of the colour blocks whose kind is not SyntaxKind::Comment. A block runs
    // from its charPos to the next block's (the last one to the end of the line); blocks are in
    // ascending order and offsets beyond the line are clipped.
    static std::string WithoutCommentBlocks(std::string_view text, const TEXTBLOCK* blocks,
                                            int blockCount);
};

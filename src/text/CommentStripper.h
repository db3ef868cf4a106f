// The seam between the comment rule of a text comparison and syntax colouring: a buffer that
// has a syntax definition gives the text of a line without its comment parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One colour block of a line as the syntax analysis returns it: it starts at `start` (byte
// offset) and runs to the next block's start, the last one to the end of the line.
struct TEXT_BLOCK {
    int start;
    int colorIndex;
};

// Implemented by the comparison buffer when it has a syntax definition; without one, the
// buffer passes no stripper and lines are compared whole.
class CCommentStripper {
public:
    // The syntax colour index of comment blocks.
    static constexpr int CommentColorIndex = 11;

    virtual ~CCommentStripper() = default;
    // The text of real line `line` (0-based; `text` is its text without terminator) with its
    // comment parts removed. A line made only of comment gives an empty text.
    virtual std::string StripComments(int line, std::string_view text) const = 0;

    // The concatenation of the blocks that are not comment. Blocks are in ascending order of
    // start; offsets beyond the line are clipped.
    static std::string WithoutCommentBlocks(std::string_view text,
                                            const std::vector<TEXT_BLOCK>& blocks);
};

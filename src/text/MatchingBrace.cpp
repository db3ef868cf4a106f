/*
 * Finds a bracket's partner by scanning the buffer's line text byte by byte and line by line:
 * forward from an opening bracket, backward from a closing one. FindMatchingBrace picks the
 * bracket at the position or just before it and works out its pair from where it sits in
 * kBrackets. Walk then counts nesting and skips the bytes that CommentBytes marks; CommentBytes
 * gets them by asking the buffer for each line's syntax blocks, starting from the previous line's
 * parser state.
 */
#include "MatchingBrace.h"

#include "SwiftTextEditBuffer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Each opening bracket sits at an even index with its closing partner right after it;
// FindMatchingBrace depends on this layout.
constexpr std::string_view kBrackets = "{}()[]<>";

// Which bytes of a line its syntax colours as comment.
std::vector<bool> CommentBytes(CSwiftTextEditBuffer& buffer, int line)
{
    const int length = buffer.GetLineLength(line);
    std::vector<bool> inComment(static_cast<size_t>(length), false);
    if (!buffer.GetSyntax())
        return inComment;
    // Holds one block per byte plus one; count is read back after the call as the number of blocks
    // to examine.
    std::vector<TEXTBLOCK> blocks(static_cast<size_t>(length) + 1);
    int count = 1;
    buffer.LineBlocks(buffer.GetParserState(line - 1), line, blocks.data(), count);
    for (int i = 0; i < count; ++i) {
        if (blocks[size_t(i)].kind != SyntaxKind::Comment)
            continue;
        // A comment block ends where the next block starts, or at the line's end if it is the
        // last. The bounds are clamped to [0, length), so a block position outside the line marks
        // nothing.
        const int end = i + 1 < count ? blocks[size_t(i) + 1].charPos : length;
        for (int ch = std::max(blocks[size_t(i)].charPos, 0); ch < std::min(end, length); ++ch)
            inComment[size_t(ch)] = true;
    }
    return inComment;
}

bool IsBracketAt(const CSwiftTextEditBuffer& buffer, TEXTPOS at)
{
    // A caret at column 0 asks about column -1, which is rejected here.
    return at.ch >= 0 && at.ch < buffer.GetLineLength(at.line) &&
           kBrackets.find(buffer.GetLineText(at.line)[size_t(at.ch)]) != std::string_view::npos;
}

// Walks from the bracket to its partner; the depth counts the pair's brackets outside comments.
bool Walk(CSwiftTextEditBuffer& buffer, TEXTPOS from, char open, char close, bool forwards,
          TEXTPOS& match)
{
    const char self = forwards ? open : close;
    const char partner = forwards ? close : open;
    int depth = 0;
    const int step = forwards ? 1 : -1;
    for (int line = from.line; line >= 0 && line < buffer.GetLineCount(); line += step) {
        const std::string_view text = buffer.GetLineText(line);
        const std::vector<bool> inComment = CommentBytes(buffer, line);
        // On the starting line the scan begins next to the bracket, so the bracket itself is not
        // counted. Other lines start at their first byte going forward, or at their last byte
        // going back.
        int ch = line == from.line ? from.ch + step : (forwards ? 0 : int(text.size()) - 1);
        for (; ch >= 0 && ch < int(text.size()); ch += step) {
            if (inComment[size_t(ch)])
                continue;
            if (text[size_t(ch)] == self) {
                ++depth;
            } else if (text[size_t(ch)] == partner && depth-- == 0) {
                match = TEXTPOS{line, ch};
                return true;
            }
        }
    }
    // Reaching either end of the buffer without a match leaves result.match as it was reset.
    return false;
}

} // namespace

bool FindMatchingBrace(CSwiftTextEditBuffer& buffer, TEXTPOS at, BRACE_MATCH& result)
{
    if (at.line < 0 || at.line >= buffer.GetLineCount())
        return false;
    // Cleared first, so nothing from an earlier call survives a false return.
    result = BRACE_MATCH{};
    if (IsBracketAt(buffer, at)) {
        result.bracket = at;
    } else if (IsBracketAt(buffer, TEXTPOS{at.line, at.ch - 1})) {
        result.bracket = TEXTPOS{at.line, at.ch - 1};
        result.after = true;
    } else {
        return false;
    }
    const char bracket = buffer.GetLineText(result.bracket.line)[size_t(result.bracket.ch)];
    const size_t index = kBrackets.find(bracket);
    // Example: ']' sits at index 5, which is odd, so it is closing; open is kBrackets[4] '[' and
    // the walk goes backwards.
    const bool opening = index % 2 == 0;
    const char open = kBrackets[index - (opening ? 0 : 1)];
    const char close = kBrackets[index + (opening ? 1 : 0)];
    return Walk(buffer, result.bracket, open, close, opening, result.match);
}

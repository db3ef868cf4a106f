// Text preparation: every real line but the last becomes a line of the engine's text, the
// last one only when it has text, which it then holds without a newline.
#include "TextPreparation.h"

#include "SessionFlags.h"

#include <algorithm>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimLeading(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    return text.substr(start);
}

std::string_view TrimTrailing(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

} // namespace

std::string CCommentStripper::WithoutCommentBlocks(std::string_view text,
                                                   const std::vector<TEXT_BLOCK>& blocks)
{
    std::string result;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].colorIndex == CommentColorIndex)
            continue;
        size_t start = std::min<size_t>(std::max(blocks[i].start, 0), text.size());
        size_t end = i + 1 < blocks.size()
                         ? std::min<size_t>(std::max(blocks[i + 1].start, 0), text.size())
                         : text.size();
        if (start < end)
            result.append(text.substr(start, end - start));
    }
    return result;
}

CCompareText PrepareTextForCompare(std::vector<std::string_view> realLines, uint32_t rules,
                                   const CCommentStripper* comments)
{
    CCompareText text;
    const bool stripComments = (rules & TCR_IGNORE_COMMENTS) && comments;
    for (size_t i = 0; i < realLines.size(); ++i) {
        std::string_view& line = realLines[i];
        if (line.empty())
            continue;
        if (stripComments)
            line = text.AddOwnedLine(comments->StripComments(int(i), line));
        if (rules & TCR_IGNORE_LEADING_SPACE)
            line = TrimLeading(line);
        if (rules & TCR_IGNORE_TRAILING_SPACE)
            line = TrimTrailing(line);
    }
    if (!realLines.empty()) {
        if (realLines.back().empty())
            realLines.pop_back();
        else
            text.m_noNewlineAtEnd = true;
    }
    text.m_lines = std::move(realLines);
    return text;
}

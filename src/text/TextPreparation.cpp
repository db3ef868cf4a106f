// Text preparation: every real line but the last becomes a line of the engine's text, the
// last one only when it has text, which it then holds without a newline.
#include "TextPreparation.h"

#include "TextCompareObjectBuffer.h"
#include "store/session/SessionFlags.h"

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

std::string CCommentStripper::WithoutCommentBlocks(std::string_view text, const TEXTBLOCK* blocks,
                                                   int blockCount)
{
    auto clip = [&text](int offset) { return std::min<size_t>(std::max(offset, 0), text.size()); };
    std::string result;
    for (int i = 0; i < blockCount; ++i) {
        if (blocks[i].kind == SyntaxKind::Comment)
            continue;
        size_t start = clip(blocks[i].charPos);
        size_t end = i + 1 < blockCount ? clip(blocks[i + 1].charPos) : text.size();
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
    text.SetLines(std::move(realLines));
    return text;
}

namespace {

// A buffer without filler lines whose lines no rule rewrites: the engine reads its line
// records in place.
CCompareText TextOfLineRecords(CTextCompareObjectBuffer& buffer)
{
    int count = buffer.GetLineCount();
    const bool lastIsEmpty = count > 0 && buffer.GetLineText(count - 1).empty();
    CCompareText text =
        CCompareText::FromLineRecords(buffer.LineRecords(), lastIsEmpty ? count - 1 : count);
    text.m_noNewlineAtEnd = count > 0 && !lastIsEmpty;
    return text;
}

// Comment parts come from the syntax analysis of the line, started from the parser state
// the buffer keeps for the line before it.
class CBufferCommentStripper : public CCommentStripper {
public:
    explicit CBufferCommentStripper(CTextCompareObjectBuffer& buffer) : m_buffer(buffer) {}

    // A line made only of comment becomes an empty line, which "Ignore Blank Lines" can then
    // ignore, rather than the language's line comment string.
    std::string StripComments(int line, std::string_view text) const override
    {
        int apparent = m_buffer.RealToApparent(line);
        std::vector<TEXTBLOCK> blocks(text.size() + 1);
        blocks[0] = {0, SyntaxKind::Normal};
        int blockCount = 1;
        m_buffer.LineBlocks(m_buffer.GetParserState(apparent - 1), apparent, blocks.data(),
                            blockCount);
        return WithoutCommentBlocks(text, blocks.data(), blockCount);
    }

private:
    CTextCompareObjectBuffer& m_buffer;
};

} // namespace

CCompareText PrepareTextForCompare(CTextCompareObjectBuffer& buffer, uint32_t rules)
{
    const bool stripsComments = (rules & TCR_IGNORE_COMMENTS) && buffer.GetSyntax();
    const bool trims = (rules & (TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE)) != 0;
    if (!stripsComments && !trims && buffer.GetFillerLineCount() == 0)
        return TextOfLineRecords(buffer);
    std::vector<std::string_view> realLines;
    realLines.reserve(buffer.GetRealLineCount());
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        if (!buffer.IsFillerLine(line))
            realLines.push_back(buffer.LineTextWithoutTerminator(line));
    if (!buffer.GetSyntax())
        return PrepareTextForCompare(std::move(realLines), rules, nullptr);
    CBufferCommentStripper stripper(buffer);
    return PrepareTextForCompare(std::move(realLines), rules, &stripper);
}

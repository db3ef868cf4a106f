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
// after the line before it. The lines are asked for in ascending order, so the states are
// carried along as the lines go by rather than kept for every line.
class CSyntaxCommentStripper : public CCommentStripper {
public:
    CSyntaxCommentStripper(const std::vector<std::string_view>& lines, CTextSyntax& syntax)
        : m_lines(lines), m_syntax(syntax)
    {
    }

    // A line made only of comment becomes an empty line, which "Ignore Blank Lines" can then
    // ignore, rather than the language's line comment string.
    std::string StripComments(int line, std::string_view text) const override
    {
        const unsigned state = StateBefore(line);
        std::vector<TEXTBLOCK> blocks(text.size() + 1);
        blocks[0] = {0, SyntaxKind::Normal};
        int blockCount = 1;
        m_syntax.ParseComments(state, text, blocks.data(), blockCount);
        return WithoutCommentBlocks(text, blocks.data(), blockCount);
    }

private:
    unsigned StateBefore(int line) const
    {
        if (line < m_nextLine) {
            m_nextLine = 0;
            m_state = 0;
        }
        for (; m_nextLine < line; ++m_nextLine) {
            int blockCount = 0;
            m_state = m_syntax.ParseLine(m_state, m_lines[size_t(m_nextLine)], nullptr, blockCount);
        }
        return m_state;
    }

    const std::vector<std::string_view>& m_lines;
    CTextSyntax& m_syntax;
    mutable int m_nextLine = 0; // the line whose starting state m_state is
    mutable unsigned m_state = 0;
};

} // namespace

CCompareText PrepareRealLinesForCompare(const std::vector<std::string_view>& realLines,
                                        uint32_t rules, CTextSyntax* syntax)
{
    if (!(rules & TCR_IGNORE_COMMENTS) || !syntax)
        return PrepareTextForCompare(realLines, rules, nullptr);
    CSyntaxCommentStripper stripper(realLines, *syntax);
    return PrepareTextForCompare(realLines, rules, &stripper);
}

CCompareText PrepareTextForCompare(CTextCompareObjectBuffer& buffer, uint32_t rules)
{
    const bool stripsComments = (rules & TCR_IGNORE_COMMENTS) && buffer.GetSyntax();
    const bool trims = (rules & (TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_TRAILING_SPACE)) != 0;
    if (!stripsComments && !trims && buffer.GetFillerLineCount() == 0)
        return TextOfLineRecords(buffer);
    std::vector<std::string_view> realLines;
    realLines.reserve(size_t(buffer.GetRealLineCount()));
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        if (!buffer.IsFillerLine(line))
            realLines.push_back(buffer.LineTextWithoutTerminator(line));
    return PrepareRealLinesForCompare(realLines, rules, buffer.GetSyntax().get());
}

#include "TextReplacer.h"

#include "SwiftTextEditBuffer.h"
#include "platform/Utf8.h"

namespace {

bool Before(TEXTPOS a, TEXTPOS b)
{
    return a.line != b.line ? a.line < b.line : a.ch < b.ch;
}

// Every line feed not after a carriage return becomes the terminator.
std::string WithTerminator(const std::string& text, std::string_view terminator)
{
    if (terminator == "\n")
        return text;
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += terminator;
        else
            result += text[i];
    }
    return result;
}

} // namespace

int CTextReplacer::Replace(const CTextReplacement& replacement, const TEXT_MATCH& match,
                           TEXTPOS& end, std::string& error)
{
    std::string text;
    if (replacement.Expand(match, text, error) != 0)
        return -1;
    error.clear();
    if (!m_buffer.IsEditable())
        return -1;
    text = WithTerminator(text, m_buffer.GetEolString());
    m_buffer.StartUndoGroup();
    bool done =
        match.IsEmpty() || m_buffer.DeleteRange(m_source, match.start.line, match.start.ch,
                                                match.end.line, match.end.ch, kReplaceAction);
    end = match.start;
    if (done && !text.empty())
        done = m_buffer.InsertTextAt(m_source, match.start.line, match.start.ch, text, end.line,
                                     end.ch, kReplaceAction);
    m_buffer.CloseUndoGroup(m_source);
    return done ? 0 : -1;
}

CTextReplacer::END_DISTANCE CTextReplacer::DistanceFromEnd(TEXTPOS position) const
{
    const int lines = m_buffer.GetLineCount() - 1 - position.line;
    const int length =
        position.line < m_buffer.GetLineCount() ? m_buffer.GetLineLength(position.line) : 0;
    return END_DISTANCE{lines, length - position.ch};
}

TEXTPOS CTextReplacer::PositionOf(END_DISTANCE distance) const
{
    const int line = m_buffer.GetLineCount() - 1 - distance.lines;
    const int length =
        line >= 0 && line < m_buffer.GetLineCount() ? m_buffer.GetLineLength(line) : 0;
    return TEXTPOS{line, length - distance.chars};
}

TEXTPOS CTextReplacer::StepPast(TEXTPOS position) const
{
    const std::string_view line = m_buffer.GetLineText(position.line);
    if (size_t(position.ch) < line.size())
        return TEXTPOS{position.line,
                       position.ch + static_cast<int>(Utf8CharLength(line, size_t(position.ch)))};
    return TEXTPOS{position.line + 1, 0};
}

int CTextReplacer::ReplaceRun(const CTextSearcher& searcher, const CTextReplacement& replacement,
                              TEXTPOS from, END_DISTANCE before, TEXT_SPAN span,
                              END_DISTANCE spanEnd, int& count, std::string& error)
{
    TEXT_MATCH match;
    while (from.line < m_buffer.GetLineCount()) {
        span.last = PositionOf(spanEnd);
        const TEXTPOS limit = PositionOf(before);
        if (!searcher.FindForward(m_buffer, from, limit, span, match) || Before(limit, match.end))
            return 0;
        TEXTPOS end;
        if (Replace(replacement, match, end, error) != 0)
            return -1;
        ++count;
        from = match.IsEmpty() ? StepPast(end) : end;
    }
    return 0;
}

int CTextReplacer::ReplaceAll(const CTextSearcher& searcher, const CTextReplacement& replacement,
                              TEXTPOS from, const TEXT_SPAN& span, bool wrap, int& count,
                              std::string& error)
{
    count = 0;
    error.clear();
    if (m_buffer.GetLineCount() == 0 || !m_buffer.IsEditable())
        return -1;
    const END_DISTANCE spanEnd = DistanceFromEnd(span.last);
    const END_DISTANCE afterSpan{spanEnd.lines, spanEnd.chars - 1};
    if (ReplaceRun(searcher, replacement, from, afterSpan, span, spanEnd, count, error) != 0)
        return -1;
    if (!wrap)
        return 0;
    // The first run changed only text after `from`, the second changes only text before it.
    const END_DISTANCE start = DistanceFromEnd(from);
    return ReplaceRun(searcher, replacement, span.first, start, span, spanEnd, count, error);
}

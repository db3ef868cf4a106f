/*
 * Searches a buffer line by line for the compiled pattern. FindBetween walks the lines in either
 * direction, skipping fillers and counting each line with CLineScanProgress. SearchLine builds a
 * CSubject: the line joined with as many following lines as the pattern has line feeds, cut at the
 * span's end. SearchSubject then asks the pattern for a match that starts on the first line,
 * retrying past whole-word misses. Find runs FindBetween once towards the span's end and, with
 * wrap, once more over the rest.
 */
#include "TextSearcher.h"

#include "SwiftTextBuffer.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace {

bool Before(TEXTPOS a, TEXTPOS b)
{
    return a.line != b.line ? a.line < b.line : a.ch < b.ch;
}

// The exclusive bound just after a position.
TEXTPOS After(TEXTPOS position)
{
    return TEXTPOS{position.line, position.ch + 1};
}

// The start of the character after the one at pos (pos itself at the end).
int NextCharacter(std::string_view text, int pos)
{
    // Past the end it still moves one on, so loops that advance with it always make progress.
    return size_t(pos) < text.size() ? pos + static_cast<int>(Utf8CharLength(text, size_t(pos)))
                                     : pos + 1;
}

bool IsFiller(const CSwiftTextBuffer& buffer, int line)
{
    return (buffer.GetLineFlags(line) & LF_FILLER) != 0;
}

} // namespace

CLineScanProgress::CLineScanProgress(const CProgress& progress, uint64_t lines)
    : m_progress(progress)
{
    m_progress.SetRange(lines);
}

bool CLineScanProgress::Next()
{
    // The stop flag is read on every line, but the position is set only on every 256th line: at
    // 256, 512 and so on.
    if (++m_done % kReportEvery == 0)
        m_progress.SetPosition(m_done);
    return !m_progress.StopRequested();
}

// The text a match is sought in: a line, joined by line feeds with as many following lines
// (fillers skipped) as the pattern names line feeds, cut at the end of the span.
class CTextSearcher::CSubject {
public:
    CSubject(const CSwiftTextBuffer& buffer, int line, int extraLines, const TEXT_SPAN& span)
    {
        m_pieces.emplace_back(line, 0);
        m_text = buffer.GetLineText(line);
        if (extraLines > 0) {
            m_joined = m_text;
            // Fillers are skipped and do not count against extraLines, so the joined text can
            // reach past them. Each piece records where its line starts in m_joined.
            for (int next = line + 1; next < buffer.GetLineCount() && extraLines > 0; ++next) {
                if (IsFiller(buffer, next))
                    continue;
                m_joined += '\n';
                m_pieces.emplace_back(next, m_joined.size());
                m_joined += buffer.GetLineText(next);
                --extraLines;
            }
            m_text = m_joined;
        }
        // Cuts the text at span.last on its line. For example, pieces (5,0) and (6,4) of
        // "abc\ndefgh" with span.last at (6,2) leave "abc\nde". No cut is made when span.last's
        // line is not among the pieces.
        for (auto [pieceLine, offset] : m_pieces)
            if (pieceLine == span.last.line)
                m_text = m_text.substr(0, std::min(m_text.size(), offset + size_t(span.last.ch)));
    }

    std::string_view Text() const { return m_text; }
    int FirstLineLength() const
    {
        // Returns the second piece's offset less its line feed, or the whole text when there is
        // one line. The min covers a cut that ended within the first line.
        return static_cast<int>(
            std::min(m_text.size(), m_pieces.size() > 1 ? m_pieces[1].second - 1 : m_text.size()));
    }
    TEXTPOS PositionOf(int offset) const
    {
        // The last piece that starts at or before offset holds it. In "abc\nde", offset 3 (the
        // line feed) maps to (5, 3), the end of the first line, and offset 4 maps to (6, 0).
        auto piece = std::prev(std::upper_bound(
            m_pieces.begin(), m_pieces.end(), size_t(offset),
            [](size_t value, const std::pair<int, size_t>& p) { return value < p.second; }));
        return TEXTPOS{piece->first, offset - static_cast<int>(piece->second)};
    }

private:
    std::vector<std::pair<int, size_t>> m_pieces; // (line, offset of its text)
    std::string m_joined;
    std::string_view m_text;
};

int CTextSearcher::SetPattern(std::string_view text, unsigned flags, std::string& error)
{
    if (text.empty()) {
        error = "There is no text to search for.";
        return -1;
    }
    const bool matchCase = (flags & FIND_MATCH_CASE) != 0;
    if (flags & FIND_REGULAR_EXPRESSION) {
        std::string reason;
        if (m_pattern.Compile(text, matchCase, reason) != 0) {
            error = "The regular expression \"" + std::string(text) + "\" is not valid: " + reason +
                    ".";
            return -1;
        }
    } else {
        m_pattern.CompileLiteral(text, matchCase);
    }
    // These are stored only after compiling succeeds, so a rejected pattern keeps the previous
    // text and flags.
    m_text = std::string(text);
    m_flags = flags;
    return 0;
}

void CTextSearcher::SetUpwards(bool upwards)
{
    m_flags = upwards ? m_flags | FIND_DIRECTION_UP : m_flags & ~FIND_DIRECTION_UP;
}

TEXT_SPAN CTextSearcher::WholeBuffer(const CSwiftTextBuffer& buffer)
{
    const int last = std::max(0, buffer.GetLineCount() - 1);
    return TEXT_SPAN{TEXTPOS{},
                     TEXTPOS{last, buffer.GetLineCount() ? buffer.GetLineLength(last) : 0}};
}

TEXTPOS CTextSearcher::StepPast(const CSwiftTextBuffer& buffer, TEXTPOS position)
{
    const std::string_view line = buffer.GetLineText(position.line);
    // At or past the line's end, the next position is the start of the next line, which can lie
    // past the last line; PlanRun checks the line count.
    if (size_t(position.ch) < line.size())
        return TEXTPOS{position.line, NextCharacter(line, position.ch)};
    return TEXTPOS{position.line + 1, 0};
}

bool CTextSearcher::IsWholeWord(std::string_view text, const REGEXP_GROUP& match) const
{
    if (!(m_flags & FIND_WHOLE_WORD))
        return true;
    // Works on bytes. A match that touches the start or end of the text counts as bounded there.
    const bool wordBefore = match.start > 0 && IsSearchWordByte(text[size_t(match.start - 1)]);
    const bool wordAfter =
        size_t(match.end) < text.size() && IsSearchWordByte(text[size_t(match.end)]);
    return !wordBefore && !wordAfter;
}

bool CTextSearcher::SearchSubject(const CSubject& subject, int low, int high, bool backwards,
                                  std::vector<REGEXP_GROUP>& groups) const
{
    const std::string_view text = subject.Text();
    while (low <= high) {
        const bool found = backwards
                               ? m_pattern.SearchBackward(text, size_t(low), size_t(high), groups)
                               : m_pattern.SearchForward(text, size_t(low), size_t(high), groups);
        if (!found)
            return false;
        if (IsWholeWord(text, groups[0]))
            return true;
        // A whole-word miss narrows the range of starts: backwards to before the miss, forwards to
        // the character after its start. This way, overlapping candidates are still tried.
        if (backwards)
            high = groups[0].start - 1;
        else
            low = NextCharacter(text, groups[0].start);
    }
    return false;
}

bool CTextSearcher::SearchLine(const CSwiftTextBuffer& buffer, int line, int low, int high,
                               const TEXT_SPAN& span, bool backwards, TEXT_MATCH& match) const
{
    const CSubject subject(buffer, line, m_pattern.GetNewlineCount(), span);
    // Clamping high keeps every match starting on this line; the following lines can be reached
    // only through the pattern's line feeds.
    high = std::min(high, subject.FirstLineLength());
    if (low > high || !SearchSubject(subject, low, high, backwards, match.groups))
        return false;
    match.start = subject.PositionOf(match.groups[0].start);
    match.end = subject.PositionOf(match.groups[0].end);
    // The whole subject is kept so that the group offsets, which index into it, stay usable, as
    // Expand needs.
    match.text = std::string(subject.Text());
    return true;
}

int CTextSearcher::FindBetween(const CSwiftTextBuffer& buffer, TEXTPOS from, TEXTPOS before,
                               const TEXT_SPAN& span, bool backwards, TEXT_MATCH& match,
                               CLineScanProgress& scan) const
{
    if (Before(from, span.first))
        from = span.first;
    const int lastLine = std::min({before.line, span.last.line, buffer.GetLineCount() - 1});
    const int step = backwards ? -1 : 1;
    for (int line = backwards ? lastLine : from.line; from.line <= line && line <= lastLine;
         line += step) {
        if (!scan.Next())
            return TASK_STOPPED;
        if (IsFiller(buffer, line))
            continue;
        const int low = line == from.line ? from.ch : 0;
        const int high = line == before.line ? before.ch - 1 : buffer.GetLineLength(line);
        if (SearchLine(buffer, line, low, high, span, backwards, match))
            return FIND_FOUND;
    }
    return FIND_NOT_FOUND;
}

int CTextSearcher::Find(const CSwiftTextBuffer& buffer, TEXTPOS from, const TEXT_SPAN& span,
                        bool wrap, TEXT_MATCH& match, const CProgress& progress) const
{
    if (buffer.GetLineCount() == 0 || m_text.empty())
        return FIND_NOT_FOUND;
    // With the wrap, the line the search starts on is gone through twice.
    CLineScanProgress scan(progress, uint64_t(span.last.line - span.first.line + 2));
    // Going one past span.last lets a match start at span.last itself, such as an empty match at
    // the end of the span.
    const TEXTPOS end = After(span.last);
    const bool upwards = IsUpwards();
    const auto pass = [&](TEXTPOS low, TEXTPOS high) {
        return FindBetween(buffer, low, high, span, upwards, match, scan);
    };
    // Upwards, the first pass searches backwards before from and so finds the nearest match above
    // it. The wrap then searches from from to the end of the span.
    const int first = upwards ? pass(span.first, from) : pass(from, end);
    if (first != FIND_NOT_FOUND || !wrap)
        return first;
    return upwards ? pass(from, end) : pass(span.first, from);
}

std::vector<std::pair<int, int>> CTextSearcher::FindAllInLine(const CSwiftTextBuffer& buffer,
                                                              int line, int from, int to) const
{
    std::vector<std::pair<int, int>> ranges;
    if (m_text.empty() || line < 0 || line >= buffer.GetLineCount() || IsFiller(buffer, line))
        return ranges;
    const CSubject subject(buffer, line, m_pattern.GetNewlineCount(), WholeBuffer(buffer));
    const int length = subject.FirstLineLength();
    std::vector<REGEXP_GROUP> groups;
    const int last = std::min(length, to);
    // From the start of a character.
    int first = std::max(from, 0);
    // Skips UTF-8 continuation bytes (10xxxxxx) so the search starts on a character boundary.
    while (first < length &&
           (static_cast<unsigned char>(subject.Text()[size_t(first)]) & 0xC0) == 0x80)
        ++first;
    for (int low = first; low <= last && SearchSubject(subject, low, last, false, groups);) {
        const auto [start, end] = groups[0];
        // A match that reaches into the following lines is cut at this line's length. The next
        // search starts at the match's end, or one character on after an empty match, so the
        // reported ranges never overlap.
        ranges.emplace_back(start, std::min(end, length));
        low = end > start ? end : NextCharacter(subject.Text(), start);
    }
    return ranges;
}

// Line difference navigation over the marks of the aligned buffers.
#include "LineDifferenceNavigator.h"

#include "GhostTextEditBuffer.h"

#include <algorithm>

// Keeps references to both buffers, not copies of them, and calls the moved-in differences
// function again on every search.
CLineDifferenceNavigator::CLineDifferenceNavigator(const CGhostTextEditBuffer& left,
                                                   const CGhostTextEditBuffer& right,
                                                   LineDifferences differences)
    : m_left(left), m_right(right), m_differences(std::move(differences))
{
}

CLineDifferenceNavigator::LineDifferences
CLineDifferenceNavigator::ForBuffers(const CGhostTextEditBuffer& left,
                                     const CGhostTextEditBuffer& right, uint32_t rules,
                                     int wordBreak, std::string customBreaks, int detailLevel)
{
    // The buffers are captured by reference and the settings by value, with customBreaks moved in,
    // so the returned function stays usable only while both buffers live, and it keeps the
    // settings it was given.
    return [&left, &right, rules, wordBreak, customBreaks = std::move(customBreaks),
            detailLevel](int line) {
        return CStringCompare::CompareLines(left.GetLineInfo(line).FullText(),
                                            right.GetLineInfo(line).FullText(), rules, wordBreak,
                                            customBreaks, detailLevel);
    };
}

int CLineDifferenceNavigator::LineCount() const
{
    return std::min(m_left.GetLineCount(), m_right.GetLineCount());
}

bool CLineDifferenceNavigator::IsMarked(int line) const
{
    // The range check comes first, so flags are never read for a line past either buffer's end.
    return line >= 0 && line < LineCount() &&
           ((m_left.GetLineFlags(line) | m_right.GetLineFlags(line)) & LF_DIFFERENT) != 0;
}

// A step goes on from the last one while the cursor stays on its line and the direction is
// the same.
bool CLineDifferenceNavigator::IsContinuing(int cursorLine, bool forward) const
{
    // m_index is -1 after a search that found nothing, so the next call starts afresh even from
    // the same line and in the same direction.
    return cursorLine == m_line && forward == m_forward && m_index >= 0;
}

std::optional<LINE_DIFFERENCE>
CLineDifferenceNavigator::Found(int line, const std::vector<STRINGDIFFERENCE>& found, int index,
                                bool forward)
{
    m_line = line;
    m_index = index;
    m_forward = forward;
    // Records the line, the index and the direction, so that the next call from this line in this
    // direction goes on from this index.
    return LINE_DIFFERENCE{line, found[size_t(index)]};
}

// The first (last, going back) inline difference on `line` or the marked lines after it.
std::optional<LINE_DIFFERENCE> CLineDifferenceNavigator::SearchFrom(int line, bool forward)
{
    // Moves one line at a time until it leaves [0, LineCount()); a marked line whose comparison
    // yields no inline differences is passed over.
    for (; line >= 0 && line < LineCount(); line += forward ? 1 : -1) {
        if (!IsMarked(line))
            continue;
        std::vector<STRINGDIFFERENCE> found = m_differences(line);
        if (!found.empty())
            return Found(line, found, forward ? 0 : int(found.size()) - 1, forward);
    }
    // Clears the position so the next call cannot continue from a result that no longer exists.
    m_line = -1;
    m_index = -1;
    return std::nullopt;
}

std::optional<LINE_DIFFERENCE> CLineDifferenceNavigator::Step(int cursorLine, bool forward)
{
    const int direction = forward ? 1 : -1;
    if (!IsContinuing(cursorLine, forward))
        return SearchFrom(cursorLine, forward);
    // The differences are computed again here, not cached, and the stored index is applied to
    // them. With m_index 1, going forward over 3 differences, index 2 is returned; the next call
    // gets 3, which is out of range, and the search moves on to the following line.
    std::vector<STRINGDIFFERENCE> found = m_differences(cursorLine);
    int next = m_index + direction;
    if (next >= 0 && next < int(found.size()))
        return Found(cursorLine, found, next, forward);
    return SearchFrom(cursorLine + direction, forward);
}

std::optional<LINE_DIFFERENCE> CLineDifferenceNavigator::Select(int cursorLine, bool forward,
                                                                bool fullTextSearch)
{
    const int direction = forward ? 1 : -1;
    std::vector<STRINGDIFFERENCE> found;
    if (IsMarked(cursorLine))
        found = m_differences(cursorLine);
    const int count = int(found.size());
    // When continuing forward from the last of 4 differences, next is 4, which is out of range.
    // That either goes on to later lines or, without fullTextSearch, wraps around below.
    int next = IsContinuing(cursorLine, forward) ? m_index + direction : forward ? 0 : count - 1;
    if (next >= 0 && next < count)
        return Found(cursorLine, found, next, forward);
    if (fullTextSearch)
        return SearchFrom(cursorLine + direction, forward);
    // An unmarked cursor line, or a marked one without inline differences, gives nothing.
    if (count == 0)
        return std::nullopt;
    // Wraps to the line's first difference, or its last when going back.
    return Found(cursorLine, found, forward ? 0 : count - 1, forward);
}

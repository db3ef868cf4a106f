// The texts of a text comparison's status bar panes: the comparison's result, the caret's
// place, the sides' sizes and times, the line's difference and the line endings.
#include "TextCompareDoc.h"

#include "TextColumns.h"
#include "TextFileSupport.h"
#include "folder/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"

namespace {

// The sign between two values of the sizes and times panes.
const char* RelationSign(uint64_t left, uint64_t right)
{
    // For example, sizes 10 and 20 give "<".
    return left == right ? "=" : left < right ? "<" : ">";
}

} // namespace

// The count shows only after a finished comparison that found differences. Every other state shows
// the state's own text.
std::string CTextCompareDoc::GetComparisonStatusText() const
{
    const int count = GetSections().GetSectionCount();
    if (m_state.GetPhase() == PHASE_COMPARED && count > 0)
        return std::to_string(count) + " differences";
    return m_state.GetStateText();
}

// The current section is 0-based, so section 2 of 5 reads "Diff: 3 / 5". With no current section,
// only the count is shown.
std::string CTextCompareDoc::GetPositionStatusText() const
{
    const int count = GetSections().GetSectionCount();
    if (count == 0)
        return {};
    const int current = GetSections().GetCurrentSection();
    if (current < 0)
        return "Diff: " + std::to_string(count);
    return "Diff: " + std::to_string(current + 1) + " / " + std::to_string(count);
}

// A side with no path shows nothing, and the sign becomes ":". For example, only a left file of
// 1200 bytes reads as its grouped size followed by " : ".
std::string CTextCompareDoc::GetSizesStatusText() const
{
    if (!m_session.HasPath(0) && !m_session.HasPath(1))
        return {};
    const SESSION_OBJECT* objects = m_session.objects;
    auto size = [&](int side) {
        return m_session.HasPath(side) ? FormatGroupedNumber(objects[side].size) : std::string();
    };
    const char* sign = m_session.HasPath(0) && m_session.HasPath(1)
                           ? RelationSign(objects[0].size, objects[1].size)
                           : ":";
    return size(0) + " " + sign + " " + size(1);
}

// The sign is taken from the raw write times, not the formatted text, so two times that format
// alike can still show "<" or ">".
std::string CTextCompareDoc::GetTimesStatusText() const
{
    if (!m_session.HasPath(0) && !m_session.HasPath(1))
        return {};
    const SESSION_OBJECT* objects = m_session.objects;
    auto time = [&](int side) {
        return m_session.HasPath(side)
                   ? CFileInfo::FormatTime(FileTimeFromTime(objects[side].lastWriteTime))
                   : std::string();
    };
    const char* sign = ":";
    if (m_session.HasPath(0) && m_session.HasPath(1)) {
        const int64_t left = objects[0].lastWriteTime;
        const int64_t right = objects[1].lastWriteTime;
        sign = left == right ? "=" : left > right ? ">" : "<";
    }
    return time(0) + " " + sign + " " + time(1);
}

// The caret's byte offset and the line's full byte length are both turned into display columns at
// the side's tab size.
std::string CTextCompareDoc::GetLineStatusText(int side, int shownLine, int column) const
{
    return LineStatusText(side, shownLine, [&](std::string_view text, int tabSize) {
        return std::pair{ColumnOfByte(text, column, tabSize),
                         ColumnOfByte(text, int(text.size()), tabSize)};
    });
}

// Takes display columns the caller has already worked out.
std::string CTextCompareDoc::GetLineStatusText(int side, int shownLine, int displayColumn,
                                               int lineColumns) const
{
    return LineStatusText(side, shownLine, [&](std::string_view, int) {
        return std::pair{displayColumn, lineColumns};
    });
}

// The line is turned into a buffer line and then into a real line. The position is 1-based against
// the real line count.
std::string CTextCompareDoc::LineStatusText(
    int side, int shownLine,
    const std::function<std::pair<int, int>(std::string_view, int)>& columns) const
{
    if (!m_session.HasPath(side))
        return {};
    // Under a display filter the pane shows a copy: count the lines of the file itself.
    const int line = GetSections().ShownToApparent(side, shownLine);
    const CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    // While a recomparison takes filler lines out, a pane's caret may stand past the last line.
    if (line < 0 || line >= buffer.GetLineCount())
        return {};
    const int realCount = buffer.GetRealLineCount();
    const int real = buffer.ApparentToReal(line);
    // A filler line stands between two real lines. If ApparentToReal gives 4, the pane reads "Ln:
    // 4-5/<count>".
    if (line < buffer.GetLineCount() && buffer.IsFillerLine(line))
        return "Ln: " + std::to_string(real) + "-" + std::to_string(real + 1) + "/" +
               std::to_string(realCount);
    // Columns as the pane shows them: tabs expanded, wide characters two.
    const auto [column, lineColumns] =
        columns(buffer.GetLineText(line), std::max(1, buffer.GetTabSize()));
    return "Ln: " + std::to_string(real + 1) + "/" + std::to_string(realCount) +
           ", Col: " + std::to_string(column + 1) + "/" + std::to_string(lineColumns + 1);
}

std::string CTextCompareDoc::GetEolStatusText(int side, int shownLine) const
{
    const CMyTextCompareObjectBuffer& buffer = *m_sides[side];
    const int line = GetSections().ShownToApparent(side, shownLine);
    // Empty for a side without a path, or for a line outside the buffer.
    if (!m_session.HasPath(side) || line < 0 || line >= buffer.GetLineCount())
        return {};
    return EolName(buffer.GetLineTerminator(line));
}

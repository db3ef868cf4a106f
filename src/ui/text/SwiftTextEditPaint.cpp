// Painting the text pane: a line as painted (its colours, inline differences, escaped bytes
// and the matches of highlight all), the rows in view, the whitespace and line-end marks and
// the margin.
#include "ui/text/SwiftTextEditView.h"

#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxKindColors.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/SwiftTextLineInfo.h"
#include "ui/adapters/QtConvert.h"
#include "ui/widgets/ReadableColour.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Lines up to this long are searched whole for highlight all; in longer ones, the bytes laid
// out and this many on either side, so that a match begun before the columns in view is
// still marked where it reaches into them.
constexpr int kHighlightWholeLineBytes = 64 * 1024;
constexpr int kHighlightMarginBytes = 4096;
const QColor kEscapedByteColor(200, 60, 60);

// The run of one colour from `from` to `to`, cut where inline differences start and end so
// that each piece reads on the background it is drawn on.
void AddRuns(PAINTED_LINE& painted, int from, int to, const QColor& color, bool bold,
             const QColor& background, bool darkWindow)
{
    const auto add = [&](int start, int end, const QColor& on) {
        if (end > start)
            painted.runs.push_back({start, end, ReadableOn(color, on, darkWindow), bold});
    };
    for (auto [inlineFrom, inlineTo] : painted.inlineColumns) {
        if (inlineTo <= from)
            continue;
        if (inlineFrom >= to)
            break;
        add(from, std::max(from, inlineFrom), background);
        from = std::max(from, inlineFrom);
        add(from, std::min(to, inlineTo), painted.inlineBackground);
        from = std::min(to, inlineTo);
    }
    add(from, to, background);
}

// The background of a match marked by highlight all: yellow, or a dark yellow that light text
// stays readable on in a dark palette.
QColor HighlightColor(const QPalette& palette)
{
    return IsDarkPalette(palette) ? QColor(110, 100, 0) : QColor(255, 255, 0);
}

// A colour between `from` and `to`: 0 is `from`, 1 is `to`.
QColor Blend(const QColor& from, const QColor& to, double part)
{
    const auto mix = [part](int a, int b) { return int(a + (b - a) * part + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The marks of spaces, tabs and line ends: the text's colour faded towards the background, so
// that they show on every line colour without being taken for text.
QColor WhitespaceMarkColor(const QPalette& palette, const QColor& background)
{
    return Blend(palette.color(QPalette::Text), background, 0.55);
}

// A bookmark: blue, lighter on a dark margin.
QColor BookmarkColor(const QPalette& palette)
{
    return Luma(palette.color(QPalette::Window)) < 128 ? QColor(110, 160, 255)
                                                       : QColor(30, 90, 210);
}

// A changed line: amber until it is saved, green after.
QColor ChangeMarkColor(bool saved)
{
    const COLORREF color = CSwiftTextEditSettings::FIXED_COLORS[saved ? 2 : 1];
    return ToQColor(color);
}

// An arrow from `from` to `to` with a head of `head` pixels at `to`.
void DrawArrow(QPainter& painter, QPointF from, QPointF to, qreal head)
{
    painter.drawLine(from, to);
    const QPointF along =
        (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF across(-along.y(), along.x());
    painter.drawLine(to, to - along * head + across * head);
    painter.drawLine(to, to - along * head - across * head);
}

} // namespace

void DrawColumns(QPainter& painter, const QString& text, const std::vector<int>& columnOfUnit,
                 int from, int to, QPointF origin, qreal cellWidth, int textColumn)
{
    if (columnOfUnit.empty()) {
        painter.drawText(origin, text.mid(from - textColumn, to - from));
        return;
    }
    // A character and the marks on it share a column and are drawn together.
    const std::vector<int>& columns = columnOfUnit;
    const auto first = std::lower_bound(columns.begin(), columns.end() - 1, from);
    for (auto unit = first; unit != columns.end() - 1 && *unit < to;) {
        const auto end = std::upper_bound(unit, columns.end() - 1, *unit);
        painter.drawText(QPointF(origin.x() + (*unit - from) * cellWidth, origin.y()),
                         text.mid(int(unit - columns.begin()), int(end - unit)));
        unit = end;
    }
}

void DrawRuns(QPainter& painter, const PAINTED_LINE& painted, int first, int last,
              const std::function<qreal(int)>& columnX, qreal baseline, qreal cellWidth,
              const QFont& font)
{
    for (const PAINTED_LINE::RUN& run : painted.runs) {
        const int from = std::max(run.from, first);
        const int to = std::min(run.to, last);
        if (to <= from)
            continue;
        QFont runFont = font;
        runFont.setBold(run.bold);
        painter.setFont(runFont);
        painter.setPen(run.color);
        DrawColumns(painter, painted.text, painted.columnOfUnit, from, to,
                    QPointF(columnX(from), baseline), cellWidth, painted.firstColumn);
    }
    painter.setFont(font);
}

// ---- painting

QColor CSwiftTextEditView::LineBackground(int /*line*/, const QPalette& /*palette*/) const
{
    return QColor();
}

std::vector<std::pair<int, int>> CSwiftTextEditView::InlineRanges(int /*line*/) const
{
    return {};
}

QColor CSwiftTextEditView::InlineBackground(const QPalette& palette) const
{
    return palette.color(QPalette::Highlight).lighter(150);
}

QString CSwiftTextEditView::LineNumberText(int line) const
{
    return QString::number(line + 1);
}

PAINTED_LINE CSwiftTextEditView::PaintedLine(int line, const QPalette& palette, int rowColumns,
                                             int fromColumn, int toColumn) const
{
    return Painted(line, Layout(line, rowColumns, fromColumn, toColumn), palette);
}

std::vector<std::pair<int, int>>
CSwiftTextEditView::ColumnRanges(const DISPLAY_LINE& display, int line,
                                 const std::vector<std::pair<int, int>>& byteRanges) const
{
    // Ranges of bytes [start, end) that lie outside the bytes laid out are left out, not
    // drawn at the window's edge.
    const int length = static_cast<int>(m_buffer->GetLineLength(line));
    const int windowEnd = display.firstByte + int(display.columnOfByte.size()) - 1;
    std::vector<std::pair<int, int>> columns;
    for (auto [start, end] : byteRanges) {
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        if (end < display.firstByte || (start > windowEnd && !display.toEnd))
            continue;
        columns.emplace_back(display.ColumnAt(start), display.ColumnAt(end));
    }
    return columns;
}

PAINTED_LINE CSwiftTextEditView::Painted(int line, const DISPLAY_LINE& display,
                                         const QPalette& palette) const
{
    PAINTED_LINE painted;
    painted.text = display.text;
    painted.firstColumn = display.firstColumn;
    painted.columns = display.columns;
    painted.toEnd = display.toEnd;
    painted.columnOfUnit = display.columnOfUnit;
    painted.escapedColumns = display.escapedColumns;
    painted.number = LineNumberText(line);
    painted.note = LineNote(line);
    painted.background = LineBackground(line, palette);
    const QColor background =
        painted.background.isValid() ? painted.background : palette.color(QPalette::Base);
    painted.inlineBackground = InlineBackground(palette);
    std::vector<std::pair<int, int>> inlineBytes = InlineRanges(line);
    for (auto& range : inlineBytes)
        range.second += 1; // end exclusive
    painted.inlineColumns = ColumnRanges(display, line, inlineBytes);

    const CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    const bool darkWindow = IsDarkPalette(palette);
    const int textLength = static_cast<int>(m_buffer->GetLineLength(line));
    const int lastByte = textLength;
    // A parser may give one block per byte, and one more.
    const bool parse =
        settings.m_highlightSyntax && m_buffer->GetSyntax() && textLength <= kLongLineBytes;
    std::vector<TEXTBLOCK> blocks(parse ? size_t(textLength) + 1 : 1);
    int blockCount = 0;
    if (parse) {
        const unsigned cookie = m_buffer->GetParserState(line - 1);
        m_buffer->LineBlocks(cookie, line, blocks.data(), blockCount);
    }
    if (blockCount == 0) {
        blocks[0] = TEXTBLOCK{};
        blockCount = 1;
    }
    for (int i = 0; i < blockCount; ++i) {
        const int startByte = std::clamp(blocks[i].charPos, 0, lastByte);
        const int endByte =
            i + 1 < blockCount ? std::clamp(blocks[i + 1].charPos, startByte, lastByte) : lastByte;
        const int from = display.ColumnAt(startByte);
        const int to = display.ColumnAt(endByte);
        if (to <= from)
            continue;
        const int colorIndex = ColorIndexOfKind(blocks[i].kind);
        const QColor color = blocks[i].kind == SyntaxKind::Normal
                                 ? palette.color(QPalette::Text)
                                 : ToQColor(settings.GetColor(colorIndex));
        AddRuns(painted, from, to, color, settings.IsBold(colorIndex), background, darkWindow);
    }
    return painted;
}

void CSwiftTextEditView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!m_buffer)
        return;
    painter.setFont(font());
    // Rows estimated for lines not yet seen are counted exactly before they are painted.
    RefineRows(TopLine(), TopLine() + ViewRows());
    // Only the lines in view are laid out, from the top line down to the bottom edge.
    const int lines = m_buffer->GetLineCount();
    const int height = viewport()->height();
    struct SHOWN {
        int line, y, rows;
    };
    std::vector<SHOWN> shown;
    for (int line = TopLine(), y = -TopRowOffset() * m_lineHeight; line < lines && y < height;
         ++line) {
        const int rows = LineRows(line);
        PaintLine(painter, line, y, rows);
        shown.push_back({line, y, rows});
        y += rows * m_lineHeight;
    }
    PaintPreedit(painter);
    if (m_dropCaret)
        painter.fillRect(CaretRect(*m_dropCaret), palette().color(QPalette::Text));
    if (MarginWidth() == 0)
        return;
    for (const SHOWN& at : shown)
        PaintMargin(painter, at.line, at.y, at.rows);
    // Below the last line the margin goes on to the bottom edge, as its border does.
    const int textBottom = shown.empty() ? 0 : shown.back().y + shown.back().rows * m_lineHeight;
    painter.fillRect(QRect(0, textBottom, MarginWidth(), height - textBottom),
                     palette().color(QPalette::Window));
    const int marginRight = MarginWidth() - 1;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(marginRight, 0, marginRight, viewport()->height());
}

void CSwiftTextEditView::PaintLine(QPainter& painter, int line, int y, int rows)
{
    // Only the columns in view are laid out: unwrapped those scrolled into view, wrapped the
    // rows of the line that the viewport shows.
    int firstRow = 0;
    int endRow = 1;
    int ownRows = 1;
    std::pair<int, int> columns;
    if (m_wrap) {
        const int perRow = ColumnsPerRow();
        ownRows = RowsFor(DisplayColumns(line, perRow), perRow);
        firstRow = std::clamp(-y / m_lineHeight, 0, ownRows);
        endRow = std::clamp((viewport()->height() - y + m_lineHeight - 1) / m_lineHeight, firstRow,
                            ownRows);
        columns = {firstRow * perRow, endRow * perRow};
    } else {
        columns = ColumnsInView();
    }
    const DISPLAY_LINE display = Layout(line, RowColumns(), columns.first, columns.second);
    PAINTED_LINE painted = Painted(line, display, palette());
    if (m_highlight)
        painted.matchColumns = ColumnRanges(display, line, HighlightMatches(line, display));
    const QColor background =
        painted.background.isValid() ? painted.background : palette().color(QPalette::Base);
    painter.fillRect(QRect(0, y, viewport()->width(), rows * m_lineHeight), background);
    for (int row = firstRow; row < endRow; ++row)
        PaintRow(painter, display, painted, ROW_SPAN{line, row, row + 1 == ownRows},
                 y + row * m_lineHeight);
}

std::vector<std::pair<int, int>>
CSwiftTextEditView::HighlightMatches(int line, const DISPLAY_LINE& display) const
{
    if (m_buffer->GetLineLength(line) <= kHighlightWholeLineBytes)
        return m_highlight->FindAllInLine(*m_buffer, line);
    // A match longer than the margin that begins before it (a regular expression may match
    // that much) is not marked in a long line: searching from the line's start at every paint
    // would read all of it.
    const int windowEnd = display.firstByte + int(display.columnOfByte.size()) - 1;
    return m_highlight->FindAllInLine(*m_buffer, line, display.firstByte - kHighlightMarginBytes,
                                      windowEnd);
}

// One screen row of a line: unwrapped the whole line, wrapped the columns from row x
// ColumnsPerRow() on, drawn shifted left so that they start at the text's left edge.
void CSwiftTextEditView::PaintRow(QPainter& painter, const DISPLAY_LINE& display,
                                  const PAINTED_LINE& painted, ROW_SPAN span, int y)
{
    const int line = span.line;
    const int perRow = m_wrap ? ColumnsPerRow() : 0;
    const int firstColumn = span.row * perRow;
    const int left = MarginWidth();
    const bool lastRow = span.last;
    const int right = m_wrap && !lastRow ? ColumnX(perRow) : viewport()->width();
    painter.save();
    painter.setClipRect(QRect(left, y, right - left, m_lineHeight));
    const auto x = [&](int column) { return ColumnX(column - firstColumn); };

    const auto fillColumns = [&](const std::vector<std::pair<int, int>>& ranges,
                                 const QColor& color) {
        for (auto [from, to] : ranges)
            painter.fillRect(
                QRect(x(from), y, std::max(x(to), x(from) + 2) - x(from), m_lineHeight), color);
    };
    fillColumns(painted.inlineColumns, painted.inlineBackground);
    fillColumns(painted.matchColumns, HighlightColor(palette()));
    const auto [selStart, selEnd] = Selection();
    if (HasSelection() && line >= selStart.line && line <= selEnd.line) {
        const int from = line == selStart.line ? display.ColumnAt(selStart.ch) : 0;
        const int to = line == selEnd.line ? display.ColumnAt(selEnd.ch) : display.columns + 1;
        painter.fillRect(QRect(x(from), y, x(to) - x(from), m_lineHeight),
                         palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                         QPalette::Highlight));
    }
    painter.setPen(kEscapedByteColor);
    for (auto [from, to] : painted.escapedColumns)
        painter.drawRect(QRect(x(from), y + 1, x(to) - x(from) - 1, m_lineHeight - 2));
    const QColor markColor = WhitespaceMarkColor(palette(), painted.background.isValid()
                                                                ? painted.background
                                                                : palette().color(QPalette::Base));
    if (ViewMarkShown(ViewMark::Whitespace))
        PaintWhitespace(painter, display, span, firstColumn, y, markColor);
    if (lastRow && painted.toEnd && ViewMarkShown(ViewMark::LineEndings))
        PaintLineEnd(painter, line, x(painted.columns), y, markColor);

    const int lastColumn = m_wrap ? firstColumn + perRow : painted.columns;
    DrawRuns(painter, painted, firstColumn, lastRow ? INT_MAX : lastColumn, x, y + m_ascent,
             m_charWidth, font());
    painter.setPen(kEscapedByteColor);
    for (auto [from, to] : painted.escapedColumns)
        DrawColumns(painter, painted.text, painted.columnOfUnit, from, to,
                    QPointF(x(from), y + m_ascent), m_charWidth, painted.firstColumn);

    const int cursorColumn =
        line == m_cursor.line && display.Holds(m_cursor.ch) ? display.ColumnAt(m_cursor.ch) : -1;
    if (hasFocus() && cursorColumn >= firstColumn && (lastRow || cursorColumn < lastColumn)) {
        const QColor background =
            painted.background.isValid() ? painted.background : palette().color(QPalette::Base);
        // Overtyping, the caret covers the character it replaces: two cells on a wide one.
        const std::string_view text = m_buffer->GetLineText(line);
        const int next = NextCaretStop(text, m_cursor.ch);
        const int cells =
            next > m_cursor.ch ? std::max(1, display.ColumnAt(next) - cursorColumn) : 1;
        painter.fillRect(
            QRect(x(cursorColumn), y, m_overtype ? x(cursorColumn + cells) - x(cursorColumn) : 2,
                  m_lineHeight),
            ReadableOn(palette().color(QPalette::Text), background, IsDarkPalette(palette())));
    }
    painter.restore();
}

void CSwiftTextEditView::PaintWhitespace(QPainter& painter, const DISPLAY_LINE& display,
                                         ROW_SPAN span, int firstColumn, int y, const QColor& color)
{
    const std::string_view text = m_buffer->GetLineText(span.line);
    const int lastColumn = m_wrap && !span.last ? firstColumn + ColumnsPerRow() : INT_MAX;
    const int dot = std::max(2, m_lineHeight / 8);
    const int middle = y + m_lineHeight / 2;
    const auto x = [&](int column) { return ColumnX(column - firstColumn); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.0, m_lineHeight / 16.0)));
    // The bytes laid out, and of them those in the row.
    const size_t first = size_t(display.firstByte);
    const size_t end = std::min(text.size(), first + display.columnOfByte.size() - 1);
    for (size_t byte = first; byte < end; ++byte) {
        const int from = display.columnOfByte[byte - first];
        const int to = display.columnOfByte[byte + 1 - first];
        if (to <= firstColumn || from >= lastColumn)
            continue;
        if (text[byte] == ' ') {
            const int centre = (x(from) + x(to)) / 2;
            painter.fillRect(QRect(centre - dot / 2, middle - dot / 2, dot, dot), color);
        } else if (text[byte] == '\t') {
            const qreal head = std::max(2.0, m_lineHeight / 6.0);
            DrawArrow(painter, QPointF(x(from) + 2, middle), QPointF(x(to) - 2, middle), head);
        }
    }
    painter.restore();
}

void CSwiftTextEditView::PaintLineEnd(QPainter& painter, int line, int x, int y,
                                      const QColor& color)
{
    const std::string_view terminator = m_buffer->GetLineTerminator(line);
    const int cell = qCeil(m_charWidth);
    const qreal head = std::max(2.0, m_lineHeight / 6.0);
    const qreal top = y + m_lineHeight * 0.25;
    const qreal bottom = y + m_lineHeight * 0.75;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.0, m_lineHeight / 16.0)));
    for (char c : terminator) {
        // CR returns to the line's start: an arrow pointing left; LF feeds a line: down.
        if (c == '\r')
            DrawArrow(painter, QPointF(x + cell - 1, (top + bottom) / 2),
                      QPointF(x + 1, (top + bottom) / 2), head);
        else
            DrawArrow(painter, QPointF(x + cell / 2.0, top), QPointF(x + cell / 2.0, bottom), head);
        x += cell;
    }
    painter.restore();
}

void CSwiftTextEditView::PaintMargin(QPainter& painter, int line, int y, int rows)
{
    const int width = MarginWidth();
    const int height = rows * m_lineHeight;
    painter.fillRect(QRect(0, y, width, height), palette().color(QPalette::Window));
    const int indicator = IndicatorWidth();
    if (indicator > 0) {
        if (m_buffer->GetLineFlags(line) & LF_MARKED) {
            // A rounded tag in the middle of the line's first row.
            const int size = std::max(6, m_lineHeight * 5 / 8);
            const QRect tag((indicator - size) / 2, y + (m_lineHeight - size) / 2, size, size);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(BookmarkColor(palette()));
            painter.drawRoundedRect(tag, size / 4.0, size / 4.0);
            painter.restore();
        }
        const uint32_t revision = m_buffer->GetLineRevision(line);
        if (ViewMarkShown(ViewMark::ChangeMarks) && m_buffer->IsTrackingChanges() &&
            revision != 0) {
            const int bar = std::max(3, m_lineHeight / 5);
            painter.fillRect(QRect(indicator - bar - 1, y, bar, height),
                             ChangeMarkColor(revision <= m_buffer->GetSavedRevision()));
        }
    }
    const QString number = LineNumberText(line);
    if (NumbersWidth() == 0 || number.isEmpty())
        return;
    painter.setPen(
        palette().color(line == m_cursor.line ? QPalette::WindowText : QPalette::PlaceholderText));
    painter.drawText(QRect(indicator, y, width - indicator - kMarginPadding, m_lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, number);
}

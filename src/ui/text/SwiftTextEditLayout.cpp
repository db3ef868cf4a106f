// The text pane's geometry: its rows, wrapped or not, counted and kept for every line, the
// margin and scroll bars, and how one line is laid out into display columns, a window of a
// long one at a time.
#include "ui/text/SwiftTextEditView.h"

#include "text/SwiftTextEditBuffer.h"
#include "text/UpdateContext.h"

#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Room right of a wrapped row for the caret after its last character.
constexpr int kCaretRoom = 2;
// Lines up to this long are read whole when asked how far they take a column a byte.
constexpr size_t kShortLineBytes = 4096;
// Columns between the places counted on a long wrapped line: a walk to a byte or a column
// goes no further than this.
constexpr int kPlaceSpacing = 4096;

} // namespace

// ---- geometry

int CSwiftTextEditView::RowsFor(int columns, int perRow)
{
    return std::max(1, (columns + perRow - 1) / perRow);
}

int CSwiftTextEditView::TopLine() const
{
    const int value = verticalScrollBar()->value();
    return m_wrap ? m_rows.LineAtRow(value) : value;
}

void CSwiftTextEditView::SetTopLine(int line)
{
    verticalScrollBar()->setValue(RowOfLine(std::max(0, line)));
}

int CSwiftTextEditView::RowOfLine(int line) const
{
    return m_wrap ? m_rows.RowOfLine(line) : line;
}

void CSwiftTextEditView::RowsOfLines(std::vector<int>& lines) const
{
    if (m_wrap)
        m_rows.RowsOfLines(lines);
}

int CSwiftTextEditView::TotalRows() const
{
    if (m_wrap)
        return m_rows.TotalRows();
    return m_buffer ? m_buffer->GetLineCount() : 0;
}

int CSwiftTextEditView::LineAtRow(int row) const
{
    const int lines = m_buffer ? m_buffer->GetLineCount() : 0;
    return std::clamp(m_wrap ? m_rows.LineAtRow(row) : row, 0, std::max(0, lines - 1));
}

int CSwiftTextEditView::TopRowOffset() const
{
    return m_wrap ? verticalScrollBar()->value() - m_rows.RowOfLine(TopLine()) : 0;
}

int CSwiftTextEditView::ViewRows() const
{
    return std::max(1, viewport()->height() / m_lineHeight);
}

int CSwiftTextEditView::VisibleLineCount() const
{
    if (!m_wrap || !m_buffer)
        return ViewRows();
    // The lines above the one that holds the first row below the view end in the view; the
    // last line too when the text ends in the view.
    const int top = TopLine();
    const int bottomRow = verticalScrollBar()->value() + ViewRows();
    const int below = m_rows.LineAtRow(bottomRow);
    const int count = below - top + (m_rows.RowOfLine(below + 1) <= bottomRow ? 1 : 0);
    return std::max(1, count);
}

void CSwiftTextEditView::SetWrapLines(bool wrap)
{
    if (wrap == m_wrap)
        return;
    // The scroll bar counts rows while wrapping and lines otherwise: the top line stays.
    const int top = TopLine();
    m_wrap = wrap;
    m_rowsPerRow = 0;
    if (!wrap) {
        m_ownRows.Clear();
        m_rows.Clear();
        if (m_rowPartner && m_rowPartner->m_wrap)
            m_rowPartner->CombineRows();
    }
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    SetTopLine(top);
    EnsureCursorVisible();
    viewport()->update();
}

int CSwiftTextEditView::ColumnsPerRow() const
{
    const int room = viewport()->width() - MarginWidth() - kTextIndent - kCaretRoom;
    return std::max(1, int(room / m_charWidth));
}

int CSwiftTextEditView::DisplayColumns(int line, int rowColumns) const
{
    if (rowColumns == 0)
        return LineEndColumn(line);
    return ColumnInRows(line, m_buffer->GetLineLength(line), rowColumns);
}

int CSwiftTextEditView::ColumnsAtMost(int line) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    if (text.empty())
        return 0;
    // A character takes at most a column a byte (an escaped byte three bytes for two
    // columns); a tab widens to the next tab stop.
    const int widening = std::max(1, m_buffer->GetTabSize()) - 1;
    int columns = static_cast<int>(text.size());
    const char* const end = text.data() + text.size();
    // No tab stands among a long line's one-column bytes, known since the line last changed.
    const size_t tabless = text.size() > kShortLineBytes ? OneColumnBytes(line) : 0;
    for (const char* tab = text.data() + tabless;
         (tab = static_cast<const char*>(std::memchr(tab, '\t', size_t(end - tab)))); ++tab)
        columns += widening;
    return columns;
}

int CSwiftTextEditView::OwnRows(int line) const
{
    if (!m_wrap || !m_buffer || line < 0 || line >= m_buffer->GetLineCount())
        return 1;
    if (line < m_ownRows.LineCount())
        return m_ownRows.Rows(line);
    return CountOwnRows(line);
}

int CSwiftTextEditView::CountOwnRows(int line) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    const int perRow = ColumnsPerRow();
    // No byte takes more columns than a tab or a byte spelled out: short lines take one row,
    // and plain ASCII lines a column per byte, without being laid out.
    const int widest = std::max(2, m_buffer->GetTabSize());
    if (int64_t(text.size()) * widest <= perRow)
        return 1;
    if (OneColumnBytes(line) == text.size())
        return RowsFor(int(text.size()), perRow);
    return RowsFor(DisplayColumns(line, perRow), perRow);
}

int CSwiftTextEditView::EstimatedRows(int line) const
{
    return RowsFor(m_buffer->GetLineLength(line), m_rowsPerRow);
}

int CSwiftTextEditView::LineRows(int line) const
{
    return m_wrap ? m_rows.Rows(line) : 1;
}

void CSwiftTextEditView::EnsureRowsCounted()
{
    if (!m_wrap || !m_buffer)
        return;
    if (m_rowsPerRow != ColumnsPerRow())
        CountRows();
    else if (m_ownRows.LineCount() != m_buffer->GetLineCount())
        ScheduleRowCount();
}

void CSwiftTextEditView::ScheduleRowCount()
{
    if (m_rowCountPosted)
        return;
    m_rowCountPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rowCountPosted = false;
            if (!m_wrap || !m_buffer)
                return;
            CountRows();
            UpdateScrollBars();
            viewport()->update();
        },
        Qt::QueuedConnection);
}

void CSwiftTextEditView::CountRows()
{
    // The top lines of both panes stay at the top through the new counts.
    const bool partnered = m_rowPartner && m_rowPartner->m_wrap;
    const int top = TopLine();
    const int partnerTop = partnered ? m_rowPartner->TopLine() : 0;
    m_rowsPerRow = ColumnsPerRow();
    const int lines = m_buffer ? m_buffer->GetLineCount() : 0;
    std::vector<int> rows(size_t(lines), 1);
    for (int line = 0; line < lines; ++line)
        rows[size_t(line)] = EstimatedRows(line);
    m_ownRows.Assign(rows);
    CombineRows();
    if (partnered)
        m_rowPartner->CombineRows();
    KeepTopLine(top);
    if (partnered)
        m_rowPartner->KeepTopLine(partnerTop);
}

void CSwiftTextEditView::KeepTopLine(int line)
{
    UpdateScrollRange();
    verticalScrollBar()->setValue(m_rows.RowOfLine(line));
}

void CSwiftTextEditView::CombineRows()
{
    std::vector<int> rows = m_ownRows.AllRows();
    if (m_rowPartner && m_rowPartner->m_wrap) {
        const std::vector<int> partner = m_rowPartner->m_ownRows.AllRows();
        const size_t shared = std::min(rows.size(), partner.size());
        for (size_t line = 0; line < shared; ++line)
            rows[line] = std::max(rows[line], partner[line]);
    }
    m_rows.Assign(rows);
}

bool CSwiftTextEditView::StoreOwnRows(int line, int own)
{
    const bool partnered = m_rowPartner && m_rowPartner->m_wrap;
    const int rows = std::max(own, partnered ? m_rowPartner->OwnRows(line) : 1);
    const bool changed = m_ownRows.Rows(line) != own || m_rows.Rows(line) != rows;
    m_ownRows.SetRows(line, own);
    m_rows.SetRows(line, rows);
    if (partnered && line < m_rowPartner->m_rows.LineCount() &&
        m_rowPartner->m_rows.Rows(line) != rows) {
        m_rowPartner->m_rows.SetRows(line, rows);
        m_rowPartner->UpdateScrollBars();
        m_rowPartner->viewport()->update();
    }
    return changed;
}

void CSwiftTextEditView::ChangeLines(int line, int added)
{
    const int lines = m_buffer->GetLineCount();
    const int last = line + std::max(added, 0);
    if (line < 0 || last >= lines || m_rowCountPosted || m_rowsPerRow != ColumnsPerRow()) {
        ScheduleRowCount();
        return;
    }
    // Lines come and go in this pane alone: the lines after them keep the rows they had,
    // which hold their own text, and take the partner's lines beside them again when the
    // comparison next aligns the two.
    if (added > 0) {
        m_ownRows.Insert(line + 1, added);
        m_rows.Insert(line + 1, added);
    } else if (added < 0) {
        m_ownRows.Erase(line + 1, -added);
        m_rows.Erase(line + 1, -added);
    }
    for (int at = line; at <= last; ++at)
        StoreOwnRows(at, CountOwnRows(at));
}

void CSwiftTextEditView::RefineRows(int first, int last)
{
    if (!m_wrap || !m_buffer || m_rowsPerRow != ColumnsPerRow() ||
        m_ownRows.LineCount() != m_buffer->GetLineCount())
        return;
    // The top line stays where it is, with as much of it scrolled away as it still has.
    const int top = TopLine();
    const int offset = TopRowOffset();
    bool changed = false;
    last = std::min(last, m_buffer->GetLineCount() - 1);
    for (int line = std::max(first, 0); line <= last; ++line)
        changed = StoreOwnRows(line, CountOwnRows(line)) || changed;
    if (!changed)
        return;
    UpdateScrollBars();
    verticalScrollBar()->setValue(m_rows.RowOfLine(top) + std::min(offset, m_rows.Rows(top) - 1));
}

int CSwiftTextEditView::LineY(int line) const
{
    return (RowOfLine(line) - verticalScrollBar()->value()) * m_lineHeight;
}

int CSwiftTextEditView::LargestLineNumber() const
{
    return m_buffer ? m_buffer->GetLineCount() : 1;
}

int CSwiftTextEditView::IndicatorWidth() const
{
    return ViewMarkShown(ViewMark::Margin) ? m_lineHeight : 0;
}

int CSwiftTextEditView::NumbersWidth() const
{
    if (!ViewMarkShown(ViewMark::Margin) || !ViewMarkShown(ViewMark::LineNumbers))
        return 0;
    const int digits = static_cast<int>(QString::number(std::max(LargestLineNumber(), 1)).size());
    return qCeil(std::max(digits, 3) * m_charWidth) + kMarginPadding;
}

int CSwiftTextEditView::MarginWidth() const
{
    return IndicatorWidth() + NumbersWidth();
}

int CSwiftTextEditView::ColumnX(int column) const
{
    return MarginWidth() + kTextIndent + qRound(column * m_charWidth) -
           horizontalScrollBar()->value();
}

void CSwiftTextEditView::UpdateScrollBars()
{
    if (m_wrap) {
        EnsureRowsCounted();
        UpdateScrollRange();
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const int lines = m_buffer ? m_buffer->GetLineCount() : 0;
    const int page = VisibleLineCount();
    verticalScrollBar()->setRange(0, std::max(0, lines - page));
    verticalScrollBar()->setPageStep(page);
    const int textWidth = qCeil((m_widestColumns + 2) * m_charWidth) + kTextIndent;
    const int room = viewport()->width() - MarginWidth();
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - room));
    horizontalScrollBar()->setPageStep(std::max(1, room));
    horizontalScrollBar()->setSingleStep(qCeil(m_charWidth));
}

void CSwiftTextEditView::UpdateScrollRange()
{
    // By rows, down to the last row at the bottom.
    verticalScrollBar()->setRange(0, std::max(0, m_rows.TotalRows() - ViewRows()));
    verticalScrollBar()->setPageStep(ViewRows());
}

void CSwiftTextEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    // Wrapped rows depend on the partner's width too, which may change right after this.
    if (m_wrap && m_rowPartner)
        QMetaObject::invokeMethod(
            this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

void CSwiftTextEditView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        UpdateMetrics();
        UpdateScrollBars();
    }
    QAbstractScrollArea::changeEvent(event);
}

void CSwiftTextEditView::scrollContentsBy(int /*dx*/, int dy)
{
    viewport()->update();
    UpdateInputMethod(); // the caret moved on the screen
    if (dy != 0)
        emit TopLineChanged(TopLine());
}

// ---- layout of one line

CSwiftTextEditView::DISPLAY_LINE CSwiftTextEditView::Layout(int line) const
{
    return Layout(line, RowColumns());
}

int CSwiftTextEditView::RowColumns() const
{
    return m_wrap ? ColumnsPerRow() : 0;
}

std::pair<int, int> CSwiftTextEditView::ColumnsInView() const
{
    const int first = std::max(0, int(horizontalScrollBar()->value() / m_charWidth) - 1);
    return {first, first + int(viewport()->width() / m_charWidth) + 3};
}

CSwiftTextEditView::DISPLAY_LINE CSwiftTextEditView::Layout(int line, int rowColumns,
                                                            int fromColumn, int toColumn) const
{
    DISPLAY_LINE display;
    const std::string_view text = m_buffer->GetLineText(line);
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    int pos = 0;
    int column = 0;
    if (fromColumn > 0 && size_t(fromColumn) + 2 <= OneColumnBytes(line)) {
        pos = column = fromColumn; // a column a byte up to there, and no mark after it
    } else if (fromColumn > 0) {
        // From the character that covers the first column wanted.
        const COLUMN_HIT hit = CharacterInRows(line, fromColumn, rowColumns);
        pos = hit.ch;
        column = hit.from;
    }
    display.firstByte = pos;
    display.firstColumn = column;
    // Plain ASCII takes a column a unit of the text; only other lines note each unit's column.
    // Every byte takes a column at least: no more bytes than the columns wanted are laid out.
    const size_t most = std::min(text.size() - size_t(pos),
                                 size_t(std::max<int64_t>(0, int64_t(toColumn) - column)));
    const bool plain = IsPlainAscii(text.substr(size_t(pos), most));
    display.columnOfByte.reserve(most + 1);
    const auto append = [&](const QString& units, int column) {
        display.text += units;
        if (!plain)
            display.columnOfUnit.insert(display.columnOfUnit.end(), size_t(units.size()), column);
    };
    for (; pos < int(text.size()) && column < toColumn;) {
        const TEXT_CELL cell = CellAt(text, pos, column, tabSize);
        column = WrappedStart(column, cell, rowColumns);
        switch (cell.kind) {
        case TEXT_CELL::Kind::Byte:
            // A byte spelled out takes a column per digit.
            append(QString::asprintf("%X", cell.byte >> 4), column);
            append(QString::asprintf("%X", cell.byte & 0xF), column + 1);
            display.escapedColumns.emplace_back(column, column + cell.columns);
            break;
        case TEXT_CELL::Kind::Tab:
            for (int i = 0; i < cell.columns; ++i)
                append(QString(QLatin1Char(' ')), column + i);
            break;
        case TEXT_CELL::Kind::Character: {
            const char32_t codePoint = cell.codePoint < 0x20 ? U'\u00B7' : cell.codePoint;
            // A combining mark stands in the column of its base.
            const bool onBase = cell.columns == 0 && !display.columnOfUnit.empty();
            append(QString::fromUcs4(&codePoint, 1), onBase ? display.columnOfUnit.back() : column);
            break;
        }
        }
        for (int i = 0; i < cell.length && pos + i < int(text.size()); ++i)
            display.columnOfByte.push_back(column);
        column += cell.columns;
        pos += cell.length;
    }
    display.columnOfByte.push_back(column);
    display.columns = column;
    display.toEnd = pos >= int(text.size());
    if (!plain)
        display.columnOfUnit.push_back(column);
    return display;
}

size_t CSwiftTextEditView::OneColumnBytes(int line) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    // Short lines are read each time, so that the lines around a long one (the empty last
    // line below it) do not take its place.
    if (text.size() <= kShortLineBytes)
        return OneColumnPrefix(text);
    if (m_oneColumn.line != line || m_oneColumn.data != text.data() ||
        m_oneColumn.size != text.size())
        m_oneColumn = ONE_COLUMN_BYTES{line, text.data(), text.size(), OneColumnPrefix(text)};
    return m_oneColumn.bytes;
}

void CSwiftTextEditView::FollowOneColumnBytes(const CUpdateContext* context, unsigned hint,
                                              int line)
{
    // A change within the line last asked about moves its one-column bytes by what it
    // inserted or took away, so that a key typed into a long line does not read all of it.
    const auto* inserted = dynamic_cast<const CInsertContext*>(context);
    const auto* deleted = dynamic_cast<const CDeleteContext*>(context);
    const TEXTPOS start = inserted ? inserted->m_start : deleted ? deleted->m_start : TEXTPOS{};
    const TEXTPOS end = inserted ? inserted->m_end : deleted ? deleted->m_end : TEXTPOS{};
    const ONE_COLUMN_BYTES was = std::exchange(m_oneColumn, ONE_COLUMN_BYTES{});
    if (!m_buffer || hint != UPDATE_SINGLELINE || line != was.line || !(inserted || deleted) ||
        start.line != line || end.line != line || line >= m_buffer->GetLineCount())
        return;
    const std::string_view text = m_buffer->GetLineText(line);
    const size_t from = size_t(start.ch);
    const size_t to = size_t(end.ch);
    if (inserted ? was.size + (to - from) != text.size() : was.size != text.size() + (to - from))
        return;
    size_t bytes = was.bytes; // a prefix that ends before the change keeps its length
    if (was.bytes >= from && inserted) {
        const size_t plain = OneColumnPrefix(text.substr(from, to - from));
        bytes = plain < to - from ? from + plain : was.bytes + (to - from);
    } else if (was.bytes >= to) {
        bytes = was.bytes - (to - from);
    } else if (was.bytes >= from) {
        bytes = from + OneColumnPrefix(text.substr(from));
    }
    m_oneColumn = ONE_COLUMN_BYTES{line, text.data(), text.size(), bytes};
}

int CSwiftTextEditView::UnwrappedColumn(int line, int ch) const
{
    if (ch >= 0 && size_t(ch) <= OneColumnBytes(line))
        return ch;
    return ColumnOfByte(m_buffer->GetLineText(line), ch, std::max(1, m_buffer->GetTabSize()), 0,
                        PlaceBefore(line, 0, ch, INT_MAX));
}

COLUMN_MARK CSwiftTextEditView::PlaceBefore(int line, int rowColumns, int ch, int column) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    const int wanted = std::min(ch, column);
    if (text.size() <= kShortLineBytes || wanted <= 0)
        return COLUMN_MARK{};
    const int oneColumn = int(OneColumnBytes(line));
    if (wanted <= oneColumn)
        return COLUMN_MARK{wanted, wanted};
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    LINE_PLACES& kept = m_places[rowColumns > 0 ? 1 : 0];
    if (kept.line != line || kept.data != text.data() || kept.size != text.size() ||
        kept.rowColumns != rowColumns || kept.tabSize != tabSize)
        kept = LINE_PLACES{line,
                           text.data(),
                           text.size(),
                           rowColumns,
                           tabSize,
                           MarkColumns(text, tabSize, rowColumns, kPlaceSpacing,
                                       COLUMN_MARK{oneColumn, oneColumn})};
    return ch != INT_MAX ? kept.places.BeforeByte(ch) : kept.places.BeforeColumn(column);
}

int CSwiftTextEditView::ColumnInRows(int line, int ch, int rowColumns) const
{
    if (rowColumns == 0)
        return UnwrappedColumn(line, ch);
    return ColumnOfByte(m_buffer->GetLineText(line), ch, std::max(1, m_buffer->GetTabSize()),
                        rowColumns, PlaceBefore(line, rowColumns, ch, INT_MAX));
}

COLUMN_HIT CSwiftTextEditView::CharacterInRows(int line, int column, int rowColumns) const
{
    return CharacterAtColumn(m_buffer->GetLineText(line), column,
                             std::max(1, m_buffer->GetTabSize()), rowColumns,
                             PlaceBefore(line, rowColumns, INT_MAX, column));
}

int CSwiftTextEditView::CursorColumn() const
{
    return m_buffer ? UnwrappedColumn(m_cursor.line, m_cursor.ch) : 0;
}

int CSwiftTextEditView::CaretColumn() const
{
    if (!m_buffer)
        return 0;
    return ColumnInRows(m_cursor.line, m_cursor.ch, RowColumns());
}

int CSwiftTextEditView::LineEndColumn(int line) const
{
    return UnwrappedColumn(line, m_buffer->GetLineLength(line));
}

int CSwiftTextEditView::ByteOfColumn(int line, int column) const
{
    return CharacterInRows(line, column, RowColumns()).ch;
}

int CSwiftTextEditView::ByteNearColumn(int line, qreal column) const
{
    // The edge of the character under the point that is nearer: a click on the right half of
    // a wide character or a tab puts the caret after it.
    const COLUMN_HIT hit = CharacterInRows(line, qFloor(column), RowColumns());
    return column - hit.from > (hit.to - hit.from) / 2.0 ? hit.next : hit.ch;
}

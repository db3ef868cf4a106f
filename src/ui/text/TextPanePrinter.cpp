/*
 * Prints one or two text panes side by side, splitting the page width into equal halves, each with
 * its own line-number column. Layout derives the font metrics, the margins, the columns that fit
 * in a row and the rows that fit on a page. LineRows counts the rows a line needs in its widest
 * pane. PageCount and Print walk the lines with that same count, so the progress range matches the
 * pages printed. PaintRows hands each half to PaintHalf, which takes the line's colours, number
 * and text runs from the pane and draws them row by row.
 */
#include "ui/text/TextPanePrinter.h"

#include "platform/Prompt.h"
#include "text/SwiftTextEditBuffer.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/SwiftTextEditView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// Page margins and the gap between the halves, in millimetres.
constexpr double kSideMargin = 2.0;
constexpr double kTopMargin = 5.0;
constexpr double kHalfGap = 0.5;
const QColor kNumberColor(128, 128, 128);

double Millimetres(double millimetres, const QPrinter& printer)
{
    return millimetres * printer.resolution() / 25.4;
}

// Paper is white whatever the screen's colours are.
QPalette PaperPalette()
{
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    return paper;
}

// A pane without a buffer counts as empty, so it adds nothing to LineCount and PaintHalf skips it.
int BufferLines(const CSwiftTextEditView& pane)
{
    return pane.Buffer() ? pane.Buffer()->GetLineCount() : 0;
}

} // namespace

CTextPanePrinter::CTextPanePrinter(const CSwiftTextEditView& left, const CSwiftTextEditView& right,
                                   PrintSides sides)
{
    // Any choice other than Left or Right prints both panes, left then right. m_panes[0] is always
    // the first half printed, and its font is the one Layout uses.
    if (sides != PrintSides::Right)
        m_panes[m_count++] = &left;
    if (sides != PrintSides::Left)
        m_panes[m_count++] = &right;
}

CTextPanePrinter::CTextPanePrinter(const CSwiftTextEditView& pane)
{
    m_panes[m_count++] = &pane;
}

int CTextPanePrinter::LineCount() const
{
    // The longest pane sets the number of lines, and shorter panes leave their half blank past
    // their end.
    int lines = 0;
    for (int i = 0; i < m_count; ++i)
        lines = std::max(lines, BufferLines(*m_panes[i]));
    return lines;
}

CTextPanePrinter::PAGE_LAYOUT CTextPanePrinter::Layout(QPrinter& printer) const
{
    PAGE_LAYOUT layout;
    layout.font = QFont(m_panes[0]->font(), &printer);
    const QFontMetricsF metrics(layout.font, &printer);
    // The floor of 1 keeps the later divisions by charWidth and lineHeight away from zero.
    layout.charWidth = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('M')));
    layout.lineHeight = std::max(1.0, metrics.height());
    layout.ascent = metrics.ascent();
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    layout.left = Millimetres(kSideMargin, printer);
    layout.top = Millimetres(kTopMargin, printer);
    // The gap sits only between halves. With one pane it is 0 and halfWidth is the whole printable
    // width.
    layout.gap = m_count > 1 ? Millimetres(kHalfGap, printer) : 0;
    const double width = page.width() - 2 * layout.left;
    layout.halfWidth = (width - layout.gap * (m_count - 1)) / m_count;
    const int digits = int(QString::number(std::max(LineCount(), 1)).size());
    layout.numberWidth = (digits + 1) * layout.charWidth;
    // At least one column and one row are kept, so a very narrow or short page still makes
    // progress.
    layout.columnsPerRow =
        std::max(1, int((layout.halfWidth - layout.numberWidth) / layout.charWidth));
    const double height = page.height() - 2 * layout.top;
    layout.rowsPerPage = std::max(1, int(height / layout.lineHeight));
    return layout;
}

int CTextPanePrinter::LineRows(int line, const PAGE_LAYOUT& layout) const
{
    int rows = 1;
    for (int i = 0; i < m_count; ++i) {
        if (line >= BufferLines(*m_panes[i]))
            continue;
        const int columns = m_panes[i]->DisplayColumns(line, layout.columnsPerRow);
        // This is a ceiling division. For example, 250 display columns at 100 per row need (250 +
        // 99) / 100 = 3 rows, and rows starts at 1, so an empty line still takes one row.
        rows = std::max(rows, (columns + layout.columnsPerRow - 1) / layout.columnsPerRow);
    }
    return rows;
}

int CTextPanePrinter::PageCount(QPrinter& printer) const
{
    const PAGE_LAYOUT layout = Layout(printer);
    const int lines = LineCount();
    // Rows are summed in 64 bits before the ceiling division by rowsPerPage. For example, 130 rows
    // at 60 per page give 3 pages, and no lines still count as 1 page.
    int64_t rows = 0;
    for (int line = 0; line < lines; ++line)
        rows += LineRows(line, layout);
    return int(std::max<int64_t>(1, (rows + layout.rowsPerPage - 1) / layout.rowsPerPage));
}

int CTextPanePrinter::Print(QPrinter& printer, const CProgress& progress) const
{
    QPainter painter;
    // A printer that cannot be started returns -1, which callers can tell apart from TASK_STOPPED.
    if (!painter.begin(&printer))
        return -1;
    const PAGE_LAYOUT layout = Layout(printer);
    painter.setFont(layout.font);
    const int lines = LineCount();
    // PageCount runs Layout again on the same printer, so it counts with the same rows per page
    // that the loop below uses.
    progress.SetRange(uint64_t(PageCount(printer)));
    int page = 0;
    int pageRow = 0;
    for (int line = 0; line < lines; ++line) {
        const int rows = LineRows(line, layout);
        // A line longer than what is left of the page goes on over the next pages.
        for (int row = 0; row < rows;) {
            // A new page starts only when another row is needed and the page is full, so no blank
            // page follows the last line. Progress moves one page at a time, and a stop request is
            // checked only there. It aborts the print job and returns TASK_STOPPED.
            if (pageRow == layout.rowsPerPage) {
                progress.SetPosition(uint64_t(++page));
                if (progress.StopRequested()) {
                    printer.abort();
                    painter.end();
                    return TASK_STOPPED;
                }
                printer.newPage();
                pageRow = 0;
            }
            // For example, a 5-row line with 2 rows left on the page paints rows 0–1 here and rows
            // 2–4 at the top of the next page.
            const int count = std::min(rows - row, layout.rowsPerPage - pageRow);
            PaintRows(painter, layout, line, row, count, layout.top + pageRow * layout.lineHeight);
            row += count;
            pageRow += count;
        }
    }
    // A failing end also reports -1.
    return painter.end() ? 0 : -1;
}

void CTextPanePrinter::PaintRows(QPainter& painter, const PAGE_LAYOUT& layout, int line,
                                 int firstRow, int rowCount, double y) const
{
    // Half i starts at the left margin plus i × (halfWidth + gap).
    for (int i = 0; i < m_count; ++i)
        PaintHalf(painter, layout, *m_panes[i], line, firstRow, rowCount,
                  layout.left + i * (layout.halfWidth + layout.gap), y);
}

void CTextPanePrinter::PaintHalf(QPainter& painter, const PAGE_LAYOUT& layout,
                                 const CSwiftTextEditView& pane, int line, int firstRow,
                                 int rowCount, double x, double y) const
{
    if (line >= BufferLines(pane))
        return;
    const int perRow = layout.columnsPerRow;
    // Only the columns of the rows drawn here are requested: firstRow × perRow up to (firstRow +
    // rowCount) × perRow.
    const PAINTED_LINE painted = pane.PaintedLine(line, PaperPalette(), perRow, firstRow * perRow,
                                                  (firstRow + rowCount) * perRow);
    const double textX = x + layout.numberWidth;
    const double textWidth = layout.halfWidth - layout.numberWidth;
    if (painted.background.isValid())
        painter.fillRect(QRectF(textX, y, textWidth, rowCount * layout.lineHeight),
                         painted.background);
    // The number goes only on a line's first row, so rows carried over to a new page have none.
    if (firstRow == 0 && !painted.number.isEmpty()) {
        painter.setPen(kNumberColor);
        painter.drawText(QRectF(x, y, layout.numberWidth - layout.charWidth, layout.lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, painted.number);
    }
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        const int first = row * perRow;
        const int last = first + perRow;
        const double rowY = y + (row - firstRow) * layout.lineHeight;
        // The clamp cuts an inline range to this row's edges. For example, with 80 columns per
        // row, row 1 and range 70–100 become columns 80–100, so the fill runs from textX to textX
        // + 20 × charWidth.
        const auto columnX = [&](int column) {
            return textX + (std::clamp(column, first, last) - first) * layout.charWidth;
        };
        for (auto [from, to] : painted.inlineColumns)
            if (to > first && from < last)
                painter.fillRect(
                    QRectF(columnX(from), rowY, columnX(to) - columnX(from), layout.lineHeight),
                    painted.inlineBackground);
        // The text is drawn on the baseline, which lies ascent below the row's top.
        DrawRuns(painter, painted, first, last, columnX, rowY + layout.ascent, layout.charWidth,
                 layout.font);
    }
}

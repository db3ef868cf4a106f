/*
 * Prints one or two hex panes, with each page split into halves side by side. Layout derives the
 * font, margins, bytes per row and rows per page from the printer. Rows picks each side's rows,
 * either the whole content or the selection's rows. PageCount takes the side that needs the most
 * pages. Print then paints page after page through PaintHalf, reporting progress per page. When an
 * `other` pane is given for a side, bytes that differ from that pane's buffer print in red.
 */
#include "ui/hex/HexPanePrinter.h"

#include "hex/HexLayout.h"
#include "hex/SwiftHexEditBuffer.h"
#include "platform/Prompt.h"
#include "ui/adapters/QtConvert.h"
#include "ui/hex/SwiftHexEditView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Margins and the gap between the halves, in hundredths of a millimetre.
constexpr double SIDE_MARGIN = 200;
// The top margin is left empty at the bottom of the page as well.
constexpr double TOP_MARGIN = 500;
constexpr double HALF_GAP = 50;
// The bounds of the bytes per row that Layout tries, stepping down by four.
constexpr int MIN_ROW_BYTES = 4;
constexpr int MAX_ROW_BYTES = 1024;
// More pages than this are asked about before they are printed.

double Pixels(double hundredths, const QPrinter& printer)
{
    // 2540 hundredths of a millimetre make an inch, so at 600 dpi the side margin of 200 is about
    // 47 pixels.
    return hundredths * printer.resolution() / 2540.0;
}

} // namespace

// What Layout derives for one print run, in printer pixels: the font, one character cell, one
// line, the margins, the width of a half and the gap, and how many bytes and rows fit.
struct CHexPanePrinter::PAGE_LAYOUT {
    QFont font;
    double charWidth = 1;
    double lineHeight = 1;
    double ascent = 1;
    double left = 0;
    double top = 0;
    double halfWidth = 0;
    double gap = 0;
    int rowBytes = MIN_ROW_BYTES;
    int rowsPerPage = 1;
};

CHexPanePrinter::CHexPanePrinter(const CSwiftHexEditView* const panes[2], int count,
                                 const CSwiftHexEditView* const other[2], bool selectionOnly)
    : m_count(std::clamp(count, 1, 2)), m_selectionOnly(selectionOnly)
{
    // The count is clamped to one or two panes. Without `other`, no byte is marked as differing.
    for (int side = 0; side < m_count; ++side) {
        m_panes[side] = panes[side];
        m_other[side] = other ? other[side] : nullptr;
    }
}

CHexPanePrinter::PAGE_LAYOUT CHexPanePrinter::Layout(QPrinter& printer) const
{
    PAGE_LAYOUT layout;
    // The pane's face at its size on paper: a size in screen pixels becomes the points it
    // shows as.
    QFont font = m_panes[0]->font();
    // 16 px at 96 dpi becomes 12 pt. A font already sized in points is used as it is.
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / std::max(1, m_panes[0]->logicalDpiY()));
    // Binding the font to the printer gives metrics at the printer's resolution.
    layout.font = QFont(font, &printer);
    const QFontMetricsF metrics(layout.font, &printer);
    layout.charWidth = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('W')));
    layout.lineHeight = std::max(1.0, metrics.height() + metrics.leading());
    layout.ascent = metrics.ascent();
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    layout.left = Pixels(SIDE_MARGIN, printer);
    layout.top = Pixels(TOP_MARGIN, printer);
    // The margins are subtracted at both edges.
    const double width = page.width() - 2 * layout.left;
    const double height = page.height() - 2 * layout.top;
    layout.gap = m_count == 2 ? Pixels(HALF_GAP, printer) : 0;
    layout.halfWidth = (width - layout.gap) / m_count;
    // At least one row per page, even when a line is taller than the printable height.
    layout.rowsPerPage = std::max(1, int(height / layout.lineHeight));
    // As many bytes as fit: 3 cells each (4 with the characters), the address and the gaps
    // between groups, with the widest address the content needs.
    const HEX_LAYOUT_OPTIONS& options = m_panes[0]->Options();
    uint64_t size = 0;
    for (int side = 0; side < m_count; ++side)
        size = std::max(size, m_panes[side]->Buffer().GetSize());
    const int cells = int(layout.halfWidth / layout.charWidth);
    int rowBytes = MAX_ROW_BYTES;
    // Tries 1024, 1020, 1016 and so on bytes per row until a row laid out by CHexLayout fits the
    // half's character cells. If no count above 4 fits, 4 is used even when its row is too wide.
    for (; rowBytes > MIN_ROW_BYTES; rowBytes -= 4) {
        HEX_LAYOUT_OPTIONS printed = options;
        printed.rowSize = rowBytes;
        if (CHexLayout(printed, size).RowWidth() <= cells)
            break;
    }
    layout.rowBytes = rowBytes;
    return layout;
}

int CHexPanePrinter::RowBytes(QPrinter& printer) const
{
    return Layout(printer).rowBytes;
}

HEX_RANGE CHexPanePrinter::Rows(int side, int rowBytes) const
{
    const uint64_t size = m_panes[side]->Buffer().GetSize();
    // The selection comes from the first pane for both sides, so both halves print the same rows.
    const HEX_RANGE selection = m_panes[0]->Selection();
    // With 16 bytes per row, a selection of 20 to 40 prints rows 1 and 2. The whole of 32 bytes
    // prints rows 0 to 2, where the last row holds only the end position. An empty side still
    // prints one row.
    if (m_selectionOnly && !selection.IsEmpty())
        return HEX_RANGE{selection.start / uint64_t(rowBytes),
                         (selection.end - 1) / uint64_t(rowBytes) + 1};
    // The last row holds the end position, as on the screen.
    return HEX_RANGE{0, size / uint64_t(rowBytes) + 1};
}

int CHexPanePrinter::PageCount(QPrinter& printer) const
{
    const PAGE_LAYOUT layout = Layout(printer);
    uint64_t pages = 1;
    for (int side = 0; side < m_count; ++side) {
        const HEX_RANGE rows = Rows(side, layout.rowBytes);
        const uint64_t count = rows.end - rows.start;
        // Each side needs its row count divided by the rows per page, rounded up: 130 rows at 60
        // per page make 3 pages. The larger of the two counts is used.
        pages = std::max(pages,
                         (count + uint64_t(layout.rowsPerPage) - 1) / uint64_t(layout.rowsPerPage));
    }
    return int(std::min<uint64_t>(pages, INT_MAX));
}

void CHexPanePrinter::PaintHalf(QPainter& painter, const PAGE_LAYOUT& layout, int side,
                                uint64_t firstRow, double x) const
{
    const CSwiftHexEditView& pane = *m_panes[side];
    const CSwiftHexEditBuffer& buffer = pane.Buffer();
    HEX_LAYOUT_OPTIONS options = pane.Options();
    options.rowSize = layout.rowBytes;
    const uint64_t size = buffer.GetSize();
    // Addresses are laid out for the larger of the two sides, so they line up across the halves.
    const CHexLayout rowLayout(options, std::max(size, m_count == 2 && m_panes[1 - side]
                                                           ? m_panes[1 - side]->Buffer().GetSize()
                                                           : 0));
    const HEX_RANGE rows = Rows(side, layout.rowBytes);
    const uint64_t lastRow = std::min(rows.end, firstRow + uint64_t(layout.rowsPerPage));
    std::vector<uint8_t> bytes(size_t(layout.rowBytes)), others(size_t(layout.rowBytes));
    const CSwiftHexEditBuffer* other = m_other[side] ? &m_other[side]->Buffer() : nullptr;
    for (uint64_t row = firstRow; row < lastRow; ++row) {
        const uint64_t offset = row * uint64_t(layout.rowBytes);
        // A row that starts exactly at the end gets its address but no bytes.
        if (offset > size)
            break;
        // The text baseline of the row.
        const double y = layout.top + double(row - firstRow) * layout.lineHeight + layout.ascent;
        painter.setPen(Qt::darkGray);
        painter.drawText(QPointF(x, y), QString::fromStdString(rowLayout.AddressText(offset)));
        const size_t read = offset < size ? buffer.Read(bytes.data(), bytes.size(), offset) : 0;
        const size_t otherRead = other && offset < other->GetSize()
                                     ? other->Read(others.data(), others.size(), offset)
                                     : 0;
        for (size_t index = 0; index < read; ++index) {
            // A byte is red where the other side has no byte at this offset, or has a different
            // one.
            const bool differs = other && (index >= otherRead || bytes[index] != others[index]);
            painter.setPen(differs ? Qt::red : Qt::black);
            const double hexX = x + rowLayout.HexColumn(int(index)) * layout.charWidth;
            painter.drawText(QPointF(hexX, y),
                             QString::fromStdString(rowLayout.ByteDigits(bytes[index])));
            if (options.characterArea) {
                const double charX =
                    x + double(rowLayout.CharacterColumn() + int(index)) * layout.charWidth;
                painter.drawText(QPointF(charX, y), QString(QChar(DisplayCharacter(bytes[index]))));
            }
        }
    }
}

int CHexPanePrinter::Print(QPrinter& printer, const CProgress& progress) const
{
    const PAGE_LAYOUT layout = Layout(printer);
    const int pages = PageCount(printer);
    QPainter painter;
    // Returns -1 when the printer cannot be painted on, TASK_STOPPED when the progress asks to
    // stop before a page (the painter is ended after the pages done so far), and 0 when every page
    // is done.
    if (!painter.begin(&printer))
        return -1;
    painter.setFont(layout.font);
    progress.SetRange(uint64_t(pages));
    for (int page = 0; page < pages; ++page) {
        if (progress.StopRequested()) {
            painter.end();
            return TASK_STOPPED;
        }
        // Each page after the first starts a new sheet.
        if (page > 0)
            printer.newPage();
        for (int side = 0; side < m_count; ++side) {
            const HEX_RANGE rows = Rows(side, layout.rowBytes);
            const uint64_t first = rows.start + uint64_t(page) * uint64_t(layout.rowsPerPage);
            // A side whose rows ran out on an earlier page leaves its half blank. The right half
            // starts one half-width plus the gap from the left margin.
            if (first < rows.end)
                PaintHalf(painter, layout, side, first,
                          layout.left + side * (layout.halfWidth + layout.gap));
        }
        progress.SetPosition(uint64_t(page + 1));
    }
    painter.end();
    return 0;
}

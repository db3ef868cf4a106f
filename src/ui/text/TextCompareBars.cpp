/*
 * Draws the two bars beside the comparison panes. The map bar keeps a run list of line colours for
 * each side. Its buffer observers mark these runs stale. At paint, Columns() refreshes them and
 * repaints a cached pixmap only when a run changed or the size, rows or line height differ. The
 * current-section frame, the visible-range frame and the caret marker are then drawn over the
 * pixmap. The merge bar finds the sections beside the panes' visible lines and draws a copy button
 * per side for each; a click copies that section into the other side.
 */
#include "ui/text/TextCompareBars.h"

#include "text/TextCompareDoc.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <climits>
#include <ranges>

namespace {

// Pixel margins around the map's two columns; kColumnGap separates the left column from the right.
constexpr int kMapMarginX = 8;
constexpr int kMapMarginY = 4;
constexpr int kColumnGap = 6;
const QColor kMapFrame(192, 192, 192);
const QColor kCurrentSectionFrame(255, 0, 0);
const QColor kVisibleRangeFrame(64, 64, 64);

// The flags that decide a line's colour in the panes.
constexpr uint32_t kColourFlags = LF_FILLER | LF_DIFFERENCE_MASK;

} // namespace

// ---- map bar

CTextCompareMapBar::CTextCompareMapBar(CTextCompareView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_sideWatches{CSideWatch(*this, 0), CSideWatch(*this, 1)},
      m_watch(m_sideWatches[0], m_sideWatches[1]), m_runs{CLineColourRuns(kColourFlags),
                                                          CLineColourRuns(kColourFlags)}
{
    setFixedWidth(40);
    setCursor(Qt::PointingHandCursor);
}

CTextCompareMapBar::~CTextCompareMapBar() = default;

void CTextCompareMapBar::WatchBuffers()
{
    m_watch.Watch(&m_view.Doc().GetShownBuffer(0), &m_view.Doc().GetShownBuffer(1));
    Invalidate();
}

void CTextCompareMapBar::Invalidate()
{
    // Only the runs and the stale flag are reset; the cached pixmap is dropped at the next paint
    // if a run list's Refresh reports a change.
    for (CLineColourRuns& runs : m_runs)
        runs.Invalidate();
    m_runsStale = true;
    update();
}

void CTextCompareMapBar::CSideWatch::OnBufferUpdate(CTextBufferObserver* /*source*/,
                                                    const CUpdateContext* context, unsigned hint,
                                                    int line)
{
    // Typing changes one line's text and seldom its colour: the runs are read again there
    // at the next paint, and the map keeps its picture unless they changed.
    m_bar.m_runs[size_t(m_side)].Follow(context, hint, line,
                                        m_bar.m_watch.Buffer(m_side)->GetLineCount());
    // The runs are brought up to date lazily in Columns(), so a burst of updates costs one refresh
    // per paint.
    m_bar.m_runsStale = true;
    m_bar.update();
}

int CTextCompareMapBar::LineCount() const
{
    // After alignment both sides have as many lines; while an edit waits for its comparison
    // the map shows the lines they have in common.
    CTextCompareDoc& doc = m_view.Doc();
    return std::min(doc.GetShownBuffer(0).GetLineCount(), doc.GetShownBuffer(1).GetLineCount());
}

int CTextCompareMapBar::RowCount() const
{
    // The row at which the line after the last would start, taken from the left pane, is the total
    // row count for both columns.
    return m_view.Pane(0)->RowOfLine(LineCount());
}

double CTextCompareMapBar::Scale() const
{
    // Fits all rows into the height inside the margins, but never stretches a row past the panes'
    // line height. Example: 592 px and 100 rows give 5.92; 10000 rows give 0.0592 px per row.
    const int rows = RowCount();
    const int height = this->height() - 2 * kMapMarginY;
    if (rows <= 0 || height <= 0)
        return 1;
    return std::min(double(height) / rows, double(m_view.Pane(0)->LineHeight()));
}

CTextCompareMapBar::COLUMNS_KEY CTextCompareMapBar::ColumnsKey() const
{
    return COLUMNS_KEY{size(), devicePixelRatioF(), RowCount(), LineCount(),
                       m_view.Pane(0)->LineHeight()};
}

const QPixmap& CTextCompareMapBar::Columns()
{
    // Refresh returning true means that side's runs changed, so the pixmap must be painted again
    // even if the key matches.
    if (m_runsStale) {
        for (int side = 0; side < 2; ++side)
            if (m_runs[size_t(side)].Refresh(m_view.Doc().GetShownBuffer(side)))
                m_columnsValid = false;
        m_runsStale = false;
    }
    const COLUMNS_KEY key = ColumnsKey();
    if (m_columnsValid && key == m_columnsKey)
        return m_columns;
    // Sized in device pixels; the ratio set next lets PaintColumns work in widget coordinates.
    m_columns = QPixmap(key.size * key.pixelRatio);
    m_columns.setDevicePixelRatio(key.pixelRatio);
    QPainter painter(&m_columns);
    PaintColumns(painter);
    m_columnsKey = key;
    m_columnsValid = true;
    return m_columns;
}

void CTextCompareMapBar::PaintColumns(QPainter& painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // With the fixed width of 40 each column is (40 - 16 - 6) / 2 = 9 pixels wide.
    const int columnWidth = (width() - 2 * kMapMarginX - kColumnGap) / 2;
    if (columnWidth <= 0)
        return;
    // Left column at x 8, right column at 8 + 9 + 6 = 23 for the 40-pixel bar.
    const int columnX[2] = {kMapMarginX, kMapMarginX + columnWidth + kColumnGap};
    const int lines = LineCount();
    const double scale = Scale();
    // Lines stand at their rows: a wrapped line takes as much of the map as of the panes.
    const CTextCompareObjectView* left = m_view.Pane(0);
    const auto rowY = [scale](int row) { return kMapMarginY + int(row * scale); };
    // The map ends where the last shared line ends. Below that only the window colour shows.
    const int bottom = rowY(left->RowOfLine(lines));
    for (int side = 0; side < 2; ++side)
        painter.fillRect(QRect(columnX[side], kMapMarginY, columnWidth, bottom - kMapMarginY),
                         palette().color(QPalette::Base));
    // Runs of lines whose colours stay the same; only lines with a state are filled.
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectView* pane = m_view.Pane(side);
        const std::vector<COLOUR_RUN>& runs = m_runs[size_t(side)].Runs();
        // Runs past the lines both sides have wait for the comparison.
        const auto shown =
            std::partition_point(runs.begin(), runs.end(),
                                 [lines](const COLOUR_RUN& run) { return run.firstLine < lines; });
        std::vector<int> tops(size_t(shown - runs.begin()));
        std::transform(runs.begin(), shown, tops.begin(),
                       [](const COLOUR_RUN& run) { return run.firstLine; });
        // Turns the run start lines into rows in place; rowY below reads them as rows.
        left->RowsOfLines(tops);
        // A run's colour follows from its flags: asked once for each kind of run.
        std::vector<std::pair<uint32_t, QColor>> colours;
        // Flagless runs get an invalid colour and are not filled. Other flag sets ask the pane
        // once, then reuse the darkened result: fillers darkened by 115, differences by 130.
        const auto colourOf = [&](const COLOUR_RUN& run) {
            if (!run.flags)
                return QColor();
            for (const auto& [flags, colour] : colours)
                if (flags == run.flags)
                    return colour;
            const QColor colour = pane->StateBackground(run.firstLine);
            colours.emplace_back(run.flags, colour.isValid()
                                                ? colour.darker(run.flags & LF_FILLER ? 115 : 130)
                                                : colour);
            return colours.back().second;
        };
        // Walked from the bottom: a run whose one pixel the next run paints over is left out,
        // so that a long text's thousands of runs per pixel cost one fill.
        int nextTop = bottom;
        bool nextPainted = false;
        for (size_t index = tops.size(); index-- > 0;) {
            const int top = rowY(tops[index]);
            // Example: runs at rows 1000 and 1001 with scale 0.05 both land on y 54. The later run
            // is painted, and the earlier one is skipped without asking its colour.
            const bool covered = nextPainted && nextTop == top;
            const QColor colour = covered ? QColor() : colourOf(runs[index]);
            if (colour.isValid())
                painter.fillRect(QRect(columnX[side], top, columnWidth, std::max(1, nextTop - top)),
                                 colour);
            nextPainted = covered || colour.isValid();
            nextTop = top;
        }
        painter.setPen(kMapFrame);
        painter.drawRect(QRect(columnX[side], kMapMarginY, columnWidth, bottom - kMapMarginY));
    }
}

void CTextCompareMapBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The cached columns go first; the frames and marker below are redrawn on every paint, so
    // scrolling never repaints the runs.
    painter.drawPixmap(0, 0, Columns());
    const int columnWidth = (width() - 2 * kMapMarginX - kColumnGap) / 2;
    if (columnWidth <= 0)
        return;
    const double scale = Scale();
    const CTextCompareObjectView* left = m_view.Pane(0);
    const auto rowY = [scale](int row) { return kMapMarginY + int(row * scale); };
    const auto y = [&](int line) { return rowY(left->RowOfLine(line)); };
    CTextDiffSectionList& sections = m_view.Doc().GetSections();
    const int current = sections.GetCurrentSection();
    // The current section can be -1 or past the list; then no frame is drawn.
    if (current >= 0 && current < sections.GetSectionCount()) {
        const CTextSection& section = sections.GetSection(current);
        painter.setPen(kCurrentSectionFrame);
        // Uses the left side's apparent lines for both columns and widens the frame 2 px beyond
        // them on each side.
        painter.drawRect(QRect(kMapMarginX - 2, y(section.firstApparentLeft) - 1,
                               2 * columnWidth + kColumnGap + 4,
                               y(section.lastApparentLeft + 1) - y(section.firstApparentLeft) + 2));
    }
    // The rows in view of the left pane.
    const int firstRow = left->verticalScrollBar()->value();
    // Rows that fit in the viewport, capped at the map's rows; max(1, ...) guards a zero line
    // height.
    const int lastRow = std::min(RowCount(), firstRow + left->viewport()->height() /
                                                            std::max(1, left->LineHeight()));
    painter.setPen(kVisibleRangeFrame);
    // A frame at least 2 px tall stays visible when thousands of rows share a pixel.
    painter.drawRect(
        QRect(1, rowY(firstRow), width() - 3, std::max(2, rowY(lastRow) - rowY(firstRow))));
    // The caret of the active pane, at its side's edge.
    const CTextCompareObjectView* active = m_view.ActivePane();
    const int caretY = y(active->GetCursor().line);
    // A 5-pixel marker at the left edge for the left pane, at the right edge for the right.
    const int markerX = active->Side() == 0 ? 0 : width() - 5;
    painter.fillRect(QRect(markerX, caretY - 2, 5, 5), palette().color(QPalette::Highlight));
}

void CTextCompareMapBar::changeEvent(QEvent* event)
{
    // Run colours come from the palette and style, so the pixmap must be painted again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_columnsValid = false;
    QWidget::changeEvent(event);
}

void CTextCompareMapBar::mousePressEvent(QMouseEvent* event)
{
    const int lines = LineCount();
    if (lines <= 0)
        return;
    const double y = event->position().y();
    // Inverts rowY; clicks in the top margin give row 0.
    const int row = std::max(0, int((y - kMapMarginY) / Scale()));
    // Clicks below the last line go to the last line.
    const int line = std::clamp(m_view.Pane(0)->LineAtRow(row), 0, lines - 1);
    const double x = event->position().x();
    // The half clicked picks the side that becomes active before both panes scroll.
    if (x < width() / 2.0)
        m_view.SetActiveSide(0);
    else
        m_view.SetActiveSide(1);
    m_view.ScrollBothTo(line);
    m_view.ActivePane()->setFocus();
}

// ---- merge bar

CTextCompareMergeBar::CTextCompareMergeBar(CTextCompareView& view, QWidget* parent)
    : QWidget(parent), m_view(view)
{
    setFixedWidth(28);
    // Mouse tracking lets mouseMoveEvent repaint the hovered button without a pressed button.
    setMouseTracking(true);
}

QRect CTextCompareMergeBar::ButtonRect(int index, int fromSide) const
{
    CTextCompareDoc& doc = m_view.Doc();
    // No button copies into a locked side; the empty rect makes callers skip it.
    if (doc.IsSideLocked(1 - fromSide))
        return QRect();
    const CTextSection& section = doc.GetSections().GetSection(index);
    const CTextCompareObjectView* pane = m_view.Pane(fromSide);
    const int first = fromSide == 0 ? section.firstApparentLeft : section.firstApparentRight;
    const int last = fromSide == 0 ? section.lastApparentLeft : section.lastApparentRight;
    // The panes' text starts below their path bars; the bar spans the same rows.
    const int offset = pane->mapTo(parentWidget(), QPoint(0, 0)).y() - y();
    const int top = offset + pane->LineY(first);
    // Uses last + 1 so the button reaches the bottom of the section's last line.
    const int bottom = offset + pane->LineY(last + 1);
    const int half = width() / 2;
    // Only beside the pane's text: the bar also stands beside the path and status bars.
    const QRect beside(0, offset, width(), pane->viewport()->height());
    // Left half for copies from side 0, right half for side 1. With the fixed width of 28 each
    // half is 14 px. Buttons are at least 4 px tall.
    return QRect(fromSide == 0 ? 0 : half, top, half, std::max(4, bottom - top))
        .intersected(beside);
}

std::pair<int, int> CTextCompareMergeBar::SectionsInView() const
{
    // The union of both panes' visible line ranges, as sections may sit at different heights on
    // each side.
    int top = INT_MAX;
    int bottom = 0;
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectView* pane = m_view.Pane(side);
        top = std::min(top, pane->TopLine());
        bottom = std::max(bottom, pane->TopLine() + pane->VisibleLineCount());
    }
    const CTextDiffSectionList& sections = m_view.Doc().GetSections();
    const auto indexes = std::views::iota(0, sections.GetSectionCount());
    // Relies on sections being ordered down the panes: skips those ending above the top on both
    // sides.
    const auto first = std::ranges::partition_point(indexes, [&](int index) {
        const CTextSection& section = sections.GetSection(index);
        return std::max(section.lastApparentLeft, section.lastApparentRight) < top;
    });
    // Searches from the first hit for the first section starting below the bottom on both sides.
    const auto end = std::ranges::partition_point(first, indexes.end(), [&](int index) {
        const CTextSection& section = sections.GetSection(index);
        return std::min(section.firstApparentLeft, section.firstApparentRight) <= bottom;
    });
    return {int(first - indexes.begin()), int(end - indexes.begin())};
}

void CTextCompareMergeBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    CTextDiffSectionList& sections = m_view.Doc().GetSections();
    // Buttons only while all sections are shown and no comparison is running, matching the guard
    // in mousePressEvent.
    if (sections.GetDisplayFilter() != DisplayAll || m_view.Doc().IsComparing())
        return;
    const auto [first, end] = SectionsInView();
    for (int index = first; index < end; ++index) {
        for (int fromSide = 0; fromSide < 2; ++fromSide) {
            const QRect button = ButtonRect(index, fromSide);
            if (button.isEmpty() || !button.intersects(rect()))
                continue;
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = button;
            // The arrow points toward the side the section is copied into.
            option.text = fromSide == 0 ? QStringLiteral("›") : QStringLiteral("‹");
            option.state |= QStyle::State_Raised;
            if (underMouse() && button.contains(mapFromGlobal(QCursor::pos())))
                option.state |= QStyle::State_MouseOver;
            style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        }
    }
}

void CTextCompareMergeBar::mousePressEvent(QMouseEvent* event)
{
    CTextDiffSectionList& sections = m_view.Doc().GetSections();
    if (sections.GetDisplayFilter() != DisplayAll || m_view.Doc().IsComparing())
        return;
    const auto [first, end] = SectionsInView();
    for (int index = first; index < end; ++index) {
        for (int fromSide = 0; fromSide < 2; ++fromSide) {
            if (!ButtonRect(index, fromSide).contains(event->position().toPoint()))
                continue;
            // The target side becomes active, and whether Alt is held is passed on to CopySection.
            m_view.SetActiveSide(1 - fromSide);
            m_view.CopySection(index, fromSide, event->modifiers() & Qt::AltModifier);
            // One click copies at most one section.
            return;
        }
    }
}

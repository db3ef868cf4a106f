/*
 * Holds two narrow painted bars. The map bar spreads the marks it is given over the area inside
 * its frame, one row for each mark, and frames the part the panes show. It turns clicks into
 * fractions, and when its height no longer matches the marks' count it asks for new marks. The
 * merge bar draws up to two arrows at a pixel row its owner sets, and a click on an arrow becomes
 * a copy request for that side.
 */
#include "ui/hex/HexCompareBars.h"

#include "ui/text/TextCompareObjectView.h"
#include "ui/widgets/ReadableColour.h"

#include "store/settings/FileCompareSettings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int BAR_WIDTH = 18;
constexpr int MERGE_BAR_WIDTH = 22;
constexpr int FRAME_MARGIN = 2;

} // namespace

CHexCompareMapBar::CHexCompareMapBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setToolTip(tr("Map"));
}

QSize CHexCompareMapBar::sizeHint() const
{
    return QSize(BAR_WIDTH, 100);
}

size_t CHexCompareMapBar::MarkCount() const
{
    // One mark for each pixel row inside the frame, and at least one: a height of 104 wants 100.
    return size_t(std::max(1, height() - 2 * FRAME_MARGIN));
}

void CHexCompareMapBar::SetMarks(std::vector<HexMapMark> marks)
{
    m_marks = std::move(marks);
    update();
}

void CHexCompareMapBar::SetShownPart(double top, double bottom)
{
    if (top == m_shownTop && bottom == m_shownBottom)
        return;
    m_shownTop = top;
    m_shownBottom = bottom;
    update();
}

void CHexCompareMapBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Also true while the marks are empty, since MarkCount is at least one.
    if (m_marks.size() != MarkCount())
        emit MarkCountChanged();
}

void CHexCompareMapBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    painter.fillRect(rect(), colors.color(QPalette::Window));
    const QRect area = rect().adjusted(FRAME_MARGIN, FRAME_MARGIN, -FRAME_MARGIN, -FRAME_MARGIN);
    // The strong colours of the differences: the pale backgrounds of the panes would vanish
    // in rows a pixel high.
    const QColor window = colors.color(QPalette::Window);
    const bool dark = IsDarkPalette(colors);
    const QColor different =
        ReadableOn(DifferenceColor(CFileCompareColors::TEXT_INLINE, colors, 1.0), window, dark);
    const QColor inserted = DifferenceColor(CFileCompareColors::BACKGROUND_INSERTED, colors);
    const QColor oneSide = dark ? inserted.lighter(160) : inserted.darker(160);
    // Rows are spread over the area even when the marks' count differs from its height, as between
    // a resize and the arrival of the new marks.
    const double rowHeight = m_marks.empty() ? 0 : double(area.height()) / double(m_marks.size());
    for (size_t row = 0; row < m_marks.size(); ++row) {
        if (m_marks[row] == HexMapMark::Equal)
            continue;
        // With 100 pixels and 200 marks each row is 0.5 high, so row 3 runs from 1 to 2; every row
        // is drawn at least 2 pixels high so that a single mark stays visible.
        const int top = area.top() + int(double(row) * rowHeight);
        const int bottom = area.top() + int(double(row + 1) * rowHeight);
        painter.fillRect(QRect(area.left(), top, area.width(), std::max(2, bottom - top)),
                         m_marks[row] == HexMapMark::Different ? different : oneSide);
    }
    // The part the panes show.
    if (m_shownBottom > m_shownTop) {
        const int top = area.top() + int(m_shownTop * area.height());
        const int bottom = area.top() + int(m_shownBottom * area.height());
        painter.setPen(colors.color(QPalette::WindowText));
        painter.setBrush(Qt::NoBrush);
        // One pixel less in width, since Qt's outline of a rectangle reaches one pixel past its
        // width.
        painter.drawRect(QRect(area.left(), top, area.width() - 1, std::max(2, bottom - top)));
    }
}

void CHexCompareMapBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int height = std::max(1, this->height() - 2 * FRAME_MARGIN);
    // Inverts the painting: at a height of 104, a click at y 52 gives (52 - 2) / 100 = 0.5.
    const double fraction = double(event->position().y() - FRAME_MARGIN) / height;
    emit PlaceChosen(std::clamp(fraction, 0.0, 1.0));
}

CHexCompareMergeBar::CHexCompareMergeBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize CHexCompareMergeBar::sizeHint() const
{
    return QSize(MERGE_BAR_WIDTH, 100);
}

void CHexCompareMergeBar::SetArrows(int top, int height, bool toRight, bool toLeft)
{
    if (top == m_top && height == m_height && toRight == m_enabled[1] && toLeft == m_enabled[0])
        return;
    m_top = top;
    m_height = height;
    m_enabled[1] = toRight;
    m_enabled[0] = toLeft;
    update();
}

QRect CHexCompareMergeBar::ArrowRect(int target) const
{
    if (m_top < 0 || !m_enabled[target])
        return QRect();
    // Copy to the right above, to the left below, each a line high.
    const int size = std::max(8, m_height);
    // With top 40 and height 12, the right arrow covers rows 40 to 51 and the left arrow rows 52
    // to 63; heights under 8 are raised to 8.
    return QRect(2, m_top + (target == 1 ? 0 : size), width() - 4, size);
}

void CHexCompareMergeBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    for (const int target : {1, 0}) {
        const QRectF box = QRectF(ArrowRect(target)).adjusted(1, 1, -1, -1);
        if (box.isEmpty())
            continue;
        QPainterPath arrow;
        const double middle = box.center().y();
        // The right arrow has its point at the middle of the right edge, and the left arrow is its
        // mirror image.
        if (target == 1) {
            arrow.moveTo(box.left(), box.top());
            arrow.lineTo(box.right(), middle);
            arrow.lineTo(box.left(), box.bottom());
        } else {
            arrow.moveTo(box.right(), box.top());
            arrow.lineTo(box.left(), middle);
            arrow.lineTo(box.right(), box.bottom());
        }
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
}

void CHexCompareMergeBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The two rectangles are stacked, so a click emits at most one request.
    for (const int target : {1, 0})
        if (ArrowRect(target).contains(event->position().toPoint()))
            emit CopyRequested(target);
}

/*
 * Paints and handles the merge arrows beside the rows of one tree. An event filter repaints the
 * bar whenever the tree's viewport paints. The paint then walks the rows in sight and draws each
 * non-empty ArrowRect as a push button. A left click looks up the same rectangles and emits
 * CopyRequested. Nothing is drawn or clickable while the model is frozen or the comparison is not
 * opened.
 */
#include "ui/folder/MergeBar.h"

#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "ui/folder/FolderCompareModel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTreeView>

namespace {

// Each arrow takes half the width, which is 14 px.
constexpr int BAR_WIDTH = 28;

} // namespace

CMergeBar::CMergeBar(QTreeView& rows, CFolderCompareDoc& document, QWidget* parent)
    : QWidget(parent), m_rows(rows), m_document(document)
{
    setObjectName("folderMergeBar");
    setFixedWidth(BAR_WIDTH);
    setMouseTracking(true);
    // Every change of the rows (scrolling, expanding, new states) repaints the tree's rows.
    m_rows.viewport()->installEventFilter(this);
}

bool CMergeBar::eventFilter(QObject* watched, QEvent* event)
{
    // update only schedules a repaint of the bar. Returning the base result lets the viewport's
    // paint go on.
    if (watched == m_rows.viewport() && event->type() == QEvent::Paint)
        update();
    return QWidget::eventFilter(watched, event);
}

bool CMergeBar::MayDraw() const
{
    // The cast takes the model to be a CFolderCompareModel.
    const auto* model = static_cast<const CFolderCompareModel*>(m_rows.model());
    // While a run owns the items nothing may be read of them.
    return model && !model->IsFrozen() && m_document.GetFolderSession().opened;
}

CFolderCompareItem* CMergeBar::ItemOf(const QModelIndex& row) const
{
    return static_cast<const CFolderCompareModel*>(m_rows.model())->ItemAt(row);
}

QModelIndexList CMergeBar::ShownRows() const
{
    QModelIndexList rows;
    // The rows run from the one at the viewport's top until one starts at or below its bottom, so
    // a partly shown last row is included. An empty tree gives an empty list.
    const int height = m_rows.viewport()->height();
    for (QModelIndex row = m_rows.indexAt(QPoint(0, 0)); row.isValid();
         row = m_rows.indexBelow(row)) {
        if (m_rows.visualRect(row).top() >= height)
            break;
        rows.append(row);
    }
    return rows;
}

QRect CMergeBar::ArrowRect(const QModelIndex& row, int fromSide) const
{
    if (!MayDraw() || !row.isValid())
        return {};
    const CFolderCompareItem* item = ItemOf(row);
    // Dots rows, rows whose sides are the same and items missing the source side get no arrow.
    if (!item || item->IsDots() || !item->IsDifferent() || !item->SideExists(fromSide))
        return {};
    const QRect cell = m_rows.visualRect(row);
    if (!cell.isValid())
        return {};
    // Only beside the rows: the bar also stands beside the path bars and the header.
    const QWidget* viewport = m_rows.viewport();
    // This is the viewport's top in bar coordinates. If the viewport starts 50 px below the bar's
    // top, under the path bar and the header, the offset is 50.
    const int offset = mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))).y();
    const QRect beside(0, offset, width(), viewport->height());
    const int half = width() / 2;
    // With width 28, side 0 takes x 0 to 13 and side 1 takes x 14 to 27. A row at cell top 20, 18
    // px tall, with an offset of 50 spans y 70 to 87. The intersection clips rows that are
    // scrolled partly out of sight.
    return QRect(fromSide == 0 ? 0 : half, offset + cell.top(), half, cell.height())
        .intersected(beside);
}

void CMergeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!MayDraw())
        return;
    // The cursor is read once per paint for the hover highlight.
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    for (const QModelIndex& row : ShownRows()) {
        for (int fromSide = 0; fromSide < 2; ++fromSide) {
            const QRect arrow = ArrowRect(row, fromSide);
            if (arrow.isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = arrow;
            option.text = fromSide == 0 ? QStringLiteral("›") : QStringLiteral("‹");
            option.state |= QStyle::State_Raised;
            // Hover comes only from the test below, which lights just the arrow under the cursor,
            // not every arrow of the bar.
            option.state &= ~QStyle::State_MouseOver;
            // underMouse keeps the highlight from staying on after the cursor has left the bar.
            if (underMouse() && arrow.contains(mouse))
                option.state |= QStyle::State_MouseOver;
            style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        }
    }
}

void CMergeBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The rectangles are the same ones the paint uses, so a click hits what was drawn; the first
    // hit wins.
    for (const QModelIndex& row : ShownRows())
        for (int fromSide = 0; fromSide < 2; ++fromSide)
            if (ArrowRect(row, fromSide).contains(at)) {
                emit CopyRequested(ItemOf(row), fromSide,
                                   (event->modifiers() & Qt::AltModifier) != 0);
                return;
            }
}

void CMergeBar::mouseMoveEvent(QMouseEvent*)
{
    // Repaints so that the hover highlight follows the cursor.
    update();
}

void CMergeBar::leaveEvent(QEvent*)
{
    // Repaints so that the highlight is cleared once the cursor leaves.
    update();
}

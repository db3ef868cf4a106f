/*
 * Shows one side's columns of the shared comparison model and paints each row's state colour
 * across the whole row. The colour is read from this side's name column, so drawRow and
 * drawBranches use the same colour for every column of a row. drawBranches redraws the expand mark
 * itself on coloured rows. Enter on the current row, or a left double click on a row while the
 * model is not frozen, emits OpenRequested.
 */
#include "ui/folder/FolderTreeView.h"

#include "folder/FolderCompareItem.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderItemDelegate.h"
#include "ui/widgets/ReadableColour.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CFolderTreeView::CFolderTreeView(int side, QWidget* parent) : QTreeView(parent), m_side(side)
{
    // The row height is taken from the first row, which is why a missing side gets the blank icon.
    setUniformRowHeights(true);
    setItemDelegate(new CFolderItemDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // mouseDoubleClickEvent handles the double click first; the base handler, which expands, runs
    // only when no OpenRequested is emitted.
    setExpandsOnDoubleClick(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void CFolderTreeView::ShowSideColumns()
{
    for (int column = 0; column < CFolderCompareModel::COLUMN_COUNT; ++column)
        setColumnHidden(column, CFolderCompareModel::SideOf(column) != m_side);
    // The expand marks go into this side's name column.
    setTreePosition(m_side * CFolderCompareModel::SIDE_COLUMNS);
}

void CFolderTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // The fill comes before the base drawRow so that the cells are painted over it. An invalid
    // variant means the row has no state colour, and the style paints it alone.
    const QVariant background = RowBackground(index);
    if (background.isValid())
        painter->fillRect(option.rect, background.value<QColor>());
    QTreeView::drawRow(painter, option, index);
}

QVariant CFolderTreeView::RowBackground(const QModelIndex& index) const
{
    // Every column of the row takes the colour of this side's name column.
    return index.siblingAtColumn(m_side * CFolderCompareModel::SIDE_COLUMNS)
        .data(Qt::BackgroundRole);
}

void CFolderTreeView::drawBranches(QPainter* painter, const QRect& rect,
                                   const QModelIndex& index) const
{
    const QVariant background = RowBackground(index);
    // Selected rows and rows without a state colour keep the style's own branches, so the
    // selection highlight is not painted over.
    if (!background.isValid() || selectionModel()->isSelected(index)) {
        QTreeView::drawBranches(painter, rect, index);
        return;
    }
    painter->fillRect(rect, background.value<QColor>());
    // Qt tree models hang children under column 0, so both the child test and the expanded test
    // use that column.
    const QModelIndex first = index.siblingAtColumn(0);
    // A row without children gets only the background, with no expand mark.
    if (!model()->hasChildren(first))
        return;
    QStyleOption option;
    option.initFrom(this);
    // The mark takes the last indentation-wide strip of the branch area, next to the item. For a
    // rect spanning 0 to 59 with an indentation of 20, that is x 40 to 59.
    option.rect = QRect(rect.right() - indentation() + 1, rect.top(), indentation(), rect.height());
    option.state = QStyle::State_Item | QStyle::State_Children;
    if (isExpanded(first))
        option.state |= QStyle::State_Open;
    // Readable on the state background, which a dark palette tones down.
    const QColor mark = ReadableOn(palette().color(QPalette::Text), background.value<QColor>(),
                                   IsDarkPalette(palette()));
    // The same readable colour goes into three text roles and the state colour into Base, so the
    // mark reads on the background whichever of these the style uses.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option.palette.setColor(role, mark);
    option.palette.setColor(QPalette::Base, background.value<QColor>());
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
}

void CFolderTreeView::keyPressEvent(QKeyEvent* event)
{
    // Enter with a current row is consumed. Without a current row, or for any other key, the base
    // handler runs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit OpenRequested(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CFolderTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The cast takes the model to be a CFolderCompareModel.
    const auto* rows = static_cast<CFolderCompareModel*>(model());
    const QModelIndex index = indexAt(event->position().toPoint());
    // While frozen a run owns the items: a double click only expands or collapses.
    if (index.isValid() && !rows->IsFrozen() && event->button() == Qt::LeftButton) {
        emit OpenRequested(index);
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

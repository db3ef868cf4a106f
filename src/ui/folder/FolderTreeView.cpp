#include "FolderTreeView.h"

#include "FolderCompareModel.h"
#include "folder/FolderCompareItem.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

CFolderTreeView::CFolderTreeView(int side, QWidget* parent) : QTreeView(parent), m_side(side)
{
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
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

void CFolderTreeView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit OpenRequested(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CFolderTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto* rows = static_cast<CFolderCompareModel*>(model());
    const QModelIndex index = indexAt(event->position().toPoint());
    // While frozen a run owns the items: a double click only expands or collapses.
    if (index.isValid() && !rows->IsFrozen() && !rows->ItemAt(index)->IsFolderPair()) {
        emit OpenRequested(index);
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

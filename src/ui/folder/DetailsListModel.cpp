/*
 * Backs the two-row details list by borrowing the folder model's cells rather than copying them.
 * ShowItem records the item's folder-model row as a persistent index and caches the parent folder
 * of each side's node. data then forwards every column but the folder to the matching side's cell
 * of that row. Because the index is persistent, those forwarded cells read empty once the folder
 * model removes the row. The cached folder strings stay until the next ShowItem.
 */
#include "ui/folder/DetailsListModel.h"

#include "folder/FolderCompareItem.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/FolderCompareModel.h"

#include <filesystem>

CDetailsListModel::CDetailsListModel(const CFolderCompareModel& rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
}

void CDetailsListModel::ShowItem(const CFolderCompareItem* item)
{
    // The reset around the whole update makes attached views drop and re-read every cell, since
    // any of them may change with the item.
    beginResetModel();
    // When this index is invalid, the loop below leaves both folders empty and SourceCell yields
    // no cells.
    m_row = QPersistentModelIndex(m_rows.IndexOf(item));
    for (int side = 0; side < ROW_COUNT; ++side) {
        // A dots entry gets no folder on either side. Example: a left node at /a/b/c.txt gives
        // parent_path /a/b, which is what the left row's folder cell shows.
        const CFolderItem* node =
            m_row.isValid() && !item->IsDots() ? item->GetNode(side) : nullptr;
        m_folders[side] =
            node ? PathToQString(std::filesystem::path(node->GetPath()).parent_path().string())
                 : QString();
    }
    endResetModel();
}

int CDetailsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ROW_COUNT;
}

int CDetailsListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

// The details row picks the side and the details column picks the column kind; ColumnOf turns the
// pair into the folder model's column. So both details rows read the same source row, each through
// its own side's columns.
QModelIndex CDetailsListModel::SourceCell(int side, int column) const
{
    if (!m_row.isValid())
        return {};
    return QModelIndex(m_row).siblingAtColumn(
        CFolderCompareModel::ColumnOf(side, static_cast<CFolderCompareModel::Column>(column)));
}

QVariant CDetailsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int side = index.row();
    // Only the folder column has no counterpart in the folder model; every other column asks the
    // source cell for the same role, so text, colours and alignment match the tree.
    if (index.column() != FOLDER)
        return SourceCell(side, index.column()).data(role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_folders[side].isEmpty() ? QVariant() : QVariant(m_folders[side]);
    // The folder takes the colours of the extension, which only the state of the whole
    // entry colours (a vanished entry, the text on a state background).
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        return SourceCell(side, CFolderCompareModel::EXTENSION).data(role);
    default:
        return {};
    }
}

QVariant CDetailsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections give nothing; sections 0 to 7 take the folder
    // model's header of the same section, and only section 8 has its own text.
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return {};
    if (section != FOLDER)
        return m_rows.headerData(section, orientation, role);
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("Folder")) : QVariant();
}

// The two rows of a folder window's details list: the current item's left node, then its
// right node, in the columns of the folder rows plus the folder that holds each entry. The
// cells, colours and alignment are the folder model's own, read through the item's row.
#pragma once

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QString>

class CFolderCompareItem;
class CFolderCompareModel;

class CDetailsListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The folder model's eight columns, then "Folder".
    enum Column { FOLDER = 8, COLUMN_COUNT = 9 };
    static constexpr int ROW_COUNT = 2;

    explicit CDetailsListModel(const CFolderCompareModel& rows, QObject* parent = nullptr);

    // Shows `item` (a row of the folder model, or null for none). The item is read here
    // only; afterwards the cells come from the folder model's row, which forgets the item
    // when its row goes. Not while a run owns the items.
    void ShowItem(const CFolderCompareItem* item);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // The folder model's cell of `side` that a details cell shows.
    QModelIndex SourceCell(int side, int column) const;

    const CFolderCompareModel& m_rows;
    QPersistentModelIndex m_row;
    QString m_folders[ROW_COUNT];
};

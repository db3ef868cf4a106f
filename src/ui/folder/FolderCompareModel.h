// The rows of a folder comparison as the two tree views see them: one model over the
// document's item tree, read in place and lazily (a folder's rows are listed when a view first
// asks for them, a row's cells when it is first painted). Columns 0-7 are the left nodes,
// 8-15 the right ones; each view hides the other side's columns.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QFontMetrics>
#include <QIcon>
#include <QPalette>

#include <memory>
#include <unordered_map>
#include <vector>

class CFolderCompareDoc;
class CFolderCompareItem;
class CFolderStateIcons;

class CFolderCompareModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { NAME, SIZE, MODIFIED, EXTENSION, ATTRIBUTES, VERSION, CRC, TYPE, SIDE_COLUMNS };
    static constexpr int COLUMN_COUNT = 2 * SIDE_COLUMNS;
    static int SideOf(int column) { return column / SIDE_COLUMNS; }
    static int ColumnOf(int side, Column column) { return side * SIDE_COLUMNS + column; }
    // The width a column (NAME ... TYPE) needs at least for its header and its usual texts:
    // stored widths may come from another font.
    static int MinimumWidth(int column, const QFontMetrics& metrics);

    explicit CFolderCompareModel(CFolderCompareDoc& document, QObject* parent = nullptr);
    ~CFolderCompareModel() override;

    // While frozen a run owns the item tree: the model answers only from the rows and cells it
    // has already read, so the views keep showing what they showed and never touch the tree.
    void SetFrozen(bool frozen);
    bool IsFrozen() const { return m_frozen; }
    // Forgets every row; the views ask again (after a run over the whole tree, a display
    // filter change, hiding).
    void Rebuild();
    // The rows below `item` are listed again (its folder was expanded or compared again);
    // every cell is read again when next painted.
    void ReplaceChildren(CFolderCompareItem* item);
    // Cells are read again when next painted; the rows stay.
    void ForgetCells();
    // The palette the rows are painted on: in a dark one the state colours, stored for light
    // windows, are toned down and their texts kept readable.
    void SetPalette(const QPalette& palette);

    CFolderCompareItem* ItemAt(const QModelIndex& index) const;
    // The index of an item whose folder rows the model has listed, or an invalid index.
    QModelIndex IndexOf(const CFolderCompareItem* item, int column = 0) const;
    // The shown children of an item (the root item for the top level).
    const std::vector<CFolderCompareItem*>& RowsOf(const CFolderCompareItem* parent) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // What one row shows on both sides, read once from its item.
    struct ROW_CELLS {
        QString text[COLUMN_COUNT];
        QColor foreground[COLUMN_COUNT];
        QColor background[2];
        QIcon icon[2];
        // Why the side could not be read, or that folders below are not compared yet ("" when
        // neither): the name's tool tip.
        QString reason[2];
    };
    struct ROW_INFO {
        CFolderCompareItem* parent = nullptr;
        int row = 0;
        bool expandable = false;
        std::unique_ptr<ROW_CELLS> cells;
    };

    CFolderCompareItem* ParentItem(const QModelIndex& parent) const;
    CFolderCompareItem* RootItem() const;
    std::vector<CFolderCompareItem*> ReadRows(const CFolderCompareItem* parent) const;
    void StoreRows(CFolderCompareItem* parent, std::vector<CFolderCompareItem*> rows) const;
    void ForgetRowsBelow(const CFolderCompareItem* parent);
    const ROW_CELLS* CellsOf(const CFolderCompareItem* item) const;
    std::unique_ptr<ROW_CELLS> ReadCells(const CFolderCompareItem& item) const;
    void ReadSideCells(const CFolderCompareItem& item, int side, ROW_CELLS& cells) const;

    CFolderCompareDoc& m_document;
    std::unique_ptr<CFolderStateIcons> m_icons;
    QPalette m_palette;
    bool m_frozen = false;
    // The root item when the model was frozen: a run may replace the document's.
    CFolderCompareItem* m_frozenRoot = nullptr;
    // Keyed by the item; while frozen the keys are never followed.
    mutable std::unordered_map<const CFolderCompareItem*, std::vector<CFolderCompareItem*>> m_rows;
    mutable std::unordered_map<const CFolderCompareItem*, ROW_INFO> m_info;
};

// The merge bar between a folder window's trees: beside each shown row that differs, an arrow
// that copies that one item from the left to the right and one that copies it back, for the
// sides that exist. It follows the left tree's rows as they scroll, expand and change.
#pragma once

#include <QModelIndex>
#include <QWidget>

class CFolderCompareDoc;
class CFolderCompareItem;
class CFolderCompareModel;
class QTreeView;

class CMergeBar : public QWidget {
    Q_OBJECT
public:
    // `rows` is the tree whose rows the arrows stand beside; both trees show the same rows.
    CMergeBar(QTreeView& rows, CFolderCompareDoc& document, QWidget* parent = nullptr);

    // The arrow that copies the row's item from `fromSide`, in the bar's coordinates; empty
    // when the row has none (not different, the side missing, a run going on, the comparison
    // not opened, or the row not shown).
    QRect ArrowRect(const QModelIndex& row, int fromSide) const;

signals:
    // An arrow was clicked; `advance` (Alt held) asks to go to the next difference after it.
    void CopyRequested(CFolderCompareItem* item, int fromSide, bool advance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows in sight from the top, with arrows or without.
    QModelIndexList ShownRows() const;
    CFolderCompareItem* ItemOf(const QModelIndex& row) const;
    bool MayDraw() const;

    QTreeView& m_rows;
    CFolderCompareDoc& m_document;
};

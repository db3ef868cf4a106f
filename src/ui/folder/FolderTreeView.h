// One side of a folder comparison window: a tree view over the shared model that shows only
// its side's columns, with uniform rows so that both sides line up row for row.
#pragma once

#include <QTreeView>

class CFolderTreeView : public QTreeView {
    Q_OBJECT
public:
    CFolderTreeView(int side, QWidget* parent = nullptr);

    int Side() const { return m_side; }
    // The width the column's shown cells want, indentation and icons included.
    int ContentWidth(int column) const { return sizeHintForColumn(column); }
    // Shows this side's columns of the model, hiding the other side's.
    void ShowSideColumns();

signals:
    // Enter on the current row, or a double click on a row.
    void OpenRequested(const QModelIndex& index);

protected:
    // The state background spans the whole row, the indentation included.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    // On a state background the expand marks are drawn in a colour that reads on it.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QVariant RowBackground(const QModelIndex& index) const;

    int m_side;
};

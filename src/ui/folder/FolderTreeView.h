// One side of a folder comparison window: a tree view over the shared model that shows only
// its side's columns, with uniform rows so that both sides line up row for row.
#pragma once

#include <QTreeView>

class CFolderTreeView : public QTreeView {
    Q_OBJECT
public:
    CFolderTreeView(int side, QWidget* parent = nullptr);

    int Side() const { return m_side; }
    // Shows this side's columns of the model, hiding the other side's.
    void ShowSideColumns();

signals:
    // Enter on the current row, or a double click on a file row.
    void OpenRequested(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_side;
};

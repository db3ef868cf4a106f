// The two bars beside the panes of the text comparison window: the map bar shows the whole
// comparison in miniature and scrolls to a clicked line; the merge bar holds a pair of copy
// buttons beside each difference section in view.
#pragma once

#include <QWidget>

class CTextCompareView;

class CTextCompareMapBar : public QWidget {
    Q_OBJECT
public:
    explicit CTextCompareMapBar(CTextCompareView& view, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(40, 100); }
    // Pixels per apparent line, at most the panes' line height.
    double Scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CTextCompareView& m_view;
};

class CTextCompareMergeBar : public QWidget {
    Q_OBJECT
public:
    explicit CTextCompareMergeBar(CTextCompareView& view, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(28, 100); }
    // The rectangle of the button that copies a section from `fromSide`, empty when none.
    QRect ButtonRect(int section, int fromSide) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The button under the mouse is drawn hot.
    void mouseMoveEvent(QMouseEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    CTextCompareView& m_view;
};

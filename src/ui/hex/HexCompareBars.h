// The two bars of a hex comparison window beside its panes. The map bar: the larger side from
// top to bottom, each row marked where the bytes differ or lie past the shorter side, with the
// part the panes show framed; a click scrolls the panes there. The merge bar between the panes:
// at the selected bytes, an arrow to copy them to either side.
#pragma once

#include "hex/HexDifferenceMap.h"

#include <QWidget>

#include <vector>

class CHexCompareMapBar : public QWidget {
    Q_OBJECT
public:
    explicit CHexCompareMapBar(QWidget* parent = nullptr);

    // As many marks as the map has rows now (MarkCount), or none while they are being made.
    void SetMarks(std::vector<HexMapMark> marks);
    const std::vector<HexMapMark>& Marks() const { return m_marks; }
    // The rows of marks the bar wants: one a pixel row.
    size_t MarkCount() const;
    // The part of the content the panes show, as fractions of it from the top.
    void SetShownPart(double top, double bottom);

    QSize sizeHint() const override;

signals:
    // The place clicked, as a fraction of the content from the top.
    void PlaceChosen(double fraction);
    // The bar's height changed, so the marks are to be made anew.
    void MarkCountChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<HexMapMark> m_marks;
    double m_shownTop = 0;
    double m_shownBottom = 0;
};

class CHexCompareMergeBar : public QWidget {
    Q_OBJECT
public:
    explicit CHexCompareMergeBar(QWidget* parent = nullptr);

    // Arrows at the pixel row `top` (of `height` pixels) of the panes, -1 for none; each is
    // drawn only while its copy can be made.
    void SetArrows(int top, int height, bool toRight, bool toLeft);
    // Where the arrow that copies to `target` (1 the right, 0 the left) is; empty when none.
    QRect ArrowRect(int target) const;

    QSize sizeHint() const override;

signals:
    void CopyRequested(int target);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_top = -1;
    int m_height = 0;
    bool m_enabled[2] = {false, false}; // by target side
};

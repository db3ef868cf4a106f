// The two bars beside the panes of the text comparison window: the map bar shows the whole
// comparison in miniature and scrolls to a clicked line; the merge bar holds a pair of copy
// buttons beside each difference section in view.
#pragma once

#include "text/BufferPairWatch.h"
#include "text/LineColourRuns.h"
#include "text/TextBufferObserver.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CTextCompareView;

class CTextCompareMapBar : public QWidget {
    Q_OBJECT
public:
    explicit CTextCompareMapBar(CTextCompareView& view, QWidget* parent = nullptr);
    ~CTextCompareMapBar() override;
    QSize sizeHint() const override { return QSize(40, 100); }
    // Pixels per screen row of the panes (a line, or a wrapped line's row), at most the
    // panes' line height.
    double Scale() const;
    // The rows the map shows: the panes' lines, or their rows while the lines wrap.
    int RowCount() const;
    // The lines of the panes, the same on both sides.
    int LineCount() const;
    // Follows the buffers the panes show now; the runs of colours are taken again.
    void WatchBuffers();
    void Invalidate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Hears one side's buffer: a change may move or recolour that side's runs.
    class CSideWatch : public CTextBufferObserver {
    public:
        CSideWatch(CTextCompareMapBar& bar, int side) : m_bar(bar), m_side(side) {}
        void OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context,
                            unsigned hint, int line) override;

    private:
        CTextCompareMapBar& m_bar;
        int m_side;
    };
    using COLOUR_RUN = CLineColourRuns::RUN;
    // What the painted columns depend on besides the runs and the colours.
    struct COLUMNS_KEY {
        QSize size;
        qreal pixelRatio = 0;
        int rows = 0;
        int lines = 0;
        int lineHeight = 0;
        bool operator==(const COLUMNS_KEY&) const = default;
    };
    COLUMNS_KEY ColumnsKey() const;
    // The two columns of runs, painted again only when the runs, the rows or the size changed:
    // scrolling redraws just the frames over them.
    const QPixmap& Columns();
    void PaintColumns(QPainter& painter);

    CTextCompareView& m_view;
    std::array<CSideWatch, 2> m_sideWatches;
    CBufferPairWatch m_watch;
    // The runs of both sides, brought up to date at the next paint after changes.
    std::array<CLineColourRuns, 2> m_runs;
    bool m_runsStale = true;
    QPixmap m_columns;
    COLUMNS_KEY m_columnsKey;
    bool m_columnsValid = false;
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
    // The sections beside the lines in view, first to end exclusive: found by binary search,
    // as the sections run down the panes in order.
    std::pair<int, int> SectionsInView() const;

    CTextCompareView& m_view;
};

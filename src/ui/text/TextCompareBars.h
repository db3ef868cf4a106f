// The two bars beside the panes of the text comparison window: the map bar shows the whole
// comparison in miniature and scrolls to a clicked line; the merge bar holds a pair of copy
// buttons beside each difference section in view.
#pragma once

#include "BufferPairWatch.h"
#include "text/TextBufferObserver.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CTextCompareView;

class CTextCompareMapBar : public QWidget, private CTextBufferObserver {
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

private:
    // A run of lines of one colour: its first line and the flags that decide the colour.
    struct COLOUR_RUN {
        int firstLine = 0;
        uint32_t flags = 0;
    };
    // CTextBufferObserver: every change may change the runs.
    void OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context, unsigned hint,
                        int line) override;
    // Whether the runs still give the line the colour its flags give it now.
    bool RunsHoldLine(int line) const;
    // The runs of both sides, taken once per change rather than once per paint.
    const std::vector<COLOUR_RUN>& Runs(int side);

    CTextCompareView& m_view;
    CBufferPairWatch m_watch;
    std::array<std::vector<COLOUR_RUN>, 2> m_runs;
    bool m_runsValid = false;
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

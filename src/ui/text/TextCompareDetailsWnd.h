// The detail pane under the panes of a text comparison: the caret's line pair one above the
// other, the left side's line over the right side's, with the colours, syntax colours, inline
// differences and real line numbers the panes give them, so that a long changed line can be
// read against its partner without looking from side to side. Of a long line only the columns
// around those in view are taken, again as the pane is scrolled along it.
#pragma once

#include "text/BufferPairWatch.h"
#include "text/TextBufferObserver.h"
#include "ui/text/SwiftTextEditView.h"

#include <QAbstractScrollArea>

#include <array>

class CTextCompareDetailsWnd : public QAbstractScrollArea, private CTextBufferObserver {
    Q_OBJECT
public:
    // The panes must outlive the pane; it watches the buffers they show.
    CTextCompareDetailsWnd(const CSwiftTextEditView& left, const CSwiftTextEditView& right,
                           QWidget* parent = nullptr);
    ~CTextCompareDetailsWnd() override;

    // Follows the buffers the panes show now (after a display filter or a swap of the sides).
    void WatchBuffers();
    // Shows the pair at apparent line `line` (-1: none). The lines are taken again when the
    // line differs from the one shown or `force` is set; nothing is taken while the pane is
    // hidden, and a line beyond either buffer shows nothing.
    void ShowLine(int line, bool force = false);
    // The apparent line shown, -1 for none.
    int ShownLine() const { return m_line; }
    // A side's line as shown: empty text and no number for a filler line or for none. Its
    // text holds the columns from `firstColumn` to `columns`, all of a line of usual length.
    const PAINTED_LINE& ShownText(int side) const { return m_lines[size_t(side)]; }
    // What the lines shown lack and why (empty: nothing).
    QString Note() const;
    // Two text lines and the frame.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // CTextBufferObserver: a change of a line's text or flags, or of every line, shows the
    // pair anew.
    void OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context, unsigned hint,
                        int line) override;
    // Takes the pair anew and shows it from its start.
    void Rebuild();
    // Lays out the columns of the pair around those in view.
    void TakeColumns();
    void UpdateScrollBar();
    int LineHeight() const;
    double CharWidth() const;
    int NumbersWidth() const;
    void PaintLine(QPainter& painter, const PAINTED_LINE& line, int y) const;

    std::array<const CSwiftTextEditView*, 2> m_panes;
    CBufferPairWatch m_watch;
    std::array<PAINTED_LINE, 2> m_lines;
    // The display columns of the longer line of the pair, the horizontal scroll range.
    int m_columns = 0;
    // The line asked for and the one whose texts are held (-1 none).
    int m_wanted = -1;
    int m_line = -1;
    bool m_rebuildPosted = false;
};

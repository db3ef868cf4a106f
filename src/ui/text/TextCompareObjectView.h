// One pane of the text comparison window: the editor on one side's buffer, with the line
// backgrounds of the difference states, the inline differences of changed line pairs, real
// line numbers (none on filler lines) and a frame around the current section.
#pragma once

#include "ui/text/SwiftTextEditView.h"
#include "ui/widgets/ReadableColour.h"

class CTextCompareDoc;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;

class CTextCompareObjectView : public CSwiftTextEditView {
    Q_OBJECT
public:
    CTextCompareObjectView(CTextCompareDoc& doc, int side, QWidget* parent = nullptr);

    int Side() const { return m_side; }
    // The background a line is painted with (the map bar paints the same), on the pane's
    // palette or on another (paper's).
    QColor StateBackground(int line) const { return StateBackground(line, palette()); }
    QColor StateBackground(int line, const QPalette& palette) const;
    // A notice across the top of the pane saying why the side holds none of its file's text,
    // with a "Go to Hex Comparison" button when `offerHex`; an empty text takes it away.
    void SetNotice(const QString& text, bool offerHex);
    QString Notice() const;
    QPushButton* HexButton() const { return m_hexButton; }
    // Under a display filter, the visible shown lines above which lines of the full
    // comparison were left out (the shown count for a gap after the last line); a separator
    // is drawn there.
    std::vector<int> FilterSeparatorLines() const;

signals:
    void HexComparisonRequested();

protected:
    QColor LineBackground(int line, const QPalette& palette) const override;
    std::vector<std::pair<int, int>> InlineRanges(int line) const override;
    QColor InlineBackground(const QPalette& palette) const override;
    QString LineNumberText(int line) const override;
    QString LineNote(int line) const override;
    int LargestLineNumber() const override;
    bool MayEdit() const override;
    bool OffersGoToLine() const override { return false; } // the window has its own "Go to"
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the line pair is a changed pair of real lines, whose inline differences are
    // shown; and whether one of its lines is so long that they are not looked for, which
    // every screen would do again.
    bool IsInlinePair(int line) const;
    bool InlineTooLong(int line) const;
    void PlaceNotice();
    void PaintFilterSeparators(QPainter& painter) const;
    void PaintCurrentSectionFrame(QPainter& painter) const;

    CTextCompareDoc& m_doc;
    int m_side;
    QFrame* m_notice;
    QLabel* m_noticeText;
    QPushButton* m_hexButton;
};

// The colour of a difference state (an index of the text comparison colours) as painted on
// the palette (see StateColourOn).
QColor DifferenceColor(int colorIndex, const QPalette& palette, double darkBlend = kDarkStateBlend);

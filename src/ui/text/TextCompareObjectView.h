// One pane of the text comparison window: the editor on one side's buffer, with the line
// backgrounds of the difference states, the inline differences of changed line pairs, real
// line numbers (none on filler lines) and a frame around the current section.
#pragma once

#include "SwiftTextEditView.h"

class CTextCompareDoc;

class CTextCompareObjectView : public CSwiftTextEditView {
    Q_OBJECT
public:
    CTextCompareObjectView(CTextCompareDoc& doc, int side, QWidget* parent = nullptr);

    int Side() const { return m_side; }
    // The background a line is painted with (the map bar paints the same), on the pane's
    // palette or on another (paper's).
    QColor StateBackground(int line) const { return StateBackground(line, palette()); }
    QColor StateBackground(int line, const QPalette& palette) const;

protected:
    QColor LineBackground(int line, const QPalette& palette) const override;
    std::vector<std::pair<int, int>> InlineRanges(int line) const override;
    QColor InlineBackground(const QPalette& palette) const override;
    QString LineNumberText(int line) const override;
    int LargestLineNumber() const override;
    bool MayEdit() const override;
    bool OffersGoToLine() const override { return false; } // the window has its own "Go to"
    void paintEvent(QPaintEvent* event) override;

private:
    CTextCompareDoc& m_doc;
    int m_side;
};

// The colour of a difference state (an index of the text comparison colours) as painted on
// the palette: the stored light colour on a light base, toned down on a dark one.
QColor DifferenceColor(int colorIndex, const QPalette& palette);

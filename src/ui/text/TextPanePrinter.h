// Prints one text pane, or the two panes of a comparison side by side, as the screen shows
// them: syntax colours, difference backgrounds and line numbers, with long lines wrapped onto
// several printed rows. A line takes as many rows in both halves as the longer side needs, so
// the halves stay aligned line by line on every page.
#pragma once

#include "platform/Progress.h"
#include "ui/dialogs/PanePrinting.h"

#include <QFont>

class CSwiftTextEditView;
class QPainter;
class QPrinter;

// Which panes a print command prints.
enum class PrintSides { Left = 1, Right = 2, Both = 3 };

class CTextPanePrinter : public IPanePages {
public:
    // The panes must outlive the printer and not change while it prints.
    CTextPanePrinter(const CSwiftTextEditView& left, const CSwiftTextEditView& right,
                     PrintSides sides);
    // A single pane of its own.
    explicit CTextPanePrinter(const CSwiftTextEditView& pane);

    // The pages the text takes on `printer` (at least 1).
    int PageCount(QPrinter& printer) const override;
    // Paints every page; false when the printer could not be started.
    bool Print(QPrinter& printer) const { return Print(printer, CProgress()) == 0; }
    // The same, telling the pages printed to `progress` and stopping between pages when it
    // asks: 0, -1 when the printer could not be started, or TASK_STOPPED. A line is laid out
    // only as far as the page being printed shows it, so a line of millions of characters
    // over thousands of pages takes no more memory than a page.
    int Print(QPrinter& printer, const CProgress& progress) const override;

private:
    // Sizes in the printer's pixels.
    struct PAGE_LAYOUT {
        QFont font;
        double charWidth = 1;
        double lineHeight = 1;
        double ascent = 1;
        double left = 0;
        double top = 0;
        double halfWidth = 0;
        double gap = 0;
        double numberWidth = 0;
        int columnsPerRow = 1;
        int rowsPerPage = 1;
    };

    PAGE_LAYOUT Layout(QPrinter& printer) const;
    int LineCount() const;
    int LineRows(int line, const PAGE_LAYOUT& layout) const;
    void PaintRows(QPainter& painter, const PAGE_LAYOUT& layout, int line, int firstRow,
                   int rowCount, double y) const;
    void PaintHalf(QPainter& painter, const PAGE_LAYOUT& layout, const CSwiftTextEditView& pane,
                   int line, int firstRow, int rowCount, double x, double y) const;

    const CSwiftTextEditView* m_panes[2] = {nullptr, nullptr};
    int m_count = 0;
};

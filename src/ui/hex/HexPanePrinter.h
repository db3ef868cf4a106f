// Prints hex panes: one pane across the page, or both sides of a comparison side by side in
// two halves with a narrow gap between them. Each side gets as many bytes a printed row as fit
// its width (a multiple of 4, 4 to 1024) and the pane's address format and character area;
// bytes that differ from the other side are printed in red.
#pragma once

#include "hex/HexEditTypes.h"
#include "platform/Progress.h"
#include "ui/dialogs/PanePrinting.h"

#include <cstdint>

class CSwiftHexEditView;
class QPainter;
class QPrinter;

class CHexPanePrinter : public IPanePages {
public:
    // `panes` of which `count` (1 or 2) are printed, side by side; `other` are the buffers
    // their bytes are compared with (none: no marks). All must outlive the printer. With
    // `selectionOnly` only the rows of the first pane's selection are printed.
    CHexPanePrinter(const CSwiftHexEditView* const panes[2], int count,
                    const CSwiftHexEditView* const other[2], bool selectionOnly = false);

    // The same pages, of the selection's rows only.
    CHexPanePrinter SelectionOnly() const
    {
        CHexPanePrinter copy = *this;
        copy.m_selectionOnly = true;
        return copy;
    }
    // The bytes a printed row of a side holds on `printer`.
    int RowBytes(QPrinter& printer) const;
    // The pages on `printer`: the larger of the two sides' (at least 1).
    int PageCount(QPrinter& printer) const override;
    // Paints every page: 0, -1 when the printer could not be started, or TASK_STOPPED.
    int Print(QPrinter& printer, const CProgress& progress) const override;
    bool Print(QPrinter& printer) const { return Print(printer, CProgress()) == 0; }

private:
    struct PAGE_LAYOUT;
    PAGE_LAYOUT Layout(QPrinter& printer) const;
    // The rows of a side to print: [first, first + count).
    HEX_RANGE Rows(int side, int rowBytes) const;
    void PaintHalf(QPainter& painter, const PAGE_LAYOUT& layout, int side, uint64_t firstRow,
                   double x) const;

    const CSwiftHexEditView* m_panes[2] = {nullptr, nullptr};
    const CSwiftHexEditView* m_other[2] = {nullptr, nullptr};
    int m_count = 1;
    bool m_selectionOnly = false;
};

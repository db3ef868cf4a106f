// Printing the panes of a window: the print dialog or its preview over a printer of pages,
// shared by the text and the hex windows.
#pragma once

#include "platform/Progress.h"

#include <memory>

class IPrompt;
class QPrinter;
class QString;
class QWidget;

// The pages of one or two panes as a printer lays them out.
class IPanePages {
public:
    virtual ~IPanePages() = default;
    // The pages on `printer` (at least 1).
    virtual int PageCount(QPrinter& printer) const = 0;
    // Paints every page, telling the pages printed to `progress` and stopping between pages
    // when it asks: 0, -1 when the printer could not be started, or TASK_STOPPED.
    virtual int Print(QPrinter& printer, const CProgress& progress) const = 0;
};

// Prints `pages` through the print dialog, with a progress dialog whose Cancel stops between
// pages, or shows them in the print preview, which closes by itself. With `selection` the
// dialog offers to print the selection, whose pages those are. More than 1,000 pages are asked
// about first, naming the count; a printer that cannot be started is told through `prompt`.
void PrintPanePages(std::shared_ptr<const IPanePages> pages,
                    std::shared_ptr<const IPanePages> selection, const QString& documentName,
                    bool preview, IPrompt* prompt, QWidget* parent);

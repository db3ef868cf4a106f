/*
 * Prints a window's panes in one of two ways. The first is a modal print dialog followed by
 * painting on this thread, with a progress dialog that can stop between pages. The second is a
 * print preview that repaints on request and deletes itself on close. The printer and the pages
 * are shared pointers, because in preview the lambda held by the preview's connection keeps them
 * alive after this function returns. An optional selection set of pages is offered only in the
 * print dialog.
 */
#include "ui/dialogs/PanePrinting.h"

#include "platform/Prompt.h"
#include "ui/adapters/QtConvert.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// Only more than this many pages triggers the question, so exactly 1000 pages print without
// asking.
constexpr int PAGES_TO_ASK_ABOUT = 1000;

// The pages printed so far, in a window-modal dialog whose Cancel stops the printing at the
// next page.
class CPrintProgress : public CProcessCallback2 {
public:
    explicit CPrintProgress(QWidget* parent)
        : m_dialog(QObject::tr("Printing..."), QObject::tr("Cancel"), 0, 0, parent)
    {
        m_dialog.setWindowModality(Qt::WindowModal);
        // The dialog appears only once the job is expected to last longer than half a second, so
        // short printouts show no window.
        m_dialog.setMinimumDuration(500);
    }
    // The returned progress points at m_stop, so this object must outlive every use of it. Cancel
    // reaches the printer only through that flag.
    CProgress Progress() { return CProgress(this, &m_stop); }
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override
    {
        // The dialog's maximum is an int, so larger totals are clamped. For example, 3,000,000,000
        // would be shown as 2,147,483,647.
        m_dialog.setMaximum(int(std::min<uint64_t>(total, INT_MAX)));
    }
    void SetPosition(uint64_t done) override
    {
        // A window-modal dialog lets the events through as it moves.
        m_dialog.setValue(int(std::min<uint64_t>(done, INT_MAX)));
        if (m_dialog.wasCanceled())
            m_stop = true;
    }
    void SetText(const std::string& /*text*/) override {}

private:
    QProgressDialog m_dialog;
    std::atomic<bool> m_stop{false};
};

void ShowCannotPrint(IPrompt* prompt)
{
    ShowError(prompt, ToUtf8(QObject::tr("The pages could not be printed. Check the printer or "
                                         "the file chosen to print to.")));
}

} // namespace

void PrintPanePages(std::shared_ptr<const IPanePages> pages,
                    std::shared_ptr<const IPanePages> selection, const QString& documentName,
                    bool preview, IPrompt* prompt, QWidget* parent)
{
    // Shared so that the preview's lambda can hold the printer after this function has returned.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    if (preview) {
        auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The printer and the pages go with the dialog's connection.
        QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                         [pages, printer, prompt](QPrinter* device) {
                             // The preview paints with a default-constructed progress, so nothing
                             // reports or stops it. Only a result of -1 is told as a failure.
                             if (pages->Print(*device, CProgress()) == -1)
                                 ShowCannotPrint(prompt);
                         });
        // open() returns at once. WA_DeleteOnClose frees the dialog, and with it the lambda's
        // copies, when it closes.
        dialog->open();
        return;
    }
    QPrintDialog dialog(printer.get(), parent);
    // The Selection choice is offered only when a selection set of pages was passed.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection != nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The selection's pages are used only when they exist and the user picked Selection. In every
    // other case the whole set is printed.
    const IPanePages& chosen =
        selection && printer->printRange() == QPrinter::Selection ? *selection : *pages;
    const int count = chosen.PageCount(*printer);
    if (count > PAGES_TO_ASK_ABOUT &&
        AskYesNo(prompt, ToUtf8(QObject::tr("The printout takes %L1 pages. Do you want to print "
                                            "them all?")
                                    .arg(count))) != PromptAnswer::Yes)
        return;
    // The panes are the user-interface thread's: the pages are painted here, the dialog kept
    // answering between them.
    CPrintProgress progress(parent);
    // TASK_STOPPED after Cancel is not treated as an error. Only -1 shows the message.
    if (chosen.Print(*printer, progress.Progress()) == -1)
        ShowCannotPrint(prompt);
}

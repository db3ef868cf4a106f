/*
 * Runs the checked plan on the wizard's worker and shows its progress. The task built in
 * initializePage drives CSyncRun, and the run's log lines and current text come back through the
 * worker's signals to OnLine and OnText. When the task ends, the callback given to RunTask stores
 * the outcome in the wizard. OnRunEnded then updates the comparison's result and either accepts
 * the wizard or leaves the log open.
 */
#include "ui/folder/SyncProcessPage.h"

#include "fileops/SyncRun.h"
#include "folder/FolderCompareDoc.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/TaskWorker.h"
#include "ui/folder/SyncPreparePage.h"
#include "ui/folder/SyncWizard.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The run's current text is the action, this, and the item's name.
const QString ITEM_SEPARATOR = QStringLiteral(": ");

} // namespace

CSyncProcessPage::CSyncProcessPage(CSyncWizard& wizard) : m_wizard(wizard)
{
    setObjectName("syncProcessPage");
    auto* layout = new QVBoxLayout(this);
    m_log = new QListWidget(this);
    m_log->setObjectName("syncLog");
    m_log->setUniformItemSizes(true);
    layout->addWidget(m_log, 1);
    m_status = new QLabel(this);
    m_status->setObjectName("syncStatus");
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    m_item = new QLabel(this);
    m_item->setObjectName("syncItem");
    m_item->setTextFormat(Qt::PlainText);
    // One line high from the start, so that the page does not move with the first item.
    m_item->setMinimumHeight(m_item->fontMetrics().height());
    layout->addWidget(m_item);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    // Connected once here, not for each run; the m_running checks in the slots keep out the texts
    // and lines of tasks this page did not start.
    connect(&wizard.Worker(), &CTaskWorker::TextChanged, this, &CSyncProcessPage::OnText);
    connect(&wizard.Worker(), &CTaskWorker::LineAdded, this, &CSyncProcessPage::OnLine);
}

void CSyncProcessPage::initializePage()
{
    // No way back and nothing to finish: Cancel stops the run.
    m_wizard.setButtonLayout({QWizard::Stretch, QWizard::CancelButton});
    m_log->clear();
    m_bar->setRange(0, 0);
    ITEM_OPERATION_CONTEXT context;
    context.prompt = m_wizard.Prompt();
    context.observer = m_wizard.Observer();
    context.compare = &m_wizard.CompareContext();
    // Shared by the task, which fills it on the worker, and the end callback, which reads it once
    // the worker reports the end.
    auto outcome = std::make_shared<FILE_OPERATION_OUTCOME>();
    // The options are read now, on this thread, while the plan and the context point into the
    // wizard, whose destructor deletes the worker before its members go.
    auto task = [plan = &m_wizard.Plan(), options = m_wizard.PreparePage()->Options(), context,
                 worker = &m_wizard.Worker(), outcome](const CProgress& progress) {
        CSyncRun run(*plan, options, context);
        run.SetLogListener([worker](const std::string& line) { worker->PostLine(line); });
        const int status = run.Run(progress);
        // A folder left out as unreadable is a failure to read, as the log says.
        outcome->failed = run.ErrorCount() + run.SkippedCount();
        outcome->done = static_cast<int>(std::count(run.Log().begin(), run.Log().end(), "OK"));
        outcome->stopped = status == TASK_STOPPED;
        return status;
    };
    // False when a task still runs or no thread could start; the callback is then never stored.
    m_running = m_wizard.RunTask(task, m_bar, [this, outcome](int status) {
        m_wizard.SetRunResult(*outcome, status);
        OnRunEnded(status);
    });
    if (!m_running)
        RefuseRun();
}

void CSyncProcessPage::OnText(const QString& text)
{
    if (!m_running)
        return;
    // Splits at the first separator, so "Copying: a/b.txt" gives the status "Copying" and the item
    // "a/b.txt"; a text with no separator becomes the whole status and clears the item.
    const qsizetype separator = text.indexOf(ITEM_SEPARATOR);
    m_status->setText(separator < 0 ? text : text.left(separator));
    const QString item = separator < 0 ? QString() : text.mid(separator + ITEM_SEPARATOR.size());
    m_item->setToolTip(item);
    m_item->setText(m_item->fontMetrics().elidedText(item, Qt::ElideMiddle, m_item->width()));
}

void CSyncProcessPage::OnLine(const QString& line)
{
    if (!m_running)
        return;
    auto* row = new QListWidgetItem(line, m_log);
    // Only a line that is exactly "ERROR!" gets the warning colour.
    if (line == "ERROR!")
        row->setForeground(CSyncWizard::MarkColour(SyncMark::Warning, m_log->palette()));
    m_log->scrollToBottom();
}

void CSyncProcessPage::OnRunEnded(int status)
{
    // Cleared first, so that texts or lines of the ended run still in the queue are dropped.
    m_running = false;
    // The run has brought each item and its folders in line; the comparison's own result
    // follows from the root's.
    m_wizard.Document().GetBuffer().ComputeResult();
    m_status->setText(status == TASK_STOPPED ? tr("Aborted!") : tr("Finished!"));
    m_item->clear();
    m_item->setToolTip(QString());
    m_bar->setRange(0, 1);
    m_bar->setValue(1);
    // When Cancel asked the wizard to close, the wizard itself calls done() right after this
    // callback returns.
    if (m_wizard.IsClosing())
        return;
    if (m_wizard.Outcome().failed == 0) {
        m_wizard.accept();
        return;
    }
    // The log stays to be read.
    m_wizard.setButtonText(QWizard::CancelButton, tr("Close"));
}

void CSyncProcessPage::RefuseRun()
{
    m_status->setText(tr("Aborted!"));
    m_log->addItem(tr("The synchronization could not be started: the system has no thread to "
                      "spare. Close other programs and try again."));
    m_wizard.setButtonText(QWizard::CancelButton, tr("Close"));
}

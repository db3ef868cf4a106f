// The folder view's runs: a comparison on the worker or a file operation in its dialog, one
// at a time, the rows frozen meanwhile; what the view does once a run has ended.
#include "ui/folder/FolderCompareView.h"

#include "platform/Progress.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/folder/DetailsBar.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/folder/MergeBar.h"

#include <QToolButton>

#include <utility>

void CFolderCompareView::Stop()
{
    // A file operation's dialog is rejected; its finished signal then runs the end-of-run
    // handling. Otherwise a running worker is asked to cancel. With neither, nothing happens.
    if (m_operationDialog)
        m_operationDialog->reject();
    else if (m_run.IsRunning())
        m_runner.Cancel();
}

bool CFolderCompareView::BeginRun(CFolderCompareItem* expanded, FolderRunPhase phase)
{
    // Only one run at a time: the second caller gets false and must not go on.
    if (m_run.IsRunning())
        return false;
    // A run over one folder keeps the other expansions as they are. Any other run remembers them
    // first, so the full rebuild when it ends can restore them.
    if (!expanded)
        RememberExpanded();
    // The rows are frozen before the run takes the item tree, so the views stop reading the items
    // the run may change.
    m_model->SetFrozen(true);
    // m_run is replaced whole, so any `after` left from an earlier run is dropped.
    m_run = {.phase = phase, .expanded = expanded};
    return true;
}

bool CFolderCompareView::StartRun(Work work, CFolderCompareItem* expanded)
{
    if (!BeginRun(expanded, FolderRunPhase::Comparing))
        return false;
    if (m_stopButton)
        m_stopButton->show();
    if (CAppletStatusBar* bar = StatusBar())
        bar->SetStatusText(tr("Comparing..."), false);
    // The worker reports its end through the poster, on the user-interface thread.
    m_runner.Start(m_document, std::move(work), m_poster.get());
    emit Changed();
    return true;
}

void CFolderCompareView::OnRunDone(int status)
{
    // The worker is waited for first, so the tree is no longer written to while the rows are read
    // again below.
    m_runner.Wait();
    // m_run becomes Stopped or Idle at once, while the ended state is kept to decide the refresh
    // and the follow-up.
    const FOLDER_RUN_STATE ended = std::exchange(
        m_run, {.phase = status == TASK_STOPPED ? FolderRunPhase::Stopped : FolderRunPhase::Idle});
    const bool fileOperation = ended.phase == FolderRunPhase::FileOperation;
    // The model must be unfrozen before any refresh, or it would go on answering from its old
    // rows.
    m_model->SetFrozen(false);
    if (m_stopButton)
        m_stopButton->hide();
    // A file operation relists only the folders it changed; an expansion run replaces one folder's
    // rows; any other run rebuilds every row and restores the remembered expansions.
    if (fileOperation)
        RefreshChangedRows();
    else if (ended.expanded)
        m_model->ReplaceChildren(ended.expanded);
    else
        RebuildRows();
    if (ended.after == AfterRun::ExpandAll)
        SetAllExpanded(true);
    FitColumns();
    for (CFolderTreeView* tree : m_trees)
        tree->viewport()->update();
    UpdatePathBars();
    UpdateStatusTexts(status);
    if (fileOperation)
        ShowOperationOutcome(status);
    m_mergeBar->update();
    m_detailsBar->ShowItem(CurrentItem());
    if (ended.after == AfterRun::NextDifference)
        GoToDifference(1);
    emit Changed();
    // The report and the sync wizard open only after a run that ended with status 0. The sync
    // wizard begins a new run itself.
    if (status == 0 && ended.after == AfterRun::OpenReport)
        OpenReportDialog();
    if (status == 0 && ended.after == AfterRun::OpenSyncWizard)
        OpenSyncWizard();
    // Files saved during the run waited in m_savedPaths; they are refreshed only if no new run has
    // started above.
    if (!m_run.IsRunning())
        RefreshSavedPairs();
}

void CFolderCompareView::AdvanceAfterOperation(bool advance)
{
    // Only a file operation that is actually running takes the choice. A refused confirmation
    // started no run, so the advance is dropped with it.
    if (m_run.phase == FolderRunPhase::FileOperation)
        m_run.after = advance ? AfterRun::NextDifference : AfterRun::Nothing;
}

void CFolderCompareView::RunOperationDialog(QDialog* dialog, const QString& statusText,
                                            std::function<int(FILE_OPERATION_OUTCOME&)> result)
{
    // The result is not checked: both callers have already made sure no run is going.
    BeginRun(nullptr, FolderRunPhase::FileOperation);
    m_operationDialog = dialog;
    // Window-modal and not waited for: the dialog's end comes back through `finished`.
    connect(dialog, &QDialog::finished, this, [this, dialog, result = std::move(result)] {
        // The status and outcome are taken while the dialog still exists; deleteLater is used
        // because the signal is still being delivered from that dialog.
        const int status = result(m_outcome);
        m_operationDialog = nullptr;
        dialog->deleteLater();
        OnRunDone(status);
    });
    if (CAppletStatusBar* bar = StatusBar())
        bar->SetStatusText(statusText, false);
    // open() returns at once, so the caller may start the operation right after.
    dialog->open();
    emit Changed();
}

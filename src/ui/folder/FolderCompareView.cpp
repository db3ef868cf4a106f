/*
 * Carries out the folder comparison view's commands: changing the compared folders, opening item
 * pairs in other windows, choosing rows and sides for file operations, moving between differences,
 * and reacting to document updates. Work on the item tree goes through StartRun or
 * RunFileOperation, and most commands return early while a run is going, because the run owns the
 * items. The first tree's selection model holds the current item and the selection used by the
 * commands. Shown rows are found by walking the model's expanded indexes. Changing folders
 * rebuilds the model both before and after the document replaces its items, with this view
 * detached in between.
 */
#include "ui/folder/FolderCompareView.h"

#include "app/ApplicationHost.h"
#include "fileops/CompareContents.h"
#include "fileops/FileOperationTask.h"
#include "fileops/ItemExecutor.h"
#include "fileops/NewFolder.h"
#include "fileops/Rename.h"
#include "fileops/SetAttributes.h"
#include "fileops/SetTime.h"
#include "fileops/SyncPlan.h"
#include "folder/FileType.h"
#include "folder/FolderCompareItem.h"
#include "folder/FolderDisplayFilter.h"
#include "platform/PathCompare.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "store/persist/RecentPathLists.h"
#include "store/session/SessionFactory.h"
#include "store/session/SessionFlags.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/folder/CompareContentsDialog.h"
#include "ui/folder/DetailsBar.h"
#include "ui/folder/FileOperationDialog.h"
#include "ui/folder/FileProcessDlg.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareReportDlg.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/folder/MergeBar.h"
#include "ui/folder/NewFolderDialog.h"
#include "ui/folder/RenameDialog.h"
#include "ui/folder/SetAttributesDialog.h"
#include "ui/folder/SetTimeDialog.h"
#include "ui/folder/SyncWizard.h"
#include "ui/sheets/ComparisonSheets.h"
#include "ui/widgets/RecentPathBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr int BINARY_FILE = 2;

// Copies without their confirmation, in every folder window of the process.
bool g_quickMergeMode = false;
// The folder last chosen with a path bar's Browse, in any folder window.
QString g_browseFolder;

std::string NodePath(const CFolderCompareItem& item, int side)
{
    // A missing side gives an empty path.
    return item.HasSide(side) ? item.GetNode(side)->GetPath() : std::string();
}

// The message for a session whose side names something that is not a folder.
std::string NotAFolderMessage(const CCompareSession& session)
{
    // The first side path that is set but does not name a readable folder is reported. If both
    // sides are folders, the general message names both paths, so objects must hold at least two
    // entries.
    for (const SESSION_OBJECT& object : session.objects)
        if (!object.path.empty() && !QFileInfo(PathToQString(object.path)).isDir())
            return "\"" + object.path +
                   "\" is not a folder that can be read. Choose a folder to compare.";
    return "The folders \"" + session.objects[0].path + "\" and \"" + session.objects[1].path +
           "\" cannot be read. Check that they exist and that you may read them.";
}

// A folder path without "." and ".." parts and without a trailing separator.
std::string CanonicalFolder(const std::string& path)
{
    if (path.empty())
        return path;
    // For example, "/a/./b/../c/" normalizes to "/a/c/", and the loop below makes it "/a/c"; "/"
    // stays "/" because of the size guard.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// The folder that holds `path`; empty for a root folder.
std::string ParentFolder(const std::string& path)
{
    const std::string folder = CanonicalFolder(path);
    const std::string parent = std::filesystem::path(folder).parent_path().string();
    // The parent of "/a/c" is "/a"; the parent of "/" is "/" itself, which gives the empty string.
    return parent == folder ? std::string() : parent;
}

bool IsCtrlHeld()
{
    return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
}

} // namespace

void CFolderCompareView::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Set while the current index is put back below, so the change that call itself causes is
    // ignored.
    if (m_keepingCurrent)
        return;
    CFolderCompareItem* item = m_model->ItemAt(current);
    // The details bar may keep the pair it shows; the current row then returns to the previous
    // one. The very first current row, with no valid previous one, is always shown.
    if (previous.isValid() && !m_detailsBar->MayShow(item)) {
        m_keepingCurrent = true;
        m_trees[0]->selectionModel()->setCurrentIndex(
            previous, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_keepingCurrent = false;
        return;
    }
    m_detailsBar->ShowItem(item);
}

bool CFolderCompareView::IsSideModified(int side) const
{
    const CComparisonView* embedded = m_detailsBar->Embedded();
    // Without an embedded pair, no side counts as modified.
    return embedded && embedded->IsSideModified(side);
}

bool CFolderCompareView::SaveSide(int side)
{
    CComparisonView* embedded = m_detailsBar->Embedded();
    // Without an embedded pair, nothing is saved and false is returned.
    return embedded && embedded->SaveSide(side);
}

bool CFolderCompareView::SaveModified(IPrompt&, const QString&)
{
    // The prompt and title are not used; the details bar asks about its own edits.
    return m_detailsBar->MayLeave();
}

void CFolderCompareView::CopyItem(CFolderCompareItem* item, int fromSide, bool advance)
{
    if (m_run.IsRunning() || !item || !item->SideExists(fromSide))
        return;
    // An item whose folder the model has not listed gives an invalid index; the current item then
    // differs from `item`, and the copy below is dropped.
    const QModelIndex index = m_model->IndexOf(item);
    m_trees[0]->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    // Kept by the details bar: the user chose to stay with the pair being edited.
    if (CurrentItem() != item)
        return;
    // The arrow always asks, quick merge mode or not.
    RunFileOperation(std::make_shared<CFileOperation>(
        FileOperationKind::Copy, fromSide, &m_document, std::vector<CFolderCompareItem*>{item}));
    AdvanceAfterOperation(advance);
}

int CFolderCompareView::OpenComparison(const CCompareSession& session)
{
    if (CAppletStatusBar* bar = StatusBar()) {
        m_document.SetProgressSink(bar);
        // The Stop button stays hidden until StartRun shows it.
        m_stopButton = new QToolButton;
        m_stopButton->setText(tr("Stop"));
        m_stopButton->setToolTip(tr("Stop the comparison after the current item (Esc)"));
        m_stopButton->setAutoRaise(true);
        m_stopButton->hide();
        connect(m_stopButton, &QToolButton::clicked, this, &CFolderCompareView::Stop);
        bar->addPermanentWidget(m_stopButton);
    }
    // A session that cannot be opened shows the message and returns -1, with nothing compared.
    if (m_document.OpenComparison(session) != 0) {
        ShowError(&m_prompt, NotAFolderMessage(session));
        return -1;
    }
    RememberFolders();
    UpdatePathBars();
    m_model->Rebuild();
    // A new comparison without folders waits for them.
    if (m_document.GetRoot())
        StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
            return document.Compare(ListingMode::Rescan, stop);
        });
    return 0;
}

CAppletStatusBar* CFolderCompareView::StatusBar()
{
    // The nearest CAppletFrame among the parents supplies the status bar, which is then cached.
    // While the view sits in no frame, the result is null and the search is made again on the next
    // call.
    if (!m_statusBar)
        for (QWidget* widget = parentWidget(); widget && !m_statusBar;
             widget = widget->parentWidget())
            if (auto* frame = qobject_cast<CAppletFrame*>(widget))
                m_statusBar = frame->findChild<CAppletStatusBar*>();
    return m_statusBar;
}

QString CFolderCompareView::StateText() const
{
    // During a run the items are not read, so only the phase is told.
    if (m_run.IsRunning())
        return m_run.phase == FolderRunPhase::FileOperation ? tr("Processing") : tr("Comparing");
    if (m_run.phase == FolderRunPhase::Stopped)
        return tr("Stopped");
    // "Identical by time and size": what a pair of files of one size and time rests on.
    return ToQString(m_document.GetDifferencesText(true));
}

bool CFolderCompareView::HasDifferences() const
{
    ALL_COUNTS counts;
    // During a run the tree is not counted, so the answer is false.
    if (const CFolderCompareItem* root = m_document.GetRoot(); root && !m_run.IsRunning())
        root->CountAll(counts, true);
    return counts.differences > 0;
}

void CFolderCompareView::UpdatePathBars()
{
    for (int side = 0; side < 2; ++side) {
        // Each side's path bar and its read-only text are refreshed together.
        m_pathBars[side]->SetPath(PathToQString(m_document.GetSidePath(side)));
        m_readOnly[side]->setText(ToQString(m_document.GetReadOnlyText(side)));
    }
}

QLineEdit* CFolderCompareView::PathBar(int side) const
{
    return m_pathBars[side]->lineEdit();
}

void CFolderCompareView::RememberFolders()
{
    // Both sides go to the recent-folder lists, one list per side.
    for (int side = 0; side < 2; ++side)
        CRecentPathLists::Instance().Folders(side).Add(m_document.GetSidePath(side));
}

void CFolderCompareView::OnFileSaved(const std::string& path)
{
    // Paths saved during a run wait here until OnRunDone refreshes them.
    m_savedPaths.push_back(path);
    if (!m_run.IsRunning())
        RefreshSavedPairs();
}

void CFolderCompareView::RefreshSavedPairs()
{
    // With no item tree the saved paths are kept for later.
    if (m_savedPaths.empty() || !m_document.GetRoot())
        return;
    // The list is emptied before the search, so each saved path leads to at most one refresh.
    const std::vector<std::string> paths = std::exchange(m_savedPaths, {});
    std::vector<CFolderCompareItem*> items;
    // Folders are searched through but never refreshed themselves. A file is added once if either
    // of its sides matches a saved path, compared with IsSamePath.
    std::function<void(CFolderCompareItem&)> collect = [&](CFolderCompareItem& item) {
        for (const auto& owned : item.GetChildren()) {
            CFolderCompareItem* child = owned.get();
            if (child->IsDots())
                continue;
            if (child->IsDirectory()) {
                collect(*child);
                continue;
            }
            for (int side : {SIDE_LEFT, SIDE_RIGHT})
                if (child->HasSide(side) &&
                    std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
                        return IsSamePath(NodePath(*child, side), path);
                    })) {
                    items.push_back(child);
                    break;
                }
        }
    };
    collect(*m_document.GetRoot());
    if (items.empty())
        return;
    // The item pointers are copied into the worker's lambda, which runs after this function
    // returns.
    StartRun([items](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
        return document.RefreshItems(items, ListingMode::Rescan, stop);
    });
}

void CFolderCompareView::StartSynchronization(std::optional<SyncType> type)
{
    // The plan covers the whole tree: every folder is listed and compared first.
    m_syncType = type;
    if (StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
            return document.PrepareAll(stop);
        }))
        m_run.after = AfterRun::OpenSyncWizard;
}

void CFolderCompareView::OpenSyncWizard()
{
    // The details bar may refuse to let go of its pair, and then no wizard opens.
    if (m_run.IsRunning() || !m_detailsBar->ReleasePair())
        return;
    auto* wizard = new CSyncWizard(m_document, m_syncType, &m_itemChanges, &m_prompt, this);
    RunOperationDialog(wizard, tr("Synchronizing..."), [wizard](FILE_OPERATION_OUTCOME& outcome) {
        outcome = wizard->Outcome();
        return wizard->RunStatus();
    });
}

void CFolderCompareView::OpenReportDialog()
{
    auto* dialog = new CFolderCompareReportDlg(
        m_document, CFolderCompareReportDlg::ShownRows(*m_trees[0]), m_desktop, &m_prompt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CFolderCompareView::RunFileOperation(FileOperationKind kind, int side)
{
    RunFileOperation(std::make_shared<CFileOperation>(kind, side, &m_document, SelectedItems()));
}

void CFolderCompareView::RunFileOperation(std::shared_ptr<CFileOperation> operation, bool confirm)
{
    // A command with no selected items does nothing.
    if (m_run.IsRunning() || operation->GetItems().empty())
        return;
    if (confirm && MakeConfirmation(*operation)->exec() != QDialog::Accepted)
        return;
    // The checks are made again after the confirmation because exec() runs the event loop, during
    // which a run may have begun or the pair may have been edited.
    if (m_run.IsRunning() || !m_detailsBar->ReleasePair())
        return;
    auto* dialog = new CFileProcessDlg(operation, &m_itemChanges, &m_prompt, this);
    RunOperationDialog(dialog, ToQString(operation->GetProgressTitle()) + "...",
                       [dialog](FILE_OPERATION_OUTCOME& outcome) {
                           outcome = dialog->Outcome();
                           return dialog->Status();
                       });
    // The operation starts only after RunOperationDialog has begun the run and connected the
    // dialog's finished signal.
    dialog->StartOperation();
}

void CFolderCompareView::RunCopy(int sourceSide, bool advance)
{
    auto operation = std::make_shared<CFileOperation>(FileOperationKind::Copy, sourceSide,
                                                      &m_document, SelectedItems());
    // In quick merge mode the confirmation is skipped.
    RunFileOperation(operation, !g_quickMergeMode);
    AdvanceAfterOperation(advance);
}

std::unique_ptr<QDialog> CFolderCompareView::MakeConfirmation(CFileOperation& operation)
{
    // The types are tried in turn and the first match picks the dialog; any other operation gets
    // the general confirmation.
    if (auto* rename = dynamic_cast<CRename*>(&operation))
        return std::make_unique<CRenameDialog>(*rename, m_prompt, this);
    if (auto* newFolder = dynamic_cast<CNewFolder*>(&operation))
        return std::make_unique<CNewFolderDialog>(*newFolder, m_prompt, this);
    if (auto* setTime = dynamic_cast<CSetTime*>(&operation))
        return std::make_unique<CSetTimeDialog>(*setTime, this);
    if (auto* attributes = dynamic_cast<CSetAttributes*>(&operation))
        return std::make_unique<CSetAttributesDialog>(*attributes, this);
    if (auto* contents = dynamic_cast<CCompareContents*>(&operation))
        return std::make_unique<CCompareContentsDialog>(*contents, this);
    return std::make_unique<CFileOperationDialog>(operation, m_desktop, this);
}

void CFolderCompareView::RunRename()
{
    CFolderCompareItem* item = CurrentItem();
    // Renaming uses the focused pane only: Ctrl is not consulted for this command.
    if (item && !item->IsDots())
        RunFileOperation(std::make_shared<CRename>(PaneMask(false), &m_document,
                                                   std::vector<CFolderCompareItem*>{item}));
}

void CFolderCompareView::RunNewFolder()
{
    // Into the focused folder on the pane's side, else beside the focused item, else the top.
    const int side = FocusedSide(SIDE_LEFT);
    CFolderCompareItem* target = CurrentItem();
    // A file, a ".." row or a folder missing on this side sends the new folder to that row's
    // parent.
    if (target && (target->IsDots() || !target->IsDirectory() || !target->HasSide(side)))
        target = target->GetParent();
    if (!target)
        target = m_document.GetRoot();
    if (target)
        RunFileOperation(std::make_shared<CNewFolder>(PaneMask(true), &m_document,
                                                      std::vector<CFolderCompareItem*>{target}));
}

bool CFolderCompareView::IsQuickMergeMode()
{
    return g_quickMergeMode;
}

void CFolderCompareView::ToggleQuickMergeMode()
{
    g_quickMergeMode = !g_quickMergeMode;
}

std::string CFolderCompareView::SideParent(int side)
{
    // The parent is taken from the session's path, so it is empty at a file-system root.
    return ParentFolder(m_document.GetFolderSession().objects[side].path);
}

bool CFolderCompareView::SetFolders(const std::optional<std::string>& left,
                                    const std::optional<std::string>& right)
{
    if (m_run.IsRunning())
        return false;
    const CFolderCompareSession& current = m_document.GetFolderSession();
    const std::optional<std::string>* given[2] = {&left, &right};
    std::string paths[2];
    bool changed = false;
    // A side given no value keeps its current path. A given path must be an existing folder, or
    // the call fails with nothing changed. Paths are compared in canonical form, so "/a/" against
    // "/a" is no change.
    for (int side = 0; side < 2; ++side) {
        paths[side] = current.objects[side].path;
        if (!given[side]->has_value())
            continue;
        const std::string path = CanonicalFolder(**given[side]);
        if (path.empty() || !QFileInfo(PathToQString(path)).isDir())
            return false;
        changed = changed || path != CanonicalFolder(paths[side]);
        paths[side] = path;
    }
    // The embedded pair goes with the folders; its edits are asked about first.
    if (!changed || !m_detailsBar->MayLeave())
        return false;
    std::unique_ptr<CCompareSession> session = NewSession(ST_FOLDER_COMPARE);
    // The current settings are copied; only the paths are replaced.
    session->CopyFrom(current);
    for (int side = 0; side < 2; ++side)
        session->objects[side].path = paths[side];
    // The rows go before the items they point to; the document tells this view nothing
    // while it replaces them.
    m_model->Rebuild();
    // The remembered expansions name items that are about to go, so they are dropped.
    m_expandedState.Forget();
    m_document.RemoveView(this);
    const int status = m_document.OpenComparison(*session);
    m_document.AddView(this);
    // The model is rebuilt again for the new items, whether or not the document managed to open
    // them.
    m_model->Rebuild();
    if (status == 0)
        RememberFolders();
    UpdatePathBars();
    if (status != 0) {
        emit Changed();
        return false;
    }
    // SessionMoved is emitted before the new comparison starts.
    emit SessionMoved(m_document.GetFolderSession());
    StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
        return document.Compare(ListingMode::Rescan, stop);
    });
    return true;
}

void CFolderCompareView::ActivateItem(CFolderCompareItem* item)
{
    if (m_run.IsRunning() || !item)
        return;
    // A file opens as a pair in another window; a folder present on one side only does nothing.
    if (!item->IsDirectory()) {
        OpenItem(item, OpenKind::Automatic);
        return;
    }
    // A folder pair, or the ".." row, becomes what this window compares.
    if (item->HasBothSides())
        SetFolders(CanonicalFolder(NodePath(*item, SIDE_LEFT)),
                   CanonicalFolder(NodePath(*item, SIDE_RIGHT)));
}

void CFolderCompareView::UpOneLevel(int sideMask)
{
    // A side at the root of the file system has no parent: the empty path is refused.
    const std::string parents[2] = {SideParent(SIDE_LEFT), SideParent(SIDE_RIGHT)};
    // A single-side mask moves just that side; any other mask moves both. An empty parent makes
    // SetFolders refuse, so with both sides the move happens for both or for neither.
    if (sideMask == SIDE_MASK_LEFT || sideMask == SIDE_MASK_RIGHT) {
        const int side = sideMask == SIDE_MASK_LEFT ? SIDE_LEFT : SIDE_RIGHT;
        SetSideFolder(side, parents[side]);
    } else {
        SetFolders(parents[SIDE_LEFT], parents[SIDE_RIGHT]);
    }
}

void CFolderCompareView::SetAsBaseFolder()
{
    const int side = FocusedSide(SIDE_LEFT);
    const CFolderCompareItem* item = CurrentItem();
    // The item must exist on the focused side.
    if (!item || !item->HasSide(side))
        return;
    // A file is refused: only a folder can be compared.
    SetSideFolder(side, NodePath(*item, side));
}

bool CFolderCompareView::SetSideFolder(int side, const std::string& path)
{
    if (!SetFolders(side == SIDE_LEFT ? std::optional(path) : std::nullopt,
                    side == SIDE_RIGHT ? std::optional(path) : std::nullopt))
        return false;
    // On success the keyboard focus goes to the pane of the side that moved.
    m_trees[side]->setFocus();
    return true;
}

void CFolderCompareView::GoToTypedPath(int side)
{
    const std::string path = QStringToPath(m_pathBars[side]->TypedPath());
    // Checked before SetSideFolder, so a refused path gets this message rather than a silent
    // false.
    if (!QFileInfo(PathToQString(path)).isDir()) {
        // Marked until the text is edited; the window keeps its folders.
        m_pathBars[side]->MarkRefused(
            tr("\"%1\" is not a folder. Type the path of a folder.").arg(PathToQString(path)));
        return;
    }
    SetSideFolder(side, path);
}

void CFolderCompareView::BrowseFolder(int side)
{
    const QString typed = m_pathBars[side]->TypedPath();
    // The dialog starts from the typed path, or else from the folder last browsed in any window.
    const QString folder =
        m_desktop.ChooseFolder(this, tr("Select Folder"), typed.isEmpty() ? g_browseFolder : typed);
    if (folder.isEmpty())
        return;
    const std::string chosen = QStringToPath(folder);
    // Choosing the folder already shown changes nothing and is not remembered.
    if (CanonicalFolder(chosen) == CanonicalFolder(m_document.GetSidePath(side)))
        return;
    g_browseFolder = folder;
    SetSideFolder(side, chosen);
}

void CFolderCompareView::ShowOperationOutcome(int status)
{
    CAppletStatusBar* bar = StatusBar();
    if (!bar)
        return;
    // The counts come from m_outcome, which the dialog's result callback fills before OnRunDone.
    QString text = tr("%1 item(s) done, %2 failed.").arg(m_outcome.done).arg(m_outcome.failed);
    if (status == TASK_STOPPED)
        text += " " + tr("The operation was stopped; the items not reached are unchanged.");
    bar->SetStatusText(text, false);
}

void CFolderCompareView::RefreshChangedRows()
{
    // Each changed parent's rows are listed again and its expansions restored beneath it.
    for (CFolderCompareItem* parent : m_itemChanges.TakeParents()) {
        m_model->ReplaceChildren(parent);
        m_expandedState.Restore(*m_model, m_trees, m_model->IndexOf(parent));
    }
    // All cells are forgotten afterwards, since rows in other folders may now show a different
    // state.
    m_model->ForgetCells();
}

int CFolderCompareView::FocusedSide(int otherwise) const
{
    if (m_trees[0]->hasFocus())
        return SIDE_LEFT;
    if (m_trees[1]->hasFocus())
        return SIDE_RIGHT;
    // A menu took the focus from the tree the command was meant for.
    return m_activeSide >= 0 ? m_activeSide : otherwise;
}

int CFolderCompareView::PaneMask(bool bothWithCtrl) const
{
    if (bothWithCtrl && IsCtrlHeld())
        return SIDE_MASK_LEFT | SIDE_MASK_RIGHT;
    // Without focus on a tree, the remembered pane or else the left side decides.
    return FocusedSide(SIDE_LEFT) == SIDE_LEFT ? SIDE_MASK_LEFT : SIDE_MASK_RIGHT;
}

int CFolderCompareView::DeleteSideMask(const std::vector<CFolderCompareItem*>& items) const
{
    // Ctrl deletes on both sides.
    if (IsCtrlHeld())
        return SIDE_MASK_LEFT | SIDE_MASK_RIGHT;
    constexpr int NO_PANE = -1;
    if (const int side = FocusedSide(NO_PANE); side != NO_PANE)
        return SideMaskOf(side);
    // With no pane known, the mask is the union of the sides the items have: a left-only item plus
    // a pair give both sides.
    int mask = 0;
    for (const CFolderCompareItem* item : items)
        mask |= (item->HasSide(SIDE_LEFT) ? SIDE_MASK_LEFT : 0) |
                (item->HasSide(SIDE_RIGHT) ? SIDE_MASK_RIGHT : 0);
    return mask;
}

void CFolderCompareView::UpdateStatusTexts(int status)
{
    CAppletStatusBar* bar = StatusBar();
    // During a run the status bar keeps its run text.
    if (!bar || m_run.IsRunning())
        return;
    QString text;
    if (status == TASK_STOPPED)
        text = tr("The comparison was stopped; the items not reached are \"Unknown\".");
    else if (status != 0)
        text = tr("The comparison could not be completed.");
    else
        text = tr("Left: %1    Right: %2")
                   .arg(ToQString(m_document.GetSideText(SIDE_LEFT)),
                        ToQString(m_document.GetSideText(SIDE_RIGHT)));
    // A root that could not be listed has no row to tell it on.
    if (const CFolderCompareItem* root = m_document.GetRoot(); root && root->IsUnreadable())
        text = PathToQString(root->unreadableReason) + "    " + text;
    // The current item's size and time are added only after a run that ended with status 0.
    if (const CFolderCompareItem* item = CurrentItem(); item && status == 0)
        text += "    " + ToQString(CFolderCompareDoc::GetSizeText(*item)) + "    " +
                ToQString(CFolderCompareDoc::GetTimeText(*item));
    bar->SetStatusText(text, false);
}

void CFolderCompareView::OnExpanded(const QModelIndex& index)
{
    CFolderCompareItem* item = m_model->ItemAt(index);
    // During a run, expansion does not start another run; folders that cannot be expanded are
    // ignored.
    if (m_run.IsRunning() || !item || !item->IsExpandable())
        return;
    // A folder listed before shows its rows at once; one not listed yet, when its run ends.
    if (item->GetChildCount() > 0) {
        FitColumns();
        return;
    }
    // Passing the item makes the run replace only its rows when it ends, and makes BeginRun skip
    // remembering the other expansions.
    StartRun([item](CFolderCompareDoc& document,
                    const std::atomic<bool>* stop) { return document.ExpandItem(*item, stop); },
             item);
}

void CFolderCompareView::RememberExpanded()
{
    // The expansions are read from the first tree only; restoring applies them to both trees.
    m_expandedState.Remember(*m_model, m_document.GetRoot(), *m_trees[0]);
}

void CFolderCompareView::RebuildRows()
{
    // m_mirroring stays true while the rows are rebuilt and the expansions restored.
    m_mirroring = true;
    m_model->Rebuild();
    m_expandedState.Restore(*m_model, m_trees);
    m_mirroring = false;
}

void CFolderCompareView::OnUpdate(IDocumentView*, int hint, void* hintObject)
{
    // During a run the worker owns the items; the rows are read again when it ends.
    if (m_run.IsRunning())
        return;
    switch (hint) {
    // A whole-tree change remembers the expansions, rebuilds every row, restores the expansions
    // and refreshes the status.
    case HINT_FOLDER_ROWS:
    case HINT_FOLDER_SWAPPED:
        RememberExpanded();
        RebuildRows();
        UpdateStatusTexts(0);
        break;
    case HINT_FOLDER_CHILDREN:
        // hintObject must be the item whose children changed.
        m_model->ReplaceChildren(static_cast<CFolderCompareItem*>(hintObject));
        break;
    case HINT_FOLDER_ITEM:
    case HINT_STATUS:
        // The rows stay, but their cells are read again and all three lists are repainted.
        m_model->ForgetCells();
        for (CFolderTreeView* tree : m_trees)
            tree->viewport()->update();
        m_detailsBar->List()->viewport()->update();
        break;
    case HINT_TITLE:
        UpdatePathBars();
        emit Changed();
        break;
    default:
        break;
    }
}

CFolderCompareItem* CFolderCompareView::CurrentItem() const
{
    // The first tree's selection model holds the current row used by every command.
    return m_model->ItemAt(m_trees[0]->selectionModel()->currentIndex());
}

std::vector<CFolderCompareItem*> CFolderCompareView::SelectedItems() const
{
    std::vector<CFolderCompareItem*> items;
    // The items come in shown order; ".." rows are never included because ShownRows leaves them
    // out.
    for (const CFolderCompareItem* row : ShownRows())
        if (m_trees[0]->selectionModel()->isRowSelected(m_model->IndexOf(row).row(),
                                                        m_model->IndexOf(row).parent()))
            items.push_back(const_cast<CFolderCompareItem*>(row));
    return items;
}

std::vector<CFolderCompareItem*> CFolderCompareView::ShownRows() const
{
    std::vector<CFolderCompareItem*> rows;
    CollectShownRows(QModelIndex(), rows);
    return rows;
}

void CFolderCompareView::CollectShownRows(const QModelIndex& parent,
                                          std::vector<CFolderCompareItem*>& rows) const
{
    const int count = m_model->rowCount(parent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        CFolderCompareItem* item = m_model->ItemAt(index);
        // A ".." row is left out, but if it is expanded, the rows below it are still walked.
        if (!item->IsDots())
            rows.push_back(item);
        if (m_trees[0]->isExpanded(index))
            CollectShownRows(index, rows);
    }
}

void CFolderCompareView::SelectItems(const std::vector<CFolderCompareItem*>& items)
{
    QItemSelection selection;
    for (const CFolderCompareItem* item : items) {
        const QModelIndex index = m_model->IndexOf(item);
        // Each item is added as one index; the Rows flag below widens it to the whole row.
        selection.select(index, index);
    }
    m_trees[0]->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
}

void CFolderCompareView::SelectSet(SelectionSet set)
{
    SelectItems(SelectFiles(ShownRows(), set));
}

void CFolderCompareView::InvertSelection()
{
    QItemSelection selection;
    // Each shown row is toggled, so selected rows become unselected and the others selected.
    for (const CFolderCompareItem* item : ShownRows()) {
        const QModelIndex index = m_model->IndexOf(item);
        selection.select(index, index);
    }
    m_trees[0]->selectionModel()->select(selection,
                                         QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void CFolderCompareView::SetAllExpanded(bool expanded)
{
    // Both trees are expanded or collapsed with m_mirroring set.
    m_mirroring = true;
    for (CFolderTreeView* tree : m_trees) {
        if (expanded)
            tree->expandAll();
        else
            tree->collapseAll();
    }
    m_mirroring = false;
}

void CFolderCompareView::GoToDifference(int step)
{
    const std::vector<CFolderCompareItem*> rows = ShownRows();
    const int count = static_cast<int>(rows.size());
    const auto current = std::find(rows.begin(), rows.end(), CurrentItem());
    // With no current row among those shown, the search starts just outside the list. With 5 rows,
    // a step of 1 begins at -1 and so checks row 0 first; a step of -1 begins at 5 and checks row
    // 4 first.
    int row = current == rows.end() ? (step > 0 ? -1 : count) : int(current - rows.begin());
    for (row += step; row >= 0 && row < count; row += step) {
        // Rows that do not differ and folder pairs are passed over. The search stops at the end of
        // the list without wrapping round.
        if (!rows[row]->IsDifferent() || rows[row]->IsFolderPair())
            continue;
        MakeCurrent(rows[row]);
        return;
    }
}

void CFolderCompareView::MakeCurrent(const CFolderCompareItem* item)
{
    const QModelIndex index = m_model->IndexOf(item);
    m_trees[0]->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    // Both trees scroll to the row, so the two panes stay level.
    for (CFolderTreeView* tree : m_trees)
        tree->scrollTo(index);
}

void CFolderCompareView::OpenItem(CFolderCompareItem* item, OpenKind kind)
{
    if (m_run.IsRunning() || !item || (!item->HasSide(SIDE_LEFT) && !item->HasSide(SIDE_RIGHT)))
        return;
    const std::string left = NodePath(*item, SIDE_LEFT);
    const std::string right = NodePath(*item, SIDE_RIGHT);
    // Automatic opens a folder pair in a new folder window. A file pair goes to an external tool
    // when one matches, and otherwise opens in hex or text by its pair type.
    if (kind == OpenKind::Automatic) {
        if (item->IsDirectory()) {
            OpenFolderPair(left, right);
            return;
        }
        if (item->HasBothSides() && RunExternalTool(left, right))
            return;
        kind = item->ReadPairType() == BINARY_FILE ? OpenKind::Hex : OpenKind::Text;
    }
    // Asking for text on a binary pair offers hex instead; answering No opens nothing.
    if (kind == OpenKind::Text && item->ReadPairType() == BINARY_FILE) {
        PromptMessage message;
        message.text = "Binary file(s) cannot compare in text.\nCompare in hex?";
        message.icon = PromptIcon::Question;
        message.buttons = {PromptAnswer::Yes, PromptAnswer::No};
        message.defaultAnswer = PromptAnswer::Yes;
        if (Ask(&m_prompt, message) != PromptAnswer::Yes)
            return;
        kind = OpenKind::Hex;
    }
    OpenFilePair(left, right, kind == OpenKind::Hex ? ST_HEX_COMPARE : ST_TEXT_COMPARE);
}

void CFolderCompareView::OpenFilePair(const std::string& left, const std::string& right,
                                      int sessionType)
{
    std::unique_ptr<CCompareSession> session = NewSession(sessionType);
    session->objects[SIDE_LEFT].path = left;
    session->objects[SIDE_RIGHT].path = right;
    // Holding Ctrl lets the user edit the session in the wizard first; cancelling gives null, and
    // nothing opens.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        session = RunComparisonWizard(*session, ProgramSheetServices(m_desktop, &m_prompt), this);
    if (session)
        m_host.OpenSession(*session, std::string());
}

void CFolderCompareView::ChangeSettings()
{
    const CFolderCompareSession& session = m_document.GetFolderSession();
    CFolderComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Dialog, &session,
                                         tr("Folder Comparison Settings - ") +
                                             PathToQString(session.GetTitle(false)),
                                         ProgramSheetServices(m_desktop, &m_prompt), this);
    if (!sheet.Run())
        return;
    // The document applies the new settings first, and the effect it reports decides whether to
    // reload, compare again or do nothing.
    const SettingsEffect effect = m_document.ApplySettings(sheet.Session());
    // The window's own copy follows before a run takes the document.
    UpdatePathBars();
    emit SessionMoved(m_document.GetFolderSession());
    if (effect == SettingsEffect::Reload)
        StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
            return document.Reload(stop);
        });
    else if (effect == SettingsEffect::Recompare)
        StartRun([](CFolderCompareDoc& document, const std::atomic<bool>* stop) {
            return document.Compare(ListingMode::Rescan, stop);
        });
}

void CFolderCompareView::CompareSelectedTo()
{
    const CFolderCompareItem* current = CurrentItem();
    const int side = FocusedSide(SIDE_LEFT);
    // The item must exist on the focused side.
    if (current == nullptr || !current->HasSide(side))
        return;
    const std::string path = NodePath(*current, side);
    std::unique_ptr<CCompareSession> session;
    const SHEET_SERVICES services = ProgramSheetServices(m_desktop, &m_prompt);
    if (current->IsDirectory()) {
        std::unique_ptr<CCompareSession> preset = NewSession(ST_FOLDER_COMPARE);
        // The chosen path becomes the left side of a new comparison set up in the wizard.
        preset->objects[SIDE_LEFT].path = path;
        session = RunComparisonWizard(*preset, services, this);
    } else {
        std::unique_ptr<CCompareSession> preset = NewSession(ST_TEXT_COMPARE);
        preset->objects[SIDE_LEFT].path = path;
        // A file that is not of the text type sets the file wizard's flag.
        session =
            RunFileComparisonWizard(*preset, GetFileType(path) != FILE_TYPE_TEXT, services, this);
    }
    if (session)
        m_host.OpenSession(*session, std::string());
}

void CFolderCompareView::CompareSideTo(int side)
{
    std::unique_ptr<CCompareSession> preset = NewSession(ST_FOLDER_COMPARE);
    // The path is placed on the left even when the right side is the one chosen.
    preset->objects[SIDE_LEFT].path = m_document.GetFolderSession().objects[side].path;
    if (std::unique_ptr<CCompareSession> session =
            RunComparisonWizard(*preset, ProgramSheetServices(m_desktop, &m_prompt), this))
        m_host.OpenSession(*session, std::string());
}

void CFolderCompareView::OpenFolderPair(const std::string& left, const std::string& right)
{
    std::unique_ptr<CCompareSession> session = NewSession(ST_FOLDER_COMPARE);
    // With Ctrl held, the wizard starts from fresh settings; otherwise the new window copies this
    // window's settings.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        session->objects[SIDE_LEFT].path = left;
        session->objects[SIDE_RIGHT].path = right;
        session = RunComparisonWizard(*session, ProgramSheetServices(m_desktop, &m_prompt), this);
        if (session)
            m_host.OpenSession(*session, std::string());
        return;
    }
    session->CopyFrom(m_document.GetFolderSession());
    session->objects[SIDE_LEFT].path = left;
    session->objects[SIDE_RIGHT].path = right;
    m_host.OpenSession(*session, std::string());
}

bool CFolderCompareView::RunExternalTool(const std::string& left, const std::string& right)
{
    const CExternalToolList& tools = CFileCompareSettings::Instance().m_externalTools;
    const int index = tools.FindTool(left, right);
    // With no matching tool, the caller opens the pair itself.
    if (index < 0)
        return false;
    std::string error;
    // A tool that cannot start says so instead of leaving the user waiting for it.
    if (tools.RunTool(left, right, index, error) != 0)
        ShowError(&m_prompt, error);
    // True whenever a tool matched, even when it failed to start, so the pair does not open a
    // second time.
    return true;
}

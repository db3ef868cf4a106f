// The view of a folder comparison window: the left and the right tree over one model of the
// document's items, a path bar with the side's recent folders above each, the comparison runs
// on a worker with progress and Stop in the window's status bar, file operations in their
// progress dialog, the display filter, selection and hiding commands, and the opening of
// selected pairs as comparisons of their own.
#pragma once

#include "fileops/FileOperationTask.h"
#include "fileops/SyncPlan.h"
#include "folder/AppletDoc.h"
#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareRunner.h"
#include "text/TextContentComparer.h"
#include "ui/app/ComparisonView.h"
#include "ui/commands/CommandMap.h"
#include "ui/folder/FolderExpandedState.h"
#include "ui/folder/FolderRunState.h"
#include "ui/folder/ItemChanges.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAppletStatusBar;
class CDetailsBar;
class CFolderCompareItem;
class CFolderCompareModel;
class CFolderTreeView;
class CMergeBar;
class CQtMessagePoster;
class CRecentPathBox;
class IApplicationHost;
class IDesktopServices;
class IPrompt;
class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;
enum class SelectionSet;

class CFolderCompareView : public CComparisonView, private IDocumentView {
    Q_OBJECT
public:
    // Sessions opened from the view's rows go to `host`; questions and errors to `prompt`.
    CFolderCompareView(IApplicationHost& host, IPrompt& prompt, IDesktopServices& desktop,
                       QWidget* parent = nullptr);
    // Stops a run and waits for it before the document goes.
    ~CFolderCompareView() override;

    int OpenComparison(const CCompareSession& session) override;
    QString StateText() const override;
    bool HasDifferences() const override;
    // The sides are those of the pair the details bar shows embedded: its edits are the
    // window's, saved by the save commands and asked about before the window closes.
    bool IsSideModified(int side) const override;
    bool SaveSide(int side) override;
    bool SaveModified(IPrompt& prompt, const QString& title) override;
    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

    CFolderCompareDoc& Document() { return m_document; }
    // Takes the font and colours of the settings: rows are painted again with them.
    void ApplySettings();
    CFolderCompareModel* Model() const { return m_model; }
    CFolderTreeView* Tree(int side) const { return m_trees[side]; }
    bool IsRunning() const { return m_run.IsRunning(); }
    // Asks the run in progress to stop after the current item.
    void Stop();
    // The selected items, in row order; ".." rows never.
    std::vector<CFolderCompareItem*> SelectedItems() const;
    void SelectSet(SelectionSet set);
    // Shows or hides a column (SIZE ... TYPE) in both trees and in the next windows.
    void ToggleColumn(int column);
    // The context menu of the rows, made afresh with the current states.
    QMenu* MakeContextMenu(QWidget* parent);
    // Moves this window to other folders; a side without a path keeps its folder. False, with
    // nothing changed, when a path is not a folder, nothing would change, or a run is going on.
    bool SetFolders(const std::optional<std::string>& left,
                    const std::optional<std::string>& right);
    // A double click or Enter on a row: a folder pair becomes the compared pair (the ".." row
    // leads up a level), a file pair opens as a comparison.
    void ActivateItem(CFolderCompareItem* item);
    // The editable path of a side's path bar, and the bar's box with its recent folders.
    QLineEdit* PathBar(int side) const;
    CRecentPathBox* PathBox(int side) const { return m_pathBars[side]; }
    // The typed path of a side's path bar; a path that is not a folder is marked and nothing
    // changes.
    void GoToTypedPath(int side);
    // Copy commands go without their confirmation; one switch for every folder window.
    static bool IsQuickMergeMode();
    CDetailsBar* DetailsBar() const { return m_detailsBar; }
    CMergeBar* MergeBar() const { return m_mergeBar; }
    // Copies one item from `fromSide` to the other side after its confirmation, then goes to
    // the next difference when `advance`: the merge bar's arrows.
    void CopyItem(CFolderCompareItem* item, int fromSide, bool advance);
    // The text of the folder find tool bar's box.
    QString FindBoxText() const;
    // Makes the next (`step` 1) or previous (-1) shown row whose name holds the find text,
    // letters in either case, the current one, round the rows from the current one; false
    // when none does.
    bool FindName(int step);
    // Selects every shown row whose name holds the find text.
    void HighlightNames();
    // "Find in Files": looks for the find text in the shown files of both sides on a worker,
    // with progress and Stop, and selects the rows of which a side holds it. 0 when it ran to
    // its end; TASK_STOPPED when stopped (the selection stays); -1 without a text to find (the
    // find box takes the focus).
    int FindInFiles();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A details bar shown again gets its stored height.
    void OnBarsApplied() override;

private:
    using Work = std::function<int(CFolderCompareDoc&, const std::atomic<bool>*)>;
    enum class OpenKind { Automatic, Text, Hex };

    void OnUpdate(IDocumentView* sender, int hint, void* hintObject) override;
    // The table of the view's commands, made once by the constructor.
    void BuildCommands();
    // The current item a command acts on: none during a run, nor the ".." row.
    CFolderCompareItem* ActionableItem() const;
    // The folder that holds the compared folder of `side`; empty for a root folder.
    std::string SideParent(int side);
    static void ToggleQuickMergeMode();
    void CreateTrees();
    // The merge bar between the trees' panes and the details bar under them; the splitter
    // that holds the trees above the details bar.
    QSplitter* CreateBars(QSplitter* trees);
    // The current row changes to `current`: the details bar asks about the edits of the pair
    // it shows first, and a cancel puts `previous` back.
    void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    // Gives the details bar its stored height once it has been shown again.
    void PlaceDetailsBar();
    void ConnectTrees();
    void ApplyColumnSettings();
    // Once the first rows are in: the Name columns widen to show the names whole, and empty
    // Version and CRC columns narrow to their headers.
    void FitColumns();
    void ShowColumnMenu(int side, const QPoint& position);
    // Runs `work` on the worker; `expanded` is the folder whose rows it lists, or null when
    // the whole tree may change. False while another run is in progress.
    bool StartRun(Work work, CFolderCompareItem* expanded = nullptr);
    // What every run does first: the rows are frozen and the commands wait. False while
    // another run is in progress.
    bool BeginRun(CFolderCompareItem* expanded, FolderRunPhase phase);
    // The run has ended: the rows are read again and what was to follow the run is done.
    void OnRunDone(int status);
    // A copy of the merge bar or a copy command asks (`advance`) or not for the next
    // difference once the file operation it started has ended.
    void AdvanceAfterOperation(bool advance);
    // The program saved the file `path` in a window of its own: the pairs showing it read
    // both nodes again and are compared again, as after a file operation; during a run, once
    // it has ended.
    void OnFileSaved(const std::string& path);
    void RefreshSavedPairs();
    // Confirms a file operation over the selected items and runs it in its progress dialog.
    // `confirm` false runs it without asking (the quick merge mode's copies).
    void RunFileOperation(std::shared_ptr<CFileOperation> operation, bool confirm = true);
    void RunFileOperation(FileOperationKind kind, int side);
    void RunCopy(int sourceSide, bool advance);
    std::unique_ptr<QDialog> MakeConfirmation(CFileOperation& operation);
    // The single-item operations and those that take the pane's side.
    void RunRename();
    void RunNewFolder();
    void UpOneLevel(int sideMask);
    void SetAsBaseFolder();
    void BrowseFolder(int side);
    // The side mask of the pane that received the command; both with Ctrl held when
    // `bothWithCtrl`.
    int PaneMask(bool bothWithCtrl) const;
    // Moves one side to `path`, and the focus to that side's tree.
    bool SetSideFolder(int side, const std::string& path);
    // After a file operation: the folders whose items it changed list their rows again.
    void RefreshChangedRows();
    // The status bar's account of the file operation that has just ended.
    void ShowOperationOutcome(int status);
    // The side of the pane with the focus, else `otherwise`.
    int FocusedSide(int otherwise) const;
    // The sides delete starts with: both with Ctrl held, else the pane with the focus, else
    // those of the selected items.
    int DeleteSideMask(const std::vector<CFolderCompareItem*>& items) const;
    void OnExpanded(const QModelIndex& index);
    void RememberExpanded();
    void RebuildRows();
    void UpdatePathBars();
    // Adds the folders compared now to each side's recent folders.
    void RememberFolders();
    void UpdateStatusTexts(int status);
    CAppletStatusBar* StatusBar();
    CFolderCompareItem* CurrentItem() const;
    std::vector<CFolderCompareItem*> ShownRows() const;
    void CollectShownRows(const QModelIndex& parent, std::vector<CFolderCompareItem*>& rows) const;
    void SelectItems(const std::vector<CFolderCompareItem*>& items);
    void InvertSelection();
    bool NameHoldsFindText(const CFolderCompareItem& item) const;
    // The paths of the selected items on the focused side (the left when neither has the
    // focus), one a line, to the clipboard.
    void CopySelectedPaths();
    void FocusFindBox();
    void SetAllExpanded(bool expanded);
    // Makes the next (`step` 1) or previous (-1) shown row that differs the current one.
    void GoToDifference(int step);
    // The row becomes the current and only selected one, scrolled into view on both sides.
    void MakeCurrent(const CFolderCompareItem* item);
    void OpenItem(CFolderCompareItem* item, OpenKind kind);
    void OpenFilePair(const std::string& left, const std::string& right, int sessionType);
    void OpenFolderPair(const std::string& left, const std::string& right);
    // "Comparison Settings...": the settings sheet of this comparison; what changed is
    // loaded again or compared again.
    void ChangeSettings();
    // "Compare to...": the current item on the focused side against one still to be chosen.
    void CompareSelectedTo();
    // The window's "Compare to...": the folder of `side` against one still to be chosen.
    void CompareSideTo(int side);
    bool RunExternalTool(const std::string& left, const std::string& right);
    void AddDisplayFilterMenu(QMenu* menu);
    void AddSelectionMenu(QMenu* menu);
    QAction* AddCommand(QMenu* menu, CommandId id);
    void ShowDisplayFilterMenu();
    // The report dialog over the prepared comparison and the rows shown now.
    void OpenReportDialog();
    // Prepares the whole comparison, then opens the synchronisation wizard for `type`, or
    // with its type page first.
    void StartSynchronization(std::optional<SyncType> type);
    void OpenSyncWizard();
    // Shows the window-modal dialog that runs a file operation or a synchronisation on the
    // items, which are its own until it has closed; then `result` takes what it did and its
    // status.
    void RunOperationDialog(QDialog* dialog, const QString& statusText,
                            std::function<int(FILE_OPERATION_OUTCOME&)> result);

    IApplicationHost& m_host;
    IPrompt& m_prompt;
    IDesktopServices& m_desktop;
    CTextContentComparer m_textComparer;
    CFolderCompareDoc m_document;
    CFolderCompareModel* m_model = nullptr;
    CFolderTreeView* m_trees[2] = {nullptr, nullptr};
    CRecentPathBox* m_pathBars[2] = {nullptr, nullptr};
    QLabel* m_readOnly[2] = {nullptr, nullptr};
    CMergeBar* m_mergeBar = nullptr;
    CDetailsBar* m_detailsBar = nullptr;
    QSplitter* m_barSplitter = nullptr;
    // Set until the details bar shown anew has been given its height.
    bool m_detailsHeightPending = true;
    bool m_detailsBarShown = false;
    // Set while a cancelled change of the current row is put back.
    bool m_keepingCurrent = false;
    // The side of the tree that last had the focus; -1 before either had it.
    int m_activeSide = -1;
    QToolButton* m_stopButton = nullptr;
    CAppletStatusBar* m_statusBar = nullptr;
    // Set once the columns were fitted to the first rows, while they are, and once the user
    // sized a Name column.
    bool m_columnsFitted = false;
    bool m_fittingColumns = false;
    bool m_nameSizedByUser = false;
    // Set while one tree's expanding or collapsing is done in the other too.
    bool m_mirroring = false;
    // The run going on, if any, a file operation's changes coming through m_itemChanges.
    FOLDER_RUN_STATE m_run;
    CItemChanges m_itemChanges;
    // Taken from the progress dialog once the operation has ended.
    FILE_OPERATION_OUTCOME m_outcome;
    // The progress dialog of the file operation that runs or the synchronisation wizard, if
    // one is open: it owns the items until it has closed.
    QPointer<QDialog> m_operationDialog;
    // The synchronisation wizard's type once the preparing run has ended.
    std::optional<SyncType> m_syncType;
    // Kept across a run that rebuilds the rows.
    CFolderExpandedState m_expandedState;
    std::unique_ptr<CQtMessagePoster> m_poster;
    uint32_t m_saveListener = 0;
    // Files saved during a run, refreshed when it has ended.
    std::vector<std::string> m_savedPaths;
    CCommandMap m_commandMap;
    // Last: destroyed first, so a run ends before anything it uses goes.
    CFolderCompareRunner m_runner;
};

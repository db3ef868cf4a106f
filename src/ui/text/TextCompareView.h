// The view of a text comparison window: the two sides in editable panes side by side that
// scroll together over the aligned lines, a path bar and a status line over and under each,
// the map bar and the merge bar; it handles the comparison's commands (moving between
// differences, copying them to either side, editing, saving).
#pragma once

#include "folder/AppletDoc.h"
#include "text/TextCompareDoc.h"
#include "ui/app/ComparisonView.h"
#include "ui/commands/CommandMap.h"
#include "ui/text/TextPaneCommands.h"

#include <QTimer>

#include <memory>

class CQtMessagePoster;
class CTextComparisonRunner;
class IApplicationHost;
class CTextCompareMapBar;
class CTextCompareMergeBar;
class CTextCompareDetailsWnd;
class CTextSearchCommands;
class CTextCompareObjectView;
class CTextPathBar;
class CLineDifferenceNavigator;
class IDesktopServices;
enum class PrintSides;
class CTextPaneOptions;
class QHBoxLayout;
class QLabel;
class QDropEvent;
class QSplitter;
class QWheelEvent;

class CTextCompareView : public CComparisonView,
                         private IDocumentView,
                         private ITextCompareFrame,
                         private ITextPaneCommandHost {
    Q_OBJECT
public:
    // Other comparisons (hex, source/header, containing folders) open through `host`. The
    // embedded variant is the one a folder comparison window shows for its current pair.
    CTextCompareView(IApplicationHost& host, IPrompt* prompt, IDesktopServices& desktop,
                     QWidget* parent = nullptr,
                     TextDocVariant variant = TextDocVariant::Standalone);
    ~CTextCompareView() override;

    int OpenComparison(const CCompareSession& session) override;
    bool IsSideModified(int side) const override;
    bool SaveSide(int side) override;
    // "Save Files" (or the automatic saving); false keeps the window open.
    bool SaveModified(IPrompt& prompt, const QString& title) override;
    // Saves a side to a file the user chooses; false when cancelled or not saved.
    bool SaveSideAs(int side);
    QString StateText() const override;
    bool HasDifferences() const override;
    // The sides' sizes and last write times, each with the sign that relates them.
    QStringList SideStatusTexts() const override;
    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

    CTextCompareDoc& Doc() { return *m_doc; }
    CTextCompareObjectView* Pane(int side) const { return m_panes[side]; }
    CTextCompareMapBar* MapBar() const { return m_mapBar; }
    CTextCompareMergeBar* MergeBar() const { return m_mergeBar; }
    CTextCompareDetailsWnd* Details() const { return m_details; }
    QLabel* PaneStatusBar(int side) const { return m_statusLines[side]; }
    // The status line under a pane: line, line end, encoding, INS/OVR and RO.
    QString PaneStatusText(int side) const;
    // The pane that last had the focus.
    CTextCompareObjectView* ActivePane() const { return m_panes[m_activeSide]; }
    // Find and replace in the active pane.
    CTextSearchCommands& Search() { return m_commands->Search(); }
    void SetActiveSide(int side);
    // Makes a section current and shows it in both panes with the caret on its first line.
    void GoToSection(int index);
    // Copies one section from a side to the other, then goes on when `advance`.
    void CopySection(int index, int fromSide, bool advance);
    // Both panes show the apparent line in their middle with the caret on it.
    void ScrollBothTo(int line);
    // "Diff: %d / %d", "Diff: %d" or empty.
    QString DifferencePositionText() const;
    // Compares again now (the timer after typing calls this).
    void RecompareNow();
    // Undo and redo follow the order in which the two sides were edited, whichever pane
    // has the focus.
    void UndoEdit();
    void RedoEdit();
    // Long lines on several rows in both panes, recorded for the left pane's language and
    // the right's for the rest of the run.
    void SetWrapLines(bool wrap) override;
    // The panes side by side (orientation 1) or one above the other (2).
    void SetOrientation(int orientation);
    QSplitter* Splitter() const { return m_splitter; }
    // Off, each pane scrolls on its own with a scroll bar of its own.
    void SetSynchronizeScrolling(bool synchronize);
    bool SynchronizeScrolling() const { return m_synchronizeScrolling; }
    // Prints the sides, through the print dialog or the print preview.
    void Print(PrintSides sides, bool preview);
    // "Go to": a line of either side or a difference, in both panes.
    void AskGoTo();
    void GoToLine(int side, int realLine);

    // The bar above a pane with its side's path.
    CTextPathBar* PathBar(int side) const { return m_pathBars[side]; }
    // Opens a file on a side (typed, chosen or dropped): a path that is no existing file is
    // marked in the side's path bar and nothing changes. False when not opened.
    bool OpenFileOnSide(int side, const QString& path);
    // The next or previous inline difference, selected in both panes: stepping on across the
    // changed lines, or (`onCursorLine`) the select command that keeps to the caret's line
    // unless the full-text setting lets it go on. False, with the status message, when none.
    bool GoToLineDifference(bool forward, bool onCursorLine);

protected:
    // Quick merge keys and the difference wheel over the panes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // IDocumentView
    void OnUpdate(IDocumentView* sender, int hint, void* hintObject) override;
    // ITextCompareFrame
    std::string AskSavePath(int side, const std::string& proposed, bool replace) override;
    bool AskSaveAs(int side, TEXT_SAVE_AS_CHOICE& choice) override;
    TEXT_SAVE_FILES_ANSWER AskSaveFiles(const bool modified[2], bool autoSave) override;
    void OpenSession(const CCompareSession& session) override;
    bool StartRecompareTimer(int side) override;
    void RequestIdle() override;
    bool StartComparison(const std::shared_ptr<CTextComparisonRun>& run) override;
    // ITextPaneCommandHost
    CSwiftTextEditView& CommandPane() const override;
    std::string CommandPanePath() const override;

    void ConnectPane(int side);
    // The panes show the buffers anew after they were realigned.
    void RefreshPanes();
    void ShowPaths();
    // Each pane says why its side was not loaded, if it was not.
    void ShowLoadNotices();
    void AskLineEndings(int side);
    void AskEncoding(int side);
    void Reload();
    // "Comparison Settings...": the paths, flags and rules of this comparison.
    void ChangeSettings();
    // The table of the view's commands, made once by the constructor.
    void BuildCommands();
    void OnPaneEdited(int side, int action);
    // Stop or Esc while the sides are compared again.
    void StopComparison();
    // The next difference after a copy that asked for it, once the comparison is there.
    void AdvanceAfterComparison();
    void UpdateStatus();
    void SaveViewPositions();
    void RestoreViewPositions();
    int CurrentOrCursorSection() const;
    void OpenReportDialog();
    bool OnQuickMergeKey(int key);
    void OnBarsApplied() override;
    // The detail pane at its stored height.
    void PlaceDetails();
    // The other pane scrolls to where the pane of `side` is.
    void FollowScrolling(int side);
    bool OnDifferenceWheel(const QWheelEvent& wheel);
    // After a comparison was opened: the panes at its start, on the first difference.
    void ShowOpenedComparison();
    // Files dropped on a pane: the first that is not a folder opens on the pane's side.
    bool OnPaneDrop(int side, QDropEvent& drop);
    void ChooseSideFile(int side);
    void ShowFileProperties(int side);
    CLineDifferenceNavigator& LineNavigator();
    bool IsLineDifferenceCommandEnabled(CommandId id);
    void ShowStatusMessage(const QString& text);

    // Made before the document, which watches the files through it, and gone after it.
    std::unique_ptr<CQtMessagePoster> m_poster;
    std::unique_ptr<CTextCompareDoc> m_doc;
    IApplicationHost& m_host;
    IPrompt* m_prompt;
    IDesktopServices& m_desktop;
    CTextCompareObjectView* m_panes[2];
    CTextPathBar* m_pathBars[2];
    QLabel* m_statusLines[2];
    CTextCompareMapBar* m_mapBar;
    CTextCompareMergeBar* m_mergeBar;
    CTextCompareDetailsWnd* m_details;
    // The panes with their bars above the detail pane; the row of the map bar, the panes and
    // (with one pane above the other) the merge bar.
    QSplitter* m_detailsSplitter;
    QHBoxLayout* m_bodyRow;
    bool m_detailsPlaced = false;
    // Made for the buffers the panes show, again when they show others (filter, swap).
    std::unique_ptr<CLineDifferenceNavigator> m_lineNavigator;
    const void* m_navigatedBuffers[2] = {nullptr, nullptr};
    QSplitter* m_splitter;
    std::unique_ptr<CTextPaneOptions> m_paneOptions;
    std::unique_ptr<CTextPaneCommands> m_commands;
    // The view's own commands; those it does not have go on to m_commands.
    CCommandMap m_commandMap;
    bool m_synchronizeScrolling = true;
    QTimer m_recompareTimers[2];
    CTextComparisonRunner* m_runner;
    // The last recomparison was stopped by the user, and none ran since.
    bool m_comparisonStopped = false;
    // A copy asked to go on to the next difference while the comparison was running.
    bool m_advanceAfterComparison = false;
    int m_activeSide = 0;
    bool m_syncing = false;
    // Saves of the panes' positions not yet restored: only the outermost pair counts.
    int m_positionSaves = 0;
};

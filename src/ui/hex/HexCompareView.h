// The view of a hex comparison window: the two sides side by side, each in a comparison pane
// with its path and the side's recent files above and its caret's offset and byte below, scrolling
// together, and a details bar with both sides' bytes of the caret's row. The comparison itself runs
// on the document's worker; the view only shows its verdict when the pass reports back.
#pragma once

#include "hex/ProgressRelay.h"
#include "ui/app/ComparisonView.h"
#include "ui/commands/CommandMap.h"

#include "hex/HexDifferenceMap.h"
#include "hex/HexEditTypes.h"

#include <memory>
#include <string>
#include <vector>

class CCompareSession;
class CBackgroundTask;
class CHexCompareDetailsWnd;
class CHexCompareMapBar;
class CHexCompareMergeBar;
class CHexCompareObjectView;
class CHexViewDoc;
class CQtMessagePoster;
class CRecentPathBox;
class CTextPathBar;
class IApplicationHost;
class IDesktopServices;
class IPrompt;
class QLabel;
class CHexDifferenceFinder;
class CHexDifferenceRun;
class QTimer;

class CHexCompareView : public CComparisonView {
    Q_OBJECT
public:
    // Questions go to `prompt`; `desktop` asks where to save a side that has no file yet.
    // With `host` a pane's "Compare to..." opens the comparison its wizard sets up.
    CHexCompareView(IPrompt& prompt, IDesktopServices& desktop, QWidget* parent = nullptr,
                    IApplicationHost* host = nullptr);
    ~CHexCompareView() override;

    int OpenComparison(const CCompareSession& session) override;
    bool IsSideModified(int side) const override;
    bool SaveSide(int side) override;
    // "Save Files" for the modified sides (or the automatic saving); false keeps the window
    // open.
    bool SaveModified(IPrompt& prompt, const QString& title) override;
    // Saves a side to a file the user chooses, which the side then shows; false when
    // cancelled or not saved.
    bool SaveSideAs(int side);
    QString StateText() const override;
    bool HasDifferences() const override;

    bool QueryCommand(CommandId id, COMMAND_STATE& state) override;
    bool OnCommand(CommandId id) override;

    CHexCompareObjectView* Pane(int side) const { return m_panes[side]; }
    // Watches the two files, or stops, as the "FileWatch" setting says now.
    void UpdateFileWatch();
    bool IsWatched(int side) const;
    CHexCompareDetailsWnd* Details() const { return m_details; }
    CHexCompareMapBar* MapBar() const { return m_mapBar; }
    CHexCompareMergeBar* MergeBar() const { return m_mergeBar; }
    // The path bar above a pane, with the side's recent files.
    CTextPathBar* PathBar(int side) const { return m_pathBars[side]; }
    CRecentPathBox* PathBox(int side) const;
    // Compares the file at `path` on `side` with the other side's: the unsaved edits of both
    // sides are saved or given up first, as the user chooses. A path that names no file is
    // marked in the side's path bar. False when nothing changed.
    bool OpenFileOnSide(int side, const QString& path);
    // The pane that last had the focus.
    int ActiveSide() const { return m_activeSide; }
    // Selects the next or the previous run of differing bytes in both panes; false when
    // there is none.
    bool GoToDifference(bool next);
    // Prints both sides side by side (layout 3), the left alone (1) or the right alone (2),
    // through the print dialog or in the print preview.
    void Print(int layout, bool preview);
    // Selects the first or the last run of differing bytes in both panes.
    bool GoToEndDifference(bool first);
    // True while a move to a difference goes on between events.
    bool IsMovingToDifference() const { return m_differenceMove != nullptr; }
    // Copies the active pane's selection to the other side; false when nothing was copied.
    bool CopyTo(int target);
    // True while the background comparison runs.
    bool IsComparing() const;
    // The text of the main window's find tool bar, else the pane's last search.
    std::string SearchText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A map bar shown again is drawn afresh.
    void OnBarsApplied() override;

private:
    // "Comparison Settings...": the paths and read-only flags of this comparison.
    void ChangeSettings();
    // A pane's "Compare to...": the file of `side` against one still to be chosen.
    void CompareSideTo(int side);
    bool SideFileExists(int side) const;
    void ShowFileProperties(int side);
    // "&Browse...": another file for the side, chosen in the file chooser.
    void ChooseSideFile(int side);
    // Another comparison of the same files (text, containing folders) in a tab of its own.
    void OpenOther(std::unique_ptr<CCompareSession> session);
    // Puts a search the user ran into the find tool bar and the recent searches.
    void KeepSearch(const std::string& text);
    // The table of the view's commands, made once by the constructor.
    void BuildCommands();
    void SelectInBoth(const HEX_RANGE& range);
    // Moves to a run of differing bytes: a move over a few megabytes ends at once, a longer
    // one goes on in slices between events with its progress in the status bar, and Esc
    // stops it. Each slice reads the sides as they are then. True when it ended at once on
    // a run.
    bool MoveToDifference(bool forward, uint64_t from, bool skipRunAtFrom);
    // One slice of the move; true when it has ended.
    bool StepDifferenceMove();
    void ContinueDifferenceMove();
    bool FinishDifferenceMove();
    void StopDifferenceMove();
    void OnCaretMoved(int side);
    void OnScrolled(int side);
    void RefreshStatus();
    // Shows the sides' paths in the path bars; a comparison opened in a window of its own
    // also adds them to the sides' recent files.
    void ShowPaths();
    void RefreshDetails();
    void OnDocumentChanged();
    // A side's file was changed on disk.
    void OnFileChanged(const std::string& path);
    // The comparison's progress shows in the window's status bar.
    void ConnectProgress();
    // The map bar's marks are made anew on a worker, a moment after the last change.
    void ScheduleMap();
    void StartMap();
    void OnMapDone(int64_t run);
    // The map's frame and the merge bar's arrows follow the panes.
    void UpdateBars();
    void ScrollToFraction(double fraction);

    IPrompt& m_prompt;
    IDesktopServices& m_desktop;
    IApplicationHost* m_host;
    // Declared before the document: the worker reports to it until the document is gone.
    CProgressRelay m_progress;
    std::unique_ptr<CQtMessagePoster> m_poster;
    std::unique_ptr<CHexViewDoc> m_doc;
    CHexCompareObjectView* m_panes[2];
    CTextPathBar* m_pathBars[2];
    QLabel* m_paneStatus[2];
    CHexCompareDetailsWnd* m_details;
    CHexCompareMapBar* m_mapBar;
    CHexCompareMergeBar* m_mergeBar;
    QTimer* m_mapTimer;
    QTimer* m_moveTimer;
    std::unique_ptr<CHexDifferenceFinder> m_finder;
    std::unique_ptr<CHexDifferenceRun> m_differenceMove;
    // Made after the document and stopped before it: the worker reads its sides.
    std::unique_ptr<CBackgroundTask> m_mapTask;
    std::shared_ptr<std::vector<HexMapMark>> m_mapMarks;
    int64_t m_mapRun = 0;
    int m_activeSide = 0;
    bool m_mirroring = false; // one pane follows the other
    CCommandMap m_commandMap;
};

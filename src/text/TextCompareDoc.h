// The text comparison document without its windows: loads the two files of a session into the
// aligned side buffers, compares them through CTextComparison, keeps the sections, recompares
// after edits, reloads, saves the sides in any encoding and line-ending mode, keeps one undo
// order across both panes, and words the status texts.
//
// How a view uses the document:
// - Register with AddView (IDocumentView); attach a pane to GetShownBuffer(side) as the
//   buffer's CTextBufferObserver. After OnUpdate with HINT_TEXT_COMPARED, HINT_TEXT_FILTER or
//   HINT_TEXT_SWAPPED re-read the buffers, sections (GetSections) and status texts; around a
//   recomparison the document sends HINT_TEXT_SAVE_POSITIONS and HINT_TEXT_RESTORE_POSITIONS so
//   the panes keep their places (GhostTextEditBuffer real positions); a reload sends a pair
//   around its own recomparison's pair, and the outer one is what counts. HINT_TITLE and
//   HINT_STATUS come from the base.
// - Edits are made on the buffers; when a pane closes an undo group it calls OnEditEnded(side,
//   action): the answer says whether to start the pane's one-second timer. The timer's expiry
//   calls OnRecompareTimer, and the next idle moment OnIdle.
// - A recomparison of a big text runs elsewhere when the frame offers it (StartComparison):
//   the status is then "Comparing" (IsComparing) until the frame hands the run back through
//   OnComparisonDone; the sections and marks stay those of the last comparison meanwhile. An
//   edit, a reload or StopComparison drops the run; a result for text that changed since is
//   never applied.
// - Undo and redo go through Undo(side)/Redo(side), merges through the section list
//   (GetSections().CopySection ...), saves through SaveSide/SaveSideAs, closing through
//   SaveModified. Dialogs and opening other comparisons go through ITextCompareFrame.
#pragma once

#include "TextCompareObjectBuffer.h"
#include "TextComparison.h"
#include "folder/CompareDoc.h"
#include "folder/FolderCompareDoc.h"
#include "store/session/TextCompareSession.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CTextCompareDoc;

// Hints sent to the views, besides those of every comparison document.
constexpr int HINT_TEXT_COMPARED = 20;          // a comparison ran: lines, marks and sections
constexpr int HINT_TEXT_SAVE_POSITIONS = 21;    // a recomparison starts: remember the places
constexpr int HINT_TEXT_RESTORE_POSITIONS = 22; // it ended: go back to them
constexpr int HINT_TEXT_SECTION = 23;           // the current section changed
constexpr int HINT_TEXT_DISPLAY = 24;           // a display option changed (detail level, ...)
constexpr int HINT_TEXT_FILTER = 25;            // the display filter changed: shown buffers
constexpr int HINT_TEXT_SWAPPED = 26;           // the sides were exchanged
constexpr int HINT_TEXT_LOADED = 27;            // the files were (re)loaded

// Undo action codes after which a pane waits a second before recomparing (typing and the
// like); every other action recompares at once.
bool IsDelayedRecompareAction(int action);

// The comparison state: phase and result of the base, plus what the last run reported.
class CTextCompareBuffer : public CCompareBuffer {
public:
    bool m_leftEdited = false;
    bool m_rightEdited = false;
    bool m_noNewline[2] = {false, false};
    bool m_binary = false;
    bool m_identical = false;
    std::chrono::system_clock::time_point m_lastRun{};

    void SetPhaseAndResult(int phase, int result)
    {
        m_phase = phase;
        m_result = result;
    }
};

// A side buffer that tells its document of its modified state and of the start of every undo
// group, for the edit order across the panes.
class CMyTextCompareObjectBuffer : public CTextCompareObjectBuffer {
public:
    // With `trackChanges` every edited line keeps the revision of its last change.
    CMyTextCompareObjectBuffer(CTextCompareDoc& doc, int side, bool trackChanges)
        : CTextCompareObjectBuffer(trackChanges), m_doc(doc), m_side(side)
    {
    }

    void SetModified(bool modified = true) override;
    void RecordComparisonUndo(bool insertion, TEXTPOS start, TEXTPOS end, std::string_view text,
                              int lineCount, int action, std::vector<uint32_t> revisions,
                              std::vector<int> loneCrBreaks = {}) override;
    int GetSide() const { return m_side; }
    void SetSide(int side) { m_side = side; }

private:
    CTextCompareDoc& m_doc;
    int m_side;
};

// The choices of the save-as dialog: the path, the encoding (a kind, or kind 0 with a code
// page) and the line endings (0: keep, 1 CRLF, 2 CR, 3 LF).
struct TEXT_SAVE_AS_CHOICE {
    std::string path;
    int encodingKind = 0;
    int codePage = 0;
    EolMode eolMode = EolMode::Auto;
};

// The answer of the "Save Files" dialog.
struct TEXT_SAVE_FILES_ANSWER {
    enum class Button { Cancel, SaveAll, Ok, DiscardAll };
    Button button = Button::Cancel;
    bool save[2] = {true, true}; // per side, for OK: "S&ave Changes" (true) or discard
    bool autoSave = false;       // "Auto save modified files"
};

// What the document needs from its window: dialogs, the pane timers, and opening other
// comparisons. Every answer defaults to "cancelled" or "not available".
class ITextCompareFrame {
public:
    virtual ~ITextCompareFrame() = default;
    // The save-file dialog proposing `proposed`; "" when cancelled.
    virtual std::string AskSavePath(int /*side*/, const std::string& /*proposed*/, bool /*replace*/)
    {
        return {};
    }
    // The save-as dialog with encoding and line-ending choices; false when cancelled.
    virtual bool AskSaveAs(int /*side*/, TEXT_SAVE_AS_CHOICE& /*choice*/) { return false; }
    // "Save Files" for the sides whose `modified` entry is set; `autoSave` starts the box.
    virtual TEXT_SAVE_FILES_ANSWER AskSaveFiles(const bool /*modified*/[2], bool autoSave)
    {
        TEXT_SAVE_FILES_ANSWER answer;
        answer.autoSave = autoSave;
        return answer;
    }
    // (Re)starts the pane's one-second recompare timer; false when it cannot be started.
    virtual bool StartRecompareTimer(int /*side*/) { return false; }
    // Asks for one idle notification (OnIdle) the next time the program is idle.
    virtual void RequestIdle() {}
    // Opens another comparison (source/header, hex, containing folders) in its own tab.
    virtual void OpenSession(const CCompareSession& /*session*/) {}
    // Copies the run's lines on this thread (CopyLines, a share at a time, while
    // BuffersChanged is false and the run not stopped), runs it on another thread with
    // CProgress(sink, &run->StopFlag()) and hands it back, stopped, stale or done, through the
    // document's OnComparisonDone on this thread, unless another was started since. False when
    // it cannot: the document then runs it itself.
    virtual bool StartComparison(const std::shared_ptr<CTextComparisonRun>& /*run*/)
    {
        return false;
    }
};

// The two variants differ in the auto-save setting, the read-only lock and SetSidePath.
enum class TextDocVariant { Standalone, Embedded };

// Whether a side holds the text of its file. A side that was not loaded is an empty text with
// the file's path: it stays read-only, and is never saved, until a load succeeds.
enum class SideLoad {
    Loaded,  // the file's text, or an empty text for a side without an existing file
    Failed,  // the file could not be opened (GetSideLoadError says why)
    Binary,  // the file holds NUL bytes
    NotRead, // the left file could not be opened, so the right one was not read
};

// User-interface thread only. The prompt (SetPrompt of the base) asks every question and tells
// every failure; without a frame no dialog is shown and nothing is saved to a new path.
class CTextCompareDoc : public CCompareDoc, private ITextMergeObserver {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit CTextCompareDoc(TextDocVariant variant = TextDocVariant::Standalone);
    ~CTextCompareDoc() override;

    void SetFrame(ITextCompareFrame* frame) { m_frame = frame; }
    // For tests: the clock of the automatic recomparison.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // Recomparisons of at least this many lines (both sides together) are offered to the
    // frame to run elsewhere; smaller ones are over before a user could notice.
    static constexpr int kBackgroundLines = 50000;
    // For tests: another threshold.
    void SetBackgroundLines(int lines) { m_backgroundLines = lines; }

    CCompareSession* GetSession() override { return &m_session; }
    CTextCompareSession& GetTextSession() { return m_session; }
    CCompareBuffer* GetCompareBuffer() override { return &m_state; }
    const CTextCompareBuffer& GetState() const { return m_state; }
    // The section list; a new one after SwapSides (HINT_TEXT_SWAPPED).
    CTextDiffSectionList& GetSections() { return m_comparison->Sections(); }
    const CTextDiffSectionList& GetSections() const { return m_comparison->Sections(); }
    CMyTextCompareObjectBuffer& GetSideBuffer(int side) { return *m_sides[side]; }
    // The filtered buffer while a display filter is active, else the side buffer.
    CGhostTextEditBuffer& GetShownBuffer(int side);

    // Opening: loads both sides (a missing or empty path gives an empty text; a file that
    // cannot be read is told and left empty), compares, builds the sections. 0 accepted.
    int OpenComparison(const CCompareSession& session) override;
    void ClearComparison();
    // Compares again; not forced, nothing happens while a merge runs. A big text is compared
    // elsewhere when the frame offers it, the result applied in OnComparisonDone.
    void Recompare(bool forced);
    // A recomparison is going on elsewhere: the sections are those of the comparison before.
    bool IsComparing() const override { return m_run != nullptr; }
    // Drops the recomparison going on; the sections stay those of the comparison before.
    void StopComparison();
    // The frame hands back a run it was given; applied only when it is still the document's
    // run and neither side has changed since it was made.
    void OnComparisonDone(const std::shared_ptr<CTextComparisonRun>& run);
    // Reads both files again; -1 when the session was refused.
    int Reload();
    // Before a reload: true when no side is modified, or the user agreed to lose the edits.
    bool MayDiscardEdits();
    // Recompares when at least `seconds` have passed since the last run.
    void RecompareIfDue(int seconds);
    // The watch notification of a side's file: asks "%s is changed, reload it?".
    void OnFileChanged(uint32_t watchId);

    // Automatic recomparison. OnEditEnded answers true when the pane should (re)start its
    // one-second timer; the document has then not recompared.
    bool OnEditEnded(int side, int action);
    void OnRecompareTimer(int side);
    void OnIdle();
    bool IsAutoRecompare() const { return m_autoRecompare; }
    void ToggleAutoRecompare();
    bool IsUpToDate() const { return m_upToDate; }

    // Undo and redo across the panes, asked by the pane of `side`; the side that did it, or -1.
    int Undo();
    int Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The panes in the order they were edited, and the position in it.
    const std::vector<int>& GetEditOrder() const { return m_editOrder; }
    size_t GetEditPosition() const { return m_editPosition; }

    void SetSidePath(int side, const std::string& path, bool addToRecent) override;
    void SetSideReadOnly(int side, bool readOnly) override;
    bool IsSideModified(int side) const override;
    bool IsModified() const { return m_modified; }
    SideLoad GetSideLoad(int side) const { return m_load[side]; }
    const std::string& GetSideLoadError(int side) const { return m_loadError[side]; }
    // Read-only in the session, or locked: not loaded, or characters were lost on loading.
    bool IsSideLocked(int side) const;
    // Whether the Left/Right Read-Only command may change the side: not while the side's
    // read-only state comes from its load.
    bool CanToggleReadOnly(int side) const;

    // Saving. SaveSide saves to the session's path, asking for one (the frame) when the side has
    // none or its file is read-only; true when saved.
    bool SaveSide(int side) override;
    bool SaveSideAs(int side);
    bool DoSaveSide(int side, const std::string& path, bool replace);
    // Writes the side to `path` through a temporary file; a save that would lose characters is
    // first asked about. False with the side still modified when nothing was saved.
    bool WriteSide(int side, const std::string& path);
    // True when the document may close: nothing to save, the user discarded the edits, or
    // every save the user asked for (or the automatic saving) succeeded.
    bool SaveModified();
    // Sets the side's line endings (1 CRLF, 2 CR, 3 LF); recompares when the text changed.
    void SetSideEolMode(int side, EolMode eolMode);
    // The encoding the next save writes: a code page (kind 0) when codePage is non-zero.
    void SetSideEncoding(int side, int encodingKind, int codePage);

    // The rule commands 45200..45209 (toggle) and whether a command's bit is set.
    void ToggleRule(int commandId);
    bool IsRuleChecked(int commandId) const;
    // The comparison settings sheet's OK: what changed is reloaded or recompared.
    SettingsEffect ApplySettings(const CTextCompareSession& edited);
    void SetDisplayFilter(int mode);
    void SetDetailLevel(int level);
    int GetDetailLevel() const { return m_detailLevel; }
    void ToggleHighlightLineDifferences();
    bool GetHighlightLineDifferences() const { return m_highlightLineDifferences; }
    void ToggleQuickMergeMode();
    bool GetQuickMergeMode() const { return m_quickMergeMode; }
    bool GetHighlightTrivialDifferences() const { return m_highlightTrivialDifferences; }
    // Whitespace and line-end marks in both views; the editor settings take the new state.
    void ToggleShowWhitespace();
    bool GetShowWhitespace() const { return m_showWhitespace; }
    void ToggleShowLineEndings();
    bool GetShowLineEndings() const { return m_showLineEndings; }

    // A file dropped on a pane or typed in its path bar (stand-alone only): it must exist and
    // not be a folder; unsaved edits are lost only when the user agrees; the comparison is
    // opened again with it and the new path watched. False when refused or declined.
    bool OpenSideFile(int side, const std::string& path);
    // Opens the hex comparison of the two files, or the folder comparison of the folders that
    // hold them, through the frame; nothing unless both paths are set.
    void GoToHexComparison();
    void GoToContainingFolderComparison();

    void SwapSides();
    // Opens the partners' comparison through the frame, or says none was found.
    void GoToSourceHeader();
    // "Go to &Header File Comparison\tF12", "Go to &Source File Comparison\tF12" or "".
    static std::string SourceHeaderMenuText(const std::string& activePath);
    // Makes section 0 current when the setting asks for it and there are sections.
    void JumpToFirstDifference();

    // Status texts.
    std::string GetComparisonStatusText() const;
    std::string GetPositionStatusText() const;
    std::string GetSizesStatusText() const;
    std::string GetTimesStatusText() const;
    // Of a line of the shown buffer (GetShownBuffer), in the lines of the side's file.
    // `column` is the caret's byte offset in the line.
    std::string GetLineStatusText(int side, int shownLine, int column) const;
    // The same from the caret's display column and the line's, which the pane knows.
    std::string GetLineStatusText(int side, int shownLine, int displayColumn,
                                  int lineColumns) const;
    std::string GetEolStatusText(int side, int shownLine) const;
    std::string GetReadOnlyStatusText(int side) const { return IsSideLocked(side) ? "RO" : ""; }

    // Called by the side buffers.
    void OnSideModifiedChanged();
    void OnUndoGroupStarted(int side);

private:
    // The line's status text with its columns as `columns` gives them from the line's text
    // and tab size.
    std::string
    LineStatusText(int side, int shownLine,
                   const std::function<std::pair<int, int>(std::string_view, int)>& columns) const;
    void OnMerged() override;
    int LoadBothSides();
    int LoadSide(int side, const std::string& path);
    // Records how a side was loaded and locks a side that was not.
    void SetSideLoad(int side, SideLoad load, std::string error = {});
    // Compares here and now (opening, swapping).
    void RunComparison(bool forced);
    // A recomparison: elsewhere when the text is big and the frame offers it, else here.
    void CompareAgain();
    void BeginComparison();
    // Takes a run's result (none when `run` is null, `made` then answering for it) into the
    // sections with the views' positions kept, and brings the state up to date.
    void ApplyComparison(const CTextComparisonRun* run, int made);
    // The state after a comparison that answered `compared` (0, -1, TASK_STOPPED).
    void FinishComparison(int compared);
    // Drops the run going on, if any: true when there was one.
    bool DropComparisonRun();
    // After an undo of a merge, the section at the line becomes current once compared.
    void SelectSectionAfterComparison();
    void AfterLoad();
    bool IsSideDue(int side) const;
    void CutEditOrder();
    void ApplyRuleWord(uint32_t rules);
    // Flips a display option, stores it in its setting and tells the views.
    void ToggleDisplayOption(bool& option, bool& setting);
    void MakeComparison();

    TextDocVariant m_variant;
    CTextCompareSession m_session;
    CTextCompareBuffer m_state;
    std::unique_ptr<CMyTextCompareObjectBuffer> m_sides[2];
    CGhostTextEditBuffer m_filtered[2];
    std::unique_ptr<CTextComparison> m_comparison;
    // The recomparison going on elsewhere, or null; the phase it interrupted.
    std::shared_ptr<CTextComparisonRun> m_run;
    int m_phaseBeforeRun = PHASE_NOT_COMPARED;
    int m_backgroundLines = kBackgroundLines;
    int m_lineToSelectAfterComparison = -1;
    ITextCompareFrame* m_frame = nullptr;
    Clock m_clock;

    std::vector<int> m_editOrder;
    size_t m_editPosition = 0;
    bool m_pendingRecompare[2] = {false, false};
    SideLoad m_load[2] = {SideLoad::Loaded, SideLoad::Loaded};
    std::string m_loadError[2];
    bool m_modified = false;
    bool m_upToDate = false;
    bool m_quickMergeMode;
    bool m_highlightLineDifferences;
    int m_detailLevel;
    bool m_autoRecompare;
    bool m_highlightTrivialDifferences;
    bool m_showWhitespace;
    bool m_showLineEndings;
};

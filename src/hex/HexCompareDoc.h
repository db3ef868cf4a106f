// The hex comparison document without its windows: opens the two sides of a session, keeps a
// background pass deciding "identical" or "different", copies selections between the sides,
// keeps one undo order across both, saves, reloads and recompares, and words the status.
#pragma once

#include "HexCompareBuffer.h"
#include "HexCompareObjectBuffer.h"
#include "HexCompareThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFolderCompareSession;
class CHexCompareSession;
class CTextCompareSession;
class IPrompt;
class IMessagePoster;

// The answer of the "Save Files" dialog shown on close for the modified sides.
enum class SaveFilesButton { Cancel, SaveAll, Ok, DiscardAll };
struct SAVE_FILES_ANSWER {
    SaveFilesButton button = SaveFilesButton::Cancel;
    bool save[2] = {true, true}; // per side, for OK: save (true) or discard its changes
    bool autoSave = false;       // the "Auto save modified files" box
};
// Shows the dialog for the sides whose `modified` entry is set.
using SaveFilesDialog = std::function<SAVE_FILES_ANSWER(const bool modified[2])>;
// Asks for the path to save a side to, proposing `proposed`; "" when cancelled.
using SavePathDialog = std::function<std::string(const std::string& proposed)>;

// Lives on the user-interface thread. Side 0 is the left, 1 the right. The pass runs on the
// document's worker and posts QM_HEX_COMPARE_DONE to the poster given at construction (the
// left view), whose handler calls OnPassDone; the same poster receives the file watch
// notifications of both sides, and must outlive the document. Questions and failures go to
// the prompt.
//
// The document base of the program (title, modified flag, views, recent pairs) is reached
// only through the three protected hooks.
class CHexCompareDoc : private IHexSideOwner {
public:
    CHexCompareDoc(IPrompt* prompt, IMessagePoster* leftView);
    // Aborts the pass and ends the worker before the sides go.
    virtual ~CHexCompareDoc();
    CHexCompareDoc(const CHexCompareDoc&) = delete;
    CHexCompareDoc& operator=(const CHexCompareDoc&) = delete;

    // Loads both sides of `session` (a side whose path is empty or names nothing is opened
    // empty and writable) and starts a pass. 0, or -1 when a side cannot be loaded.
    int OpenFromSession(const CHexCompareSession& session);
    // Starts a pass, aborting a running one. False when the worker could not be started.
    bool Recompare();
    // Closes and reopens both sides from the session; 0 or -1 as OpenFromSession.
    int Reload();
    // Empties both sides and forgets the undo order; the session is no longer opened.
    void Reset();
    // Takes the values of the settings dialog: read-only flags, and a reload when a path changed.
    int ApplySettings(const CHexCompareSession& changed);

    // Saves a side to its path; a file without write permission is saved under a name the
    // dialog asks for. 1 saved, 0 not (failures have been told).
    int SaveSide(int side);
    // Saves a side to `path`, or to a path the dialog asks for when `path` is empty; the side
    // then takes the path it was saved to. 1 saved; 0 not, with the side still modified.
    int SaveSideAs(int side, const std::string& path);
    // True when the document may close: nothing is modified, or every side the user (or the
    // auto-save setting) chose to save was saved.
    bool SaveModifiedOnClose(bool embedded);
    void SetSaveDialogs(SaveFilesDialog saveFiles, SavePathDialog savePath);

    // Undoes the most recent edit of either side; the side it was made on, or -1 when there
    // is nothing to undo.
    int Undo();
    // The side of the most recent edit still to undo, or -1.
    int GetLastEditedSide() const { return m_undoOrder.empty() ? -1 : m_undoOrder.back(); }
    const std::vector<int>& GetUndoOrder() const { return m_undoOrder; }

    // True when a selection can be copied to `target`: it is not read-only and the panes
    // have a selection.
    bool CanCopyTo(int target, const HEX_RANGE& selection) const;
    // Copies the bytes of `selection` on `source` to the same offsets of the other side,
    // appending them when they start at or past its end. The range written on the other side,
    // empty when nothing was copied (a selection too large to hold in memory is refused with
    // a message).
    HEX_RANGE CopySelection(int source, const HEX_RANGE& selection);

    // Where the passes report their progress, on the worker's thread; must outlive the document.
    void SetProgressSink(CProcessCallback2* sink) { m_worker.SetProgressSink(sink); }
    // The handler of QM_HEX_COMPARE_DONE.
    void OnPassDone();
    void SetAutoRecompare(bool on);
    // Starts or stops watching both files for changes by other programs, as the "FileWatch"
    // setting says now.
    void UpdateFileWatch();
    bool IsWatched(int side) const { return m_watches[side] != 0; }
    bool IsAutoRecompare() const { return m_autoRecompare; }
    bool IsSideReadOnly(int side) const;
    void SetSideReadOnly(int side, bool readOnly);
    // The text comparison of the two files; none, after telling why, when either is not text.
    std::unique_ptr<CTextCompareSession> MakeTextSession() const;
    // The folder comparison of the folders that hold the two files.
    std::unique_ptr<CFolderCompareSession> MakeContainingFolderSession() const;

    // Status texts.
    std::string GetStatusText() const;
    // The byte at `offset` as hex, decimal, octal, binary and character; "" when none is there.
    std::string GetByteText(int side, uint64_t offset, bool upperCase) const;
    // "0x0000002A | 42" with the decimal grouped; "" when the side has no file.
    std::string GetOffsetText(int side, uint64_t offset, bool upperCase) const;
    std::string GetReadOnlyText(int side) const { return IsSideReadOnly(side) ? "RO" : ""; }
    // The marker of the comparison's tab: 255 when different, -1 otherwise.
    int GetTabMarker() const { return m_compareBuffer.IsDifferent() ? 255 : -1; }

    CHexCompareBuffer& GetCompareBuffer() { return m_compareBuffer; }
    CHexCompareObjectBuffer& GetSide(int side) { return *m_sides[side]; }
    const CHexCompareSession* GetSession() const { return m_session.get(); }

protected:
    // Hooks to the program's document base.
    virtual void UpdateAllViews() {}
    virtual void SetDocumentModified(bool /*modified*/) {}
    // The common open step (recent pairs); 0, or -1 to fail the open.
    virtual int OpenCommon() { return 0; }

private:
    void OnSideEdited(int side) override;
    void OnSideModifiedChanged(int side) override;
    void OnSideRecordAppended(int side) override;
    void OnSideRecordRemoved(int side) override;

    int LoadSide(int side);
    void Watch(int side);
    void Unwatch(int side);
    int SaveSides(const bool which[2]);
    void RemoveUndoEntries(int side);

    IPrompt* m_prompt;
    IMessagePoster* m_leftView;
    std::unique_ptr<CHexCompareSession> m_session;
    CHexCompareBuffer m_compareBuffer;
    std::unique_ptr<CHexCompareObjectBuffer> m_sides[2];
    CHexCompareThread m_worker;
    bool m_autoRecompare;
    std::vector<int> m_undoOrder; // the side of each recorded edit, most recent last
    uint32_t m_watches[2] = {0, 0};
    SaveFilesDialog m_saveFilesDialog;
    SavePathDialog m_savePathDialog;
};

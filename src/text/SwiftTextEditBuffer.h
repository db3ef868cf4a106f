// An editable text buffer: insertion and deletion of text at (line, char) positions, an undo
// history in groups with redo, per-line change tracking, line flags and marks, the parser
// state cache of the syntax colouring, and notification of the attached views.
#pragma once

#include "SwiftTextBuffer.h"
#include "TextBufferObserver.h"
#include "TextFileTypes.h"
#include "TextPosition.h"
#include "TextSyntax.h"
#include "UndoRecord.h"

#include <string>
#include <string_view>

// Positions are (line, char), 0-based, char a byte offset into the line's text. A line's text
// never holds CR or LF; every line but the last ends with a terminator. All edits refuse to run
// (return false) while a lock makes the buffer read-only. Views are attached, not owned.
// Single-threaded: the UI thread owns the buffer.
class CSwiftTextEditBuffer : public CSwiftTextBuffer {
public:
    static constexpr int kUndoLimit = 1024;

    // The tab size a buffer starts with and returns to on ResetToEmpty (the editor setting).
    static int GetDefaultTabSize();
    static void SetDefaultTabSize(int tabSize);

    explicit CSwiftTextEditBuffer(bool trackChanges = false);
    ~CSwiftTextEditBuffer() override;

    virtual void RecordUndo(bool insertion, TEXTPOS start, TEXTPOS end, std::string_view text,
                            int action, std::vector<uint32_t> revisions,
                            std::vector<int> loneCrBreaks = {});
    // No action has a description here; a view that wants one overrides this.
    virtual bool DescribeAction(int /*action*/, std::string& /*text*/) const { return false; }
    // Frees everything: lines, history; not initialised afterwards.
    virtual void ClearAll();
    virtual void SetModified(bool modified = true);
    // The text of a range. eolMode 0 keeps each line's own terminator; 1 to 3 end every line
    // but the range's last with the mode's terminator.
    virtual void CopyRange(int startLine, int startChar, int endLine, int endChar,
                           std::string& text, EolMode eolMode = EolMode::Auto) const;
    // Gives every line that has a terminator the terminator of the buffer's mode.
    virtual void ApplyEolMode();
    virtual bool IsEditable() const;
    virtual bool InsertTextAt(CTextBufferObserver* source, int line, int ch, std::string_view text,
                              int& endLine, int& endChar, int action = 0, bool recordUndo = true);
    virtual bool DeleteRange(CTextBufferObserver* source, int startLine, int startChar, int endLine,
                             int endChar, int action = 0, bool recordUndo = true);
    // Undoes one group; position receives where the caret goes. False when nothing could be
    // undone, or when the text no longer matches the history, which is then dropped.
    virtual bool Undo(CTextBufferObserver* source, TEXTPOS& position);
    virtual bool Redo(CTextBufferObserver* source, TEXTPOS& position);
    // Opens a group; with merge (typing on), the next records join the group before it,
    // unless the history is empty.
    virtual void StartUndoGroup(bool merge = false);
    virtual void CloseUndoGroup(CTextBufferObserver* source = nullptr);
    virtual void BalanceRedo();
    virtual void NotifyViews(CTextBufferObserver* source, const CUpdateContext* context,
                             unsigned hint, int line);
    // The syntax parse of a line, starting from cookie; 0 without a syntax.
    virtual unsigned ParseLine(unsigned cookie, int line, TEXTBLOCK* blocks, int& blockCount);
    virtual unsigned LineBlocks(unsigned cookie, int line, TEXTBLOCK* blocks, int& blockCount);
    virtual void SetSyntax(std::shared_ptr<CTextSyntax> syntax);

    const std::shared_ptr<CTextSyntax>& GetSyntax() const { return m_syntax; }
    EolMode GetEolMode() const { return m_eolMode; }
    // 0 (choose) stores CRLF: the buffer's own mode is always 1 to 3.
    void SetEolMode(EolMode eolMode);
    const char* GetEolString() const;

    // First line whose flags share a bit with mask, or -1.
    int FindLineWithFlag(uint32_t mask) const;
    // The same, but -1 when mask has not exactly one bit.
    int FindLineWithSingleFlag(uint32_t mask) const;
    // Sets or clears a one-bit flag on line (-1: the first line that has it); with exclusive,
    // the flag first leaves the line that had it. Returns the line's old flags, or -1 when
    // refused.
    int64_t ChangeLineFlag(int line, uint32_t mask, bool set, bool exclusive = false,
                           bool notify = true);
    int NextMarkedLine(int line) const;
    int PreviousMarkedLine(int line) const;
    bool ReplaceLineTerminator(int index, std::string_view terminator);

    bool HasUndo() const { return m_undoPosition > 0; }
    bool HasRedo() const { return m_undoPosition < static_cast<int>(m_undo.size()); }
    // Action of the group that ends before position (0: the current position), and of the
    // group that follows it.
    int UndoGroupAction(int position = 0) const;
    int RedoGroupAction(int position = 0) const;
    int GetUndoPosition() const { return m_undoPosition; }
    int GetSavedUndoPosition() const { return m_savedUndoPosition; }
    int GetUndoRecordCount() const { return static_cast<int>(m_undo.size()); }
    const SUndoRecord& GetUndoRecord(int index) const { return m_undo[static_cast<size_t>(index)]; }

    void AttachView(CTextBufferObserver* view);
    void DetachView(CTextBufferObserver* view);
    TEXTPOS GetLastChange() const { return m_lastChange; }
    void SetLastChange(TEXTPOS position) { m_lastChange = position; }

    // The parser state after line (0 for a negative line), computed on demand and cached. A
    // known state is answered inline: a view asks for every line it draws.
    unsigned GetParserState(int line)
    {
        const size_t at = static_cast<size_t>(line);
        if (at < m_parserStates.size() && line < GetLineCount()) {
            return m_parserStates[at];
        }
        return ComputeParserState(line);
    }
    // Keeps the state a view computed for line when it continues the known states.
    void SetParserState(int line, unsigned state)
    {
        const size_t at = static_cast<size_t>(line);
        if (at < m_parserStates.size()) {
            m_parserStates[at] = state;
        } else if (at == m_parserStates.size() && line < GetLineCount()) {
            m_parserStates.push_back(state);
        }
    }
    // Forgets the cached states from line on (the buffer does this on every change).
    void InvalidateParserState(int line);

    // A new, empty text of one line with the given mode.
    virtual void ResetToEmpty(EolMode eolMode = EolMode::Crlf);

    bool IsModified() const { return m_modified; }
    bool IsInitialised() const { return m_initialised; }
    void SetOwnerLock(bool locked) { m_ownerLock = locked; }
    bool GetOwnerLock() const { return m_ownerLock; }
    void SetLostCharactersLock(bool locked) { m_lostCharactersLock = locked; }
    bool GetLostCharactersLock() const { return m_lostCharactersLock; }
    void SetReadOnlyLock(bool locked) { m_readOnlyLock = locked; }
    int GetTabSize() const { return m_tabSize; }
    void SetTabSize(int tabSize) { m_tabSize = tabSize; }
    bool GetInsertTabs() const { return m_insertTabs; }
    void SetInsertTabs(bool insertTabs) { m_insertTabs = insertTabs; }
    bool IsTrackingChanges() const { return m_trackChanges; }
    uint32_t GetCurrentRevision() const { return m_currentRevision; }
    // Grows whenever the views are told of a change (text, lines, flags, reset): a copy made
    // while it had a value is still the buffer's text as long as the value is the same.
    uint64_t GetChangeCount() const { return m_changeCount; }
    uint32_t GetSavedRevision() const { return m_savedRevision; }
    // After a successful save: not modified, the saved undo position is the current one.
    void MarkSaved();

protected:
    // Opens an undo group for an edit that records undo while no group is open, and closes
    // it when the edit is done.
    class CEditGroup {
    public:
        CEditGroup(CSwiftTextEditBuffer& buffer, CTextBufferObserver* source, bool recordUndo);
        ~CEditGroup();
        CEditGroup(const CEditGroup&) = delete;
        CEditGroup& operator=(const CEditGroup&) = delete;

    private:
        CSwiftTextEditBuffer& m_buffer;
        CTextBufferObserver* m_source;
        bool m_own;
    };

    // One record of an undo or redo walk; false when the text no longer fits the record.
    virtual bool UndoStep(CTextBufferObserver* source, SUndoRecord& record, TEXTPOS& position);
    virtual bool RedoStep(CTextBufferObserver* source, SUndoRecord& record, TEXTPOS& position);

    // The edits without undo or change tracking: what undo and redo replay.
    bool InsertTextCore(CTextBufferObserver* source, int line, int ch, std::string_view text,
                        const std::vector<int>& loneCrBreaks, TEXTPOS& end);
    bool DeleteCore(CTextBufferObserver* source, TEXTPOS start, TEXTPOS end);
    // The copy kept in undo records: each line's own terminator. Lines with skipFlags are
    // left out; a copied line without terminator that is neither the range's last line nor
    // the last line without skipFlags gets missingTerminator.
    void CopyExact(TEXTPOS start, TEXTPOS end, std::string& text, std::vector<int>* loneCrBreaks,
                   uint32_t skipFlags = 0, std::string_view missingTerminator = {}) const;
    bool IsInside(TEXTPOS position) const;
    // The record of an edit as the history keeps it, in the buffer's own positions.
    static SUndoRecord MakeUndoRecord(bool insertion, TEXTPOS start, TEXTPOS end,
                                      std::string_view text, int action,
                                      std::vector<uint32_t> revisions,
                                      std::vector<int> loneCrBreaks);
    // Adds a record: drops redo records, trims at the limit, marks a group start if pending.
    void AppendUndoRecord(SUndoRecord record);
    void DropUndoHistory();
    void UpdateModifiedAfter(int position);
    // Ends an undo or redo walk: the new position on success, else the history is dropped.
    bool FinishUndoWalk(bool ok, int undoPosition);
    void ResetUndoState();
    std::vector<uint32_t> SaveRevisions(int firstLine, int lastLine) const;
    void RestoreRevisions(int firstLine, const std::vector<uint32_t>& revisions);
    void StampRevision(int firstLine, int lastLine);
    void MarkInitialised() { m_initialised = true; }

    std::vector<SUndoRecord> m_undo;
    int m_undoPosition = 0;
    int m_savedUndoPosition = 0;
    bool m_groupStartPending = false;
    uint32_t m_currentRevision = 0;
    uint64_t m_changeCount = 0;

private:
    void SplitIntoLines(int line, int ch, std::string_view text,
                        const std::vector<int>& loneCrBreaks, TEXTPOS& end);
    void NotifyFlagChange(int line, bool notify);

    uint32_t m_savedRevision = 0;
    bool m_lostCharactersLock = false;
    bool m_ownerLock = false;
    bool m_readOnlyLock = false;
    bool m_initialised = false;
    bool m_modified = false;
    EolMode m_eolMode = EolMode::Crlf;
    int m_undoLimit = kUndoLimit;
    int m_tabSize;
    bool m_insertTabs = true;
    bool m_groupOpen = false;
    TEXTPOS m_lastChange{-1, -1};
    std::vector<CTextBufferObserver*> m_views;
    bool m_trackChanges;
    unsigned ComputeParserState(int line);

    // The states of the first lines, as far as they are known: a change forgets them from its
    // line on by cutting the list, so an edit near the top of a long text costs nothing here.
    std::vector<unsigned> m_parserStates;
    std::shared_ptr<CTextSyntax> m_syntax;
};

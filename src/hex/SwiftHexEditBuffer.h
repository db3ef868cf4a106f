// One file held for byte-level editing: the file on disk stays untouched until it is saved,
// the user's changes live as a list of edit records replayed over it into pieces. No byte of
// the file is loaded, so a file of any size opens at once.
#pragma once

#include "HexEditTypes.h"
#include "HexPieceTable.h"

#include "platform/UniqueFd.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class IPrompt;

// Offsets, counts and the size are 64-bit. The buffer belongs to the user-interface thread;
// the one other caller is a comparison worker, which may call Read (with a descriptor of its
// own) at any time: every change of the records and pieces holds the buffer's lock, and so
// does Read. Failures are told through the prompt given at construction.
class CSwiftHexEditBuffer {
public:
    explicit CSwiftHexEditBuffer(IPrompt* prompt = nullptr);
    virtual ~CSwiftHexEditBuffer();
    CSwiftHexEditBuffer(const CSwiftHexEditBuffer&) = delete;
    CSwiftHexEditBuffer& operator=(const CSwiftHexEditBuffer&) = delete;

    // Opens a regular file and shows it unchanged: one file piece, no records, not modified.
    // 1, or 0 after telling why the file cannot be opened (the buffer is then empty).
    int Load(const std::string& path);
    // Writes the content to `path`: in place when only bytes inside the open file were
    // replaced, no backup is wanted and `path` is the open file; otherwise to a temporary file
    // in the target's folder that is renamed over the target once complete, the old file
    // becoming "path.bak" when the "BackupFile" setting is on. 1 saved (the buffer then shows
    // the saved file, not modified, nothing to undo); 0 not saved, with the buffer unchanged
    // and the file at `path` and its backup as they were. (A write in place that fails part
    // way may have written some of the changed bytes; the buffer keeps them all, so a later
    // save completes the file.)
    int Save(const std::string& path);
    // Forgets the file, the records and the pieces: size 0, not modified, read-only mode off.
    void Close();

    // Applies one edit of `count` bytes at `offset` (at most the size), growing the previous
    // record instead of adding one when the run counter says the same run of typing goes on.
    // `data` holds `count` bytes for the kinds that carry bytes.
    void Edit(HexEditType type, uint64_t offset, uint64_t count, const uint8_t* data,
              int runCounter, IHexEditView* view);
    // Undoes the last record; 1, or 0 when there is none.
    int Undo(IHexEditView* view);

    // Copies up to `count` bytes of the current content at `offset` into `destination`,
    // reading the file through `fd` when one is given (else the buffer's own descriptor).
    // The number of bytes delivered: fewer at the end of the content or when the file
    // cannot be read; 0 at or past the end.
    uint64_t Read(uint8_t* destination, uint64_t count, uint64_t offset, int fd = -1) const;

    virtual void SetModified(bool modified);
    bool IsModified() const { return m_modified; }
    // False in read-only mode.
    bool IsEditable() const { return !m_readOnlyMode; }
    void SetReadOnlyMode(bool readOnly) { m_readOnlyMode = readOnly; }
    bool IsReadOnlyMode() const { return m_readOnlyMode; }
    // The file could only be opened for reading; edits are allowed, saving over it may fail.
    bool HasNoWriteAccess() const { return m_noWriteAccess; }

    bool IsOpen() const { return m_file.IsValid(); }
    // For a reader on another thread: a descriptor of its own on the open file in `reader`.
    // True when it was opened or no file is open (`reader` then stays closed); false when
    // the file cannot be opened any more.
    bool OpenReader(CUniqueFd& reader) const;
    // The descriptor of the open file, -1 when none is: for identity checks and advice to the
    // system, never for reading or writing.
    int GetFileDescriptor() const { return m_file.Get(); }
    // The path the file was opened with; empty when none is.
    const std::string& GetPath() const { return m_path; }
    uint64_t GetSize() const;
    // The number of edit records; 0 while the buffer shows its file as it is. Any thread.
    size_t GetRecordCount() const;
    IHexEditView* GetLastEditor() const { return m_lastEditor; }
    // True when the edits only replaced bytes inside the open file.
    bool CanSaveInPlace() const;

    // Views are not owned and are told of changes in the order they were added.
    size_t AddView(IHexEditView* view);
    void RemoveView(IHexEditView* view);
    void NotifyViews(const HexBufferHint& hint);

protected:
    // Hooks for a comparison's side buffers; each is called after the buffer's own work.
    virtual int64_t AppendRecord(HexEditType type, uint64_t offset, uint64_t count,
                                 const uint8_t* data);
    virtual void RemoveLastRecord();
    // Called after every edit and undo, once the views have been told.
    virtual void OnEdited() {}

    IPrompt* Prompt() const { return m_prompt; }

private:
    int Open(const std::string& path);
    // Makes the buffer show the file now open, unchanged.
    void Rebase();
    // Grows the last record by one more keystroke of the same run; the count the size
    // changes by.
    uint64_t Fold(HexEditType type, uint64_t offset, uint64_t count, const uint8_t* data);
    bool ShouldFold(uint64_t count, int runCounter) const;
    void RebuildPieces();
    void ApplyLastRecord();

    int WriteInPlace();
    int SaveThroughTemporary(const std::string& path, bool backup);
    int WriteContent(int fd, const std::string& target);

    IPrompt* m_prompt;
    CUniqueFd m_file;
    std::string m_path;
    bool m_noWriteAccess = false;
    bool m_readOnlyMode = false;
    bool m_modified = false;
    IHexEditView* m_lastEditor = nullptr;
    std::vector<HEX_RECORD> m_records;
    uint64_t m_fileLength = 0;
    // The pieces with every record applied, and with all but the last: a keystroke that grows
    // the last record rebuilds from there instead of replaying every record.
    CHexPieceTable m_pieces;
    CHexPieceTable m_piecesBeforeLast;
    mutable std::mutex m_lock;
    std::vector<IHexEditView*> m_views;
};

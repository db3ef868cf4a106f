/*
 * Holds an open file and the list of edit records over it, and serves the edited content through a
 * piece table built from those records. Edit either folds a keystroke into the last record or
 * appends a new one. In both cases, m_pieces becomes m_piecesBeforeLast with the last record
 * applied again, so growing the last record never replays the others. Undo drops the last record
 * and replays everything with RebuildPieces. m_lock guards the descriptor, path, records and both
 * tables; the view list and the notifications to views run outside it.
 */
#include "SwiftHexEditBuffer.h"

#include "internal/HexFileMessages.h"

#include "platform/FileSystem.h"
#include "platform/Prompt.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

namespace {

// A record never holds more than this many bytes when grown by a run of typing.
constexpr uint64_t FOLD_LIMIT = 5;

// Opens a regular file without blocking on a FIFO or a device; -1 with errno set otherwise.
int OpenRegular(const std::string& path, int access)
{
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; it is cleared once the file
    // has proved to be regular.
    const int fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        // Anything that is not a regular file fails as EACCES, so Open's read-only retry fails the
        // same way and reports it.
        errno = EACCES;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

HexEditType InverseType(HexEditType type)
{
    switch (type) {
    case HexEditType::Insert:
        return HexEditType::Delete;
    case HexEditType::Delete:
    case HexEditType::Backspace:
        return HexEditType::Insert;
    case HexEditType::Replace:
    case HexEditType::ReplaceBefore:
        break;
    }
    return HexEditType::Replace;
}

} // namespace

CSwiftHexEditBuffer::CSwiftHexEditBuffer(IPrompt* prompt) : m_prompt(prompt)
{
    m_records.reserve(128);
}

CSwiftHexEditBuffer::~CSwiftHexEditBuffer() = default;

int CSwiftHexEditBuffer::Load(const std::string& path)
{
    Close();
    if (!Open(path))
        return 0;
    Rebase();
    return 1;
}

int CSwiftHexEditBuffer::Open(const std::string& path)
{
    bool noWriteAccess = false;
    int fd = OpenRegular(path, O_RDWR);
    // Only a refusal to write leads to the read-only retry, which marks the buffer as having no
    // write access; other errors, such as ENOENT, fail at once.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        fd = OpenRegular(path, O_RDONLY);
        noWriteAccess = true;
    }
    if (fd < 0) {
        ShowError(m_prompt, OpenFailureMessage(path, errno));
        return 0;
    }
    std::lock_guard lock(m_lock);
    m_file.Reset(fd);
    m_path = path;
    m_noWriteAccess = noWriteAccess;
    m_readOnlyMode = false;
    return 1;
}

void CSwiftHexEditBuffer::Rebase()
{
    // Views are told, with the index of the last record, before the records are dropped.
    if (!m_records.empty())
        NotifyViews(CRemoveHint{int64_t(m_records.size()) - 1});
    {
        std::lock_guard lock(m_lock);
        struct stat info;
        // When fstat fails the length is 0, and the content reads as empty.
        m_fileLength = fstat(m_file.Get(), &info) == 0 ? uint64_t(info.st_size) : 0;
        m_records.clear();
        m_pieces.Reset(m_fileLength);
        // With no records, both tables are the single file piece.
        m_piecesBeforeLast = m_pieces;
    }
    m_lastEditor = nullptr;
    SetModified(false);
}

void CSwiftHexEditBuffer::Close()
{
    {
        std::lock_guard lock(m_lock);
        m_file.Reset();
        m_path.clear();
        m_records.clear();
        m_fileLength = 0;
        m_pieces.Reset(0);
        m_piecesBeforeLast = m_pieces;
    }
    m_noWriteAccess = false;
    m_readOnlyMode = false;
    m_lastEditor = nullptr;
    SetModified(false);
}

bool CSwiftHexEditBuffer::OpenReader(CUniqueFd& reader) const
{
    std::lock_guard lock(m_lock);
    // With no file open there is nothing to read: the answer is true and `reader` is left as it
    // was.
    if (!m_file.IsValid())
        return true;
    // The path is opened again, read-only; this fails when it no longer names a regular file.
    reader.Reset(OpenRegular(m_path, O_RDONLY));
    return reader.IsValid();
}

uint64_t CSwiftHexEditBuffer::GetSize() const
{
    std::lock_guard lock(m_lock);
    return m_pieces.Size();
}

size_t CSwiftHexEditBuffer::GetRecordCount() const
{
    std::lock_guard lock(m_lock);
    return m_records.size();
}

bool CSwiftHexEditBuffer::ShouldFold(uint64_t count, int runCounter) const
{
    // Run counter 1 with one byte always folds; with run counter 2, a 3-byte record takes one more
    // byte (4 < 5), but a 4-byte record does not.
    if (m_records.empty())
        return false;
    return (runCounter % 2 == 1 && count == 1) ||
           (runCounter > 0 && count + m_records.back().count < FOLD_LIMIT);
}

uint64_t CSwiftHexEditBuffer::Fold(HexEditType type, uint64_t offset, uint64_t count,
                                   const uint8_t* data)
{
    // The last record is extended in place; its type is not compared with `type`.
    HEX_RECORD& last = m_records.back();
    switch (type) {
    case HexEditType::Delete:
        last.count += count;
        break;
    case HexEditType::Backspace:
        // Backspace removes bytes before the record, so its start moves back to the new offset as
        // it grows.
        last.offset = offset;
        last.count += count;
        break;
    case HexEditType::ReplaceBefore:
        last.data.insert(last.data.begin(), data, data + count);
        last.offset = offset;
        last.count += count;
        break;
    case HexEditType::Insert:
    case HexEditType::Replace:
        // A write right after the record extends it: a record at 10 holding 2 bytes takes a write
        // at 12 at its end.
        if (offset == last.offset + last.count) {
            last.data.insert(last.data.end(), data, data + count);
            last.count += count;
        } else {
            // The second digit of a byte completes the byte the first one wrote.
            last.data[last.count - 1] = data[0];
            // The completed byte adds nothing new, so one byte fewer is reported; a one-byte edit
            // reports 0.
            --count;
        }
        break;
    }
    return count;
}

void CSwiftHexEditBuffer::ApplyLastRecord()
{
    // The table before the last record is restored, then that record is applied again, so a fold
    // costs a single Apply.
    m_pieces = m_piecesBeforeLast;
    m_pieces.Apply(m_records.back(), m_records.size() - 1);
}

void CSwiftHexEditBuffer::RebuildPieces()
{
    // Every record but the last is replayed onto the file piece.
    m_piecesBeforeLast.Reset(m_fileLength);
    for (size_t index = 0; index + 1 < m_records.size(); ++index)
        m_piecesBeforeLast.Apply(m_records[index], index);
    if (m_records.empty())
        m_pieces = m_piecesBeforeLast;
    else
        ApplyLastRecord();
}

void CSwiftHexEditBuffer::Edit(HexEditType type, uint64_t offset, uint64_t count,
                               const uint8_t* data, int runCounter, IHexEditView* view)
{
    assert(offset <= GetSize() && "edit beyond the end of the content");
    assert((!HasData(type) || data || count == 0) && "edit without its bytes");
    int64_t recordIndex = -1;
    // The count views are told of; a fold may lower it.
    uint64_t changed = count;
    if (ShouldFold(count, runCounter)) {
        std::lock_guard lock(m_lock);
        changed = Fold(type, offset, count, data);
        ApplyLastRecord();
    } else {
        recordIndex = AppendRecord(type, offset, count, HasData(type) ? data : nullptr);
    }
    m_lastEditor = view;
    CHexHint hint{type, changed, offset, view, recordIndex, false};
    // An insert that only completed a byte is reported to views as a one-byte replace at the
    // offset.
    if (type == HexEditType::Insert && changed == 0) {
        hint.type = HexEditType::Replace;
        hint.count = 1;
    }
    SetModified(true);
    NotifyViews(hint);
    OnEdited();
}

int64_t CSwiftHexEditBuffer::AppendRecord(HexEditType type, uint64_t offset, uint64_t count,
                                          const uint8_t* data)
{
    HEX_RECORD record{type, count, offset, {}};
    if (data) {
        // Room for at least FOLD_LIMIT bytes lets later folds grow the data without reallocating.
        record.data.reserve(std::max(count, FOLD_LIMIT));
        record.data.assign(data, data + count);
    }
    std::lock_guard lock(m_lock);
    // The table before this record is the current one, saved before the record is applied.
    m_piecesBeforeLast = m_pieces;
    m_records.push_back(std::move(record));
    ApplyLastRecord();
    return int64_t(m_records.size()) - 1;
}

void CSwiftHexEditBuffer::RemoveLastRecord()
{
    std::lock_guard lock(m_lock);
    // m_piecesBeforeLast no longer fits the new last record, so every record is replayed.
    m_records.pop_back();
    RebuildPieces();
}

int CSwiftHexEditBuffer::Undo(IHexEditView* view)
{
    if (m_records.empty())
        return 0;
    const int64_t index = int64_t(m_records.size()) - 1;
    // The undo hint goes out while the record still exists.
    NotifyViews(CUndoHint{view, index});
    const HEX_RECORD& last = m_records.back();
    // The hint takes copies of the record's values, because `last` refers to freed memory after
    // RemoveLastRecord.
    const CHexHint hint{InverseType(last.type), last.count, last.offset, view, index, true};
    RemoveLastRecord();
    // Undoing every record counts as unmodified again.
    if (m_records.empty())
        SetModified(false);
    NotifyViews(hint);
    OnEdited();
    return 1;
}

uint64_t CSwiftHexEditBuffer::Read(uint8_t* destination, uint64_t count, uint64_t offset,
                                   int fd) const
{
    std::lock_guard lock(m_lock);
    const std::vector<HEX_PIECE>& pieces = m_pieces.Pieces();
    // A caller may pass its own descriptor, for example one from OpenReader, to read the file
    // pieces through.
    const int file = fd >= 0 ? fd : m_file.Get();
    uint64_t delivered = 0;
    for (size_t index = m_pieces.Find(offset); index < pieces.size() && delivered < count;
         ++index) {
        const HEX_PIECE& piece = pieces[index];
        // `within` is the position inside the piece; only the first piece can start before
        // `offset`. A piece starting at 100 read from 130 gives 30.
        const uint64_t within = offset + delivered - m_pieces.Start(index);
        const uint64_t wanted = std::min(piece.length - within, count - delivered);
        if (piece.kind == HexPieceKind::Memory) {
            std::memcpy(destination + delivered,
                        m_records[piece.record].data.data() + piece.source + within, wanted);
            delivered += wanted;
            continue;
        }
        const ssize_t got =
            ReadFullAt(file, destination + delivered, wanted, piece.source + within);
        delivered += got > 0 ? uint64_t(got) : 0;
        // A failed or short file read ends the loop, and the bytes delivered so far are the
        // answer.
        if (got < 0 || uint64_t(got) < wanted)
            break;
    }
    return delivered;
}

void CSwiftHexEditBuffer::SetModified(bool modified)
{
    m_modified = modified;
}

bool CSwiftHexEditBuffer::CanSaveInPlace() const
{
    std::lock_guard lock(m_lock);
    struct stat info;
    if (!m_file.IsValid() || fstat(m_file.Get(), &info) != 0)
        return false;
    const std::vector<HEX_PIECE>& pieces = m_pieces.Pieces();
    for (size_t index = 0; index < pieces.size(); ++index)
        if (pieces[index].kind == HexPieceKind::File &&
            pieces[index].source != m_pieces.Start(index))
            return false;
    return m_pieces.Size() == uint64_t(info.st_size);
}

size_t CSwiftHexEditBuffer::AddView(IHexEditView* view)
{
    m_views.push_back(view);
    // The answer is the index the view takes now; RemoveView shifts the indexes of later views.
    return m_views.size() - 1;
}

void CSwiftHexEditBuffer::RemoveView(IHexEditView* view)
{
    std::erase(m_views, view);
}

void CSwiftHexEditBuffer::NotifyViews(const HexBufferHint& hint)
{
    // Views are told in the order they were added.
    for (IHexEditView* view : m_views)
        view->OnBufferUpdate(hint);
}

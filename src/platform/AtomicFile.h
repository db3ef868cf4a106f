// Replacing a file's contents so that a crash or a full disk never leaves half a file: the
// bytes go to a temporary file in the same folder, are flushed, and renamed over the target.
#pragma once

#include "UniqueFd.h"

#include <string>
#include <string_view>

// Who may read a file that a write creates: its owner only (settings, history, private
// state), or whoever the user's umask lets read it, as for a file an editor makes (reports,
// exported pages, scripts). A file of the second kind is one the user names, and an existing
// one that its owner may not write is refused as the editor refuses it.
enum class NewFileAccess { OwnerOnly, Umask };

// Only a regular file is ever replaced: a folder, device, FIFO or socket at the path (or where
// its symbolic links lead) is refused, so that not even root replaces /dev/null. 0 when
// `target` may be written, or -1 with errno EISDIR (a folder) or EPERM (anything else that is
// not a regular file).
[[nodiscard]] int CheckReplaceable(const std::string& target);

// The message for a failed write of `what` ("The report") to `path` with `error`: what stands
// in the way when a folder, a special file or a read-only file was refused, else the system's
// reason.
std::string WriteFailureText(const std::string& what, const std::string& path, int error);

// Writes `bytes` as the new contents of `path`. An existing file keeps its mode, owner (where
// allowed) and extended attributes, and a symbolic link keeps pointing at the file it names,
// which is the one replaced. 0, or -1 (errno set) with the old file untouched and no temporary
// file left behind.
[[nodiscard]] int WriteFileAtomically(const std::string& path, const std::string& bytes,
                                      NewFileAccess access = NewFileAccess::OwnerOnly);

// The same for a file written piece by piece, so that a large file never has to be held in
// memory whole: Open() makes the temporary file, Write() appends to it, Commit() puts it in
// place. Until then the old file is untouched; an object dropped without a successful Commit()
// removes its temporary file.
class CAtomicFileWriter {
public:
    CAtomicFileWriter() = default;
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // 0, or -1 (errno set) when `path` may not be replaced (CheckReplaceable; EACCES for a
    // read-only file under NewFileAccess::Umask) or no temporary file could be made beside it.
    [[nodiscard]] int Open(const std::string& path,
                           NewFileAccess access = NewFileAccess::OwnerOnly);
    // 0, or -1 (errno set).
    [[nodiscard]] int Write(std::string_view bytes);
    // Starts putting what was written so far on the disk without waiting for it, so that a
    // long write leaves Commit() less to wait for.
    void StartFlush();
    // Flushes the file to the disk, gives it the old file's mode, owner and extended
    // attributes and renames it over the target. 0, or -1 (errno set) with the old file
    // untouched and the temporary file removed; the target is checked again first.
    [[nodiscard]] int Commit();
    // After a Commit(): 0, or the errno of what the old file carried that the new one could
    // not be given (CopyFileMetadata); the contents were written all the same.
    int MetadataError() const { return m_metadataError; }

private:
    void Discard();
    // 0, or -1 (errno set) when the target may not be replaced.
    int CheckTarget() const;
    // Gives the temporary file its mode and what the file it replaces carried.
    int GiveMetadata();

    std::string m_target;
    std::string m_temporary;
    NewFileAccess m_access = NewFileAccess::OwnerOnly;
    CUniqueFd m_fd;
    int m_metadataError = 0;
};

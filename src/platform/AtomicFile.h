// Replacing a file's contents so that a crash or a full disk never leaves half a file: the
// bytes go to a temporary file in the same folder, are flushed, and renamed over the target.
#pragma once

#include "UniqueFd.h"

#include <string>
#include <string_view>

// Who may read a file that a write creates: its owner only (settings, history, private
// state), or whoever the user's umask lets read it, as for a file an editor makes (reports,
// exported pages, scripts).
enum class NewFileAccess { OwnerOnly, Umask };

// Writes `bytes` as the new contents of `path`. An existing file keeps its mode, and a
// symbolic link keeps pointing at the file it names, which is the one replaced. 0, or -1
// (errno set) with the old file untouched and no temporary file left behind.
int WriteFileAtomically(const std::string& path, const std::string& bytes,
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

    // 0, or -1 (errno set) when no temporary file could be made beside `path`.
    int Open(const std::string& path, NewFileAccess access = NewFileAccess::OwnerOnly);
    // 0, or -1 (errno set).
    int Write(std::string_view bytes);
    // Starts putting what was written so far on the disk without waiting for it, so that a
    // long write leaves Commit() less to wait for.
    void StartFlush();
    // Flushes the file to the disk, gives it its mode and renames it over the target. 0, or -1
    // (errno set) with the old file untouched and the temporary file removed.
    int Commit();

private:
    void Discard();

    std::string m_target;
    std::string m_temporary;
    NewFileAccess m_access = NewFileAccess::OwnerOnly;
    CUniqueFd m_fd;
};

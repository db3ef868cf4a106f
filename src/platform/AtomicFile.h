// Replacing a file's contents so that a crash or a full disk never leaves half a file: the
// bytes go to a temporary file in the same folder, are flushed, and renamed over the target.
#pragma once

#include <string>

// Who may read a file that a write creates: its owner only (settings, history, private
// state), or whoever the user's umask lets read it, as for a file an editor makes (reports,
// exported pages, scripts).
enum class NewFileAccess { OwnerOnly, Umask };

// Writes `bytes` as the new contents of `path`. An existing file keeps its mode, and a
// symbolic link keeps pointing at the file it names, which is the one replaced. 0, or -1
// (errno set) with the old file untouched and no temporary file left behind.
int WriteFileAtomically(const std::string& path, const std::string& bytes,
                        NewFileAccess access = NewFileAccess::OwnerOnly);

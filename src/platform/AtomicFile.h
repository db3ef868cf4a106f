// Replacing a file's contents so that a crash or a full disk never leaves half a file: the
// bytes go to a temporary file in the same folder, are flushed, and renamed over the target.
#pragma once

#include <string>

// Writes `bytes` as the new contents of `path`. An existing file keeps its mode, and a
// symbolic link keeps pointing at the file it names, which is the one replaced. 0, or -1
// (errno set) with the old file untouched and no temporary file left behind.
int WriteFileAtomically(const std::string& path, const std::string& bytes);

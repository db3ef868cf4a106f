// Whether a file holds text or binary data, as the type method, the details pane and the
// command line decide it.
#pragma once

#include <string>

constexpr int FILE_TYPE_UNKNOWN = -1;
constexpr int FILE_TYPE_TEXT = 1;
constexpr int FILE_TYPE_BINARY = 2;

// FILE_TYPE_TEXT for a file that starts with a UTF-16 or UTF-8 byte-order mark or holds no
// zero byte at all (an empty file too); FILE_TYPE_BINARY as soon as a zero byte is found;
// FILE_TYPE_UNKNOWN for an empty path, a missing or unreadable file, a folder or a special
// file (which is never opened for its contents).
int GetFileType(const std::string& path);

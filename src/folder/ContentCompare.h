// Byte-for-byte equality of two files, as the binary content method and the fall-back of the
// text method decide it: both files are read in step in large blocks and the reading stops at
// the first difference.
#pragma once

#include "platform/Progress.h"

#include <string>

enum class ContentVerdict { Same, Different, Unreadable, Stopped };

struct CONTENT_VERDICT {
    ContentVerdict verdict = ContentVerdict::Same;
    // For Unreadable: a whole sentence naming the file and the reason.
    std::string reason;
};

class CFolderItem;

// A file node to read, with its folder already open (-1: opened by its full path).
struct CONTENT_SOURCE {
    const CFolderItem& node;
    int folderFd = -1;
};

// For nodes the listing found to be regular files (a FIFO or a device would block); what is
// no regular file when opened is Unreadable. Each file is read to its end, whatever length it
// stated when opened. Two files whose stated lengths were the same and whose ends part while
// they are read are Unreadable: neither answer would be true of them. A file that reports a
// length of 0 (those of /proc and some user-space file systems) says nothing of its end; such
// a pair differs when one ends first. A failed read is Unreadable. Safe on several threads at
// once. The stop flag of `progress` is checked between blocks.
CONTENT_VERDICT CompareFileContents(const CONTENT_SOURCE& left, const CONTENT_SOURCE& right,
                                    const CProgress& progress);

// Opens the file of `node`, which the listing found to be a regular file, by its name in the
// open folder `folderFd` (-1: by its full path), as OpenListedFileAt does: the descriptor with
// the file's length in `length`, or -1 (errno set).
int OpenListedFile(const CFolderItem& node, int folderFd, uint64_t& length);
// "Cannot read "<path>": <reason>." for the errno `error`.
std::string UnreadableReason(const std::string& path, int error);
// "Cannot read the folder "<path>": <reason>." for a listing that failed with `error`.
std::string ListingErrorReason(const std::string& path, int error);

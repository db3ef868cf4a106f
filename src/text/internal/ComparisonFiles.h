// The files of a text comparison below the text: opening a side so that it can be read more
// than once (streams and pseudo-files copied into memory first), telling binary files by
// their first bytes, comparing two files byte by byte, and setting aside the identical
// ends of two files before they are split into lines.
#pragma once

#include "platform/UniqueFd.h"

#include <cstdint>
#include <string>

// One side as the loaders see it: a path that reads the same bytes every time and its size.
// A stream is first read only as far as its first block: `stream` then stays open on the
// rest, and `size` counts only the bytes read so far.
struct COMPARISON_FILE {
    std::string readPath;
    uint64_t size = 0;
    CUniqueFd copy;   // the in-memory copy readPath names, when the file had to be copied
    CUniqueFd stream; // the unread rest of a stream; closed once it has been read to its end

    bool IsWhole() const { return !stream.IsValid(); }
};

// Opens `path` for the comparison. With `acceptStreams` (a file the user named on a command
// line) a FIFO, a device, a file of the kernel's /proc or /sys or one whose size is given as
// 0 is read into memory, its first block only (see ReadWholeStream); otherwise only regular
// files are accepted. 0, or -1 with a message that names `name`.
int OpenComparisonFile(const std::string& path, const std::string& name, bool acceptStreams,
                       COMPARISON_FILE& file, std::string& error);

// The most a stream may hold to be compared as text, which holds it whole in memory: a
// quarter of the memory the system has available (MemAvailable of /proc/meminfo), at most
// `largest`. The environment variable QUORVANE_TEST_STREAM_LIMIT (bytes) can only lower it,
// so that tests need not fill memory.
uint64_t StreamMemoryLimit(uint64_t largest);

// Reads the rest of a stream into the file's memory copy, up to `limit` bytes in all. 0 when
// the file is whole; -1 with a message naming `name` when it cannot be read or holds more.
int ReadWholeStream(COMPARISON_FILE& file, const std::string& name, uint64_t limit,
                    std::string& error);

// True when the file's first bytes hold a NUL and start with no byte-order mark, or when
// `markless16` (the file is read as UTF-16 without a mark) is false and they do; such a file
// loads as binary, so it need not be read further.
bool StartsAsBinary(const std::string& path, bool markless16);

// True when the file starts with a UTF-8 or UTF-16 byte-order mark.
bool StartsWithByteOrderMark(const std::string& path);

// 0 when the files hold the same bytes, 1 when not, -1 with a message when one cannot be read.
int CompareFileBytes(const std::string& left, const std::string& right, std::string& error);
// The same for two sides of which either may be a stream not yet read whole: the rest is
// read as far as the first difference and never held. Sides of different sizes differ.
int CompareFileBytes(const COMPARISON_FILE files[2], std::string& error);

// The parts of two files that are not identical whole lines at their starts and ends.
struct DIFFERING_MIDDLE {
    uint64_t start[2] = {0, 0};     // byte offsets where the middles start
    uint64_t end[2] = {0, 0};       // and end (exclusive)
    int linesBefore = 0;            // lines before the middles, the same on both sides
    bool terminatorsDiffer = false; // two lines left out end differently
};

// Finds the lines at both ends of two files of `sizes` that the line engine would set aside
// as identical (equal text, whatever their terminators), keeps `context` of them on each side
// of the middle, and answers the middle. Lines end with LF, CR LF or CR as the loader splits
// them. For texts read byte for byte and compared without rules that change a line's text.
// 0, or -1 with a message when a file cannot be read.
int FindDifferingMiddle(const std::string paths[2], const uint64_t sizes[2], int context,
                        DIFFERING_MIDDLE& middle, std::string& error);

// Copies bytes [start, end) of `path` into a new in-memory file. 0, or -1 with a message.
int CopyFilePart(const std::string& path, uint64_t start, uint64_t end, COMPARISON_FILE& part,
                 std::string& error);

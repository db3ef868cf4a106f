// Plain records and constants shared by the text-file readers and writers and the buffers
// they fill: encoding kinds, line-ending modes, load results, statistics and errors.
#pragma once

#include <string>

// Encoding kind of a file; -1 (EncodingUnknown) for a buffer that was never loaded, which
// writes like EncodingCodePage.
enum : int {
    EncodingUnknown = -1,
    EncodingCodePage = 0,
    EncodingUcs2Le = 1,
    EncodingUcs2Be = 2,
    EncodingUtf8 = 3,
};

// Line-ending modes; a buffer's own mode is Crlf, Cr or Lf, Auto is only an argument (keep
// or guess). The numbers are those the settings and comparison files store.
enum class EolMode : int {
    Auto = 0,
    Crlf = 1,
    Cr = 2,
    Lf = 3,
};

// Results of loading a file into a buffer.
enum : int {
    LoadFailed = 0,
    LoadOk = 1,
    LoadMixedEol = 2,
    LoadBinary = 3,
};

// Counts kept by a reader while it reads lines; offsets are byte offsets into the file.
struct TextFileStatistics {
    int crCount = 0;
    int lfCount = 0;
    int crlfCount = 0;
    int zeroCount = 0;
    int firstZeroOffset = -1;
    int lastZeroOffset = -1;
    int lossCount = 0;
    // Bytes that did not decode in the file's encoding and are kept as escaped bytes (Utf8.h):
    // nothing is lost, but the text shows them as bytes rather than characters.
    int undecodableCount = 0;
};

// The last failure of a file: a system call with its errno, or a custom description.
struct FileErrorRecord {
    std::string operation;
    int systemError = 0;
    std::string description;
};

// One entry of the code-page list offered to the user.
struct CODEPAGEINFO {
    int codePage = 0;
    std::string name;
};

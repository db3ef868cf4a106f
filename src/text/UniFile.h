// The interface of the text-file family: a file read line by line or written text by text in
// one of four encodings, converted from and to the default code page of the text in memory.
#pragma once

#include "TextFileTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class UniFile {
public:
    virtual ~UniFile() = default;

    virtual bool OpenRead(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::string GetFullPath() const = 0;
    virtual FileErrorRecord GetLastFileError() const = 0;
    // Looks for a byte-order mark at the start; true when one was found (and skipped).
    virtual bool DetectBom() = 0;
    virtual int GetEncodingKind() const = 0;
    virtual void SetEncodingKind(int encodingKind) = 0;
    virtual int GetCodePage() const = 0;
    virtual void SetCodePage(int codePage) = 0;
    // Reads the next line into text (without terminator) and terminator ("\r\n", "\r", "\n"
    // or empty). False when there was nothing left to read.
    virtual bool ReadLine(std::string& text, std::string& terminator) = 0;
    virtual bool ReadLine(std::string& text) = 0;
    // Number of lines read so far that ended with a terminator; -1 while closed.
    virtual int GetLineNumber() const = 0;
    // Byte offset in the file, byte-order mark included.
    virtual int64_t GetPosition() const = 0;
    // Writes text of the default code page converted to the file's encoding; false when not
    // every byte could be written.
    virtual bool WriteText(std::string_view text) = 0;
    virtual TextFileStatistics GetStatistics() const = 0;
};

// Writes a text file: text of the default code page goes out converted to the file's
// encoding, after an optional byte-order mark. Also answers the byte-order-mark question for
// a file opened for reading (ProbeFileEncoding).
#pragma once

#include "IconvConverter.h"
#include "UniLocalFile.h"

#include <cstdio>

// Only regular files (or paths that do not exist yet) are opened, so a FIFO or device never
// blocks the caller. Write errors surface in WriteText or, for buffered bytes, in Finish;
// Close does not report them, so a writer calls Finish before Close.
class UniStdioFile : public UniLocalFile {
public:
    ~UniStdioFile() override;

    bool OpenRead(const std::string& path) override { return Open(path, "rb"); }
    void Close() override;
    bool IsOpen() const override { return m_stream != nullptr; }
    bool DetectBom() override;
    bool ReadLine(std::string&, std::string&) override { return false; }
    bool ReadLine(std::string&) override { return false; }
    int64_t GetPosition() const override;
    bool WriteText(std::string_view text) override;
    // Forgets the conversion chosen for the previous encoding.
    void OnEncodingChanged() override;

    bool QueryStatusIfClosed() { return IsOpen() || QueryStatus(); }
    bool OpenWrite(const std::string& path) { return Open(path, "w+b"); }
    bool OpenWriteUtf8(const std::string& path);
    bool Open(const std::string& path, const char* mode);
    bool WriteBom();
    // The number of characters of text that the file's encoding cannot hold and WriteText
    // would write as "?"; nothing is written. Works on a file that is not open.
    int CountUnwritable(std::string_view text);
    // True when text goes through a converter, which may lack characters; false when the
    // bytes are written as they are (then no character can be lost).
    bool NeedsConversion();
    // Flushes the stream and the file to the disk; false with the error recorded.
    bool Finish();

private:
    bool OpenStream(const std::string& path, const char* mode);
    // Text in the file's encoding (in m_buffer or text itself); replaced characters are
    // counted in lossCount.
    std::string_view Encode(std::string_view text);

    FILE* m_stream = nullptr;
    int64_t m_bomLength = 0;
    std::string m_buffer;
    int m_converterState = 0; // 0 not tried, 1 open, -1 bytes pass as they are
    CIconvConverter m_converter;
};

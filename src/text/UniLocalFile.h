// State shared by the reader and the writer of text files: path, size, line number, the
// encoding, statistics and the last error.
#pragma once

#include "UniFile.h"

#include <cstdint>

class UniLocalFile : public UniFile {
public:
    UniLocalFile();

    std::string GetFullPath() const override { return m_fullPath; }
    FileErrorRecord GetLastFileError() const override { return m_lastError; }
    int GetEncodingKind() const override { return m_encodingKind; }
    void SetEncodingKind(int encodingKind) override;
    int GetCodePage() const override { return m_codePage; }
    void SetCodePage(int codePage) override;
    int GetLineNumber() const override { return m_lineNumber; }
    TextFileStatistics GetStatistics() const override { return m_statistics; }

    // The size of the file behind an open descriptor (fstat); false with the error recorded.
    virtual bool QueryStatus(int fd);
    // The size of the file at the path (stat); false with the error recorded.
    virtual bool QueryStatus();
    void SetSystemError(const std::string& operation, int systemError);
    void SetCustomError(const std::string& description);

    uint64_t GetFileSize() const { return m_fileSize; }

protected:
    // Called when the encoding kind or the code page was set, for what a reader or writer
    // decided from them.
    virtual void OnEncodingChanged() {}
    // Sets kind and character size from the first bytes of the file; returns the length of
    // the byte-order mark found (0 when none).
    int ApplyBom(const unsigned char* bytes, uint64_t available);
    void ResetState();
    void StorePath(const std::string& path);
    void RecordZero(int64_t offset);
    void CountTerminator(std::string_view terminator);

    int m_statusFlag = -1;
    uint64_t m_fileSize = 0;
    std::string m_fullPath;
    std::string m_fileName;
    int m_lineNumber = -1;
    FileErrorRecord m_lastError;
    bool m_bomRead = false;
    int m_encodingKind = EncodingCodePage;
    int m_charSize = 1;
    int m_codePage;
    TextFileStatistics m_statistics;
};

/*
 * Keeps the state the text-file reader and writer share: path and file name, size from stat or
 * fstat, line count, encoding kind with its character size, code page, NUL and terminator
 * statistics, and the last error. Setting the kind or the code page calls OnEncodingChanged so a
 * subclass can drop what it decided from them; ApplyBom sets the kind through SetEncodingKind, so
 * that hook runs there too. ResetState returns every field to its closed values, line number -1.
 */
#include "UniLocalFile.h"

#include "TextFileSupport.h"

#include <cerrno>
#include <sys/stat.h>

UniLocalFile::UniLocalFile() : m_codePage(GetDefaultCodePage())
{
}

void UniLocalFile::SetEncodingKind(int encodingKind)
{
    m_encodingKind = encodingKind;
    // Only the two UCS-2 kinds read two-byte units; UTF-8 and code-page files use one.
    m_charSize = encodingKind == EncodingUcs2Le || encodingKind == EncodingUcs2Be ? 2 : 1;
    OnEncodingChanged();
}

void UniLocalFile::SetCodePage(int codePage)
{
    m_codePage = codePage;
    OnEncodingChanged();
}

bool UniLocalFile::QueryStatus(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        SetSystemError("fstat", errno);
        return false;
    }
    m_fileSize = static_cast<uint64_t>(status.st_size);
    m_statusFlag = 1;
    return true;
}

bool UniLocalFile::QueryStatus()
{
    struct stat status {};
    if (stat(m_fullPath.c_str(), &status) != 0) {
        SetSystemError("stat", errno);
        return false;
    }
    m_fileSize = static_cast<uint64_t>(status.st_size);
    m_statusFlag = 1;
    return true;
}

void UniLocalFile::SetSystemError(const std::string& operation, int systemError)
{
    m_lastError = FileErrorRecord{operation, systemError, std::string()};
}

void UniLocalFile::SetCustomError(const std::string& description)
{
    m_lastError = FileErrorRecord{std::string(), 0, description};
}

int UniLocalFile::ApplyBom(const unsigned char* bytes, uint64_t available)
{
    // With no mark the kind stays as it was, but the character size falls back to 1.
    m_charSize = 1;
    int bomLength = 0;
    if (available >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        SetEncodingKind(EncodingUcs2Le);
        bomLength = 2;
    } else if (available >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        SetEncodingKind(EncodingUcs2Be);
        bomLength = 2;
    } else if (available >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        SetEncodingKind(EncodingUtf8);
        bomLength = 3;
    }
    // Set even when no mark was found, so the start is not examined again.
    m_bomRead = true;
    return bomLength;
}

void UniLocalFile::ResetState()
{
    m_statusFlag = -1;
    m_fileSize = 0;
    m_lineNumber = -1;
    m_bomRead = false;
    m_encodingKind = EncodingCodePage;
    m_charSize = 1;
    m_codePage = GetDefaultCodePage();
    m_statistics = TextFileStatistics();
}

void UniLocalFile::StorePath(const std::string& path)
{
    m_fullPath = path;
    size_t slash = path.find_last_of('/');
    m_fileName = slash == std::string::npos ? path : path.substr(slash + 1);
}

void UniLocalFile::RecordZero(int64_t offset)
{
    // The post-increment makes only the first NUL set firstZeroOffset: NULs at 5 and 9 give first
    // 5, last 9, count 2.
    if (m_statistics.zeroCount++ == 0) {
        m_statistics.firstZeroOffset = static_cast<int>(offset);
    }
    m_statistics.lastZeroOffset = static_cast<int>(offset);
}

void UniLocalFile::CountTerminator(std::string_view terminator)
{
    if (terminator == "\r\n") {
        ++m_statistics.crlfCount;
    } else if (terminator == "\r") {
        ++m_statistics.crCount;
    } else {
        ++m_statistics.lfCount;
    }
    // Counts only lines that ended with a terminator.
    ++m_lineNumber;
}

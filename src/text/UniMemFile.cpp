#include "UniMemFile.h"

#include "TextFileSupport.h"
#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Calls found(offset) for every occurrence of byte in data[0, size), in order.
template <typename Found> void ForEachByte(const char* data, size_t size, char byte, Found found)
{
    for (size_t offset = 0; offset < size; ++offset) {
        auto hit = static_cast<const char*>(std::memchr(data + offset, byte, size - offset));
        if (!hit) {
            return;
        }
        offset = static_cast<size_t>(hit - data);
        found(offset);
    }
}

} // namespace

bool UniMemFile::OpenRead(const std::string& path)
{
    Close();
    StorePath(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetSystemError("open", errno);
        return false;
    }
    bool ok = ReadWholeFile(fd);
    close(fd);
    if (!ok) {
        Close();
        return false;
    }
    m_open = true;
    m_lineNumber = 0;
    return true;
}

bool UniMemFile::ReadWholeFile(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        SetSystemError("fstat", errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        SetSystemError("open", EISDIR);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        SetCustomError("\"" + m_fullPath +
                       "\" is not a regular file, so it cannot be opened as text.");
        return false;
    }
    if (!QueryStatus(fd)) {
        return false;
    }
    if (m_fileSize > kMaxFileSize) {
        SetCustomError("\"" + m_fullPath +
                       "\" is 2 GB or larger, too large to load as text. Compare it as bytes "
                       "instead.");
        return false;
    }
    // Not zero-filled first: read() writes every byte that is used.
    try {
        m_data = std::make_unique_for_overwrite<char[]>(m_fileSize);
    } catch (const std::bad_alloc&) {
        SetCustomError(NotEnoughMemoryText(m_fullPath));
        return false;
    }
    size_t done = 0;
    while (done < m_fileSize) {
        ssize_t count = read(fd, m_data.get() + done, m_fileSize - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            SetSystemError("read", errno);
            return false;
        }
        if (count == 0) {
            break; // truncated since the size was taken: keep what was there
        }
        done += static_cast<size_t>(count);
    }
    m_size = done;
    m_textStart = 0;
    m_position = 0;
    ForgetFoundBytes();
    return true;
}

void UniMemFile::ForgetFoundBytes()
{
    for (NEXT_BYTE* next : {&m_nextCr, &m_nextLf, &m_nextNul}) {
        next->searchedFrom = SIZE_MAX;
    }
}

size_t UniMemFile::FindNext(NEXT_BYTE& next, size_t from)
{
    // What the last search found holds for every start from its own start up to the hit.
    if (next.searchedFrom <= from && from <= next.found) {
        return next.found;
    }
    auto hit = static_cast<const char*>(std::memchr(m_data.get() + from, next.byte, m_size - from));
    next.searchedFrom = from;
    next.found = hit ? static_cast<size_t>(hit - m_data.get()) : m_size;
    return next.found;
}

void UniMemFile::Close()
{
    m_open = false;
    m_data.reset();
    m_size = 0;
    m_textStart = 0;
    m_position = 0;
    m_converterState = 0;
    m_decodedWhole = false;
    m_readInPlace = 0;
    m_nextCr.byte = '\r';
    m_nextLf.byte = '\n';
    ForgetFoundBytes();
    ResetState();
}

bool UniMemFile::DetectBom()
{
    auto bytes = reinterpret_cast<const unsigned char*>(m_data.get());
    int bomLength = m_data ? ApplyBom(bytes, m_size) : ApplyBom(bytes, 0);
    m_textStart = static_cast<size_t>(bomLength);
    m_position = m_textStart;
    return bomLength != 0;
}

size_t UniMemFile::EstimateLineCount() const
{
    // Every LF and every CR that no LF follows ends a line; the text after the last one is a
    // line too. NULs are left out: a file that has one is not loaded as text.
    const char* data = m_data.get();
    size_t count = 1;
    ForEachByte(data, m_size, m_nextLf.byte, [&count](size_t) { ++count; });
    ForEachByte(data, m_size, m_nextCr.byte, [&](size_t offset) {
        if (offset + 1 == m_size || data[offset + 1] != m_nextLf.byte) {
            ++count;
        }
    });
    return count;
}

bool UniMemFile::ReadLine(std::string& text)
{
    std::string terminator;
    return ReadLine(text, terminator);
}

bool UniMemFile::ReadLine(std::string& text, std::string& terminator)
{
    text.clear();
    terminator.clear();
    if (!m_open) {
        return false;
    }
    if (m_encodingKind != EncodingCodePage) {
        return ReadUnicode(text, terminator);
    }
    if (IsReadInPlace()) {
        return ReadSameCodePage(text, terminator);
    }
    return ReadOtherCodePage(text, terminator);
}

bool UniMemFile::IsReadInPlace()
{
    // Asked for every line: the answer is kept until the encoding changes.
    if (m_readInPlace == 0) {
        bool inPlace =
            m_encodingKind == EncodingCodePage && (SameCodePage(m_codePage, GetDefaultCodePage()) ||
                                                   !PrepareConverter() || m_decodedWhole);
        m_readInPlace = inPlace ? 1 : -1;
        if (inPlace && !m_decodedWhole && GetDefaultCodePage() == CP_UTF8) {
            // Read as it is, so nothing is escaped; the count still tells that the file may be
            // in another encoding.
            m_statistics.undecodableCount = static_cast<int>(CountInvalidUtf8(
                std::string_view(m_data.get() + m_textStart, m_size - m_textStart)));
        }
    }
    return m_readInPlace == 1;
}

void UniMemFile::OnEncodingChanged()
{
    m_readInPlace = 0;
}
std::unique_ptr<char[]> UniMemFile::ReleaseBytes()
{
    m_size = 0;
    m_textStart = 0;
    m_position = 0;
    ForgetFoundBytes();
    return std::move(m_data);
}

bool UniMemFile::ReadLineView(std::string_view& fullText, size_t& terminatorLength)
{
    if (m_open && IsReadInPlace()) {
        return ReadInPlace(fullText, terminatorLength);
    }
    bool more = ReadLine(m_decodedLine, m_decodedTerminator);
    terminatorLength = m_decodedTerminator.size();
    m_decodedLine += m_decodedTerminator;
    fullText = m_decodedLine;
    return more;
}

void UniMemFile::EndTerminator(std::string& terminator, const char* value)
{
    terminator = value;
    CountTerminator(terminator);
}

void UniMemFile::SkipLineInBytes(bool nulEndsLine, size_t& textEnd, size_t& terminatorLength)
{
    const char* data = m_data.get();
    size_t start = m_position;
    textEnd = std::min(FindNext(m_nextCr, start), FindNext(m_nextLf, start));
    if (nulEndsLine) {
        textEnd = std::min(textEnd, FindNext(m_nextNul, start));
    } else {
        for (size_t zero = FindNext(m_nextNul, start); zero < textEnd;
             zero = FindNext(m_nextNul, zero + 1)) {
            RecordZero(static_cast<int64_t>(zero));
        }
    }
    terminatorLength = 0;
    m_position = textEnd;
    if (textEnd == m_size) {
        return;
    }
    if (data[textEnd] == '\0') {
        RecordZero(static_cast<int64_t>(textEnd));
        ++m_position;
        return;
    }
    bool cr = data[textEnd] == m_nextCr.byte;
    bool crLf = cr && textEnd + 1 < m_size && data[textEnd + 1] == m_nextLf.byte;
    terminatorLength = crLf ? 2 : 1;
    m_position += terminatorLength;
    CountTerminator(crLf ? "\r\n" : cr ? "\r" : "\n");
}

bool UniMemFile::ReadInPlace(std::string_view& fullText, size_t& terminatorLength)
{
    fullText = std::string_view();
    terminatorLength = 0;
    if (m_position >= m_size) {
        return false;
    }
    size_t start = m_position;
    size_t textEnd = 0;
    SkipLineInBytes(true, textEnd, terminatorLength);
    fullText = std::string_view(m_data.get() + start, textEnd + terminatorLength - start);
    return true;
}

bool UniMemFile::ReadSameCodePage(std::string& text, std::string& terminator)
{
    std::string_view fullText;
    size_t terminatorLength = 0;
    if (!ReadInPlace(fullText, terminatorLength)) {
        return false;
    }
    size_t textLength = fullText.size() - terminatorLength;
    text.assign(fullText.substr(0, textLength));
    terminator.assign(fullText.substr(textLength));
    return true;
}

bool UniMemFile::ReadOtherCodePage(std::string& text, std::string& terminator)
{
    if (m_position >= m_size) {
        return false;
    }
    size_t start = m_position;
    size_t textEnd = 0;
    size_t terminatorLength = 0;
    SkipLineInBytes(false, textEnd, terminatorLength);
    m_statistics.lossCount +=
        m_converter.Convert(std::string_view(m_data.get() + start, textEnd - start), text,
                            &m_statistics.undecodableCount);
    // Another byte that converts to a line break would end up inside this line and come back
    // as a break on saving: the line structure is lost, so the buffer must not be edited.
    if (text.find_first_of("\r\n") != std::string::npos) {
        ++m_statistics.lossCount;
    }
    // The terminator in memory is the ASCII one, whatever bytes stood for it in the file.
    if (terminatorLength != 0) {
        bool cr = m_data[textEnd] == m_nextCr.byte;
        terminator = terminatorLength == 2 ? "\r\n" : cr ? "\r" : "\n";
    }
    // The last line, which no terminator ends, reads as the end of the file.
    return terminatorLength != 0;
}

bool UniMemFile::PrepareConverter()
{
    if (m_converterState == 0) {
        std::string target = GetCodePageIconvName(GetDefaultCodePage());
        std::string source = CIconvConverter::NameOf(m_encodingKind, m_codePage);
        int unitSize = GetCodePageUnitSize(m_codePage);
        // Without a converter the bytes pass unchanged, which at least round-trips the file.
        bool ok = !target.empty() && !source.empty() &&
                  m_converter.Open(target, source, unitSize, UndecodableBytes::Escape);
        m_converterState = ok ? 1 : -1;
        if (ok && unitSize > 1) {
            DecodeWholeFile();
        } else if (ok) {
            FindLineBreakBytes(source);
        }
    }
    return m_converterState == 1;
}

void UniMemFile::DecodeWholeFile()
{
    std::string decoded;
    m_statistics.lossCount +=
        m_converter.Convert(std::string_view(m_data.get() + m_textStart, m_size - m_textStart),
                            decoded, &m_statistics.undecodableCount);
    m_data = std::make_unique_for_overwrite<char[]>(decoded.size());
    std::copy(decoded.begin(), decoded.end(), m_data.get());
    m_size = decoded.size();
    m_textStart = 0;
    m_position = 0;
    ForgetFoundBytes();
    m_decodedWhole = true;
}

void UniMemFile::FindLineBreakBytes(const std::string& source)
{
    // EBCDIC, for one, writes LF as 0x25. A code page that has no single byte for CR or LF
    // keeps the ASCII one, which then is no line break in its files.
    CIconvConverter toFile;
    if (!toFile.Open(source, "UTF-8")) {
        return;
    }
    for (NEXT_BYTE* next : {&m_nextCr, &m_nextLf}) {
        std::string bytes;
        if (toFile.Convert(std::string_view(&next->byte, 1), bytes) == 0 && bytes.size() == 1) {
            next->byte = bytes[0];
        }
    }
    ForgetFoundBytes();
}

bool UniMemFile::ReadUnicode(std::string& text, std::string& terminator)
{
    m_internalUtf8 = GetDefaultCodePage() == CP_UTF8;
    if (m_position + static_cast<size_t>(m_charSize) > m_size) {
        KeepIncompleteCharacter(text);
        return false;
    }
    std::string bytes;
    int32_t codePoint = 0;
    for (;;) {
        AppendAsciiRun(text);
        size_t charStart = m_position;
        if (!NextCharacter(bytes, codePoint)) {
            break;
        }
        if (codePoint == '\r') {
            size_t afterCr = m_position;
            if (NextCharacter(bytes, codePoint) && codePoint == '\n') {
                EndTerminator(terminator, "\r\n");
            } else {
                m_position = afterCr;
                EndTerminator(terminator, "\r");
            }
            return true;
        }
        if (codePoint == '\n') {
            EndTerminator(terminator, "\n");
            return true;
        }
        if (codePoint == 0) {
            RecordZero(static_cast<int64_t>(charStart));
            return true;
        }
        text += bytes;
    }
    KeepIncompleteCharacter(text);
    return true;
}

void UniMemFile::KeepIncompleteCharacter(std::string& text)
{
    // An odd byte at the end of a UCS-2 file has no character; it stays with the last line,
    // also when it follows the last line break.
    if (m_position < m_size) {
        KeepUndecodable(std::string_view(m_data.get() + m_position, m_size - m_position), text);
        m_position = m_size;
    }
}

void UniMemFile::AppendAsciiRun(std::string& text)
{
    auto isPlain = [](unsigned value) {
        return value != 0 && value < 0x80 && value != '\r' && value != '\n';
    };
    size_t end = m_position;
    if (m_encodingKind == EncodingUtf8) {
        while (end < m_size && isPlain(static_cast<unsigned char>(m_data[end]))) {
            ++end;
        }
        text.append(m_data.get() + m_position, end - m_position);
    } else {
        for (; end + 2 <= m_size && isPlain(ReadUnit(end)); end += 2) {
            text.push_back(static_cast<char>(ReadUnit(end)));
        }
    }
    m_position = end;
}

bool UniMemFile::NextCharacter(std::string& bytes, int32_t& codePoint)
{
    bytes.clear();
    if (m_position + static_cast<size_t>(m_charSize) > m_size) {
        return false;
    }
    codePoint = m_encodingKind == EncodingUtf8 ? NextUtf8(bytes) : NextUcs2(bytes);
    return true;
}

int32_t UniMemFile::NextUtf8(std::string& bytes)
{
    std::string_view data(m_data.get(), m_size);
    UTF8_CHAR decoded = DecodeUtf8(data, m_position);
    if (decoded.codePoint == kInvalidCodePoint) {
        // A broken sequence gives its lead byte alone, so a line break or character after it
        // is never swallowed.
        KeepUndecodable(data.substr(m_position, 1), bytes);
        ++m_position;
        return -1;
    }
    if (m_internalUtf8) {
        // Copied as read: the text in memory is UTF-8 already, nothing is lost.
        bytes.assign(data.substr(m_position, decoded.length));
        m_position += decoded.length;
        return static_cast<int32_t>(decoded.codePoint);
    }
    m_position += decoded.length;
    AppendCodePoint(static_cast<int32_t>(decoded.codePoint), bytes);
    return static_cast<int32_t>(decoded.codePoint);
}

void UniMemFile::KeepUndecodable(std::string_view fileBytes, std::string& bytes)
{
    if (!m_internalUtf8) {
        // A single-byte text in memory has no room for them: the bytes are lost as one "?".
        ++m_statistics.lossCount;
        bytes += '?';
        return;
    }
    for (char byte : fileBytes) {
        AppendEscapedByte(bytes, static_cast<unsigned char>(byte));
    }
    m_statistics.undecodableCount += static_cast<int>(fileBytes.size());
}

unsigned UniMemFile::ReadUnit(size_t offset) const
{
    auto data = reinterpret_cast<const unsigned char*>(m_data.get());
    return m_encodingKind == EncodingUcs2Le ? data[offset] | (data[offset + 1] << 8)
                                            : (data[offset] << 8) | data[offset + 1];
}

int32_t UniMemFile::NextUcs2(std::string& bytes)
{
    size_t start = m_position;
    char32_t unit = ReadUnit(m_position);
    m_position += 2;
    char32_t codePoint = unit;
    if (unit >= 0xD800 && unit < 0xDC00 && m_position + 2 <= m_size) {
        char32_t pair = CombineSurrogates(unit, ReadUnit(m_position));
        if (pair != kInvalidCodePoint) {
            codePoint = pair;
            m_position += 2;
        }
    }
    if (codePoint >= 0xD800 && codePoint < 0xE000) {
        // A surrogate without its partner is no character: its two bytes are kept as they are.
        KeepUndecodable(std::string_view(m_data.get() + start, 2), bytes);
        return -1;
    }
    AppendCodePoint(static_cast<int32_t>(codePoint), bytes);
    return static_cast<int32_t>(codePoint);
}

void UniMemFile::AppendCodePoint(int32_t codePoint, std::string& bytes)
{
    std::string utf8;
    AppendUtf8(utf8, static_cast<char32_t>(codePoint));
    if (m_internalUtf8) {
        bytes += utf8;
        return;
    }
    // A single-byte default code page: what it cannot hold is lost and becomes "?".
    if (m_converterState == 0) {
        std::string target = GetCodePageIconvName(GetDefaultCodePage());
        m_converterState = !target.empty() && m_converter.Open(target, "UTF-8") ? 1 : -1;
    }
    if (m_converterState == 1) {
        m_statistics.lossCount += m_converter.Convert(utf8, bytes) > 0 ? 1 : 0;
    } else {
        ++m_statistics.lossCount;
        bytes += "?";
    }
}

/*
 * Opens a regular file through a C stdio stream and writes text to it, converting text from the
 * default code page into the file's encoding. OpenStream checks the path and stores the size
 * before fopen. WriteBom writes the mark for the encoding at offset 0. WriteText sends each piece
 * through Encode, which asks NeedsConversion. NeedsConversion decides once and keeps its answer in
 * m_converterState until Close or OnEncodingChanged resets it. Finish flushes and syncs, so write
 * errors are reported while the stream is still open.
 */
#include "UniStdioFile.h"

#include "TextFileSupport.h"
#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

UniStdioFile::~UniStdioFile()
{
    Close();
}

void UniStdioFile::Close()
{
    if (m_stream) {
        fclose(m_stream);
        m_stream = nullptr;
    }
    // Resetting the converter state makes the next file choose its conversion afresh, since its
    // encoding may differ.
    m_bomLength = 0;
    m_converterState = 0;
    ResetState();
}

bool UniStdioFile::Open(const std::string& path, const char* mode)
{
    if (!OpenStream(path, mode)) {
        // Close also clears the mark length and the cached conversion, so a failed open leaves no
        // stream behind.
        Close();
        return false;
    }
    return true;
}

bool UniStdioFile::OpenWriteUtf8(const std::string& path)
{
    if (!OpenWrite(path)) {
        return false;
    }
    // The encoding is set only after opening succeeds, so a failed open returns false without
    // choosing UTF-8.
    SetEncodingKind(EncodingUtf8);
    return true;
}

bool UniStdioFile::OpenStream(const std::string& path, const char* mode)
{
    Close();
    StorePath(path);
    if (path.empty()) {
        SetCustomError("No file name was given.");
        return false;
    }
    struct stat status {};
    // A path that does not exist passes these checks with size 0; whether fopen then succeeds
    // depends on the mode.
    bool exists = stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        SetSystemError("open", EISDIR);
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        SetCustomError("\"" + path + "\" is not a regular file, so it cannot be opened as text.");
        return false;
    }
    // Any size of 2^32 bytes or more has a nonzero upper half and is refused; for example,
    // 4294967296 >> 32 is 1. Read mode goes through this check too.
    m_fileSize = exists ? static_cast<uint64_t>(status.st_size) : 0;
    // Refused before opening: opening for writing would already have emptied the file.
    if (m_fileSize >> 32) {
        SetCustomError("\"" + path +
                       "\" is 4 GB or larger and is not replaced by a text save. Save the "
                       "text to a new file instead.");
        return false;
    }
    m_stream = fopen(path.c_str(), mode);
    if (!m_stream) {
        SetSystemError("fopen", errno);
        return false;
    }
    m_lineNumber = 0;
    return true;
}

bool UniStdioFile::DetectBom()
{
    if (!m_stream) {
        return false;
    }
    unsigned char bytes[3] = {};
    // The first three bytes are read from the start. ApplyBom returns the mark's length, or 0 when
    // there is none. The stream is then placed just after the mark, so reading begins at the text.
    // A shorter file simply gives a smaller count.
    rewind(m_stream);
    size_t count = fread(bytes, 1, sizeof bytes, m_stream);
    m_bomLength = ApplyBom(bytes, count);
    fseeko(m_stream, m_bomLength, SEEK_SET);
    return m_bomLength != 0;
}

int64_t UniStdioFile::GetPosition() const
{
    return m_stream ? static_cast<int64_t>(ftello(m_stream)) : 0;
}

bool UniStdioFile::WriteBom()
{
    // For any other encoding the mark stays empty, so only the position and m_bomLength (0)
    // change.
    std::string_view bom;
    if (m_encodingKind == EncodingUtf8) {
        bom = "\xEF\xBB\xBF";
    } else if (m_encodingKind == EncodingUcs2Be) {
        bom = "\xFE\xFF";
    } else if (m_encodingKind == EncodingUcs2Le) {
        bom = "\xFF\xFE";
    }
    if (!m_stream) {
        return false;
    }
    // Writing starts at offset 0, so calling this after WriteText would overwrite the first bytes
    // of the text.
    fseeko(m_stream, 0, SEEK_SET);
    m_bomLength = static_cast<int64_t>(bom.size());
    if (!bom.empty() && fwrite(bom.data(), 1, bom.size(), m_stream) != bom.size()) {
        SetSystemError("write", errno);
        return false;
    }
    return true;
}

void UniStdioFile::OnEncodingChanged()
{
    m_converterState = 0;
}
bool UniStdioFile::NeedsConversion()
{
    // 1 means convert and -1 means pass the bytes through; 0 means undecided since the last Close
    // or encoding change.
    if (m_converterState != 0) {
        return m_converterState == 1;
    }
    int defaultCodePage = GetDefaultCodePage();
    bool internalUtf8 = defaultCodePage == CP_UTF8;
    // For UTF-8 files, bytes pass through when the default code page is UTF-8. For code-page or
    // unknown files, they pass when the code page equals the default. Every other kind goes to the
    // converter.
    bool asIs = m_encodingKind == EncodingUtf8
                    ? internalUtf8
                    : (m_encodingKind == EncodingCodePage || m_encodingKind == EncodingUnknown) &&
                          SameCodePage(m_codePage, defaultCodePage);
    if (asIs) {
        m_converterState = -1;
        return false;
    }
    std::string source = GetCodePageIconvName(defaultCodePage);
    std::string target = CIconvConverter::NameOf(m_encodingKind, m_codePage);
    // A missing iconv name, or a converter that cannot open, also sets -1, so text is then written
    // as it is.
    bool ok = !source.empty() && !target.empty() && m_converter.Open(target, source);
    m_converterState = ok ? 1 : -1;
    return ok;
}

std::string_view UniStdioFile::Encode(std::string_view text)
{
    if (NeedsConversion()) {
        // m_buffer is reused, so the returned view stays valid only until the next Encode.
        m_buffer.clear();
        m_statistics.lossCount += m_converter.Convert(text, m_buffer);
        return m_buffer;
    }
    // Text decoded from UTF-8 holds the bytes that did not decode as escaped bytes; they go
    // back as they were. Text read in the default code page was never decoded: it holds the
    // file's own bytes and is written as it is.
    if (m_encodingKind == EncodingUtf8 && text.find('\xED') != std::string_view::npos) {
        m_buffer.clear();
        AppendUnescaped(m_buffer, text);
        return m_buffer;
    }
    return text;
}

int UniStdioFile::CountUnwritable(std::string_view text)
{
    // Encode runs only to measure how much lossCount grows; the encoded text is thrown away.
    int before = m_statistics.lossCount;
    Encode(text);
    return m_statistics.lossCount - before;
}

bool UniStdioFile::WriteText(std::string_view text)
{
    if (!m_stream) {
        return false;
    }
    std::string_view out = Encode(text);
    // Nothing to write counts as success.
    if (out.empty()) {
        return true;
    }
    if (fwrite(out.data(), 1, out.size(), m_stream) != out.size()) {
        SetSystemError("write", errno);
        return false;
    }
    return true;
}

bool UniStdioFile::Finish()
{
    if (!m_stream) {
        return false;
    }
    // When the stream's error flag is set but errno is 0, the error is recorded as EIO.
    if (fflush(m_stream) != 0 || ferror(m_stream)) {
        SetSystemError("write", errno != 0 ? errno : EIO);
        return false;
    }
    // fsync fails with EINVAL on files that cannot be synced; that case is not treated as an
    // error.
    if (fsync(fileno(m_stream)) != 0 && errno != EINVAL) {
        SetSystemError("fsync", errno);
        return false;
    }
    return true;
}

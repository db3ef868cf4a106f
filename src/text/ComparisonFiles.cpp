#include "internal/ComparisonFiles.h"

#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <vector>

namespace {

constexpr size_t kChunk = 1 << 16;

std::string SystemError(const char* what, const std::string& name, int error)
{
    return std::string(what) + " '" + name + "': " + std::strerror(error) + ".";
}

bool WriteFully(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= size_t(put);
    }
    return true;
}

// A new in-memory file, named by a path that reopens it.
bool MakeMemoryFile(COMPARISON_FILE& file)
{
    file.copy.Reset(memfd_create("quorvane-compare", MFD_CLOEXEC));
    if (!file.copy.IsValid())
        return false;
    file.readPath = "/proc/self/fd/" + std::to_string(file.copy.Get());
    file.size = 0;
    return true;
}

// Copies what `from` yields until its end (or `limit` bytes) into the memory file.
bool CopyInto(int from, off_t offset, uint64_t limit, COMPARISON_FILE& file)
{
    std::vector<char> chunk(kChunk);
    while (file.size < limit) {
        size_t want = size_t(std::min<uint64_t>(kChunk, limit - file.size));
        ssize_t got = offset < 0
                          ? ReadFull(from, chunk.data(), want)
                          : ReadFullAt(from, chunk.data(), want, uint64_t(offset) + file.size);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteFully(file.copy.Get(), chunk.data(), size_t(got)))
            return false;
        file.size += uint64_t(got);
    }
    return true;
}

// The first bytes of a file, empty when it cannot be read.
std::string FirstBytes(const std::string& path, size_t count)
{
    std::string bytes(count, '\0');
    CUniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ssize_t got = fd.IsValid() ? ReadFull(fd.Get(), bytes.data(), count) : 0;
    bytes.resize(got > 0 ? size_t(got) : 0);
    return bytes;
}

bool HasByteOrderMark(std::string_view bytes)
{
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
           bytes.starts_with("\xFE\xFF");
}

// Reads a file forwards or backwards one byte at a time through a buffer.
class CByteReader {
public:
    CByteReader(int fd, uint64_t size) : m_fd(fd), m_size(size) {}

    // The byte at `offset` (< size), or -1 when it cannot be read.
    int At(uint64_t offset)
    {
        if (offset < m_start || offset >= m_start + m_filled) {
            // Centre the window so that walking in either direction stays inside it.
            m_start = offset >= kChunk / 2 ? offset - kChunk / 2 : 0;
            m_buffer.resize(kChunk);
            ssize_t got = ReadFullAt(m_fd, m_buffer.data(), kChunk, m_start);
            m_filled = got > 0 ? uint64_t(got) : 0;
            if (offset >= m_start + m_filled)
                return -1;
        }
        return static_cast<unsigned char>(m_buffer[size_t(offset - m_start)]);
    }
    uint64_t Size() const { return m_size; }

private:
    int m_fd;
    uint64_t m_size;
    std::vector<char> m_buffer;
    uint64_t m_start = 0;
    uint64_t m_filled = 0;
};

// True when a line starts at `offset` of the file: at its start, after LF, or after a CR
// that no LF follows.
bool IsLineStart(CByteReader& file, uint64_t offset)
{
    if (offset == 0)
        return true;
    int before = file.At(offset - 1);
    if (before == '\n')
        return true;
    return before == '\r' && (offset == file.Size() || file.At(offset) != '\n');
}

// The offset after the line that starts at `offset`, or the file's size.
uint64_t NextLineStart(CByteReader& file, uint64_t offset)
{
    while (offset < file.Size()) {
        int byte = file.At(offset++);
        if (byte == '\n' || (byte == '\r' && (offset == file.Size() || file.At(offset) != '\n')))
            return offset;
        if (byte < 0)
            return file.Size();
    }
    return offset;
}

} // namespace

int OpenComparisonFile(const std::string& path, const std::string& name, bool acceptStreams,
                       COMPARISON_FILE& file, std::string& error)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        error = SystemError("Cannot open", name, errno);
        return -1;
    }
    if (S_ISDIR(status.st_mode)) {
        error = SystemError("Cannot open", name, EISDIR);
        return -1;
    }
    const bool regular = S_ISREG(status.st_mode);
    if (regular && (status.st_size > 0 || !acceptStreams)) {
        file.readPath = path;
        file.size = uint64_t(status.st_size);
        return 0;
    }
    if (!acceptStreams) {
        error = "'" + name + "' is not a regular file; only regular files are compared.";
        return -1;
    }
    // Blocking: a FIFO waits for its writer and is read until the writer closes it.
    CUniqueFd stream(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!stream.IsValid()) {
        error = SystemError("Cannot open", name, errno);
        return -1;
    }
    if (!MakeMemoryFile(file) || !CopyInto(stream.Get(), -1, UINT64_MAX, file)) {
        error = SystemError("Cannot read", name, errno);
        return -1;
    }
    return 0;
}

bool StartsAsBinary(const std::string& path, bool markless16)
{
    std::string bytes = FirstBytes(path, kChunk);
    if (markless16 || HasByteOrderMark(bytes))
        return false;
    return bytes.find('\0') != std::string::npos;
}

bool StartsWithByteOrderMark(const std::string& path)
{
    return HasByteOrderMark(FirstBytes(path, 3));
}

int CompareFileBytes(const std::string& left, const std::string& right, std::string& error)
{
    const std::string* paths[2] = {&left, &right};
    CUniqueFd fds[2];
    for (int side = 0; side < 2; ++side) {
        fds[side].Reset(open(paths[side]->c_str(), O_RDONLY | O_CLOEXEC));
        if (!fds[side].IsValid()) {
            error = SystemError("Cannot open", *paths[side], errno);
            return -1;
        }
    }
    std::vector<char> chunks[2] = {std::vector<char>(kChunk), std::vector<char>(kChunk)};
    for (;;) {
        ssize_t got[2];
        for (int side = 0; side < 2; ++side) {
            got[side] = ReadFull(fds[side].Get(), chunks[side].data(), kChunk);
            if (got[side] < 0) {
                error = SystemError("Cannot read", *paths[side], errno);
                return -1;
            }
        }
        if (got[0] != got[1] || std::memcmp(chunks[0].data(), chunks[1].data(), size_t(got[0])))
            return 1;
        if (got[0] == 0)
            return 0;
    }
}

int FindDifferingMiddle(const std::string paths[2], const uint64_t sizes[2], int context,
                        DIFFERING_MIDDLE& middle, std::string& error)
{
    CUniqueFd fds[2];
    for (int side = 0; side < 2; ++side) {
        fds[side].Reset(open(paths[side].c_str(), O_RDONLY | O_CLOEXEC));
        if (!fds[side].IsValid()) {
            error = SystemError("Cannot open", paths[side], errno);
            return -1;
        }
    }
    CByteReader files[2] = {CByteReader(fds[0].Get(), sizes[0]),
                            CByteReader(fds[1].Get(), sizes[1])};
    const uint64_t shorter = std::min(sizes[0], sizes[1]);

    // The identical lines at the start; the starts of the last `context` + 1 of them.
    uint64_t same = 0;
    while (same < shorter && files[0].At(same) == files[1].At(same) && files[0].At(same) >= 0)
        ++same;
    std::deque<uint64_t> lineStarts{0};
    int prefixLines = 0;
    uint64_t prefixEnd = 0;
    for (uint64_t offset = 1; offset <= same; ++offset) {
        if (!IsLineStart(files[0], offset) || !IsLineStart(files[1], offset))
            continue;
        ++prefixLines;
        prefixEnd = offset;
        lineStarts.push_back(offset);
        if (lineStarts.size() > size_t(context) + 1)
            lineStarts.pop_front();
    }
    middle.linesBefore = std::max(0, prefixLines - context);
    for (int side = 0; side < 2; ++side)
        middle.start[side] = lineStarts.front();

    // The identical bytes at the end, not reaching into the identical lines at the start.
    const uint64_t room = shorter - prefixEnd;
    uint64_t suffix = 0;
    while (suffix < room) {
        int left = files[0].At(sizes[0] - 1 - suffix);
        if (left < 0 || left != files[1].At(sizes[1] - 1 - suffix))
            break;
        ++suffix;
    }
    // From the first line that starts in both, `context` lines stay with the middle.
    uint64_t offset = 0;
    while (offset < suffix && !(IsLineStart(files[0], sizes[0] - suffix + offset) &&
                                IsLineStart(files[1], sizes[1] - suffix + offset)))
        ++offset;
    for (int side = 0; side < 2; ++side) {
        uint64_t end = sizes[side] - suffix + offset;
        for (int line = 0; line < context && end < sizes[side]; ++line)
            end = NextLineStart(files[side], end);
        middle.end[side] = end;
    }
    return 0;
}

int CopyFilePart(const std::string& path, uint64_t start, uint64_t end, COMPARISON_FILE& part,
                 std::string& error)
{
    CUniqueFd from(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!from.IsValid() || !MakeMemoryFile(part) ||
        !CopyInto(from.Get(), off_t(start), end - start, part)) {
        error = SystemError("Cannot read", path, errno);
        return -1;
    }
    return 0;
}

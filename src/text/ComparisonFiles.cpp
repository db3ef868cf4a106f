#include "internal/ComparisonFiles.h"

#include "platform/ByteScan.h"
#include "platform/FileSystem.h"
#include "platform/SystemMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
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

// The first LF or CR in [begin, end), or `end`.
const char* FindTerminator(const char* begin, const char* end)
{
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', size_t(end - begin)));
    const char* limit = lf ? lf : end;
    const char* cr = static_cast<const char*>(std::memchr(begin, '\r', size_t(limit - begin)));
    return cr ? cr : limit;
}

// The last LF or CR in [begin, end), or null.
const char* FindLastTerminator(const char* begin, const char* end)
{
    const char* lf = static_cast<const char*>(memrchr(begin, '\n', size_t(end - begin)));
    const char* from = lf ? lf + 1 : begin;
    const char* cr = static_cast<const char*>(memrchr(from, '\r', size_t(end - from)));
    return cr ? cr : lf;
}

// Reads a file through a buffer: single bytes near where it last read, and scans for line
// terminators a block at a time in either direction.
class CByteReader {
public:
    CByteReader(int fd, uint64_t size) : m_fd(fd), m_size(size) {}

    // The byte at `offset` (< size), or -1 when it cannot be read.
    int At(uint64_t offset)
    {
        if (!Holds(offset)) {
            // Centre the window so that walking in either direction stays inside it.
            Fill(offset >= kChunk / 2 ? offset - kChunk / 2 : 0);
            if (!Holds(offset))
                return -1;
        }
        return static_cast<unsigned char>(m_buffer[size_t(offset - m_start)]);
    }
    uint64_t Size() const { return m_size; }

    // The bytes held from `offset` on, at least one and `available` in all; null when the
    // file cannot be read there.
    const char* Span(uint64_t offset, size_t& available)
    {
        if (!Holds(offset)) {
            Fill(offset);
            if (!Holds(offset))
                return nullptr;
        }
        available = size_t(m_start + m_filled - offset);
        return m_buffer.data() + (offset - m_start);
    }

    // The offset of the first LF or CR in [from, end), or `end` when there is none (or the
    // file cannot be read there).
    uint64_t NextTerminator(uint64_t from, uint64_t end)
    {
        while (from < end) {
            size_t available = 0;
            const char* begin = Span(from, available);
            if (!begin)
                return end;
            const char* stop = begin + std::min<uint64_t>(available, end - from);
            const char* found = FindTerminator(begin, stop);
            from += uint64_t(found - begin);
            if (found != stop)
                return from;
        }
        return end;
    }

    // The offset of the last LF or CR in [0, before), or -1 when there is none (or the file
    // cannot be read there).
    int64_t PreviousTerminator(uint64_t before)
    {
        while (before > 0) {
            if (!Holds(before - 1)) {
                Fill(before > kChunk ? before - kChunk : 0);
                if (!Holds(before - 1))
                    return -1;
            }
            const char* begin = m_buffer.data();
            const char* stop = begin + (before - m_start);
            if (const char* found = FindLastTerminator(begin, stop))
                return int64_t(m_start) + (found - begin);
            before = m_start;
        }
        return -1;
    }

private:
    bool Holds(uint64_t offset) const { return offset >= m_start && offset < m_start + m_filled; }

    void Fill(uint64_t start)
    {
        m_start = start;
        m_buffer.resize(kChunk);
        ssize_t got = ReadFullAt(m_fd, m_buffer.data(), kChunk, m_start);
        m_filled = got > 0 ? uint64_t(got) : 0;
    }

    int m_fd;
    uint64_t m_size;
    std::vector<char> m_buffer;
    uint64_t m_start = 0;
    uint64_t m_filled = 0;
};

// The number of identical bytes at the starts of two files, or with `fromEnd` at their ends,
// up to `limit`; compared a block at a time.
uint64_t CommonBytes(const CUniqueFd fds[2], const uint64_t sizes[2], uint64_t limit, bool fromEnd)
{
    std::vector<char> chunks[2] = {std::vector<char>(kChunk), std::vector<char>(kChunk)};
    uint64_t same = 0;
    while (same < limit) {
        const size_t want = size_t(std::min<uint64_t>(kChunk, limit - same));
        for (int side = 0; side < 2; ++side) {
            const uint64_t offset = fromEnd ? sizes[side] - same - want : same;
            if (ReadFullAt(fds[side].Get(), chunks[side].data(), want, offset) != ssize_t(want))
                return same;
        }
        const char* left = chunks[0].data();
        const char* right = chunks[1].data();
        size_t equal;
        if (fromEnd)
            equal = size_t(std::mismatch(std::make_reverse_iterator(left + want),
                                         std::make_reverse_iterator(left),
                                         std::make_reverse_iterator(right + want))
                               .first -
                           std::make_reverse_iterator(left + want));
        else
            equal = size_t(std::mismatch(left, left + want, right).first - left);
        same += equal;
        if (equal < want)
            return same;
    }
    return same;
}

// The lines that end in [0, end) of a file, where a CR just before `end` ends a line.
int CountLines(int fd, uint64_t end)
{
    std::vector<char> chunk(kChunk);
    int lines = 0;
    bool afterCr = false;
    for (uint64_t offset = 0; offset < end;) {
        const size_t want = size_t(std::min<uint64_t>(kChunk, end - offset));
        if (ReadFullAt(fd, chunk.data(), want, offset) != ssize_t(want))
            break;
        for (size_t i = 0; i < want; ++i) {
            const char byte = chunk[i];
            lines += byte == '\n' || (afterCr && byte != '\n');
            afterCr = byte == '\r';
        }
        offset += want;
    }
    return lines + (afterCr ? 1 : 0);
}

// True when a line starts at `offset` of the file: at its start, after LF, or after a CR
// that no LF follows.
bool IsLineStart(CByteReader& file, uint64_t offset)
{
    if (offset == 0)
        return true;
    const int before = file.At(offset - 1);
    return before == '\n' || (before == '\r' && (offset == file.Size() || file.At(offset) != '\n'));
}

// One line of a file: its text [start, textEnd) and its terminator up to `end`.
struct LINE_SPAN {
    uint64_t start = 0;
    uint64_t textEnd = 0;
    uint64_t end = 0;
    bool Terminated() const { return end > textEnd; }
};

// The line that starts at `offset` (< size): it ends after LF, CR LF or a CR no LF follows.
LINE_SPAN LineAt(CByteReader& file, uint64_t offset)
{
    LINE_SPAN line{offset, offset, offset};
    line.textEnd = file.NextTerminator(offset, file.Size());
    line.end = line.textEnd;
    if (line.textEnd < file.Size()) {
        ++line.end;
        if (file.At(line.textEnd) == '\r' && line.end < file.Size() && file.At(line.end) == '\n')
            ++line.end;
    }
    return line;
}

// The last offset in [0, at] where a line starts by `isStart`, which is asked only about
// offsets right after a LF or CR; 0 when there is none.
template <class IsStart> uint64_t LastLineStart(CByteReader& file, uint64_t at, IsStart isStart)
{
    while (at > 0) {
        const int64_t terminator = file.PreviousTerminator(at);
        if (terminator < 0)
            return 0;
        if (isStart(uint64_t(terminator) + 1))
            return uint64_t(terminator) + 1;
        at = uint64_t(terminator);
    }
    return 0;
}

// The line that ends at `end` (> 0, a line start or the size).
LINE_SPAN LineBefore(CByteReader& file, uint64_t end)
{
    LINE_SPAN line{end, end, end};
    if (end < file.Size() || file.At(end - 1) == '\n' || file.At(end - 1) == '\r') {
        line.textEnd = end - 1;
        if (file.At(end - 1) == '\n' && end >= 2 && file.At(end - 2) == '\r')
            --line.textEnd;
    }
    line.start = LastLineStart(file, line.textEnd, [&file](uint64_t start) {
        return file.At(start - 1) == '\n' || file.At(start) != '\n';
    });
    return line;
}

// True when the lines end with different terminators (the one of the buffer's line).
bool TerminatorsDiffer(CByteReader files[2], const LINE_SPAN lines[2])
{
    const uint64_t length = lines[0].end - lines[0].textEnd;
    return length != lines[1].end - lines[1].textEnd ||
           (length > 0 && files[0].At(lines[0].textEnd) != files[1].At(lines[1].textEnd));
}

bool SameText(CByteReader files[2], const LINE_SPAN lines[2])
{
    const uint64_t length = lines[0].textEnd - lines[0].start;
    if (length != lines[1].textEnd - lines[1].start)
        return false;
    for (uint64_t done = 0; done < length;) {
        size_t available[2] = {0, 0};
        const char* left = files[0].Span(lines[0].start + done, available[0]);
        const char* right = files[1].Span(lines[1].start + done, available[1]);
        if (!left || !right)
            return false;
        const size_t count =
            size_t(std::min<uint64_t>(length - done, std::min(available[0], available[1])));
        if (std::memcmp(left, right, count) != 0)
            return false;
        done += count;
    }
    return true;
}

// A file of the kernel's file systems, whose size says nothing of what reading it yields.
bool IsPseudoFile(const std::string& path)
{
    constexpr long kProcMagic = 0x9fa0;
    constexpr long kSysfsMagic = 0x62656572;
    struct statfs system {};
    return statfs(path.c_str(), &system) == 0 &&
           (long(system.f_type) == kProcMagic || long(system.f_type) == kSysfsMagic);
}

// Opens both files for reading. 0, or -1 with a message.
int OpenBoth(const std::string paths[2], CUniqueFd fds[2], std::string& error)
{
    for (int side = 0; side < 2; ++side) {
        fds[side].Reset(open(paths[side].c_str(), O_RDONLY | O_CLOEXEC));
        if (!fds[side].IsValid()) {
            error = SystemError("Cannot open", paths[side], errno);
            return -1;
        }
    }
    return 0;
}

// Reads `file` to its end and then `stream` (-1: none), in order.
ByteReader FileThenStream(int file, int stream)
{
    return [file, stream, inStream = false](void* buffer, size_t size, uint64_t) mutable {
        if (!inStream) {
            const ssize_t got = read(file, buffer, size);
            if (got != 0 || stream < 0)
                return got;
            inStream = true;
        }
        return read(stream, buffer, size);
    };
}

// Compares the bytes of `paths` followed by those of the open `streams` (-1: none), a block at
// a time, up to the first difference.
int CompareSideBytes(const std::string paths[2], const int streams[2], std::string& error)
{
    CUniqueFd fds[2];
    if (OpenBoth(paths, fds, error) != 0)
        return -1;
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(kChunk), std::vector<uint8_t>(kChunk)};
    BYTE_SCAN_REQUEST request{
        {FileThenStream(fds[0].Get(), streams[0]), FileThenStream(fds[1].Get(), streams[1])},
        {chunks[0].data(), chunks[1].data()},
        kChunk};
    const BYTE_SCAN scan =
        ScanTwoSides(request, [](const uint8_t* left, const uint8_t* right, size_t count,
                                 uint64_t) { return std::memcmp(left, right, count) == 0; });
    if (scan.end == ScanEnd::ReadFailed) {
        error = SystemError("Cannot read", paths[scan.side], scan.error);
        return -1;
    }
    return scan.end == ScanEnd::Together ? 0 : 1;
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
    if (regular && (!acceptStreams || (status.st_size > 0 && !IsPseudoFile(path)))) {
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
    // The first block decides whether the stream is binary; the rest is read only when the
    // comparison needs it (a stream may never end).
    if (!MakeMemoryFile(file) || !CopyInto(stream.Get(), -1, kChunk, file)) {
        error = SystemError("Cannot read", name, errno);
        return -1;
    }
    if (file.size == kChunk)
        file.stream = std::move(stream);
    return 0;
}

uint64_t StreamMemoryLimit(uint64_t largest)
{
    uint64_t limit = largest;
    if (const uint64_t available = GetAvailableMemory())
        limit = std::min(limit, available / 4);
    if (const char* lowered = std::getenv("QUORVANE_TEST_STREAM_LIMIT")) {
        char* end = nullptr;
        const unsigned long long bytes = std::strtoull(lowered, &end, 10);
        if (end != lowered && *end == '\0')
            limit = std::min<uint64_t>(limit, bytes);
    }
    return limit;
}

int ReadWholeStream(COMPARISON_FILE& file, const std::string& name, uint64_t limit,
                    std::string& error)
{
    if (file.IsWhole())
        return 0;
    // One byte past the limit tells a stream that holds more.
    const bool read = CopyInto(file.stream.Get(), -1, limit + 1, file);
    const int readError = errno;
    file.stream.Reset();
    if (!read) {
        error = SystemError("Cannot read", name, readError);
        return -1;
    }
    if (file.size > limit) {
        const std::string amount = limit >= (1 << 20) ? std::to_string(limit >> 20) + " MB"
                                                      : std::to_string(limit) + " bytes";
        error = "Cannot compare '" + name + "' as text: it is a stream of more than " + amount +
                ", as much as the available memory allows holding.";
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
    const std::string paths[2] = {left, right};
    const int noStream[2] = {-1, -1};
    return CompareSideBytes(paths, noStream, error);
}

int CompareFileBytes(const COMPARISON_FILE files[2], std::string& error)
{
    const std::string paths[2] = {files[0].readPath, files[1].readPath};
    const int streams[2] = {files[0].stream.Get(), files[1].stream.Get()};
    return CompareSideBytes(paths, streams, error);
}

int FindDifferingMiddle(const std::string paths[2], const uint64_t sizes[2], int context,
                        DIFFERING_MIDDLE& middle, std::string& error)
{
    CUniqueFd fds[2];
    if (OpenBoth(paths, fds, error) != 0)
        return -1;
    CByteReader files[2] = {CByteReader(fds[0].Get(), sizes[0]),
                            CByteReader(fds[1].Get(), sizes[1])};

    // The identical lines at the start, as the engine finds them: equal text and both lines
    // terminated or neither. The starts of the last `context` + 1 of them are kept. The lines
    // of identical bytes are skipped a block at a time, then lines are compared one by one.
    using Offsets = std::array<uint64_t, 2>;
    const uint64_t same = CommonBytes(fds, sizes, std::min(sizes[0], sizes[1]), false);
    const uint64_t cut = LastLineStart(files[0], same, [&](uint64_t start) {
        return files[0].At(start - 1) == '\n' || (start < same && files[0].At(start) != '\n');
    });
    int prefixLines = CountLines(fds[0].Get(), cut);
    Offsets prefixEnd{cut, cut};
    std::deque<Offsets> lineStarts{prefixEnd};
    for (uint64_t start = cut; start > 0 && lineStarts.size() <= size_t(context);) {
        start = LineBefore(files[0], start).start;
        lineStarts.push_front({start, start});
    }
    // The line at the cut holds the first differing byte, and so differs, unless that byte
    // ends the line on both sides or a CR just before it may end the line already; a long
    // line is then not read twice more to find it out.
    const auto endsLineAtFirstDifference = [&](int side) {
        const int byte = same < sizes[side] ? files[side].At(same) : '\n';
        return byte == '\n' || byte == '\r';
    };
    const bool cutLineDiffers = (cut == same || files[0].At(same - 1) != '\r') &&
                                !(endsLineAtFirstDifference(0) && endsLineAtFirstDifference(1));
    LINE_SPAN lines[2];
    while (!cutLineDiffers && prefixEnd[0] < sizes[0] && prefixEnd[1] < sizes[1]) {
        lines[0] = LineAt(files[0], prefixEnd[0]);
        lines[1] = LineAt(files[1], prefixEnd[1]);
        if (!SameText(files, lines) || lines[0].Terminated() != lines[1].Terminated())
            break;
        middle.terminatorsDiffer |= TerminatorsDiffer(files, lines);
        ++prefixLines;
        prefixEnd = {lines[0].end, lines[1].end};
        lineStarts.push_back(prefixEnd);
        if (lineStarts.size() > size_t(context) + 1)
            lineStarts.pop_front();
    }
    middle.linesBefore = std::max(0, prefixLines - context);
    middle.start[0] = lineStarts.front()[0];
    middle.start[1] = lineStarts.front()[1];

    // The identical lines at the end, not reaching into those at the start; none when
    // exactly one file lacks its final newline.
    Offsets suffixStart{sizes[0], sizes[1]};
    const auto endsUnterminated = [&](int side) {
        const int last = sizes[side] > 0 ? files[side].At(sizes[side] - 1) : '\n';
        return last != '\n' && last != '\r';
    };
    if (endsUnterminated(0) == endsUnterminated(1)) {
        // Identical bytes first, from the first line that starts in both files among them.
        const uint64_t room = std::min(sizes[0] - prefixEnd[0], sizes[1] - prefixEnd[1]);
        const uint64_t common = CommonBytes(fds, sizes, room, true);
        // Past the first offset, a line starts only after a LF or CR, and the bytes before it
        // are the same in both files.
        const uint64_t base = sizes[0] - common;
        uint64_t offset = 0;
        while (offset < common && !(IsLineStart(files[0], base + offset) &&
                                    IsLineStart(files[1], sizes[1] - common + offset)))
            offset = std::min(common, files[0].NextTerminator(base + offset, sizes[0]) - base + 1);
        suffixStart = {sizes[0] - common + offset, sizes[1] - common + offset};
        while (suffixStart[0] > prefixEnd[0] && suffixStart[1] > prefixEnd[1]) {
            lines[0] = LineBefore(files[0], suffixStart[0]);
            lines[1] = LineBefore(files[1], suffixStart[1]);
            if (!SameText(files, lines))
                break;
            middle.terminatorsDiffer |= TerminatorsDiffer(files, lines);
            suffixStart = {lines[0].start, lines[1].start};
        }
    }
    // `context` lines stay with the middle on each side.
    for (int side = 0; side < 2; ++side) {
        uint64_t end = suffixStart[side];
        for (int line = 0; line < context && end < sizes[side]; ++line)
            end = LineAt(files[side], end).end;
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

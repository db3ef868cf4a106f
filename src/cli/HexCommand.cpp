// quorvane-cli hex: compares two files byte by byte through the hex edit buffer and answers
// as cmp does: nothing when they are the same, the first difference, every differing byte,
// or the ranges of differing bytes.
#include "CliCommand.h"
#include "StderrPrompt.h"
#include "hex/SwiftHexEditBuffer.h"
#include "platform/ByteScan.h"
#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum class HexOutput { FirstDifference, Brief, EveryByte, Ranges };

struct HEX_REQUEST {
    HexOutput output = HexOutput::FirstDifference;
    std::string names[2];
};

// Bytes compared per read; large reads keep the system calls few.
constexpr uint64_t SCAN_CHUNK_SIZE = 256 * 1024;

// The number of line feeds in `count` bytes, sixteen bytes at a time: each lane of a vector
// counts the line feeds at its position for up to 255 steps, then the lanes are added up.
uint64_t CountLineFeeds(const uint8_t* bytes, uint64_t count)
{
    using Lanes = uint8_t __attribute__((vector_size(16)));
    constexpr uint64_t LANES = sizeof(Lanes);
    constexpr uint64_t MAX_STEPS_PER_SUM = 255;
    uint64_t total = 0;
    uint64_t index = 0;
    while (count - index >= LANES) {
        Lanes sums = {};
        for (uint64_t step = 0; step < MAX_STEPS_PER_SUM && count - index >= LANES;
             ++step, index += LANES) {
            Lanes block;
            std::memcpy(&block, bytes + index, LANES);
            sums -= reinterpret_cast<Lanes>(block == '\n'); // a match is all ones, that is -1
        }
        for (uint64_t lane = 0; lane < LANES; ++lane)
            total += sums[lane];
    }
    return total + uint64_t(std::count(bytes + index, bytes + count, '\n'));
}

// The index of the first byte at or after `from` where the two blocks of `count` bytes differ,
// or `count` when none does. Equal stretches are passed over by memcmp, which compares many
// bytes at a time; only the last few bytes before a difference are compared one by one.
uint64_t NextDifference(const uint8_t* left, const uint8_t* right, uint64_t from, uint64_t count)
{
    for (const uint64_t stride : {uint64_t(4096), uint64_t(64)})
        while (count - from >= stride && std::memcmp(left + from, right + from, stride) == 0)
            from += stride;
    return uint64_t(std::mismatch(left + from, left + count, right + from).first - left);
}

bool ParseRequest(const CliArguments& arguments, HEX_REQUEST& request, std::string& error)
{
    int paths = 0;
    for (const std::string& argument : arguments) {
        if (argument == "--brief") {
            request.output = HexOutput::Brief;
        } else if (argument == "--list") {
            request.output = HexOutput::EveryByte;
        } else if (argument == "--ranges") {
            request.output = HexOutput::Ranges;
        } else if (argument.rfind("--", 0) == 0) {
            error = "unknown option '" + argument + "'; try 'quorvane-cli hex --help'.";
            return false;
        } else if (paths < 2) {
            request.names[paths++] = argument;
        } else {
            paths = 3;
        }
    }
    if (paths != 2) {
        error = "hex compares two files; give LEFT and RIGHT.";
        return false;
    }
    return true;
}

// The two files, opened through the edit buffer, and what a scan learnt of their lengths.
// Both are read to their ends, whatever length they state: files of /proc say 0 and still
// hold bytes, and a file may grow or shrink while it is read.
class CHexPair {
public:
    explicit CHexPair(const HEX_REQUEST& request) : m_request(request) {}

    bool Open()
    {
        for (int side = 0; side < 2; ++side) {
            if (!m_buffers[side].Load(m_request.names[side]))
                return false;
            if (!m_buffers[side].OpenReader(m_readers[side])) {
                CliFail("cannot open '" + Name(side) + "': " + std::strerror(errno) + ".");
                return false;
            }
            posix_fadvise(m_readers[side].Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
        }
        return true;
    }

    // The length the file states, which may be 0 for a file that holds bytes.
    uint64_t StatedSize(int side) const { return m_buffers[side].GetSize(); }
    // True when both state a length and the lengths differ.
    bool StatedSizesDiffer() const
    {
        return StatedSize(0) != 0 && StatedSize(1) != 0 && StatedSize(0) != StatedSize(1);
    }
    // After a scan that went to the end: the bytes both files have.
    uint64_t Common() const { return m_common; }
    // After a scan that went to the end: true when one file ended before the other.
    bool LengthsDiffer() const { return m_ended[0] != m_ended[1]; }
    // After a scan that went to the end with LengthsDiffer: the side that ended first.
    int Shorter() const { return m_ended[0] ? 0 : 1; }
    const std::string& Name(int side) const { return m_request.names[side]; }

    // True when both names lead to the very same file.
    bool SameFile() const
    {
        struct stat left, right;
        return fstat(m_readers[0].Get(), &left) == 0 && fstat(m_readers[1].Get(), &right) == 0 &&
               left.st_dev == right.st_dev && left.st_ino == right.st_ino;
    }

    // Hands the bytes both files have to `visit` chunk by chunk (both sides, the count, the
    // offset) until it answers false or a file ends. False, with a message naming the file
    // and the error of the read that failed, when a file could not be read.
    bool Scan(const ChunkVisitor& visit)
    {
        m_chunks[0].resize(SCAN_CHUNK_SIZE);
        m_chunks[1].resize(SCAN_CHUNK_SIZE);
        BYTE_SCAN_REQUEST request{
            {FileByteReader(m_readers[0].Get()), FileByteReader(m_readers[1].Get())},
            {m_chunks[0].data(), m_chunks[1].data()},
            SCAN_CHUNK_SIZE};
        const BYTE_SCAN scan = ScanTwoSides(request, visit);
        if (scan.end == ScanEnd::ReadFailed) {
            errno = scan.error;
            return Fail(scan.side);
        }
        m_common = scan.common;
        for (int side = 0; side < 2; ++side)
            m_ended[side] = scan.end != ScanEnd::OneEnded || scan.side == side;
        return true;
    }

    // After a scan that went to the end: the length of the side that did not end, read on
    // to its end. False, with a message, when it could not be read.
    bool LongerLength(uint64_t& length)
    {
        const int longer = 1 - Shorter();
        length = m_common;
        for (uint64_t got = SCAN_CHUNK_SIZE; got == SCAN_CHUNK_SIZE; length += got)
            if (!ReadChunk(longer, length, got))
                return false;
        return true;
    }

private:
    bool ReadChunk(int side, uint64_t offset, uint64_t& got)
    {
        const ssize_t read =
            ReadFullAt(m_readers[side].Get(), m_chunks[side].data(), SCAN_CHUNK_SIZE, offset);
        if (read < 0)
            return Fail(side);
        got = uint64_t(read);
        return true;
    }

    // Reports the read of `side` that failed with errno.
    bool Fail(int side)
    {
        CliFail("cannot read '" + Name(side) + "': " + std::strerror(errno) + ".");
        return false;
    }

    const HEX_REQUEST& m_request;
    CStderrPrompt m_prompt;
    CSwiftHexEditBuffer m_buffers[2] = {CSwiftHexEditBuffer(&m_prompt),
                                        CSwiftHexEditBuffer(&m_prompt)};
    CUniqueFd m_readers[2];
    std::vector<uint8_t> m_chunks[2];
    uint64_t m_common = 0;
    bool m_ended[2] = {true, true};
};

// What cmp says when the common part is equal and one file is longer: status 1, or 0. With
// the line: the common part has `lines` lines, the last one ended by a line feed or not.
int ReportEnd(const CHexPair& pair, bool withLine, uint64_t lines = 0, bool lineEnded = false)
{
    if (!pair.LengthsDiffer())
        return EXIT_SAME;
    const int shorter = pair.Shorter();
    std::fflush(stdout);
    if (pair.Common() == 0)
        std::fprintf(stderr, "quorvane-cli: EOF on %s which is empty\n",
                     pair.Name(shorter).c_str());
    else if (withLine)
        std::fprintf(stderr, "quorvane-cli: EOF on %s after byte %" PRIu64 ", %s %" PRIu64 "\n",
                     pair.Name(shorter).c_str(), pair.Common(), lineEnded ? "line" : "in line",
                     lines);
    else
        std::fprintf(stderr, "quorvane-cli: EOF on %s after byte %" PRIu64 "\n",
                     pair.Name(shorter).c_str(), pair.Common());
    return EXIT_DIFFERENT;
}

int FirstDifference(CHexPair& pair)
{
    uint64_t lines = 1;
    uint64_t found = 0;     // 1-based; 0 while none
    bool lineEnded = false; // the bytes compared so far end with a line feed
    const bool read =
        pair.Scan([&](const uint8_t* left, const uint8_t* right, uint64_t count, uint64_t offset) {
            const uint64_t at = NextDifference(left, right, 0, count);
            lines += CountLineFeeds(left, at);
            if (at == count) {
                lineEnded = count > 0 ? left[count - 1] == '\n' : lineEnded;
                return true;
            }
            found = offset + at + 1;
            return false;
        });
    if (!read)
        return EXIT_TROUBLE;
    if (found == 0)
        return ReportEnd(pair, true, lineEnded ? lines - 1 : lines, lineEnded);
    std::printf("%s %s differ: byte %" PRIu64 ", line %" PRIu64 "\n", pair.Name(0).c_str(),
                pair.Name(1).c_str(), found, lines);
    return EXIT_DIFFERENT;
}

int Brief(CHexPair& pair)
{
    bool differ = pair.StatedSizesDiffer();
    if (!differ &&
        !pair.Scan([&](const uint8_t* left, const uint8_t* right, uint64_t count, uint64_t) {
            differ = std::memcmp(left, right, count) != 0;
            return !differ;
        }))
        return EXIT_TROUBLE;
    differ = differ || pair.LengthsDiffer();
    if (!differ)
        return EXIT_SAME;
    std::printf("Files %s and %s differ\n", pair.Name(0).c_str(), pair.Name(1).c_str());
    return EXIT_DIFFERENT;
}

int EveryByte(CHexPair& pair)
{
    // As cmp: the offsets are as wide as the smaller stated length needs.
    const int width = int(std::to_string(std::min(pair.StatedSize(0), pair.StatedSize(1))).size());
    bool differ = false;
    if (!pair.Scan([&](const uint8_t* left, const uint8_t* right, uint64_t count, uint64_t offset) {
            for (uint64_t index = NextDifference(left, right, 0, count); index < count;
                 index = NextDifference(left, right, index + 1, count)) {
                std::printf("%*" PRIu64 " %3o %3o\n", width, offset + index + 1,
                            unsigned(left[index]), unsigned(right[index]));
                differ = true;
            }
            return true;
        }))
        return EXIT_TROUBLE;
    return std::max(ReportEnd(pair, false), differ ? EXIT_DIFFERENT : EXIT_SAME);
}

int Ranges(CHexPair& pair)
{
    uint64_t start = 0; // 1-based start of the open range; 0 while none is open
    bool differ = false;
    auto close = [&](uint64_t end) {
        std::printf("bytes %" PRIu64 "-%" PRIu64 " differ\n", start, end);
        start = 0;
        differ = true;
    };
    if (!pair.Scan([&](const uint8_t* left, const uint8_t* right, uint64_t count, uint64_t offset) {
            // A range may be open from the chunk before.
            for (uint64_t index = 0;;) {
                if (start == 0) {
                    index = NextDifference(left, right, index, count);
                    if (index == count)
                        break;
                    start = offset + index + 1;
                }
                while (index < count && left[index] != right[index])
                    ++index;
                if (index == count)
                    break;
                close(offset + index);
            }
            return true;
        }))
        return EXIT_TROUBLE;
    if (start != 0)
        close(pair.Common());
    if (pair.LengthsDiffer()) {
        uint64_t length = 0;
        if (!pair.LongerLength(length))
            return EXIT_TROUBLE;
        std::printf("bytes %" PRIu64 "-%" PRIu64 " only in %s\n", pair.Common() + 1, length,
                    pair.Name(1 - pair.Shorter()).c_str());
        differ = true;
    }
    return differ ? EXIT_DIFFERENT : EXIT_SAME;
}

} // namespace

int RunHexCommand(const CliArguments& arguments)
{
    HEX_REQUEST request;
    std::string error;
    if (!ParseRequest(arguments, request, error))
        return CliFail(error);
    CHexPair pair(request);
    if (!pair.Open())
        return EXIT_TROUBLE;
    if (pair.SameFile())
        return EXIT_SAME;
    int status = EXIT_TROUBLE;
    switch (request.output) {
    case HexOutput::FirstDifference:
        status = FirstDifference(pair);
        break;
    case HexOutput::Brief:
        status = Brief(pair);
        break;
    case HexOutput::EveryByte:
        status = EveryByte(pair);
        break;
    case HexOutput::Ranges:
        status = Ranges(pair);
        break;
    }
    if (std::fflush(stdout) != 0)
        return CliFail("cannot write the differences.");
    return status;
}

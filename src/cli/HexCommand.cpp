// quorvane-cli hex: compares two files byte by byte through the hex edit buffer and answers
// as cmp does: nothing when they are the same, the first difference, every differing byte,
// or the ranges of differing bytes.
#include "CliCommand.h"
#include "StderrPrompt.h"
#include "hex/SwiftHexEditBuffer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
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

// The two files, opened through the edit buffer, and the shorter length.
class CHexPair {
public:
    explicit CHexPair(const HEX_REQUEST& request) : m_request(request) {}

    bool Open()
    {
        for (int side = 0; side < 2; ++side) {
            if (!m_buffers[side].Load(m_request.names[side]))
                return false;
            posix_fadvise(Descriptor(side), 0, 0, POSIX_FADV_SEQUENTIAL);
        }
        return true;
    }

    uint64_t Size(int side) const { return m_buffers[side].GetSize(); }
    uint64_t Common() const { return std::min(Size(0), Size(1)); }
    const std::string& Name(int side) const { return m_request.names[side]; }

    // True when both names lead to the very same file.
    bool SameFile() const
    {
        struct stat left, right;
        return fstat(Descriptor(0), &left) == 0 && fstat(Descriptor(1), &right) == 0 &&
               left.st_dev == right.st_dev && left.st_ino == right.st_ino;
    }

    // Hands the common part to `visit` chunk by chunk (both sides, the count, the offset)
    // until it answers false. False, with a message, when a file could not be read.
    bool Scan(const std::function<bool(const uint8_t*, const uint8_t*, uint64_t, uint64_t)>& visit)
    {
        std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(SCAN_CHUNK_SIZE),
                                          std::vector<uint8_t>(SCAN_CHUNK_SIZE)};
        const uint64_t common = Common();
        for (uint64_t offset = 0; offset < common;) {
            const uint64_t wanted = std::min(SCAN_CHUNK_SIZE, common - offset);
            for (int side = 0; side < 2; ++side)
                if (m_buffers[side].Read(chunks[side].data(), wanted, offset) != wanted) {
                    CliFail("cannot read '" + Name(side) + "': " + std::strerror(errno) + ".");
                    return false;
                }
            if (!visit(chunks[0].data(), chunks[1].data(), wanted, offset))
                return true;
            offset += wanted;
        }
        return true;
    }

private:
    int Descriptor(int side) const { return m_buffers[side].GetFileDescriptor(); }

    const HEX_REQUEST& m_request;
    CStderrPrompt m_prompt;
    CSwiftHexEditBuffer m_buffers[2] = {CSwiftHexEditBuffer(&m_prompt),
                                        CSwiftHexEditBuffer(&m_prompt)};
};

// What cmp says when the common part is equal and one file is longer: status 1, or 0.
int ReportEnd(const CHexPair& pair, bool withLine, uint64_t lines)
{
    if (pair.Size(0) == pair.Size(1))
        return EXIT_SAME;
    const int shorter = pair.Size(0) < pair.Size(1) ? 0 : 1;
    std::fflush(stdout);
    if (pair.Common() == 0)
        std::fprintf(stderr, "quorvane-cli: EOF on %s which is empty\n",
                     pair.Name(shorter).c_str());
    else if (withLine)
        std::fprintf(stderr,
                     "quorvane-cli: EOF on %s after byte %" PRIu64 ", in line %" PRIu64 "\n",
                     pair.Name(shorter).c_str(), pair.Common(), lines);
    else
        std::fprintf(stderr, "quorvane-cli: EOF on %s after byte %" PRIu64 "\n",
                     pair.Name(shorter).c_str(), pair.Common());
    return EXIT_DIFFERENT;
}

int FirstDifference(CHexPair& pair)
{
    uint64_t lines = 1;
    uint64_t found = 0; // 1-based; 0 while none
    const bool read =
        pair.Scan([&](const uint8_t* left, const uint8_t* right, uint64_t count, uint64_t offset) {
            const uint64_t at = NextDifference(left, right, 0, count);
            lines += CountLineFeeds(left, at);
            if (at == count)
                return true;
            found = offset + at + 1;
            return false;
        });
    if (!read)
        return EXIT_TROUBLE;
    if (found == 0)
        return ReportEnd(pair, true, lines);
    std::printf("%s %s differ: byte %" PRIu64 ", line %" PRIu64 "\n", pair.Name(0).c_str(),
                pair.Name(1).c_str(), found, lines);
    return EXIT_DIFFERENT;
}

int Brief(CHexPair& pair)
{
    bool differ = pair.Size(0) != pair.Size(1);
    if (!differ &&
        !pair.Scan([&](const uint8_t* left, const uint8_t* right, uint64_t count, uint64_t) {
            differ = std::memcmp(left, right, count) != 0;
            return !differ;
        }))
        return EXIT_TROUBLE;
    if (!differ)
        return EXIT_SAME;
    std::printf("Files %s and %s differ\n", pair.Name(0).c_str(), pair.Name(1).c_str());
    return EXIT_DIFFERENT;
}

int EveryByte(CHexPair& pair)
{
    const int width = int(std::to_string(pair.Common()).size());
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
    return std::max(ReportEnd(pair, false, 0), differ ? EXIT_DIFFERENT : EXIT_SAME);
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
    if (pair.Size(0) != pair.Size(1)) {
        const int longer = pair.Size(0) > pair.Size(1) ? 0 : 1;
        std::printf("bytes %" PRIu64 "-%" PRIu64 " only in %s\n", pair.Common() + 1,
                    pair.Size(longer), pair.Name(longer).c_str());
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

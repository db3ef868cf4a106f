/*
 * Tests ScanTwoSides, which reads two byte sources in chunks into one buffer per side and passes
 * each run the two sides share to a visitor. It reports how the scan ended, how many bytes both
 * sides had (common), which side ran out or failed (side) and the errno. Scan uses four-byte
 * chunks, so a ten-byte input spans three visits, and it notes the first differing offset. Table
 * rows also change the files on disk after the first chunk, so the scan must follow where the
 * files really end. Lambda readers cover short, interrupted and failing reads, a /proc file, and a
 * from/length window.
 */
#include "platform/ByteScan.h"

#include "TempDir.h"
#include "platform/UniqueFd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// What happens to the files once the first chunk has been visited.
enum class Change { None, ShrinkLeft, GrowLeft, GrowBoth };

struct ScanCase {
    const char* name;
    std::string left;
    std::string right;
    Change change;
    ScanEnd end;
    // Bytes both sides had: the end offset both reached.
    uint64_t common;
    // The side that ran out first or failed, or -1 when the scan ended together.
    int side;
    int64_t firstDifference; // -1: none among the bytes both sides had
};

void PrintTo(const ScanCase& row, std::ostream* out)
{
    *out << row.name;
}

// Gives ScanEnd a name, so a failed EXPECT_STREQ shows "one ended" instead of a number; an
// out-of-range value gives "?".
const char* EndName(ScanEnd end)
{
    switch (end) {
    case ScanEnd::Together:
        return "together";
    case ScanEnd::OneEnded:
        return "one ended";
    case ScanEnd::Stopped:
        return "stopped";
    case ScanEnd::ReadFailed:
        return "read failed";
    }
    return "?";
}

// Four bytes, so "0123456789" is visited at offsets 0, 4 and 8 with 4, 4 and 2 bytes.
constexpr size_t kChunk = 4;

struct SCAN_OUTCOME {
    BYTE_SCAN scan;
    int64_t firstDifference = -1;
};

// Scans two sources in chunks of four bytes, noting the first differing byte and running
// `afterFirstChunk` once the first chunk was seen.
SCAN_OUTCOME Scan(ByteReader left, ByteReader right, const std::function<void()>& afterFirstChunk)
{
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(kChunk), std::vector<uint8_t>(kChunk)};
    BYTE_SCAN_REQUEST request{
        {std::move(left), std::move(right)}, {chunks[0].data(), chunks[1].data()}, kChunk};
    SCAN_OUTCOME outcome;
    bool first = true;
    outcome.scan = ScanTwoSides(
        request, [&](const uint8_t* l, const uint8_t* r, size_t count, uint64_t offset) {
            // The loop stops once a difference is found, so later ones do not overwrite it; offset
            // + index is the position in the whole source, e.g. "01234x6789" differs at 4 + 1 = 5.
            for (size_t index = 0; index < count && outcome.firstDifference < 0; ++index)
                if (l[index] != r[index])
                    outcome.firstDifference = int64_t(offset + index);
            // Runs the file change once, after the first chunk (bytes 0 to 3) has been compared.
            if (first && afterFirstChunk)
                afterFirstChunk();
            first = false;
            // true lets the scan go on to the next chunk.
            return true;
        });
    return outcome;
}

void Append(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::app | std::ios::binary) << bytes;
}

class ByteScanRule : public testing::TestWithParam<ScanCase> {};

// The rule every caller relies on: both sides are read to where they truly end, and what the
// scan saw of them is told as it was.
TEST_P(ByteScanRule, ReadsBothSidesToTheirEnds)
{
    const ScanCase& row = GetParam();
    CTempDir dir;
    const std::string paths[2] = {dir.WriteFile("left", row.left),
                                  dir.WriteFile("right", row.right)};
    CUniqueFd fds[2] = {CUniqueFd(open(paths[0].c_str(), O_RDONLY)),
                        CUniqueFd(open(paths[1].c_str(), O_RDONLY))};
    // Runs after bytes 0 to 3 were read. Shrinking the left side to 6 of 12 bytes gives common 6
    // with side 0. Appending the 5-byte "grown" to the left only gives 13 against 8, so the right
    // ends at 8 (side 1). Growing both gives 13 together.
    auto change = [&] {
        if (row.change == Change::ShrinkLeft) {
            ASSERT_EQ(0, truncate(paths[0].c_str(), 6));
        }
        if (row.change == Change::GrowLeft || row.change == Change::GrowBoth)
            Append(paths[0], "grown");
        if (row.change == Change::GrowBoth)
            Append(paths[1], "grown");
    };
    const SCAN_OUTCOME outcome =
        Scan(FileByteReader(fds[0].Get()), FileByteReader(fds[1].Get()), change);
    EXPECT_STREQ(EndName(row.end), EndName(outcome.scan.end));
    EXPECT_EQ(row.common, outcome.scan.common);
    EXPECT_EQ(row.side, outcome.scan.side);
    EXPECT_EQ(row.firstDifference, outcome.firstDifference);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteScanRule,
    testing::Values(ScanCase{"equal", "0123456789", "0123456789", Change::None, ScanEnd::Together,
                             10, -1, -1},
                    ScanCase{"both empty", "", "", Change::None, ScanEnd::Together, 0, -1, -1},
                    ScanCase{"differ at byte 0", "x123456789", "0123456789", Change::None,
                             ScanEnd::Together, 10, -1, 0},
                    ScanCase{"differ in the middle", "01234x6789", "0123456789", Change::None,
                             ScanEnd::Together, 10, -1, 5},
                    ScanCase{"differ at the last byte", "012345678x", "0123456789", Change::None,
                             ScanEnd::Together, 10, -1, 9},
                    ScanCase{"left longer", "0123456789ab", "0123456789", Change::None,
                             ScanEnd::OneEnded, 10, 1, -1},
                    ScanCase{"right longer by one", "01234567", "012345678", Change::None,
                             ScanEnd::OneEnded, 8, 0, -1},
                    ScanCase{"left empty", "", "0", Change::None, ScanEnd::OneEnded, 0, 0, -1},
                    ScanCase{"left shrinks while read", "0123456789ab", "0123456789ab",
                             Change::ShrinkLeft, ScanEnd::OneEnded, 6, 0, -1},
                    ScanCase{"left grows while read", "01234567", "01234567", Change::GrowLeft,
                             ScanEnd::OneEnded, 8, 1, -1},
                    ScanCase{"both grow alike while read", "01234567", "01234567", Change::GrowBoth,
                             ScanEnd::Together, 13, -1, -1}));

// A source whose reads come back a byte or two at a time, interrupted every other call, is
// read on to its end; an error ends the scan as an error, not as the end of the side.
TEST(ByteScan, ShortAndInterruptedReadsAreReadOnAndErrorsAreErrors)
{
    const std::string bytes = "0123456789";
    // Every second call fails with EINTR and the others give at most 2 bytes; the scan must still
    // reach all 10 bytes as "together".
    auto trickle = [&bytes, calls = 0](void* buffer, size_t size, uint64_t offset) mutable {
        if (++calls % 2 == 0) {
            errno = EINTR;
            return ssize_t(-1);
        }
        // At offset 10, bytes.size() - offset is 0, so the reader reports the end.
        const size_t count = std::min({size, size_t(2), bytes.size() - size_t(offset)});
        std::memcpy(buffer, bytes.data() + offset, count);
        return ssize_t(count);
    };
    auto whole = [&bytes](void* buffer, size_t size, uint64_t offset) {
        const size_t count = std::min(size, bytes.size() - size_t(offset));
        std::memcpy(buffer, bytes.data() + offset, count);
        return ssize_t(count);
    };
    SCAN_OUTCOME outcome = Scan(trickle, whole, nullptr);
    EXPECT_STREQ("together", EndName(outcome.scan.end));
    EXPECT_EQ(10u, outcome.scan.common);
    EXPECT_EQ(-1, outcome.firstDifference);

    // The first chunk (offsets 0 to 3) reads normally, and the read at offset 4 fails with EIO, so
    // the scan ends as "read failed" on side 1 with common 4.
    auto failsAfterFour = [&whole](void* buffer, size_t size, uint64_t offset) {
        if (offset >= 4) {
            errno = EIO;
            return ssize_t(-1);
        }
        return whole(buffer, size, offset);
    };
    outcome = Scan(whole, failsAfterFour, nullptr);
    EXPECT_STREQ("read failed", EndName(outcome.scan.end));
    EXPECT_EQ(1, outcome.scan.side);
    EXPECT_EQ(EIO, outcome.scan.error);
    EXPECT_EQ(4u, outcome.scan.common);
}

// A file of /proc states a length of 0 and still holds bytes: it is compared by what it holds.
TEST(ByteScan, ReadsAFileThatStatesNoLength)
{
    // The same descriptor serves both scans; each expects the whole of `held`, so each scan reads
    // from offset 0 and not from where the last one stopped.
    CUniqueFd proc(open("/proc/self/cmdline", O_RDONLY));
    ASSERT_TRUE(proc.IsValid());
    std::ifstream stream("/proc/self/cmdline", std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(stream), {}};
    ASSERT_FALSE(held.empty());
    CTempDir dir;
    CUniqueFd copy(open(dir.WriteFile("copy", held).c_str(), O_RDONLY));
    // One byte longer than the /proc contents, so the /proc side runs out first: side 0.
    CUniqueFd longer(open(dir.WriteFile("longer", held + "x").c_str(), O_RDONLY));

    SCAN_OUTCOME outcome = Scan(FileByteReader(proc.Get()), FileByteReader(copy.Get()), nullptr);
    EXPECT_STREQ("together", EndName(outcome.scan.end));
    EXPECT_EQ(held.size(), outcome.scan.common);
    EXPECT_EQ(-1, outcome.firstDifference);

    outcome = Scan(FileByteReader(proc.Get()), FileByteReader(longer.Get()), nullptr);
    EXPECT_STREQ("one ended", EndName(outcome.scan.end));
    EXPECT_EQ(0, outcome.scan.side);
    EXPECT_EQ(held.size(), outcome.scan.common);
}

// A window is read no further than its end, and a visitor that says stop is obeyed.
TEST(ByteScan, KeepsToItsWindowAndStopsWhenTold)
{
    const std::string bytes = "0123456789";
    uint64_t furthest = 0;
    auto reader = [&](void* buffer, size_t size, uint64_t offset) {
        const size_t count = std::min(size, bytes.size() - size_t(offset));
        std::memcpy(buffer, bytes.data() + offset, count);
        // Records the furthest offset any read reached, to show nothing past the window was read.
        furthest = std::max(furthest, offset + count);
        return ssize_t(count);
    };
    std::vector<uint8_t> chunks[2] = {std::vector<uint8_t>(kChunk), std::vector<uint8_t>(kChunk)};
    // Reading from offset 3 for length 5 gives visits at 3 (4 bytes) and 7 (1 byte); common is the
    // end offset 3 + 5 = 8, not the 5 bytes in the window.
    BYTE_SCAN_REQUEST request{{reader, reader}, {chunks[0].data(), chunks[1].data()}, kChunk, 3, 5};
    std::vector<uint64_t> offsets;
    BYTE_SCAN scan =
        ScanTwoSides(request, [&](const uint8_t*, const uint8_t*, size_t count, uint64_t offset) {
            offsets.push_back(offset);
            offsets.push_back(count);
            return true;
        });
    EXPECT_STREQ("together", EndName(scan.end));
    EXPECT_EQ(8u, scan.common);
    EXPECT_EQ((std::vector<uint64_t>{3, 4, 7, 1}), offsets);
    EXPECT_EQ(8u, furthest);

    request.from = 0;
    // UINT64_MAX as the length lets the window run to the sources' end.
    request.length = UINT64_MAX;
    scan = ScanTwoSides(request, [](const uint8_t*, const uint8_t*, size_t, uint64_t offset) {
        // The visitor returns false for the second chunk, at offset 4, so the scan stops with
        // common 4, counting only the first chunk.
        return offset == 0;
    });
    EXPECT_STREQ("stopped", EndName(scan.end));
    EXPECT_EQ(4u, scan.common);
}

} // namespace

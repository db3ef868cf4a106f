#include "folder/CrcCalculator.h"
#include "folder/FileInfoEx.h"
#include "platform/FileSystem.h"
#include "platform/MessageQueue.h"
#include "platform/UniqueFd.h"

#include "RecordingProgress.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bitwise CRC-32 of the zip format, independent of zlib and of any table.
uint32_t ReferenceCrc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator());
    return bytes;
}

TEST(CrcTest, CheckValueOfTheZipCrc)
{
    EXPECT_EQ(CCrcCalculator::Compute("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(CCrcCalculator::Compute("", 0), 0u);
    // Continuing from a partial CRC gives the CRC of the whole.
    EXPECT_EQ(CCrcCalculator::Compute("6789", 4, CCrcCalculator::Compute("12345", 5)), 0xCBF43926u);
}

TEST(CrcTest, BlockCrcEqualsTheReferenceForEveryLengthAlignmentAndSplit)
{
    // Short blocks, whole and partial 16- and 64-byte folds, from unaligned starts, and a
    // computation continued from any split point.
    const std::string bytes = RandomBytes(1024 + 3, 5);
    for (size_t length = 0; length <= 300; ++length) {
        for (size_t start : {0, 1, 7}) {
            const std::string block = bytes.substr(start, length);
            const uint32_t expected = ReferenceCrc(block);
            EXPECT_EQ(CCrcCalculator::Compute(block.data(), length), expected)
                << length << " from " << start;
            const size_t split = length / 3;
            EXPECT_EQ(CCrcCalculator::Compute(block.data() + split, length - split,
                                              CCrcCalculator::Compute(block.data(), split)),
                      expected)
                << length << " split at " << split;
        }
    }
    EXPECT_EQ(CCrcCalculator::Compute(bytes.data(), bytes.size()), ReferenceCrc(bytes));
}

TEST(CrcTest, FileCrcEqualsTheReferenceOnRandomDataAcrossBlocks)
{
    CTempDir dir;
    // Larger than one read block and not a multiple of it.
    const std::string bytes = RandomBytes((3 << 20) + 17, 7);
    uint32_t crc = 0;
    ASSERT_EQ(CCrcCalculator::ComputeFile(dir.WriteFile("random.bin", bytes), crc), 0);
    EXPECT_EQ(crc, ReferenceCrc(bytes));
    const std::string small = RandomBytes(4099, 11);
    EXPECT_EQ(CCrcCalculator::Compute(small.data(), small.size()), ReferenceCrc(small));

    CRecordingProgress whole;
    ASSERT_EQ(CCrcCalculator::ComputeFile(dir / "random.bin", crc, whole.Progress()), 0);
    EXPECT_EQ(whole.range, bytes.size());
    EXPECT_EQ(whole.position, bytes.size());
    CRecordingProgress stopped(1 << 20);
    EXPECT_EQ(CCrcCalculator::ComputeFile(dir / "random.bin", crc, stopped.Progress()),
              TASK_STOPPED);
    EXPECT_EQ(stopped.position, 1u << 20) << "stopped after the first block";
}

TEST(CrcTest, FileCrcHoldsForEverySizeAroundTheBlockAndAfterLargerFiles)
{
    // One after another in one thread, larger before smaller: what a larger file left in the
    // reused block must never count for a smaller one.
    CTempDir dir;
    constexpr size_t BLOCK = 1 << 20;
    const size_t sizes[] = {2 * BLOCK + 3, BLOCK + 1, BLOCK, BLOCK - 1, 4096, 1, 0};
    for (size_t size : sizes) {
        const std::string bytes = RandomBytes(size, unsigned(size));
        uint32_t crc = 1;
        CRecordingProgress progress;
        ASSERT_EQ(CCrcCalculator::ComputeFile(dir.WriteFile("sized.bin", bytes), crc,
                                              progress.Progress()),
                  0)
            << size;
        EXPECT_EQ(crc, ReferenceCrc(bytes)) << size;
        EXPECT_EQ(progress.position, size) << size;
    }
}

TEST(CrcTest, FileThatReportsNoLengthIsReadToItsEnd)
{
    // The system's virtual files say they are empty and still hold text.
    std::ifstream stream("/proc/self/cmdline", std::ios::binary);
    ASSERT_TRUE(stream);
    const std::string bytes((std::istreambuf_iterator<char>(stream)),
                            std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    uint32_t crc = 0;
    ASSERT_EQ(CCrcCalculator::ComputeFile("/proc/self/cmdline", crc), 0);
    EXPECT_EQ(crc, ReferenceCrc(bytes));
}

TEST(CrcTest, RecordCachesTheCrcAndReportsUnreadableFiles)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f.txt", "123456789");
    CFileInfoEx info;
    ASSERT_TRUE(info.ReadFromPath(path));
    EXPECT_EQ(info.GetCrcString(true), "");
    EXPECT_EQ(info.ReadCrc(false), 0);
    EXPECT_EQ(info.GetCrc(), 0xCBF43926u);
    EXPECT_EQ(info.GetCrcString(true), "CBF43926");
    EXPECT_EQ(info.GetCrcString(false), "cbf43926");

    dir.WriteFile("f.txt", "changed");
    EXPECT_EQ(info.ReadCrc(false), 0);
    EXPECT_EQ(info.GetCrc(), 0xCBF43926u) << "cached until forced";
    EXPECT_EQ(info.ReadCrc(true), 0);
    EXPECT_EQ(info.GetCrc(), CCrcCalculator::Compute("changed", 7));

    CFileInfoEx empty;
    ASSERT_TRUE(empty.ReadFromPath(dir.WriteFile("empty", "")));
    EXPECT_EQ(empty.ReadCrc(false), 0);
    EXPECT_EQ(empty.GetCrcString(true), "0");

    CFileInfoEx folder;
    ASSERT_TRUE(folder.ReadFromPath(dir.Path()));
    EXPECT_EQ(folder.ReadCrc(false), 0);
    EXPECT_EQ(folder.GetCrc(), 0u);

    CFileInfoEx missing;
    missing.ReadFromPath(dir / "missing");
    EXPECT_EQ(missing.ReadCrc(false), -1) << "a CRC of 0 from an unreadable file is no match";
    EXPECT_EQ(missing.GetCrc(), 0u);
    EXPECT_EQ(missing.ReadCrc(false), -1) << "remembered with the cached value";
}

TEST(CrcTest, ListedFileIsReadInItsOpenFolderAndNoSpecialFileInItsPlace)
{
    CTempDir dir;
    ASSERT_TRUE(CreateFolderPath(dir / "before"));
    dir.WriteFile("before/f.txt", "123456789");
    CFileInfoEx info;
    ASSERT_TRUE(info.ReadFromPath(dir / "before/f.txt"));
    CUniqueFd folder(OpenFolder(dir / "before", false));
    ASSERT_TRUE(folder.IsValid());
    // The folder moves while it is compared: its open descriptor still reaches the file.
    ASSERT_EQ(rename((dir / "before").c_str(), (dir / "after").c_str()), 0);
    EXPECT_EQ(info.ReadListedCrc(folder.Get(), false), 0);
    EXPECT_EQ(info.GetCrc(), 0xCBF43926u);

    // Grown since it was listed: all of it counts.
    dir.WriteFile("after/f.txt", "123456789 and more");
    EXPECT_EQ(info.ReadListedCrc(folder.Get(), true), 0);
    EXPECT_EQ(info.GetCrc(), CCrcCalculator::Compute("123456789 and more", 18));

    // A FIFO in the file's place is neither waited on, nor read as empty, nor drained of
    // what its writer put in it; nor is a folder read.
    ASSERT_EQ(unlink((dir / "after/f.txt").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / "after/f.txt").c_str(), 0644), 0);
    EXPECT_EQ(info.ReadListedCrc(folder.Get(), true), -1);
    EXPECT_EQ(info.GetCrc(), 0u);
    CUniqueFd pipe(open((dir / "after/f.txt").c_str(), O_RDWR | O_NONBLOCK));
    ASSERT_TRUE(pipe.IsValid());
    ASSERT_EQ(write(pipe.Get(), "123456789", 9), 9);
    EXPECT_EQ(info.ReadListedCrc(folder.Get(), true), -1);
    char held[16] = {};
    EXPECT_EQ(read(pipe.Get(), held, sizeof held), 9) << "the FIFO still holds its bytes";
    ASSERT_EQ(unlink((dir / "after/f.txt").c_str()), 0);
    ASSERT_TRUE(CreateFolderPath(dir / "after/f.txt"));
    EXPECT_EQ(info.ReadListedCrc(folder.Get(), true), -1);

    // Without a folder the full path is used, and only a regular file is opened.
    CFileInfoEx byPath;
    ASSERT_TRUE(byPath.ReadFromPath(dir.WriteFile("g.txt", "123456789")));
    EXPECT_EQ(byPath.ReadListedCrc(-1, false), 0);
    EXPECT_EQ(byPath.GetCrc(), 0xCBF43926u);
}

TEST(CrcTest, ThreadPostsProgressAndTheResult)
{
    CTempDir dir;
    const std::string bytes = RandomBytes(5 << 20, 3);
    const std::string path = dir.WriteFile("big.bin", bytes);
    CMessageQueue progress;
    CMessageQueue result;
    CCrcCalculator calculator;
    ASSERT_TRUE(calculator.Start(path, &progress, &result));
    const auto done = result.Take(std::chrono::seconds(30));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->message, QM_CRC_DONE);
    EXPECT_EQ(done->payload.value, int64_t(ReferenceCrc(bytes)));
    calculator.Wait();

    int last = -1;
    while (const auto message = progress.TryTake()) {
        EXPECT_EQ(message->message, QM_CRC_PROGRESS);
        EXPECT_GT(message->payload.value, last);
        last = int(message->payload.value);
    }
    EXPECT_EQ(last, 100);

    ASSERT_TRUE(calculator.Start(dir / "missing", nullptr, &result));
    const auto failed = result.Take(std::chrono::seconds(30));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->payload.value, -1);
}

// Without a thread for the computation its end still comes, as an unreadable file's.
TEST(CrcCalculatorTest, WithoutAThreadTheResultStillComes)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f", "bytes");
    const int status = RunUnprivileged([&] {
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            return 10;
        CMessageQueue result;
        CCrcCalculator calculator;
        if (!calculator.Start(path, nullptr, &result))
            return 11;
        const auto done = result.TryTake();
        return done && done->message == QM_CRC_DONE && done->payload.value == -1 ? 0 : 12;
    });
    EXPECT_EQ(0, status);
}

} // namespace

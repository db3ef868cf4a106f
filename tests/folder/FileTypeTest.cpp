/*
 * Checks that the file type reader calls a file text unless it holds a zero byte, that a byte
 * order mark lets a file hold zeros and still be text, and that the answer is unknown when nothing
 * can be read. Each parameterised row writes its bytes to a fresh temporary folder and compares
 * what GetFileType returns. The last test covers the cache in CFileInfoEx, which keeps its first
 * answer until a forced read.
 */
#include "folder/FileType.h"
#include "folder/FileInfoEx.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct FileTypeCase {
    const char* name;
    std::string bytes;
    int type;
};

// Lets the test framework print a row by its name instead of dumping its bytes.
void PrintTo(const FileTypeCase& row, std::ostream* out)
{
    *out << row.name;
}

std::string WithZeroAt(size_t size, size_t offset)
{
    // The 'a' filler keeps every other byte non-zero, so the single zero decides the case; offset
    // must be below size.
    std::string bytes(size, 'a');
    bytes[offset] = '\0';
    return bytes;
}

class FileTypes : public testing::TestWithParam<FileTypeCase> {};

TEST_P(FileTypes, TextUnlessAZeroByteOutsideAByteOrderMarkedFile)
{
    CTempDir dir;
    EXPECT_EQ(GetFileType(dir.WriteFile("file", GetParam().bytes)), GetParam().type);
}

// A zero at 150000 of 200000 bytes is still found, so the scan goes past the first 4096 bytes; a
// lone first byte of a two-byte mark earns no exemption.
INSTANTIATE_TEST_SUITE_P(
    Contents, FileTypes,
    testing::Values(
        FileTypeCase{"empty", "", FILE_TYPE_TEXT},
        FileTypeCase{"plain_text", "hello\nworld\n", FILE_TYPE_TEXT},
        FileTypeCase{"zero_at_start", WithZeroAt(100, 0), FILE_TYPE_BINARY},
        FileTypeCase{"zero_last_of_4096", WithZeroAt(4096, 4095), FILE_TYPE_BINARY},
        FileTypeCase{"zero_after_first_block", WithZeroAt(200000, 150000), FILE_TYPE_BINARY},
        FileTypeCase{"utf16le_with_mark", std::string("\xFF\xFEh\0i\0", 6), FILE_TYPE_TEXT},
        FileTypeCase{"utf16be_with_mark", std::string("\xFE\xFF\0h\0i", 6), FILE_TYPE_TEXT},
        FileTypeCase{"utf8_mark_then_zero", std::string("\xEF\xBB\xBF\0", 4), FILE_TYPE_TEXT},
        FileTypeCase{"half_a_mark", std::string("\xFF\0", 2), FILE_TYPE_BINARY}),
    [](const testing::TestParamInfo<FileTypeCase>& info) { return std::string(info.param.name); });

TEST(FileTypeTest, NothingToReadIsUnknown)
{
    CTempDir dir;
    EXPECT_EQ(GetFileType(""), FILE_TYPE_UNKNOWN);
    EXPECT_EQ(GetFileType(dir / "missing"), FILE_TYPE_UNKNOWN);
    // This path exists but is a folder, not a file.
    EXPECT_EQ(GetFileType(dir.Path()), FILE_TYPE_UNKNOWN);
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(GetFileType(fifo), FILE_TYPE_UNKNOWN) << "a FIFO is never opened";
}

TEST(FileTypeTest, RecordCachesTheTypeUntilForced)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f", "text");
    CFileInfoEx info;
    ASSERT_TRUE(info.ReadFromPath(path));
    // Reading the record from a path fills in no type: it stays unknown until ReadFileType runs.
    EXPECT_EQ(info.GetFileType(), FILE_TYPE_UNKNOWN);
    EXPECT_EQ(info.ReadFileType(false), FILE_TYPE_TEXT);
    // The file now holds a zero byte, yet the unforced read below still returns the cached text
    // answer.
    dir.WriteFile("f", std::string("bin\0ary", 7));
    EXPECT_EQ(info.ReadFileType(false), FILE_TYPE_TEXT);
    EXPECT_EQ(info.ReadFileType(true), FILE_TYPE_BINARY);
    EXPECT_TRUE(info.GetValidFlags() & FIV_FILE_TYPE);
}

} // namespace

/*
 * Checks how CFileInfo and CFileInfoEx read a path and describe it: size, attributes, time and
 * status for an existing file, with everything cleared except the path for a missing one. The path
 * is split into name, title, extension, folder and URL, and attribute bits become fixed letters.
 * Times are formatted in local time. A derived class that overrides GetPath still makes Refresh
 * read the full path. CopyFrom carries cached values such as the CRC and file type along with the
 * file information, and a fresh CFileInfoEx starts with values that mark them unknown.
 */
#include "folder/FileInfo.h"
#include "folder/FileInfoEx.h"
#include "platform/NumberFormat.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FileInfoTest, ReadsARealFileAndKnowsWhenItIsMissing)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("data.bin", "12345");
    CFileInfo info;
    ASSERT_TRUE(info.ReadFromPath(path));
    EXPECT_TRUE(info.Exists());
    EXPECT_EQ(info.GetSize(), 5u);
    // A new regular file carries only the archive attribute.
    EXPECT_EQ(info.GetAttributes(), FILE_ATTRIBUTE_ARCHIVE);
    // After a successful read the status is FIS_AFTER_RESET and FIV_INFO is the only valid flag.
    EXPECT_EQ(info.GetStatus(), FIS_AFTER_RESET);
    EXPECT_EQ(info.GetValidFlags(), FIV_INFO);
    FINDDATA data;
    ASSERT_TRUE(GetFindData(path, data));
    EXPECT_EQ(info.GetLastWriteFileTime(), data.lastWriteTime);
    // GetLastWriteTime is the stored file time converted with FileTimeToTime.
    EXPECT_EQ(info.GetLastWriteTime(), FileTimeToTime(data.lastWriteTime));

    unlink(path.c_str());
    // Once the file is deleted, the read fails and size, attributes and time are cleared, but the
    // path is kept.
    EXPECT_FALSE(info.ReadFromPath(path));
    EXPECT_FALSE(info.Exists());
    EXPECT_EQ(info.GetStatus(), FIS_NOT_FOUND);
    EXPECT_EQ(info.GetSize(), 0u);
    EXPECT_EQ(info.GetAttributes(), 0u);
    EXPECT_EQ(info.GetLastWriteFileTime(), 0u);
    EXPECT_EQ(info.GetPath(), path);
}

TEST(FileInfoTest, SizeOfAFileOverFourGibibytesIsFullAndGroupedByTheLocale)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("sparse.bin", "");
    // A sparse 5 GiB file (5 << 30 bytes) has a size beyond 32 bits, so the full 64-bit size must
    // survive the read.
    const uint64_t size = uint64_t(5) << 30;
    ASSERT_EQ(truncate(path.c_str(), off_t(size)), 0);
    CFileInfo info;
    ASSERT_TRUE(info.ReadFromPath(path));
    EXPECT_EQ(info.GetSize(), size);
    EXPECT_EQ(info.GetSizeString(), FormatGroupedNumber(size));
    const std::string text = info.GetSizeString();
    // The grouped text must be longer than the 10 bare digits of 5368709120, which shows that
    // separators were added.
    EXPECT_GT(text.size(), std::string("5368709120").size()) << "digits are grouped: " << text;

    CFileInfo folder;
    ASSERT_TRUE(folder.ReadFromPath(dir.Path()));
    // A folder has no size text and a size of 0.
    EXPECT_EQ(folder.GetSizeString(), "");
    EXPECT_EQ(folder.GetSize(), 0u);
}

TEST(FileInfoTest, RootReadsAsAFolder)
{
    CFileInfo root;
    // "/" has nothing after its last slash, so the root is a folder with an empty name.
    ASSERT_TRUE(root.ReadFromPath("/"));
    EXPECT_TRUE(root.IsFolder());
    EXPECT_EQ(root.GetName(), "");
}

struct NameCase {
    const char* path;
    const char* name;
    const char* title;
    const char* extension;
    const char* folder;
    const char* url;
};

// Lets gtest name a failing row by its path instead of dumping raw bytes.
void PrintTo(const NameCase& row, std::ostream* out)
{
    *out << '"' << row.path << '"';
}

class FileInfoNames : public testing::TestWithParam<NameCase> {};

TEST_P(FileInfoNames, SplitsThePath)
{
    CFileInfo info;
    // The path here does not exist; the split is checked on the stored path only.
    info.ReadFromPath(GetParam().path); // missing: the path is kept all the same
    EXPECT_EQ(info.GetName(), GetParam().name);
    EXPECT_EQ(info.GetTitle(), GetParam().title);
    EXPECT_EQ(info.GetExtension(), GetParam().extension);
    EXPECT_EQ(info.GetFolder(), GetParam().folder);
    EXPECT_EQ(info.GetUrl(), GetParam().url);
}

// The extension starts at the last dot ("archive.tar.gz" gives ".gz"), a name beginning with a dot
// has none, the folder of "/top" is "/", and in the URL a space becomes %20 and "#" becomes %23.
INSTANTIATE_TEST_SUITE_P(Paths, FileInfoNames,
                         testing::Values(NameCase{"/a/b/report.html", "report.html", "report",
                                                  ".html", "/a/b", "file:///a/b/report.html"},
                                         NameCase{"/a/archive.tar.gz", "archive.tar.gz",
                                                  "archive.tar", ".gz", "/a",
                                                  "file:///a/archive.tar.gz"},
                                         NameCase{"/home/u/.profile", ".profile", ".profile", "",
                                                  "/home/u", "file:///home/u/.profile"},
                                         NameCase{"/top", "top", "top", "", "/", "file:///top"},
                                         NameCase{"/x/with space#1", "with space#1", "with space#1",
                                                  "", "/x", "file:///x/with%20space%231"}));

struct AttributeTextCase {
    uint32_t attributes;
    const char* upper;
    const char* lower;
};

// Rows are named by their attribute bits in hex.
void PrintTo(const AttributeTextCase& row, std::ostream* out)
{
    *out << "0x" << std::hex << row.attributes;
}

class AttributeText : public testing::TestWithParam<AttributeTextCase> {};

TEST_P(AttributeText, LettersForReadOnlyArchiveSystemHidden)
{
    FINDDATA data;
    data.attributes = GetParam().attributes;
    CFileInfo info;
    // The record takes its attributes from the find data alone, with no file behind it.
    info.SetFromFindData(data);
    EXPECT_EQ(info.GetAttributeString(true), GetParam().upper);
    EXPECT_EQ(info.GetAttributeString(false), GetParam().lower);
}

// Letters keep the fixed order R, A, S, H, with a dash for each bit that is clear; the directory
// bit adds no letter.
INSTANTIATE_TEST_SUITE_P(
    Bits, AttributeText,
    testing::Values(
        AttributeTextCase{0, "----", "----"},
        AttributeTextCase{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, "R--H", "r--h"},
        AttributeTextCase{FILE_ATTRIBUTE_ARCHIVE, "-A--", "-a--"},
        AttributeTextCase{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY,
                          "RASH", "rash"}));

TEST(FileInfoTest, TimesAreWrittenInLocalTime)
{
    // The caller's TZ is saved here and restored at the end, so later tests see the original zone.
    const char* oldZone = std::getenv("TZ");
    const std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "UTC", 1);
    // tzset makes the new TZ value take effect for local time conversion.
    tzset();
    EXPECT_EQ(CFileInfo::FormatTime(FileTimeFromUnix(0, 0)), "1970-01-01 00:00:00");
    // The nanoseconds 999999999 are dropped, not rounded, so the seconds stay at 06.
    EXPECT_EQ(CFileInfo::FormatTime(FileTimeFromUnix(981173106, 999999999)), "2001-02-03 04:05:06");
    setenv("TZ", "CET-1", 1);
    tzset();
    // CET-1 is one hour ahead of UTC, so the epoch shows as 01:00.
    EXPECT_EQ(CFileInfo::FormatTime(FileTimeFromUnix(0, 0)), "1970-01-01 01:00:00");
    oldZone ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

// A tree item keeps only its name and builds its full path from its parent.
class CNamedItem : public CFileInfoEx {
public:
    // Only the bare name is kept in m_path; the folder is held apart.
    CNamedItem(std::string folder, const std::string& name) : m_parentFolder(std::move(folder))
    {
        m_path = name;
    }
    // Builds the full path from the parent folder and the stored name.
    std::string GetPath() const override { return JoinPath(m_parentFolder, m_path); }
    const std::string& StoredPath() const { return m_path; }

private:
    std::string m_parentFolder;
};

TEST(FileInfoTest, RefreshReadsTheFullPathAndKeepsTheStoredName)
{
    CTempDir dir;
    dir.WriteFile("item.txt", "abc");
    CNamedItem item(dir.Path(), "item.txt");
    // Refresh reads through the overridden GetPath, so it finds the file in dir, yet m_path still
    // holds only the name.
    ASSERT_TRUE(item.Refresh());
    EXPECT_EQ(item.StoredPath(), "item.txt");
    EXPECT_EQ(item.GetSize(), 3u);
    dir.WriteFile("item.txt", "abcdef");
    ASSERT_TRUE(item.Refresh());
    EXPECT_EQ(item.GetSize(), 6u);
}

TEST(FileInfoTest, CopyFromTakesInformationAndCachedValues)
{
    CTempDir dir;
    CFileInfoEx source;
    ASSERT_TRUE(source.ReadFromPath(dir.WriteFile("f.txt", "123456789")));
    ASSERT_EQ(source.ReadCrc(false), 0);
    ASSERT_EQ(source.ReadFileType(false), 1);
    CFileInfoEx copy;
    // CopyFrom carries the cached CRC, the file type and the valid flags along with the path, size
    // and time.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetPath(), source.GetPath());
    EXPECT_EQ(copy.GetSize(), 9u);
    EXPECT_EQ(copy.GetLastWriteFileTime(), source.GetLastWriteFileTime());
    EXPECT_EQ(copy.GetCrcString(true), "CBF43926");
    EXPECT_EQ(copy.GetFileType(), 1);
    EXPECT_EQ(copy.GetValidFlags(), source.GetValidFlags());

    CFileInfo plain;
    // A plain CFileInfo can copy from a CFileInfoEx and takes its attributes.
    plain.CopyFrom(source);
    EXPECT_EQ(plain.GetAttributes(), source.GetAttributes());
}

TEST(FileInfoExTest, ResetForgetsCachedValues)
{
    CFileInfoEx info;
    // Before any read, the file type is -1 and the CRC is 0xFFFFFFFF, which has no text; the
    // version reads as all zeros.
    EXPECT_EQ(info.GetFileType(), -1);
    EXPECT_EQ(info.GetCrc(), 0xFFFFFFFFu);
    EXPECT_EQ(info.GetCrcString(true), "") << "an unknown CRC has no text";
    EXPECT_EQ(info.GetVersionString(), "0,0,0,0");
}

} // namespace

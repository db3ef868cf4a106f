/*
 * Checks the platform file-system calls against real entries built in temporary folders with POSIX
 * calls, reading them back through GetFindData and ListFolder. The areas covered are attribute
 * bits per entry kind, listing, paths longer than PATH_MAX, the filtering of temporary files and
 * Trash folders, and file times in 100-nanosecond ticks. It also covers the attribute and time
 * setters, folder creation, path splitting, digit grouping, URL encoding and locale-to-language
 * mapping. The attribute suite shares one folder, built once and read by every row. The tests that
 * need a mount namespace or a file-size limit do that work in a forked child, which reports only
 * through its exit status.
 */
#include "platform/FileSystem.h"
#include "platform/LanguageId.h"
#include "platform/NumberFormat.h"
#include "platform/Url.h"

#include "FolderChain.h"
#include "TempDir.h"
#include "platform/UniqueFd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One row of the attribute table: an entry name inside the shared folder, the exact attribute bits
// expected, and the size expected from both GetFindData and ListFolder.
struct AttributeCase {
    const char* name;
    uint32_t attributes;
    uint64_t size;
};

// Lets gtest print a failing row by its entry name rather than as raw struct bytes.
void PrintTo(const AttributeCase& row, std::ostream* out)
{
    *out << row.name;
}

// One entry of every kind the attribute mapping tells apart.
class AttributeFixture : public testing::TestWithParam<AttributeCase> {
protected:
    // Runs once for the whole suite, since every row only reads these entries; building them per
    // row would repeat the mkfifo and symlink calls for each row.
    static void SetUpTestSuite()
    {
        s_dir = new CTempDir;
        s_dir->WriteFile("plain.txt", "12345");
        // WriteFile returns the full path, which chmod narrows to 0444 so no write bit is left;
        // the row expects READONLY added to ARCHIVE.
        chmod(s_dir->WriteFile("readonly.txt", "1").c_str(), 0444);
        // The leading dot is the only thing that marks this entry; its row expects HIDDEN.
        s_dir->WriteFile(".hidden", "12");
        mkdir((*s_dir / "folder").c_str(), 0755);
        // A relative target resolves against the link's own folder. The row for link-to-file
        // expects size 5, the size of plain.txt, so the size comes from the target while
        // REPARSE_POINT marks the link itself.
        symlink("plain.txt", (*s_dir / "link-to-file").c_str());
        symlink("folder", (*s_dir / "link-to-folder").c_str());
        // Nothing named nowhere is made, so this link points at no entry; its row expects
        // REPARSE_POINT alone and size 0.
        symlink("nowhere", (*s_dir / "dangling").c_str());
        // A FIFO is neither file nor folder; its row expects SYSTEM without ARCHIVE.
        mkfifo((*s_dir / "fifo").c_str(), 0644);
    }
    // Pairs with the new in SetUpTestSuite; deleting the CTempDir is what removes the folder and
    // its entries.
    static void TearDownTestSuite() { delete s_dir; }
    static CTempDir* s_dir;
};

// Null until SetUpTestSuite runs.
CTempDir* AttributeFixture::s_dir = nullptr;

TEST_P(AttributeFixture, FindDataMapsKindAndPermissionsToAttributeBits)
{
    FINDDATA data;
    ASSERT_TRUE(GetFindData(*s_dir / GetParam().name, data));
    // The name field holds just the last component, not the full path that was passed in.
    EXPECT_EQ(data.name, GetParam().name);
    EXPECT_EQ(data.attributes, GetParam().attributes);
    EXPECT_EQ(data.size, GetParam().size);
}

// Regular files carry ARCHIVE; folders carry DIRECTORY with size 0; links add REPARSE_POINT to
// their target's kind. The dangling link and the FIFO get neither ARCHIVE nor DIRECTORY.
INSTANTIATE_TEST_SUITE_P(
    Entries, AttributeFixture,
    testing::Values(
        AttributeCase{"plain.txt", FILE_ATTRIBUTE_ARCHIVE, 5},
        AttributeCase{"readonly.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 1},
        AttributeCase{".hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, 2},
        AttributeCase{"folder", FILE_ATTRIBUTE_DIRECTORY, 0},
        AttributeCase{"link-to-file", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, 5},
        AttributeCase{"link-to-folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0},
        AttributeCase{"dangling", FILE_ATTRIBUTE_REPARSE_POINT, 0},
        AttributeCase{"fifo", FILE_ATTRIBUTE_SYSTEM, 0}),
    [](const testing::TestParamInfo<AttributeCase>& info) {
        // gtest accepts only letters, digits and underscores in test names, so "plain.txt" becomes
        // plain_txt and ".hidden" becomes _hidden.
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_P(AttributeFixture, ListingGivesTheSameDataAsOnePath)
{
    std::vector<FINDDATA> entries;
    // A return of 0 means success; each entry found in the listing must carry the same bits and
    // size as the single-path lookup above.
    ASSERT_EQ(ListFolder(s_dir->Path(), entries), 0);
    const std::string wanted = GetParam().name;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const FINDDATA& entry) { return entry.name == wanted; });
    ASSERT_NE(found, entries.end());
    EXPECT_EQ(found->attributes, GetParam().attributes);
    EXPECT_EQ(found->size, GetParam().size);
}

TEST(FileSystemTest, ListingLeavesOutDotEntriesAndFailsOnAMissingFolder)
{
    CTempDir dir;
    dir.WriteFile("a", "");
    std::vector<FINDDATA> entries;
    // The folder holds one file, so a count of 1 shows that neither "." nor ".." was returned.
    ASSERT_EQ(ListFolder(dir.Path(), entries), 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a");
    // A missing folder gives -1, not 0 with an empty vector.
    EXPECT_EQ(ListFolder(dir / "missing", entries), -1);
}

// A folder 5,000 levels down has a path far longer than PATH_MAX: it is read, listed and
// opened all the same.
TEST(FileSystemTest, PathsLongerThanTheSystemTakesInOneCallAreWalkedDown)
{
    CTempDir dir;
    CFolderChain chain(dir.Path(), 5000);
    chain.WriteFile("f", "bottom", 1600000000);
    const std::string bottom = dir / chain.Relative();
    // Confirms the premise: a path this long is refused with ENAMETOOLONG when handed whole to one
    // system call, so the passing checks below show each function goes down the chain in pieces.
    ASSERT_GT(bottom.size(), size_t(PATH_MAX));

    EXPECT_TRUE(IsExistingFolder(bottom));
    FINDDATA data;
    // errno is streamed on failure so the report shows which error stopped the walk.
    ASSERT_TRUE(GetFindData(JoinPath(bottom, "f"), data)) << strerror(errno);
    EXPECT_EQ(data.name, "f");
    EXPECT_EQ(data.size, 6u);
    // The third argument to chain.WriteFile is read back here as the last-write time in whole
    // seconds.
    EXPECT_EQ(FileTimeToTime(data.lastWriteTime), 1600000000);

    std::vector<FINDDATA> entries;
    ASSERT_EQ(ListFolder(bottom, entries), 0) << strerror(errno);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "f");
    EXPECT_EQ(entries[0].size, 6u);

    CUniqueFd fd(OpenRegularFile(JoinPath(bottom, "f")));
    ASSERT_TRUE(fd.IsValid()) << strerror(errno);
    char bytes[16] = {};
    // ReadFull returns the number of bytes read, 6, not the 16-byte buffer size; the buffer was
    // zeroed so it compares as a C string.
    EXPECT_EQ(ReadFull(fd.Get(), bytes, sizeof bytes), 6);
    EXPECT_STREQ(bytes, "bottom");

    EXPECT_FALSE(IsMountRoot(bottom));
    // A missing last component must fail with ENOENT even at this depth, not with a length error.
    EXPECT_EQ(ListFolder(JoinPath(bottom, "missing"), entries), -1);
    EXPECT_EQ(errno, ENOENT);
}

struct TemporaryNameCase {
    const char* name;
    bool ours;
};

// Quotes keep names with leading dots or tildes readable in failure output.
void PrintTo(const TemporaryNameCase& row, std::ostream* out)
{
    *out << '"' << row.name << '"';
}

class TemporaryNames : public testing::TestWithParam<TemporaryNameCase> {};

// Exactly the names mkstemp makes from the program's patterns are its own; a user's file
// that merely starts the same way is not.
TEST_P(TemporaryNames, OnlyTheShapesTheProgramMakesAreItsOwn)
{
    EXPECT_EQ(IsOwnTemporaryName(GetParam().name), GetParam().ours);
}

// The accepted shapes are "~Q" plus exactly six letters or digits, with either a leading "." or a
// trailing ".tmp" but not both. Five or seven characters, a '-', a lower-case 'q', any byte before
// the tilde or a second leading dot each make the name the user's.
INSTANTIATE_TEST_SUITE_P(
    FileSystemTest, TemporaryNames,
    testing::Values(TemporaryNameCase{".~QaZ09xY", true}, TemporaryNameCase{"~QaZ09xY", true},
                    TemporaryNameCase{"~QaZ09xY.tmp", true},
                    TemporaryNameCase{"~Quarterly.txt", false},
                    TemporaryNameCase{"~Quarter.txt", false},
                    TemporaryNameCase{"~Quarter.tmp.txt", false},
                    TemporaryNameCase{".~QaZ09xY.tmp", false}, TemporaryNameCase{"~QaZ09x", false},
                    TemporaryNameCase{"~QaZ09xYZ", false}, TemporaryNameCase{"~QaZ-9xY", false},
                    TemporaryNameCase{"~qaZ09xY", false}, TemporaryNameCase{"x~QaZ09xY", false},
                    TemporaryNameCase{"..~QaZ09xY", false}));

TEST(FileSystemTest, MountRootsAreToldFromTheFoldersInThem)
{
    // Both "/" and "/proc" are taken to be separate mounts on the host running the tests.
    EXPECT_TRUE(IsMountRoot("/"));
    EXPECT_TRUE(IsMountRoot("/proc"));
    CTempDir dir;
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    // A fresh subfolder lies on its parent's file system, so it is no mount root.
    EXPECT_FALSE(IsMountRoot(dir / "sub"));
    // A missing path gives false rather than an error.
    EXPECT_FALSE(IsMountRoot(dir / "missing"));
}

// The names a listing of `folder` keeps once the program's own leftovers are removed.
std::vector<std::string> KeptNames(const std::string& folder)
{
    std::vector<FINDDATA> entries;
    // A failed listing returns a one-element vector that no expected list equals, so the
    // comparison fails with a readable value.
    if (ListFolder(folder, entries) != 0)
        return {"listing failed"};
    // Filters entries in place; the folder is passed too, since the next test shows Trash folders
    // are dropped only when the folder is a mount root.
    RemoveOwnLeftovers(folder, entries);
    std::vector<std::string> names;
    for (const FINDDATA& entry : entries)
        names.push_back(entry.name);
    // Sorted so the comparison does not depend on the order ListFolder returns entries in.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes what a folder may hold of ours and the user's: temporary files, Trash folders, and
// names that only look like them.
void MakeLeftovers(const std::string& folder)
{
    // Trash-named folders with no suffix, the numeric suffixes 0 and 1000, and a non-numeric
    // suffix, plus an ordinary folder for contrast.
    for (const char* name : {".Trash", ".Trash-0", ".Trash-1000", ".Trash-me", "sub"})
        mkdir((folder + "/" + name).c_str(), 0755);
    // Opening with O_CREAT and closing at once leaves empty files; three have the temporary shape,
    // while "~Quarterly.txt" only starts the same way.
    for (const char* name : {".~QaZ09xY", "~Qb1c2d3", "~Qe4f5g6.tmp", "~Quarterly.txt"})
        close(open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    // A link named like a numeric Trash folder that points at an ordinary folder; it is kept even
    // at a mount root.
    symlink("sub", (folder + "/.Trash-1").c_str());
}

TEST(FileSystemTest, TemporaryFilesAreLeftOutAndTrashFoldersOnlyAtAMountRoot)
{
    CTempDir dir;
    MakeLeftovers(dir.Path());
    // Outside a mount root only the three temporary files are removed.
    EXPECT_EQ(KeptNames(dir.Path()),
              (std::vector<std::string>{".Trash", ".Trash-0", ".Trash-1", ".Trash-1000",
                                        ".Trash-me", "sub", "~Quarterly.txt"}))
        << "a Trash folder below the top of a file system is the user's folder";

    // The same at the top of a file system: a tmpfs mounted in a mount namespace of a child
    // process, so that it goes with the child and nothing outside the test folder changes.
    const std::string top = dir / "top";
    ASSERT_EQ(mkdir(top.c_str(), 0755), 0);
    // Only the child mounts, so its namespace and the tmpfs vanish when it exits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // unshare gives the child its own mount table, and marking "/" recursively private stops
        // the new mount from reaching the host; exit code 77 reports that any of the three steps
        // was refused.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("quorvane-test", top.c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(77);
        MakeLeftovers(top);
        // At the mount root .Trash, .Trash-0 and .Trash-1000 are dropped as well, while the
        // .Trash-1 link and .Trash-me stay.
        const bool kept = KeptNames(top) == std::vector<std::string>{".Trash-1", ".Trash-me", "sub",
                                                                     "~Quarterly.txt"};
        // _exit skips atexit handlers and static destructors, so the child never runs gtest's
        // shutdown; its verdict travels only through the exit status, 0 for a pass.
        _exit(IsMountRoot(top) && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 means the environment forbids namespaces, so the test is skipped instead of failed.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace may be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a mount root's Trash folders are left out";
}

TEST(FileSystemTest, MissingPathHasNoFindData)
{
    CTempDir dir;
    FINDDATA data;
    EXPECT_FALSE(GetFindData(dir / "missing", data));
    EXPECT_EQ(errno, ENOENT);
    // An empty path yields false as well.
    EXPECT_FALSE(GetFindData("", data));
}

TEST(FileSystemTest, SparseFileOverFourGibibytesReportsItsFullSize)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("sparse.bin", "");
    // 5 << 30 is 5 GiB, so size is 5368709123, above 2^32; cut to 32 bits it would read back as
    // 1073741827.
    const uint64_t size = (uint64_t(5) << 30) + 3;
    // truncate extends the empty file without writing data, so the test needs no disk space for
    // the 5 GiB.
    ASSERT_EQ(truncate(path.c_str(), off_t(size)), 0);
    FINDDATA data;
    ASSERT_TRUE(GetFindData(path, data));
    EXPECT_EQ(data.size, size);
}

TEST(FileSystemTest, TimesAreFileTimesOfTheEntry)
{
    CTempDir dir;
    // Two seconds of slack on each side absorb clock granularity for the creation time checked
    // last.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
    const std::string path = dir.WriteFile("timed.txt", "x");
    const auto after = std::chrono::system_clock::now() + std::chrono::seconds(2);
    // 2001-02-03 04:05:06.789 UTC as modification time, one second later as access time.
    const struct timespec times[2] = {{981173107, 789000000}, {981173106, 789000000}};
    // utimensat takes the access time first and the modification time second, so the write time is
    // 981173106.789 s and the access time 981173107.789 s.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    FINDDATA data;
    ASSERT_TRUE(GetFindData(path, data));
    // File times count 100-nanosecond ticks from 11644473600 s before the Unix epoch: (981173106 +
    // 11644473600) × 10^7 + 789000000 / 100 = 126256467067890000.
    EXPECT_EQ(data.lastWriteTime, 126256467067890000u);
    // One second later adds 10^7 ticks.
    EXPECT_EQ(data.lastAccessTime, 126256467077890000u);
    // Birth time where the file system keeps it, else the change time: both are "now".
    const time_t created = FileTimeToTime(data.creationTime);
    EXPECT_GE(created, std::chrono::system_clock::to_time_t(before));
    EXPECT_LE(created, std::chrono::system_clock::to_time_t(after));
}

TEST(FileSystemTest, FileTimeConversionsMeetAtTheEpochs)
{
    // 11644473600 s × 10^7 ticks per second = 116444736000000000, the file time of Unix time 0.
    EXPECT_EQ(FileTimeFromUnix(0, 0), 116444736000000000u);
    // The negated offset lands on file time 0.
    EXPECT_EQ(FileTimeFromUnix(-11644473600LL, 0), 0u);
    EXPECT_EQ(FileTimeFromTime(1), 116444736010000000u);
    EXPECT_EQ(FileTimeToTime(116444736010000000u), 1);
    // 123456700 ns is a multiple of 100, so it fits the 100-ns ticks exactly and the round trip is
    // lossless.
    const struct timespec converted = FileTimeToTimespec(FileTimeFromUnix(1234567890, 123456700));
    EXPECT_EQ(converted.tv_sec, 1234567890);
    EXPECT_EQ(converted.tv_nsec, 123456700);
}

TEST(FileSystemTest, SettingTheLastWriteTimeLeavesTheAccessTime)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f", "x");
    FINDDATA before;
    ASSERT_TRUE(GetFindData(path, before));
    // 500 ns is a multiple of 100, so the time read back compares exactly.
    const uint64_t fileTime = FileTimeFromUnix(1000000000, 500);
    ASSERT_EQ(SetLastWriteTime(path, fileTime), 0);
    FINDDATA after;
    ASSERT_TRUE(GetFindData(path, after));
    EXPECT_EQ(after.lastWriteTime, fileTime);
    EXPECT_EQ(after.lastAccessTime, before.lastAccessTime);
    // A missing path gives -1.
    EXPECT_EQ(SetLastWriteTime(dir / "missing", fileTime), -1);
}

TEST(FileSystemTest, ReadOnlyAttributeClearsAndRestoresWriteBits)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f", "x");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    struct stat st {};

    // READONLY on a 0644 file removes all three write bits, leaving 0444; HIDDEN does not change
    // the mode.
    ASSERT_EQ(SetFileAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0);
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    // A mask without READONLY puts the owner's write bit back.
    ASSERT_EQ(SetFileAttributes(path, FILE_ATTRIBUTE_ARCHIVE), 0);
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_EQ(st.st_mode & 0555, 0444u) << "read and execute bits stay as they were";

    // A missing path gives -1.
    EXPECT_EQ(SetFileAttributes(dir / "missing", 0), -1);
}

TEST(FileSystemTest, CreateFolderPathMakesEveryMissingFolder)
{
    CTempDir dir;
    const std::string deep = dir / "a/b/c";
    // All three missing levels are made by one call.
    EXPECT_TRUE(CreateFolderPath(deep));
    struct stat st {};
    EXPECT_EQ(stat(deep.c_str(), &st), 0);
    EXPECT_TRUE(CreateFolderPath(deep)) << "an existing folder is fine";

    dir.WriteFile("file", "");
    EXPECT_FALSE(CreateFolderPath(dir / "file")) << "a file is not a folder";
    EXPECT_FALSE(CreateFolderPath(dir / "file/sub")) << "a parent that is a file blocks it";
}

TEST(FileSystemTest, OpenRegularFileRefusesWhatWouldBlockOrIsNoFile)
{
    CTempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A plain open of a FIFO for reading waits until a writer appears; OpenRegularFile must return
    // -1 at once instead.
    EXPECT_EQ(OpenRegularFile(fifo), -1) << "must not wait for a writer";
    EXPECT_EQ(OpenRegularFile(dir.Path()), -1);
    EXPECT_EQ(OpenRegularFile(dir / "missing"), -1);
    const int fd = OpenRegularFile(dir.WriteFile("f", "abc"));
    ASSERT_GE(fd, 0);
    char buffer[8];
    // ReadFull stops at end of file, returning 3 though 8 bytes were asked for.
    EXPECT_EQ(ReadFull(fd, buffer, sizeof buffer), 3);
    // After ReadFull the descriptor sits at end of file, so getting "bc" shows ReadFullAt reads
    // from its own offset, 1, not from the file position.
    EXPECT_EQ(ReadFullAt(fd, buffer, 2, 1), 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    close(fd);
}

struct PathCase {
    const char* path;
    const char* name;
    const char* folder;
};

void PrintTo(const PathCase& row, std::ostream* out)
{
    *out << '"' << row.path << '"';
}

class PathPieces : public testing::TestWithParam<PathCase> {};

TEST_P(PathPieces, SplitIntoFolderAndName)
{
    EXPECT_EQ(GetPathName(GetParam().path), GetParam().name);
    EXPECT_EQ(GetPathFolder(GetParam().path), GetParam().folder);
}

// A trailing slash is dropped before splitting, so "/a/b/" names b in /a. The root has neither a
// name nor a folder, and a bare name has an empty folder.
INSTANTIATE_TEST_SUITE_P(Paths, PathPieces,
                         testing::Values(PathCase{"/a/b/c.txt", "c.txt", "/a/b"},
                                         PathCase{"/top", "top", "/"}, PathCase{"/a/b/", "b", "/a"},
                                         PathCase{"/", "", ""},
                                         PathCase{"relative", "relative", ""},
                                         PathCase{"dir/file", "file", "dir"},
                                         PathCase{"", "", ""}));

TEST(FileSystemTest, JoinPathAddsOneSeparator)
{
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    // A root base gets no second slash.
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    // An empty base yields the name alone, not "/b".
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(NumberFormatTest, GroupsDigitsInThreesWithACommaInTheCLocale)
{
    // Only the numeric category comes from the C locale; the locale is freed at the end of the
    // test.
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    ASSERT_NE(c, locale_t(nullptr));
    EXPECT_EQ(FormatGroupedNumber(0, c), "0");
    EXPECT_EQ(FormatGroupedNumber(999, c), "999");
    EXPECT_EQ(FormatGroupedNumber(1000, c), "1,000");
    // The same 5368709123 as the sparse file size above.
    EXPECT_EQ(FormatGroupedNumber(5368709123u, c), "5,368,709,123");
    // UINT64_MAX has 20 digits, so the first group holds two.
    EXPECT_EQ(FormatGroupedNumber(UINT64_MAX, c), "18,446,744,073,709,551,615");
    freelocale(c);
}

TEST(UrlTest, PercentEncodesEverythingButUnreservedCharactersAndSlashes)
{
    // Letters, digits, '-', '_', '.', '~' and '/' pass through unchanged.
    EXPECT_EQ(PercentEncodePath("/a-b_c.d~e/f"), "/a-b_c.d~e/f");
    // Each byte of a non-ASCII character is encoded on its own in upper-case hex; '#', '%' and '?'
    // are encoded too, since a URL reads them as fragment, escape and query.
    EXPECT_EQ(PercentEncodePath("/a b/\xC3\xBC#%?"), "/a%20b/%C3%BC%23%25%3F");
    EXPECT_EQ(FileUrlFromPath("/x y"), "file:///x%20y");
}

TEST(LanguageIdTest, MapsLocaleNamesToLanguageIdentifiers)
{
    // The codeset after '.' and the modifier after '@' are ignored, and a bare language such as
    // "ja" still maps. Regions of one language share the low byte, as 0x0409 and 0x0809 for en_US
    // and en_GB. "C", "POSIX", empty and unknown names fall back to LANGID_ENGLISH_US.
    const std::pair<const char*, uint16_t> cases[] = {{"en_US.UTF-8", 0x0409},
                                                      {"en_GB", 0x0809},
                                                      {"de_DE.UTF-8@euro", 0x0407},
                                                      {"de_AT", 0x0C07},
                                                      {"pt_BR", 0x0416},
                                                      {"pt_PT", 0x0816},
                                                      {"zh_CN.GB18030", 0x0804},
                                                      {"ja", 0x0411},
                                                      {"C", LANGID_ENGLISH_US},
                                                      {"POSIX", LANGID_ENGLISH_US},
                                                      {"", LANGID_ENGLISH_US},
                                                      {"xx_YY", LANGID_ENGLISH_US}};
    for (const auto& [name, id] : cases)
        EXPECT_EQ(LanguageIdFromLocaleName(name), id) << name;
}

} // namespace

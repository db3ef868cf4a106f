/*
 * Checks that WriteFileAtomically and the piece-by-piece CAtomicFileWriter change a file only when
 * they succeed. The old mode, link, owner and carried metadata stay. A failure, or a writer
 * dropped without Commit, leaves the old bytes and no extra folder entry. A target that is not a
 * regular file is refused with a given errno. EntryCount is the shared check that no temporary is
 * left, and the parameterised refusal test builds each kind of node in a fresh folder, skipping
 * rows the system will not let it make.
 */
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include "CarriedMetadata.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Counts the folder's names other than "." and "..", so a folder holding only "file" gives 1; a
// folder that cannot be opened gives 0.
size_t EntryCount(const std::string& folder)
{
    size_t count = 0;
    DIR* dir = opendir(folder.c_str());
    // The `dir ?` guard keeps readdir from being called when opendir failed; the loop then ends at
    // once.
    while (const struct dirent* entry = dir ? readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        count += name != "." && name != "..";
    }
    if (dir)
        closedir(dir);
    return count;
}

// Uses lstat, which does not follow the link, so it tells whether the path itself is still a link
// after a write; stat would report the target instead.
bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(AtomicFileTest, ReplacesContentsKeepingTheMode)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("file", "old");
    // A mode other than the one a new file gets, so a write that made a fresh file with its own
    // mode would show here.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), 0);
    EXPECT_EQ(CTempDir::ReadFile(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(dir.Path()), 1u) << "no temporary file left";
}

TEST(AtomicFileTest, ANewFileIsPrivateUnlessTheUmaskIsAskedFor)
{
    CTempDir dir;
    // With umask 027, the default new file is 0600 whatever the umask is, while Umask access gives
    // 0666 & ~027 = 0640, as the checks below expect.
    const mode_t saved = umask(027);
    ASSERT_EQ(WriteFileAtomically(dir.Path() + "/settings", "x"), 0);
    ASSERT_EQ(WriteFileAtomically(dir.Path() + "/report.html", "x", NewFileAccess::Umask), 0);
    umask(saved);
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() + "/settings").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(stat((dir.Path() + "/report.html").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, WritesThroughALinkAndKeepsIt)
{
    CTempDir dir;
    ASSERT_EQ(mkdir((dir / "real").c_str(), 0755), 0);
    const std::string target = dir.WriteFile("real/file", "old");
    // A relative link target is resolved against the link's own folder, so it names dir/real/file.
    ASSERT_EQ(symlink("real/file", (dir / "link").c_str()), 0);
    ASSERT_EQ(WriteFileAtomically(dir / "link", "new"), 0);
    // The bytes reach the target, and the link entry stays a link rather than becoming a regular
    // file.
    EXPECT_TRUE(IsLink(dir / "link"));
    EXPECT_EQ(CTempDir::ReadFile(target), "new");

    // A link whose file is not there yet makes that file.
    ASSERT_EQ(symlink("real/later", (dir / "dangling").c_str()), 0);
    ASSERT_EQ(WriteFileAtomically(dir / "dangling", "first"), 0);
    EXPECT_TRUE(IsLink(dir / "dangling"));
    EXPECT_EQ(CTempDir::ReadFile(dir / "real/later"), "first");
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("file", "old contents");
    // Root ignores permission bits but not the file size limit.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ kills the process by default when a write passes RLIMIT_FSIZE; ignoring it turns
    // that into a failed write.
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // A limit of 4 bytes, far below the 24 bytes of the new contents.
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    const int result = WriteFileAtomically(path, "much longer new contents");
    // Limit and handler are put back before the checks, so later code runs without the 4-byte cap.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CTempDir::ReadFile(path), "old contents");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);

    dir.WriteFile("blocker", "a file where a folder is needed");
    // A path that goes through a regular file as if it were a folder cannot be created, so the
    // write fails before anything is made.
    EXPECT_EQ(WriteFileAtomically(dir / "blocker/file", "x"), -1);
}

TEST(AtomicFileTest, AWriterShowsNothingBeforeItCommits)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("file", "old contents");
    {
        CAtomicFileWriter file;
        ASSERT_EQ(file.Open(path), 0);
        ASSERT_EQ(file.Write("piece one, "), 0);
        // Bytes written but not committed are not visible at the path.
        EXPECT_EQ(CTempDir::ReadFile(path), "old contents");
        std::vector<FINDDATA> entries;
        ASSERT_EQ(ListFolder(dir.Path(), entries), 0);
        // After this call only the user's "file" remains in the list, so the writer's temporary is
        // never listed as a file.
        RemoveOwnLeftovers(dir.Path(), entries);
        ASSERT_EQ(entries.size(), 1u) << "the temporary is never listed as a file of the user's";
        EXPECT_EQ(entries[0].name, "file");
    }
    // Leaving the scope destroys the writer without a Commit, which keeps the old contents and
    // removes its temporary.
    EXPECT_EQ(CTempDir::ReadFile(path), "old contents") << "dropped without a commit";
    EXPECT_EQ(EntryCount(dir.Path()), 1u);

    CAtomicFileWriter file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(file.Write("piece one, "), 0);
    ASSERT_EQ(file.Write("piece two"), 0);
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(CTempDir::ReadFile(path), "piece one, piece two");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    // A second Commit on the same writer returns -1.
    EXPECT_EQ(file.Commit(), -1) << "a writer commits once";
}

// Something in the way of a write that is no regular file, made at a path.
struct NODE_IN_THE_WAY {
    // Used for the test's name and printout.
    const char* name;
    // Builds the node at the given path; 0 means it was made.
    std::function<int(const std::string&)> make;
    // The errno both write paths are expected to set on refusal.
    int error;
};

// Lets gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const NODE_IN_THE_WAY& node, std::ostream* out)
{
    *out << node.name;
}

// Binding a Unix socket to a path leaves a socket node there; the descriptor is closed right away,
// and the node stays.
int MakeSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than sun_path holds, so the zeroed last byte ends the string.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int result = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(fd);
    return result;
}

// The character devices null (1,3) and full (1,7), made privately: never under /dev.
const NODE_IN_THE_WAY kNodesInTheWay[] = {
    {"folder", [](const std::string& path) { return mkdir(path.c_str(), 0755); }, EISDIR},
    {"FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0644); }, EPERM},
    {"socket", MakeSocket, EPERM},
    {"null device",
     [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)); },
     EPERM},
    {"full device",
     [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)); },
     EPERM},
    {"link to a device",
     [](const std::string& path) {
         // Makes a device at "<path>-device" and then a link at path to it; if either step fails,
         // the result is not 0 and the row is skipped.
         return mknod((path + "-device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                    ? symlink((path + "-device").c_str(), path.c_str())
                    : -1;
     },
     EPERM},
};

class AtomicFileRefusalTest : public testing::TestWithParam<NODE_IN_THE_WAY> {};

TEST_P(AtomicFileRefusalTest, OnlyARegularFileIsReplaced)
{
    CTempDir dir;
    const std::string path = dir / "out";
    // Making a device node usually needs privilege, so without it these rows are skipped rather
    // than failed.
    if (GetParam().make(path) != 0)
        GTEST_SKIP() << "cannot make a " << GetParam().name << ": " << std::strerror(errno);
    // stat follows a link, so for the link row this records the device behind it.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const size_t entries = EntryCount(dir.Path());

    // Cleared so the check sees only what this call set.
    errno = 0;
    EXPECT_EQ(WriteFileAtomically(path, "x"), -1);
    EXPECT_EQ(errno, GetParam().error);
    CAtomicFileWriter file;
    errno = 0;
    // The writer's Open refuses the same nodes as the one-shot write, even with Umask access.
    EXPECT_EQ(file.Open(path, NewFileAccess::Umask), -1);
    EXPECT_EQ(errno, GetParam().error);

    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // Same inode, mode and device numbers show the node was neither replaced nor changed.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(EntryCount(dir.Path()), entries) << "no temporary file left";
    // errno here is the value left by the refused Open.
    const std::string message = WriteFailureText("The report", path, errno);
    EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("only a regular file is replaced"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Nodes, AtomicFileRefusalTest, testing::ValuesIn(kNodesInTheWay),
                         [](const testing::TestParamInfo<NODE_IN_THE_WAY>& info) {
                             // gtest test names allow only letters, digits and underscores, so
                             // "link to a device" becomes "link_to_a_device".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(AtomicFileTest, TargetThatTurnsIntoADeviceWhileWrittenIsLeftAlone)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("out", "old");
    CAtomicFileWriter file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(file.Write("new"), 0);
    // The regular file is swapped for a device between Open and Commit, so the refusal has to
    // happen at Commit time.
    ASSERT_EQ(unlink(path.c_str()), 0);
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device: " << std::strerror(errno);
    EXPECT_EQ(file.Commit(), -1);
    struct stat after {};
    // lstat checks the node at the path itself: it is still the character device, not the written
    // bytes.
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
}

TEST(AtomicFileTest, AReadOnlyFileTheUserNamedIsRefused)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("report.html", "old");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    errno = 0;
    // With Umask access, a read-only file the user named is refused with EACCES rather than
    // replaced.
    EXPECT_EQ(WriteFileAtomically(path, "new", NewFileAccess::Umask), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(CTempDir::ReadFile(path), "old");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    // For EACCES, the failure text says the file is read-only.
    EXPECT_NE(WriteFailureText("The report", path, EACCES).find("is read-only"), std::string::npos);
}

TEST(AtomicFileTest, KeepsAttributesAclOwnerAndSpecialBits)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("file", "old");
    // The owner is changed before the snapshot is taken, so the comparison covers owner-sensitive
    // bits as they now stand.
    ASSERT_EQ(chown(path.c_str(), 1234, 1234), 0);
    SKIP_WITHOUT_CARRIED_METADATA(path);
    const CARRIED_METADATA before = ReadCarriedMetadata(path);

    CAtomicFileWriter file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(file.Write("new"), 0);
    ASSERT_EQ(file.Commit(), 0);
    // 0 means copying the carried metadata onto the new file reported no failure.
    EXPECT_EQ(file.MetadataError(), 0);
    EXPECT_EQ(CTempDir::ReadFile(path), "new");
    EXPECT_EQ(ReadCarriedMetadata(path), before);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 1234u);
}

} // namespace

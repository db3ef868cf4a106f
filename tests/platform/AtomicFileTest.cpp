#include "platform/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

size_t EntryCount(const std::string& folder)
{
    size_t count = 0;
    DIR* dir = opendir(folder.c_str());
    while (const struct dirent* entry = dir ? readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        count += name != "." && name != "..";
    }
    if (dir)
        closedir(dir);
    return count;
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(AtomicFileTest, ReplacesContentsKeepingTheMode)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("file", "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileAtomically(path, "new"), 0);
    EXPECT_EQ(CTempDir::ReadFile(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(dir.Path()), 1u) << "no temporary file left";
}

TEST(AtomicFileTest, ANewFileIsPrivateUnlessTheUmaskIsAskedFor)
{
    CTempDir dir;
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
    ASSERT_EQ(symlink("real/file", (dir / "link").c_str()), 0);
    ASSERT_EQ(WriteFileAtomically(dir / "link", "new"), 0);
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
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    const int result = WriteFileAtomically(path, "much longer new contents");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(CTempDir::ReadFile(path), "old contents");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);

    dir.WriteFile("blocker", "a file where a folder is needed");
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
        EXPECT_EQ(CTempDir::ReadFile(path), "old contents");
    }
    EXPECT_EQ(CTempDir::ReadFile(path), "old contents") << "dropped without a commit";
    EXPECT_EQ(EntryCount(dir.Path()), 1u);

    CAtomicFileWriter file;
    ASSERT_EQ(file.Open(path), 0);
    ASSERT_EQ(file.Write("piece one, "), 0);
    ASSERT_EQ(file.Write("piece two"), 0);
    ASSERT_EQ(file.Commit(), 0);
    EXPECT_EQ(CTempDir::ReadFile(path), "piece one, piece two");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    EXPECT_EQ(file.Commit(), -1) << "a writer commits once";
}

} // namespace

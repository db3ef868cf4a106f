// Saving a buffer over an existing file: a save that fails at any point leaves the old file
// as it was and the buffer modified; links and the file's mode survive a save.
#include "CarriedMetadata.h"
#include "TextTestSupport.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A successful save prepends "new ", so "new old text\n" is what the tests expect after one.
const std::string kOriginal = "old text\n";

// A buffer loaded from folder/name and then edited.
void LoadAndEdit(CSwiftTextEditBufferEx& buffer, const std::string& path,
                 const std::string& insert = "new ")
{
    std::string error;
    ASSERT_EQ(LoadOk, buffer.LoadFile(path, EolMode::Auto, 65001, error)) << error;
    int endLine = 0;
    int endChar = 0;
    ASSERT_TRUE(buffer.InsertTextAt(nullptr, 0, 0, insert, endLine, endChar));
    ASSERT_TRUE(buffer.IsModified());
}

// Counts the entries directly in the folder. Tests use it to show a save leaves no extra file
// behind.
int CountEntries(const std::string& folder)
{
    auto entries = std::filesystem::directory_iterator(folder);
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

TEST(SafeFileSave, FileSizeLimitLeavesTheOriginalUntouched)
{
    CTempDir folder;
    std::string path = folder.WriteFile("a.txt", kOriginal);
    CSwiftTextEditBufferEx buffer;
    // Inserts 100000 characters, far beyond the 4096-byte limit set below.
    LoadAndEdit(buffer, path, std::string(100000, 'x'));

    struct rlimit saved {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // test process.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    std::string error;
    int result = buffer.SaveFile(path, false, error);
    // The limit and the handler are restored straight after the save, before any check writes
    // output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // SaveFile returns 1 on failure and 0 on success throughout these tests.
    EXPECT_EQ(1, result);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kOriginal, CTempDir::ReadFile(path));
    EXPECT_TRUE(buffer.IsModified());
    EXPECT_EQ(1, CountEntries(folder.Path())) << "the temporary file was not removed";
}

TEST(SafeFileSave, RemovedFolderFailsWithAMessage)
{
    CTempDir folder;
    std::filesystem::create_directory(folder / "sub");
    std::string path = folder.WriteFile("sub/a.txt", kOriginal);
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, path);
    // The folder goes after loading, so the save has nowhere to write.
    std::filesystem::remove_all(folder / "sub");

    std::string error;
    EXPECT_EQ(1, buffer.SaveFile(path, false, error));
    // The message is the system's text for the missing folder, and the folder is not recreated.
    EXPECT_EQ("No such file or directory", error);
    EXPECT_FALSE(std::filesystem::exists(folder / "sub"));
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SafeFileSave, TargetReplacedByAFolderIsLeftAlone)
{
    CTempDir folder;
    std::string path = folder.WriteFile("a.txt", kOriginal);
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, path);
    // Swaps the file for a folder that holds a file of its own.
    ASSERT_EQ(0, unlink(path.c_str()));
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    folder.WriteFile("a.txt/inside", "keep");

    std::string error;
    EXPECT_EQ(1, buffer.SaveFile(path, false, error));
    // The save refuses, and the folder and its contents survive untouched.
    EXPECT_EQ("Is a directory", error);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ("keep", CTempDir::ReadFile(path + "/inside"));
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SafeFileSave, KeepsTheModeAndClearsModified)
{
    CTempDir folder;
    std::string path = folder.WriteFile("a.txt", kOriginal);
    ASSERT_EQ(0, chmod(path.c_str(), 0751));
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, path);

    std::string error;
    ASSERT_EQ(0, buffer.SaveFile(path, false, error)) << error;
    struct stat status {};
    ASSERT_EQ(0, stat(path.c_str(), &status));
    // The mask drops the file type, leaving the permission bits together with setuid, setgid and
    // sticky.
    EXPECT_EQ(0751u, status.st_mode & 07777);
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(path));
    EXPECT_FALSE(buffer.IsModified());
    // Only a.txt remains after the successful save.
    EXPECT_EQ(1, CountEntries(folder.Path()));
}

TEST(SafeFileSave, KeepsAttributesAclOwnerAndSpecialBits)
{
    CTempDir folder;
    std::string path = folder.WriteFile("a.txt", kOriginal);
    // Gives the file another owner first; this needs the right to change owners.
    ASSERT_EQ(0, chown(path.c_str(), 1234, 1234));
    SKIP_WITHOUT_CARRIED_METADATA(path);
    // Read before the edit, so the comparison covers everything the save could drop.
    const CARRIED_METADATA before = ReadCarriedMetadata(path);
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, path);

    std::string error;
    ASSERT_EQ(0, buffer.SaveFile(path, false, error)) << error;
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(path));
    EXPECT_EQ(before, ReadCarriedMetadata(path));
    // A save that kept all the metadata leaves no warning.
    EXPECT_EQ("", buffer.GetSaveWarning());
    struct stat status {};
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(1234u, status.st_uid);
}

TEST(SafeFileSave, WhatCouldNotBeKeptIsToldAndTheSaveStillMade)
{
    CTempDir folder;
    // Lets the unprivileged user reach the file.
    ASSERT_EQ(0, chmod(folder.Path().c_str(), 0755));
    std::string path = folder.WriteFile("a.txt", kOriginal);
    // Only an administrator may set a security.* attribute; the save runs as nobody.
    const std::string label = "label";
    // Set while still privileged; a refusal means the file system holds no such attributes, so the
    // test is skipped.
    if (setxattr(path.c_str(), "security.quorvane", label.data(), label.size(), 0) != 0)
        GTEST_SKIP() << "the file system holds no security.* attributes";
    ASSERT_EQ(0, HandToUnprivileged(folder.Path()));
    // The lambda's codes tell which step failed: 10 the load, 11 the save, 12 a missing or
    // different warning.
    const int outcome = RunUnprivileged([&] {
        CSwiftTextEditBufferEx buffer;
        std::string error;
        if (buffer.LoadFile(path, EolMode::Auto, 65001, error) != LoadOk)
            return 10;
        int endLine = 0;
        int endChar = 0;
        buffer.InsertTextAt(nullptr, 0, 0, "new ", endLine, endChar);
        if (buffer.SaveFile(path, false, error) != 0)
            return 11;
        const std::string& warning = buffer.GetSaveWarning();
        // The save succeeds, yet the warning must begin with the quoted path followed by " was
        // saved".
        return warning.find("\"" + path + "\" was saved") == 0 ? 0 : 12;
    });
    EXPECT_EQ(0, outcome);
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(path));
}

TEST(SafeFileSave, AFifoOrADeviceIsNeverReplaced)
{
    CTempDir folder;
    const std::string fifo = folder / "fifo";
    const std::string device = folder / "null";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
    // Skipped where a device node cannot be made.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device node";
    }
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, folder.WriteFile("a.txt", kOriginal));
    // Each special file is refused with the same message, naming that file.
    for (const std::string& target : {fifo, device}) {
        std::string error;
        EXPECT_EQ(1, buffer.SaveFile(target, false, error));
        EXPECT_EQ("\"" + target + "\" is not a regular file, so it is not replaced.", error);
    }
    struct stat status {};
    ASSERT_EQ(0, stat(device.c_str(), &status));
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    ASSERT_EQ(0, stat(fifo.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // The fifo, the device and a.txt: the refused saves left nothing else.
    EXPECT_EQ(3, CountEntries(folder.Path()));
}

TEST(SafeFileSave, WritesThroughASymbolicLinkAndKeepsIt)
{
    CTempDir folder;
    std::string target = folder.WriteFile("real.txt", kOriginal);
    std::string link = folder / "link.txt";
    // A relative link, resolved within the folder.
    ASSERT_EQ(0, symlink("real.txt", link.c_str()));
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, link);

    std::string error;
    ASSERT_EQ(0, buffer.SaveFile(link, false, error)) << error;
    // The link stays a link, and its target holds the new text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(target));
}

TEST(SafeFileSave, HardLinkedFileIsRewrittenInPlace)
{
    CTempDir folder;
    std::string path = folder.WriteFile("a.txt", kOriginal);
    std::string other = folder / "b.txt";
    // A second name for the same file. A save that replaced the file would leave b.txt with the
    // old text and change the inode.
    ASSERT_EQ(0, link(path.c_str(), other.c_str()));
    struct stat before {};
    stat(path.c_str(), &before);
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, path);

    std::string error;
    ASSERT_EQ(0, buffer.SaveFile(path, false, error)) << error;
    struct stat after {};
    stat(path.c_str(), &after);
    // The same inode shows the file was rewritten in place.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(other));
    EXPECT_EQ(2, CountEntries(folder.Path()));
}

TEST(SafeFileSave, ACopyInPlaceByAUserKeepsSetuidAndSetgid)
{
    CTempDir folder;
    ASSERT_EQ(0, chmod(folder.Path().c_str(), 0755));
    // A private temporary folder inside the handed-over one, used for TMPDIR below.
    ASSERT_EQ(0, mkdir((folder / "tmp").c_str(), 0700));
    std::string path = folder.WriteFile("a.txt", kOriginal);
    ASSERT_EQ(0, link(path.c_str(), (folder / "b.txt").c_str()));
    ASSERT_EQ(0, HandToUnprivileged(folder.Path()));
    // The system clears both bits on a write by anyone but root.
    ASSERT_EQ(0, chmod(path.c_str(), CARRIED_MODE));
    // The hard link b.txt makes this save a copy in place. The mode check afterwards shows that
    // setuid and setgid survive the unprivileged write.
    const int outcome = RunUnprivileged([&] {
        setenv("TMPDIR", (folder / "tmp").c_str(), 1);
        CSwiftTextEditBufferEx buffer;
        std::string error;
        if (buffer.LoadFile(path, EolMode::Auto, 65001, error) != LoadOk) {
            return 10;
        }
        int endLine = 0;
        int endChar = 0;
        buffer.InsertTextAt(nullptr, 0, 0, "new ", endLine, endChar);
        if (buffer.SaveFile(path, false, error) != 0) {
            return 11;
        }
        // No warning either, since nothing was lost.
        return buffer.GetSaveWarning().empty() ? 0 : 12;
    });
    EXPECT_EQ(0, outcome);
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(folder / "b.txt"));
    struct stat status {};
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(CARRIED_MODE, status.st_mode & 07777);
}

TEST(SafeFileSave, UnwritableFolderIsSavedThroughACopyInPlace)
{
    // Permission bits fail nothing for root: the save runs as nobody in a child process.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to switch to another user";
    }
    CTempDir folder;
    ASSERT_EQ(0, chmod(folder.Path().c_str(), 0755));
    ASSERT_EQ(0, mkdir((folder / "locked").c_str(), 0755));
    std::string path = folder.WriteFile("locked/a.txt", kOriginal);
    ASSERT_EQ(0, chmod(path.c_str(), 0666));
    // The folder becomes read-only after the file is written. No new entry can then be made beside
    // a.txt, while the file itself stays writable through its mode 0666.
    ASSERT_EQ(0, chmod((folder / "locked").c_str(), 0555));
    struct stat before {};
    stat(path.c_str(), &before);
    // EXPECT_EXIT runs the block in a child process, so the switch of user leaves the test process
    // as it was. The group is set before the user, because a process that has dropped root can no
    // longer change its group. Exit code 2 marks a failed switch and 1 a failed save.
    EXPECT_EXIT(
        {
            setenv("TMPDIR", "/tmp", 1);
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                std::exit(2);
            }
            CSwiftTextEditBufferEx buffer;
            std::string error;
            buffer.LoadFile(path, EolMode::Auto, 65001, error);
            int endLine = 0;
            int endChar = 0;
            buffer.InsertTextAt(nullptr, 0, 0, "new ", endLine, endChar);
            std::exit(buffer.SaveFile(path, false, error) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    struct stat after {};
    stat(path.c_str(), &after);
    // The same inode and a single entry in the locked folder: the save wrote into the existing
    // file.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(path));
    EXPECT_EQ(1, CountEntries(folder / "locked"));
}

TEST(SafeFileSave, SaveToANewFileAndDirectSave)
{
    CTempDir folder;
    CSwiftTextEditBufferEx buffer;
    LoadAndEdit(buffer, folder.WriteFile("a.txt", kOriginal));
    std::string error;
    // The last argument false leaves the modified flag set, as the check after it shows.
    ASSERT_EQ(0, buffer.SaveFile(folder / "new.txt", false, error, EolMode::Auto, false)) << error;
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(folder / "new.txt"));
    EXPECT_TRUE(buffer.IsModified()) << "saved without clearing the modified flag";
    // The second argument true is the direct save named in the test.
    ASSERT_EQ(0, buffer.SaveFile(folder / "direct.txt", true, error)) << error;
    EXPECT_EQ("new old text\n", CTempDir::ReadFile(folder / "direct.txt"));
    // An empty path fails.
    EXPECT_EQ(1, buffer.SaveFile("", false, error));
}

} // namespace

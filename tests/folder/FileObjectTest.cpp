/*
 * Checks CFileObject's file operations against a real temporary folder: copying and moving with
 * missing destination folders created, failures that leave the source and blockers as they were, a
 * folder refused as a copy into itself, renaming that never overwrites, deleting to the Trash,
 * subfolder creation, and setting times and attributes. Each operation returns 0 on success and -1
 * on failure, and CreateSubfolder also returns 1 for a folder already there. A record is read from
 * a path first, and the operations keep that record in step with what the file then has.
 */
#include "folder/FileObject.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Silent and without confirmation, so no operation stops to ask. The recycle set adds
// FOF_ALLOWUNDO, under which Delete sends the item to the Trash rather than removing it.
constexpr int kCopyFlags = FOF_SILENT | FOF_NOCONFIRMATION;
constexpr int kRecycleFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;

// lstat, so a link counts as present by itself, whatever it points to.
bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The read result is ignored, so a missing path still gives a record that holds the path.
CFileObject Read(const std::string& path)
{
    CFileObject object;
    object.ReadFromPath(path);
    return object;
}

TEST(FileObjectTest, CopyAndMoveMakeTheMissingDestinationFolders)
{
    CTempDir dir;
    CFileObject file = Read(dir.WriteFile("a.txt", "a"));
    // None of x, x/y or x/y/z exists beforehand; the copy creates all three levels.
    ASSERT_EQ(file.CopyTo(dir / "x/y/z", kCopyFlags, nullptr), 0);
    EXPECT_EQ(CTempDir::ReadFile(dir / "x/y/z/a.txt"), "a");
    EXPECT_TRUE(Exists(dir / "a.txt"));

    ASSERT_EQ(file.MoveTo(dir / "moved/here", kCopyFlags, nullptr), 0);
    EXPECT_EQ(CTempDir::ReadFile(dir / "moved/here/a.txt"), "a");
    EXPECT_FALSE(Exists(dir / "a.txt"));
}

TEST(FileObjectTest, DestinationBelowAFileFailsAndCreatesNothing)
{
    CTempDir dir;
    CFileObject file = Read(dir.WriteFile("a.txt", "a"));
    dir.WriteFile("blocker", "");
    // "blocker" is a file, so no folder can be made below it. Both calls return -1, the blocker
    // keeps its empty content and the source stays in place.
    EXPECT_EQ(file.CopyTo(dir / "blocker/sub", kCopyFlags, nullptr), -1);
    EXPECT_EQ(file.MoveTo(dir / "blocker/sub", kCopyFlags, nullptr), -1);
    EXPECT_EQ(CTempDir::ReadFile(dir / "blocker"), "");
    EXPECT_TRUE(Exists(dir / "a.txt"));
}

TEST(FileObjectTest, FolderIntoItselfIsRefusedBeforeAnyDestinationFolderIsMade)
{
    CTempDir dir;
    mkdir((dir / "tree").c_str(), 0755);
    dir.WriteFile("tree/a.txt", "a");
    CFileObject folder = Read(dir / "tree");
    // The destination lies inside the folder being copied or moved, so both calls are refused.
    EXPECT_EQ(folder.CopyTo(dir / "tree/x/y", kCopyFlags, nullptr), -1);
    EXPECT_EQ(folder.MoveTo(dir / "tree/x/y", kCopyFlags, nullptr), -1);
    // No "x" folder exists afterwards, so the check runs before any destination folder is created.
    EXPECT_FALSE(Exists(dir / "tree/x")) << "the source tree is left as it was";
    EXPECT_EQ(CTempDir::ReadFile(dir / "tree/a.txt"), "a");
}

TEST(FileObjectTest, DeleteToTheTrashAndRenameNeverOntoAnExistingName)
{
    CTempDir dir;
    CFileObject file = Read(dir.WriteFile("a.txt", "a"));
    dir.WriteFile("b.txt", "b");
    // Renaming onto the existing b.txt fails and b.txt keeps its content; a free name succeeds.
    EXPECT_EQ(file.Rename(dir / "b.txt", kCopyFlags, nullptr), -1);
    EXPECT_EQ(CTempDir::ReadFile(dir / "b.txt"), "b");
    ASSERT_EQ(file.Rename(dir / "c.txt", kCopyFlags, nullptr), 0);
    EXPECT_EQ(CTempDir::ReadFile(dir / "c.txt"), "a");

    // The Trash is the test process's own ($XDG_DATA_HOME); the name keeps it apart.
    const std::string name = "tree-" + std::to_string(getpid());
    mkdir((dir / name).c_str(), 0755);
    CFileObject folder = Read(dir / name);
    // The Trash's files folder is found under XDG_DATA_HOME, and the deleted folder is expected
    // there under its own name.
    const std::string trashFiles = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files";
    ASSERT_EQ(folder.Delete(kRecycleFlags, nullptr), 0);
    EXPECT_FALSE(Exists(dir / name));
    EXPECT_TRUE(Exists(trashFiles + "/" + name));
}

TEST(FileObjectTest, CreateSubfolderOnlyInAFolderAndOnlyPlainNames)
{
    CTempDir dir;
    CFileObject folder = Read(dir.Path());
    // Returns 0 when the folder is made, 1 when it is already there, and -1 when a file holds the
    // name.
    EXPECT_EQ(folder.CreateSubfolder("new"), 0);
    EXPECT_TRUE(Exists(dir / "new"));
    EXPECT_EQ(folder.CreateSubfolder("new"), 1) << "already there";
    dir.WriteFile("file", "");
    EXPECT_EQ(folder.CreateSubfolder("file"), -1) << "a file of that name";
    // Empty, ".", ".." and any name containing a slash are refused, so no name can reach outside
    // the folder.
    for (const char* bad : {"", ".", "..", "a/b"})
        EXPECT_EQ(folder.CreateSubfolder(bad), -1) << '"' << bad << '"';
    CFileObject file = Read(dir / "file");
    EXPECT_EQ(file.CreateSubfolder("sub"), -1) << "not a folder";
}

TEST(FileObjectTest, SetLastWriteTimeUpdatesTheFileAndTheRecord)
{
    CTempDir dir;
    CFileObject file = Read(dir.WriteFile("f", "x"));
    const time_t when = 1234567890;
    // The time is in whole seconds, and rereading the file yields the same value through
    // FileTimeFromTime, so the disk and the record agree.
    ASSERT_EQ(file.SetLastWriteTime(when), 0);
    EXPECT_EQ(file.GetLastWriteTime(), when);
    CFileInfo reread;
    ASSERT_TRUE(reread.ReadFromPath(dir / "f"));
    EXPECT_EQ(reread.GetLastWriteFileTime(), FileTimeFromTime(when));

    CFileObject folder = Read(dir.Path());
    EXPECT_EQ(folder.SetLastWriteTime(when), 0) << "folders too";
    unlink((dir / "f").c_str());
    // Once the file is gone the call returns -1 and the record keeps the earlier time.
    EXPECT_EQ(file.SetLastWriteTime(when + 1), -1);
    EXPECT_EQ(file.GetLastWriteTime(), when);
}

TEST(FileObjectTest, SetAttributesTakesWhatTheFileThenHas)
{
    CTempDir dir;
    CFileObject file = Read(dir.WriteFile("f", "x"));
    // The record then reports read-only and archive, and on disk every write permission bit (0222:
    // owner, group and others) is cleared.
    ASSERT_EQ(file.SetAttributes(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE), 0);
    EXPECT_EQ(file.GetAttributeString(true), "RA--");
    struct stat st {};
    ASSERT_EQ(stat((dir / "f").c_str(), &st), 0);
    EXPECT_FALSE(st.st_mode & 0222);

    // Hidden cannot be given to a file without renaming it: the record does not pretend.
    ASSERT_EQ(file.SetAttributes(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN), 0);
    EXPECT_EQ(file.GetAttributeString(true), "-A--");
    unlink((dir / "f").c_str());
    // On a missing file, setting attributes returns -1.
    EXPECT_EQ(file.SetAttributes(FILE_ATTRIBUTE_ARCHIVE), -1);
}

} // namespace

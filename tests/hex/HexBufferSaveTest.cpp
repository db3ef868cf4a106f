// Opening and saving hex edit buffers on real files: in place when only bytes inside the file
// changed, otherwise through a temporary file; a failed save leaves the file, its backup and
// the buffer's edits as they were; files past 4 GiB keep their offsets.
#include "CarriedMetadata.h"
#include "HexTestSupport.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include "store/settings/SwiftHexEditSettings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

// Gives the inode number of the path. An unchanged number means the file was rewritten in place; a
// new one means another file took its name. A failed stat leaves the zeroed info, giving 0.
ino_t Inode(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

// Names in the folder other than `keep`: what a save left behind.
std::vector<std::string> Leftovers(const std::string& folder, const std::vector<std::string>& keep)
{
    // Gives every entry of the folder that is not in keep, such as a temporary file left by a
    // save. Tests only check that none are left, so directory order does not matter.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (std::find(keep.begin(), keep.end(), name) == keep.end())
            names.push_back(name);
    }
    return names;
}

void Insert(CSwiftHexEditBuffer& buffer, uint64_t offset, const std::string& bytes)
{
    // Edits the buffer at offset with the string's bytes. Insert grows the data, while Replace
    // overwrites the same number of bytes, as the expected contents below show.
    buffer.Edit(HexEditType::Insert, offset, bytes.size(),
                reinterpret_cast<const uint8_t*>(bytes.data()), 0, nullptr);
}

void Replace(CSwiftHexEditBuffer& buffer, uint64_t offset, const std::string& bytes)
{
    buffer.Edit(HexEditType::Replace, offset, bytes.size(),
                reinterpret_cast<const uint8_t*>(bytes.data()), 0, nullptr);
}

// Turns the "BackupFile" setting on for one test.
class CBackupOn {
public:
    // The setting is global, so the object must outlive every save it is meant to affect. Leaving
    // scope turns backups off again.
    CBackupOn() { CSwiftHexEditSettings::Instance().m_backupFile = true; }
    ~CBackupOn() { CSwiftHexEditSettings::Instance().m_backupFile = false; }
};

// Limits the size of files this process may write, with SIGXFSZ ignored so that a write past
// the limit fails with EFBIG instead of ending the process.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // SIGXFSZ's default action ends the process, so it is ignored before the limit is lowered.
        // Only the soft limit changes, so the unchanged hard limit still allows restoring it.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        // The limit is restored first and the handler second, so no write meets the low limit
        // after the default action is back.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

TEST(HexBufferSave, ReplacementsInsideTheFileAreWrittenInPlace)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f.bin", "0123456789");
    const ino_t inode = Inode(path);
    CSwiftHexEditBuffer buffer;
    CRecordingView view;
    buffer.AddView(&view);
    ASSERT_EQ(1, buffer.Load(path));
    // Two bytes at offset 2 and the last byte at offset 9 keep the length at 10, so the save can
    // be in place, as the unchanged inode shows.
    Replace(buffer, 2, "XY");
    Replace(buffer, 9, "Z");
    ASSERT_TRUE(buffer.CanSaveInPlace());
    ASSERT_EQ(1, buffer.Save(path));
    EXPECT_EQ("01XY45678Z", CTempDir::ReadFile(path));
    EXPECT_EQ(inode, Inode(path));
    EXPECT_FALSE(buffer.IsModified());
    EXPECT_EQ(0, buffer.Undo(nullptr));
    ASSERT_TRUE(std::holds_alternative<CRemoveHint>(view.hints.back()));
    EXPECT_EQ(1, std::get<CRemoveHint>(view.hints.back()).recordIndex);
    EXPECT_TRUE(Leftovers(dir.Path(), {"f.bin"}).empty());
}

TEST(HexBufferSave, ChangedLengthGoesThroughATemporaryFileAndKeepsTheMode)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f.bin", "0123456789");
    chmod(path.c_str(), 0640);
    const ino_t inode = Inode(path);
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(path));
    // Inserting at offset 10, the end of a 10-byte file, changes the length to 13. The save
    // therefore goes through a temporary file: new inode, same 0640 mode, no leftovers.
    Insert(buffer, 10, "end");
    Replace(buffer, 0, "<");
    EXPECT_FALSE(buffer.CanSaveInPlace());
    ASSERT_EQ(1, buffer.Save(path));
    EXPECT_EQ("<123456789end", CTempDir::ReadFile(path));
    EXPECT_NE(inode, Inode(path));
    struct stat info {};
    stat(path.c_str(), &info);
    // 07777 keeps the permission bits plus setuid, setgid and sticky.
    EXPECT_EQ(0640u, info.st_mode & 07777);
    EXPECT_TRUE(Leftovers(dir.Path(), {"f.bin"}).empty());
    // The buffer now shows the saved file and goes on editing it.
    Replace(buffer, 1, "!");
    EXPECT_EQ("<!23456789end", AsText(ReadAll(buffer)));
}

TEST(HexBufferSave, BothWaysOfSavingKeepWhatTheFileCarried)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f.bin", "0123456789");
    SKIP_WITHOUT_CARRIED_METADATA(path);
    const CARRIED_METADATA before = ReadCarriedMetadata(path);
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    ASSERT_EQ(1, buffer.Load(path));
    // The insert makes the first save go through a temporary file. The replace at offset 0 keeps
    // the 13 bytes, so the second save is in place. Neither save may ask the prompt anything.
    Insert(buffer, 10, "end");
    ASSERT_EQ(1, buffer.Save(path));
    EXPECT_EQ(before, ReadCarriedMetadata(path)) << "through a temporary file";
    Replace(buffer, 0, "<");
    ASSERT_TRUE(buffer.CanSaveInPlace());
    ASSERT_EQ(1, buffer.Save(path));
    EXPECT_EQ(before, ReadCarriedMetadata(path)) << "in place";
    EXPECT_EQ("<123456789end", CTempDir::ReadFile(path));
    EXPECT_TRUE(prompt.Asked().empty());
}

TEST(HexBufferSave, AWriteInPlaceByAUserKeepsSetuidAndSetgid)
{
    CTempDir dir;
    // 0755 on the folder lets the unprivileged user reach the file.
    ASSERT_EQ(0, chmod(dir.Path().c_str(), 0755));
    const std::string path = dir.WriteFile("tool", "0123456789");
    ASSERT_EQ(0, HandToUnprivileged(path));
    // The system clears both bits on a write by anyone but root.
    ASSERT_EQ(0, chmod(path.c_str(), CARRIED_MODE));
    // Each failing step returns its own code, 10 to 12, so a non-zero outcome tells where the
    // unprivileged run stopped.
    const int outcome = RunUnprivileged([&] {
        CScriptedPrompt prompt;
        CSwiftHexEditBuffer buffer(&prompt);
        if (buffer.Load(path) != 1)
            return 10;
        Replace(buffer, 0, "<");
        if (!buffer.CanSaveInPlace() || buffer.Save(path) != 1)
            return 11;
        return prompt.Asked().empty() ? 0 : 12;
    });
    EXPECT_EQ(0, outcome);
    EXPECT_EQ("<123456789", CTempDir::ReadFile(path));
    struct stat info {};
    ASSERT_EQ(0, stat(path.c_str(), &info));
    EXPECT_EQ(CARRIED_MODE, info.st_mode & 07777);
}

TEST(HexBufferSave, SaveAsOntoAFifoOrADeviceIsRefused)
{
    CTempDir dir;
    const std::string fifo = dir / "fifo";
    const std::string device = dir / "null";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
    // Making a character device node needs privileges on Linux, so the test skips where mknod
    // fails.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node";
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    ASSERT_EQ(1, buffer.Load(dir.WriteFile("f.bin", "abc")));
    Insert(buffer, 0, "x");
    // Each refusal shows the special-file message and returns 0. Afterwards both entries keep
    // their type, no temporary file remains, and the edits stay unsaved.
    for (const std::string& target : {fifo, device}) {
        EXPECT_EQ(0, buffer.Save(target));
        ASSERT_FALSE(prompt.Asked().empty());
        EXPECT_EQ("File \"" + target + "\"\nis a special file", prompt.Asked().back().text);
    }
    struct stat info {};
    ASSERT_EQ(0, stat(device.c_str(), &info));
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    ASSERT_EQ(0, stat(fifo.c_str(), &info));
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(Leftovers(dir.Path(), {"f.bin", "fifo", "null"}).empty());
    EXPECT_TRUE(buffer.IsModified());
}

TEST(HexBufferSave, ThroughALinkWritesTheFileItPointsTo)
{
    CTempDir dir;
    const std::string target = dir.WriteFile("real.bin", "abc");
    const std::string link = dir / "link.bin";
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(link));
    Insert(buffer, 0, "new ");
    // The insert forces a save through a temporary file, yet the link stays a link and its target
    // gets the new contents.
    ASSERT_EQ(1, buffer.Save(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ("new abc", CTempDir::ReadFile(target));
}

TEST(HexBufferSave, BackupKeepsTheOldFileAndReplacesAnOlderBackup)
{
    CBackupOn backup;
    CTempDir dir;
    const std::string path = dir.WriteFile("f.bin", "version 1");
    dir.WriteFile("f.bin.bak", "version 0");
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(path));
    // Offset 8 is the '1' of "version 1", so the file becomes "version 2", and the backup,
    // replacing "version 0", gets "version 1".
    Replace(buffer, 8, "2");
    ASSERT_EQ(1, buffer.Save(path));
    EXPECT_EQ("version 2", CTempDir::ReadFile(path));
    EXPECT_EQ("version 1", CTempDir::ReadFile(path + ".bak"));
    EXPECT_TRUE(Leftovers(dir.Path(), {"f.bin", "f.bin.bak"}).empty());
}

TEST(HexBufferSave, FileSizeLimitLeavesFileBackupAndEditsAsTheyWere)
{
    CBackupOn backup;
    CTempDir dir;
    const std::string original(64 * 1024, 'o');
    const std::string path = dir.WriteFile("f.bin", original);
    dir.WriteFile("f.bin.bak", "previous backup");
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    ASSERT_EQ(1, buffer.Load(path));
    Insert(buffer, 100, "inserted");
    // The edited bytes are captured before the failed save, so the buffer can be shown unchanged
    // after it.
    const Bytes edited = ReadAll(buffer);
    {
        // The 64 KiB file cannot be written under a 4096-byte limit, so the save fails with "file
        // too large". The braces lift the limit before the retry below.
        CFileSizeLimit limit(4096);
        EXPECT_EQ(0, buffer.Save(path));
    }
    EXPECT_EQ(original, CTempDir::ReadFile(path));
    EXPECT_EQ("previous backup", CTempDir::ReadFile(path + ".bak"));
    EXPECT_TRUE(Leftovers(dir.Path(), {"f.bin", "f.bin.bak"}).empty());
    EXPECT_TRUE(buffer.IsModified());
    EXPECT_EQ(edited, ReadAll(buffer));
    ASSERT_EQ(1u, prompt.Asked().size());
    EXPECT_EQ(0u, prompt.Asked()[0].text.find("Error writing file\n- file too large"));
    // Without the limit the same buffer saves.
    ASSERT_EQ(1, buffer.Save(path));
    EXPECT_EQ(edited, ToBytes(CTempDir::ReadFile(path)));
    // The retry made the backup again, now from the original contents, replacing "previous
    // backup".
    EXPECT_EQ(original, CTempDir::ReadFile(path + ".bak"));
}

TEST(HexBufferSave, RemovedFolderFailsAndTheEditsCanBeSavedElsewhere)
{
    CTempDir dir;
    std::filesystem::create_directory(dir / "gone");
    const std::string path = dir.WriteFile("gone/f.bin", "abcdef");
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    ASSERT_EQ(1, buffer.Load(path));
    Insert(buffer, 3, "+");
    // The folder goes after loading, so the save cannot open its file there. The buffer keeps its
    // edits, and Save to another path writes "abc" + "+" + "def".
    std::filesystem::remove_all(dir / "gone");
    EXPECT_EQ(0, buffer.Save(path));
    ASSERT_EQ(1u, prompt.Asked().size());
    EXPECT_EQ("File \"" + path + "\"\ncould not be opened (reason unknown)",
              prompt.Asked()[0].text);
    EXPECT_TRUE(buffer.IsModified());
    ASSERT_EQ(1, buffer.Save(dir / "rescued.bin"));
    EXPECT_EQ("abc+def", CTempDir::ReadFile(dir / "rescued.bin"));
}

TEST(HexBufferSave, FileShortenedByAnotherProgramIsNotSavedHalf)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("f.bin", "0123456789");
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    ASSERT_EQ(1, buffer.Load(path));
    Insert(buffer, 0, "+");
    // The file is cut to 4 bytes after loading, but the buffer still needs bytes 4 to 9 from it.
    // The expected message says they could not be read, and the file stays "0123".
    ASSERT_EQ(0, truncate(path.c_str(), 4));
    EXPECT_EQ(0, buffer.Save(path));
    EXPECT_EQ("0123", CTempDir::ReadFile(path));
    ASSERT_EQ(1u, prompt.Asked().size());
    EXPECT_EQ("\"" + path + "\" could not be read, so \"" + path +
                  "\" was not saved.\nCheck that the file is still there.",
              prompt.Asked()[0].text);
    EXPECT_TRUE(Leftovers(dir.Path(), {"f.bin"}).empty());
    EXPECT_TRUE(buffer.IsModified());
}

struct OpenFailureCase {
    const char* name;
    const char* entry; // what is made at the path: "folder", "fifo" or "" for nothing
    // This is the text expected after the path in the prompt; it starts with a newline.
    const char* reason;
};

void PrintTo(const OpenFailureCase& row, std::ostream* out)
{
    *out << row.name;
}

class OpenFailures : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailures, TellThePathAndTheReason)
{
    CTempDir dir;
    const std::string path = dir / "entry";
    const std::string entry = GetParam().entry;
    // An empty entry makes nothing, which gives the missing case.
    if (entry == "folder") {
        std::filesystem::create_directory(path);
    } else if (entry == "fifo") {
        ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
    }
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer(&prompt);
    EXPECT_EQ(0, buffer.Load(path));
    EXPECT_FALSE(buffer.IsOpen());
    ASSERT_EQ(1u, prompt.Asked().size());
    EXPECT_EQ(path + GetParam().reason, prompt.Asked()[0].text);
}

INSTANTIATE_TEST_SUITE_P(Entries, OpenFailures,
                         testing::Values(OpenFailureCase{"Missing", "", "\ndoes not exist"},
                                         OpenFailureCase{"Folder", "folder", "\nis a directory"},
                                         OpenFailureCase{"Fifo", "fifo", "\nis a special file"}),
                         [](const testing::TestParamInfo<OpenFailureCase>& info) {
                             return std::string(info.param.name);
                         });

long MaxResidentKilobytes()
{
    // ru_maxrss is the peak resident size, in kilobytes on Linux, so a difference shows how far
    // the peak grew.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(HexBufferSave, SparseFilePastFourGibibytesEditsAtTheRightOffset)
{
    CTempDir dir;
    const std::string path = dir / "sparse.bin";
    // 5 GiB + 7 = 5368709127 bytes. ftruncate makes the file that long without writing data, so
    // its content reads as zeros.
    const uint64_t size = (uint64_t(5) << 30) + 7;
    {
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, ftruncate(fd, off_t(size)));
        close(fd);
    }
    const long before = MaxResidentKilobytes();
    CSwiftHexEditBuffer buffer;
    ASSERT_EQ(1, buffer.Load(path));
    EXPECT_EQ(size, buffer.GetSize());
    // 4 GiB + 3 = 4294967299 is beyond what 32 bits can hold, so a truncated offset would land
    // elsewhere.
    const uint64_t offset = (uint64_t(4) << 30) + 3;
    Replace(buffer, offset, "abc");
    Replace(buffer, size - 1, "Z");
    // A 16 MiB growth limit is far less than the 5 GiB file, so loading cannot have read it whole.
    EXPECT_LT(MaxResidentKilobytes() - before, 16 * 1024) << "the file was loaded";
    uint8_t bytes[5] = {};
    // This reads five bytes starting one before the replacement: a zero, "abc", then a zero from
    // the untouched sparse range.
    ASSERT_EQ(5u, buffer.Read(bytes, 5, offset - 1));
    EXPECT_EQ(std::string("\0abc\0", 5), std::string(bytes, bytes + 5));
    // Both replacements keep the length, so the save is in place. The checks then read the bytes
    // at both offsets on disk and the size through SEEK_END.
    ASSERT_TRUE(buffer.CanSaveInPlace());
    ASSERT_EQ(1, buffer.Save(path));
    const int fd = open(path.c_str(), O_RDONLY);
    char onDisk[3] = {};
    ASSERT_EQ(3, pread(fd, onDisk, 3, off_t(offset)));
    EXPECT_EQ("abc", std::string(onDisk, 3));
    ASSERT_EQ(1, pread(fd, onDisk, 1, off_t(size - 1)));
    EXPECT_EQ('Z', onDisk[0]);
    EXPECT_EQ(off_t(size), lseek(fd, 0, SEEK_END));
    close(fd);
}

} // namespace

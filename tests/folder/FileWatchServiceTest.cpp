#include "folder/FileWatchService.h"
#include "platform/FileSystem.h"
#include "platform/MessageQueue.h"

#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Long enough for inotify on a loaded machine; a message that should come comes sooner.
constexpr auto kArrival = 10s;
// How long silence is awaited where nothing should come.
constexpr auto kQuiet = 300ms;

// Sets a file's modification time the way a writer would, without depending on how many
// write events the kernel reports.
void Touch(const std::string& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Saves a file as editors do: a new file renamed over the old one.
void ReplaceByRename(const CTempDir& dir, const std::string& name, const std::string& text)
{
    const std::string temporary = dir.WriteFile(name + ".new", text);
    Touch(temporary, 1700000000);
    ASSERT_EQ(rename(temporary.c_str(), (dir / name).c_str()), 0);
}

void ExpectNotice(CMessageQueue& owner, uint32_t id, const std::string& path)
{
    const auto message = owner.Take(kArrival);
    ASSERT_TRUE(message) << "no notice for " << path;
    EXPECT_EQ(message->message, QM_FILE_CHANGED);
    EXPECT_EQ(message->payload.value, int64_t(id));
    EXPECT_EQ(message->payload.text, path);
}

// An owner that keeps the service's thread inside its first Post until released, as a
// machine too busy to run the thread would: meanwhile the kernel's event queue fills.
class CStallingOwner : public IMessagePoster {
public:
    void Post(uint32_t, MessagePayload) override
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    bool WaitUntilEntered()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kArrival, [this] { return m_entered; });
    }
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

class FileWatchServiceTest : public testing::Test {
protected:
    CTempDir m_dir;
    CFileWatchService m_service;
    CMessageQueue m_first;
    CMessageQueue m_second;
};

TEST_F(FileWatchServiceTest, ChangedFileIsReportedToItsOwnerOnly)
{
    const std::string a = m_dir.WriteFile("a.txt", "a");
    const std::string b = m_dir.WriteFile("b.txt", "b");
    const uint32_t idA = m_service.AddWatch(a, &m_first);
    const uint32_t idB = m_service.AddWatch(b, &m_second);
    ASSERT_NE(idA, 0u);
    ASSERT_NE(idB, 0u);
    EXPECT_NE(idA, idB);
    EXPECT_EQ(m_service.WatchedFolderCount(), 1u) << "one folder, one inotify watch";

    Touch(a, 1600000000);
    ExpectNotice(m_first, idA, a);
    EXPECT_EQ(m_second.Size(), 0u) << "the other file's time did not change";

    ReplaceByRename(m_dir, "b.txt", "new b");
    ExpectNotice(m_second, idB, b);
    EXPECT_FALSE(m_first.Take(kQuiet));

    m_service.RemoveWatch(idA);
    m_service.RemoveWatch(idB);
}

TEST_F(FileWatchServiceTest, OwnSaveIsPostedOnceAtItsEndMarkedAndToldToListeners)
{
    const std::string path = m_dir.WriteFile("a.txt", "a");
    const uint32_t id = m_service.AddWatch(path, &m_first);
    ASSERT_NE(id, 0u);
    std::vector<std::string> told;
    const uint32_t listener =
        m_service.AddSaveListener([&told](const std::string& saved) { told.push_back(saved); });

    // During the write the watch keeps still, however long the write takes.
    m_service.BeginOwnSave(path);
    ReplaceByRename(m_dir, "a.txt", "saved");
    EXPECT_FALSE(m_first.Take(kQuiet));
    EXPECT_TRUE(told.empty());
    m_service.EndOwnSave(path, true);
    ExpectNotice(m_first, id, path);
    EXPECT_TRUE(m_service.IsOwnSave(id));
    EXPECT_EQ(told, std::vector<std::string>{path});
    EXPECT_FALSE(m_first.Take(kQuiet)) << "the kernel's late events are the same change";

    // Another program's change after it is no save of ours; a failed save tells no listener.
    Touch(path, 1600000000);
    ExpectNotice(m_first, id, path);
    EXPECT_FALSE(m_service.IsOwnSave(id));
    m_service.BeginOwnSave(path);
    m_service.EndOwnSave(path, false);
    EXPECT_EQ(told.size(), 1u);

    m_service.RemoveSaveListener(listener);
    m_service.BeginOwnSave(path);
    m_service.EndOwnSave(path, true);
    EXPECT_EQ(told.size(), 1u) << "a removed listener";
    m_service.RemoveWatch(id);
}

TEST_F(FileWatchServiceTest, UnwatchedOrDeletedFilesGiveNoNotice)
{
    const std::string watched = m_dir.WriteFile("watched.txt", "w");
    const std::string other = m_dir.WriteFile("other.txt", "o");
    const uint32_t id = m_service.AddWatch(watched, &m_first);
    ASSERT_NE(id, 0u);
    Touch(other, 1600000000);
    EXPECT_FALSE(m_first.Take(kQuiet)) << "a file nobody watches";
    ASSERT_EQ(unlink(watched.c_str()), 0);
    EXPECT_FALSE(m_first.Take(kQuiet)) << "a deleted file has no time to compare";
    m_service.RemoveWatch(id);
}

TEST_F(FileWatchServiceTest, RemovingOneWatchKeepsTheOtherInTheSameFolder)
{
    const std::string a = m_dir.WriteFile("a.txt", "a");
    const std::string b = m_dir.WriteFile("b.txt", "b");
    const uint32_t idA = m_service.AddWatch(a, &m_first);
    const uint32_t idB = m_service.AddWatch(b, &m_second);
    m_service.RemoveWatch(idA);
    EXPECT_TRUE(m_service.IsThreadRunning());
    EXPECT_EQ(m_service.WatchedFolderCount(), 1u);
    Touch(b, 1600000000);
    ExpectNotice(m_second, idB, b);
    Touch(a, 1600000000);
    EXPECT_FALSE(m_first.Take(kQuiet)) << "removed watches post nothing more";
    m_service.RemoveWatch(idB);
}

// inotify gives one watch descriptor per folder, however the folder is spelled: a path
// through a link and the plain path share it, and each owner must still hear of its file.
TEST_F(FileWatchServiceTest, OneFolderSpelledTwoWaysKeepsBothOwnersWatched)
{
    const std::string a = m_dir.WriteFile("a.txt", "a");
    const std::string b = m_dir.WriteFile("b.txt", "b");
    CTempDir linkDir;
    const std::string link = linkDir / "link";
    ASSERT_EQ(symlink(m_dir.Path().c_str(), link.c_str()), 0);
    const std::string bThroughLink = link + "/b.txt";
    const uint32_t idA = m_service.AddWatch(a, &m_first);
    const uint32_t idB = m_service.AddWatch(bThroughLink, &m_second);
    ASSERT_NE(idA, 0u);
    ASSERT_NE(idB, 0u);

    Touch(b, 1600000000);
    ExpectNotice(m_second, idB, bThroughLink);

    m_service.RemoveWatch(idA);
    Touch(b, 1500000000);
    ExpectNotice(m_second, idB, bThroughLink);
    EXPECT_FALSE(m_first.Take(kQuiet));
    m_service.RemoveWatch(idB);
}

// When the kernel's queue overflows, the events it dropped may have been the only ones of
// another folder: every watched folder has to be looked at again.
TEST_F(FileWatchServiceTest, OverflowOfTheEventQueueLosesNoChange)
{
    size_t queueLimit = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queueLimit;
    if (queueLimit == 0 || queueLimit > 1000000)
        GTEST_SKIP() << "the event queue limit is unknown or too large to fill";
    CTempDir busyDir;
    const std::string watched = m_dir.WriteFile("watched.txt", "w");
    const std::string busy = busyDir.WriteFile("busy.txt", "b");
    const std::string noise[2] = {busyDir.WriteFile("n1", ""), busyDir.WriteFile("n2", "")};
    CStallingOwner stalling;
    const uint32_t id = m_service.AddWatch(watched, &m_first);
    const uint32_t busyId = m_service.AddWatch(busy, &stalling);
    ASSERT_NE(id, 0u);
    ASSERT_NE(busyId, 0u);

    Touch(busy, 1600000000);
    ASSERT_TRUE(stalling.WaitUntilEntered());
    // Alternating names, so that the kernel cannot merge repeated events.
    for (size_t i = 0; i <= queueLimit; ++i)
        Touch(noise[i % 2], time_t(1500000000 + i));
    Touch(watched, 1600000000);
    stalling.Release();

    ExpectNotice(m_first, id, watched);
    m_service.RemoveWatch(id);
    m_service.RemoveWatch(busyId);
}

TEST_F(FileWatchServiceTest, ThreadRunsFromTheFirstWatchUntilTheLastIsRemoved)
{
    EXPECT_FALSE(m_service.IsThreadRunning());
    CTempDir otherDir;
    const uint32_t here = m_service.AddWatch(m_dir.WriteFile("a.txt", "a"), &m_first);
    const uint32_t there = m_service.AddWatch(otherDir.WriteFile("b.txt", "b"), &m_second);
    EXPECT_TRUE(m_service.IsThreadRunning());
    EXPECT_EQ(m_service.WatchedFolderCount(), 2u);
    m_service.RemoveWatch(here);
    EXPECT_EQ(m_service.WatchedFolderCount(), 1u);
    m_service.RemoveWatch(there);
    EXPECT_FALSE(m_service.IsThreadRunning()) << "stopped before RemoveWatch returned";
    EXPECT_EQ(m_service.WatchedFolderCount(), 0u);

    // And starts again for the next one.
    const std::string again = m_dir / "a.txt";
    const uint32_t id = m_service.AddWatch(again, &m_first);
    EXPECT_GT(id, there) << "identifiers are never reused";
    Touch(again, 1600000000);
    ExpectNotice(m_first, id, again);
    m_service.RemoveWatch(id);
    EXPECT_FALSE(m_service.IsThreadRunning());
}

TEST_F(FileWatchServiceTest, OnlyFilesAndFoldersThatExistCanBeWatched)
{
    EXPECT_EQ(m_service.AddWatch(m_dir / "missing", &m_first), 0u);
    const std::string fifo = m_dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(m_service.AddWatch(fifo, &m_first), 0u);
    EXPECT_FALSE(m_service.IsThreadRunning());
    m_service.RemoveWatch(0);
    m_service.RemoveWatch(12345);
}

TEST_F(FileWatchServiceTest, WatchedFolderIsReportedOnAnyChangeBesideIt)
{
    const std::string folder = m_dir / "sub";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const uint32_t id = m_service.AddWatch(folder, &m_first);
    ASSERT_NE(id, 0u);
    m_service.SetWatchValue(id, 7);
    m_dir.WriteFile("sibling.txt", "s");
    ExpectNotice(m_first, id, folder);
    m_service.RemoveWatch(id);
}

// A build deletes its output folder, or moves it away, and makes it again: the watch must
// come back with the folder, however deep the folder that went away was.
TEST_F(FileWatchServiceTest, FolderDeletedOrMovedAwayAndMadeAgainIsWatchedAgain)
{
    ASSERT_EQ(mkdir((m_dir / "out").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_dir / "out/deep").c_str(), 0755), 0);
    const std::string file = m_dir.WriteFile("out/deep/result.txt", "first");
    Touch(file, 1500000000);
    const uint32_t id = m_service.AddWatch(file, &m_first);
    ASSERT_NE(id, 0u);

    time_t stamp = 1600000000;
    // Made beside the folder and moved in whole, so that one change gives one notice.
    auto makeAgain = [&] {
        std::filesystem::create_directories(m_dir / "out/deep");
        const std::string fresh = m_dir.WriteFile("fresh.txt", "again");
        Touch(fresh, ++stamp);
        ASSERT_EQ(rename(fresh.c_str(), file.c_str()), 0);
    };

    std::filesystem::remove_all(m_dir / "out");
    EXPECT_FALSE(m_first.Take(kQuiet)) << "a deleted file has no time to compare";
    makeAgain();
    ExpectNotice(m_first, id, file);

    ASSERT_EQ(rename((m_dir / "out/deep").c_str(), (m_dir / "out/old").c_str()), 0);
    makeAgain();
    ExpectNotice(m_first, id, file);
    Touch(m_dir / "out/old/result.txt", 1700000000);
    EXPECT_FALSE(m_first.Take(kQuiet)) << "the folder moved away is no longer the one watched";

    Touch(file, 1800000000);
    ExpectNotice(m_first, id, file);
    m_service.RemoveWatch(id);
    EXPECT_FALSE(m_service.IsThreadRunning());
}

TEST_F(FileWatchServiceTest, WatchedLinkReportsChangesToItsTarget)
{
    ASSERT_EQ(mkdir((m_dir / "real").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_dir / "links").c_str(), 0755), 0);
    const std::string target = m_dir.WriteFile("real/target.txt", "t");
    const std::string link = m_dir / "links/link.txt";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const uint32_t id = m_service.AddWatch(link, &m_first);
    ASSERT_NE(id, 0u);
    Touch(target, 1600000000);
    ExpectNotice(m_first, id, link);
    m_service.RemoveWatch(id);
}

TEST(FileWatchServiceStart, WithoutAThreadNothingIsWatchedAndTheProgramGoesOn)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("watched.txt", "a");
    ASSERT_EQ(HandToUnprivileged(dir.Path()), 0);
    const int status = RunUnprivileged([&path] {
        // No more processes for this user: the service's thread cannot be made.
        rlimit limit{};
        getrlimit(RLIMIT_NPROC, &limit);
        const rlimit none{0, limit.rlim_max};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            return 10;
        CMessageQueue owner;
        CFileWatchService service;
        if (service.AddWatch(path, &owner) != 0)
            return 11;
        // Once threads can be made again, watching works as before.
        if (setrlimit(RLIMIT_NPROC, &limit) != 0)
            return 12;
        return service.AddWatch(path, &owner) != 0 ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
}

} // namespace

#include "FileWatchService.h"

#include "platform/FileSystem.h"
#include "platform/PathCompare.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Events that can change a file's last write time or replace the file: a writer closing
// it, a time or attribute change, a file renamed or created over it. Plain writes are left
// out so that one save gives one notice, not one per block written.
// The folder itself going away (deleted, or moved elsewhere) is asked for too: the watch
// must then follow its path, not the folder that was moved.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM |
                                   IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR;
// On the nearest existing ancestor of a folder that went away: something appearing in it may
// bring the folder back. Added to whatever the ancestor is watched for already.
constexpr uint32_t kAnchorEvents =
    IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;

std::atomic<uint32_t> g_nextWatchId{1};

std::string FolderOf(const std::string& path)
{
    const std::string folder = GetPathFolder(path);
    return folder.empty() ? std::string(".") : folder;
}

// The path a watch looks at: a symbolic link's target, anything else itself.
std::string WatchTarget(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target = resolved;
    free(resolved);
    return target;
}

} // namespace

// What one run of the thread owns: its inotify instance and its wake-up event. A thread
// being stopped keeps its own context, so a new thread never shares a quit flag with it.
struct CFileWatchService::ThreadContext {
    CUniqueFd inotify;
    CUniqueFd wake;
    bool quit = false; // guarded by the service's lock
};

CFileWatchService::CFileWatchService() = default;

CFileWatchService::~CFileWatchService()
{
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        m_items.clear();
        thread = TakeThreadToStop();
    }
    if (thread.joinable())
        thread.join();
}

CFileWatchService& CFileWatchService::Instance()
{
    static CFileWatchService service;
    return service;
}

uint32_t CFileWatchService::AddWatch(const std::string& path, IMessagePoster* owner)
{
    std::lock_guard lock(m_mutex);
    // Find data follows links: what counts is the file or folder a link points to.
    FINDDATA data;
    if (!GetFindData(path, data) ||
        !(data.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE)))
        return 0;
    const bool isFolder = data.attributes & FILE_ATTRIBUTE_DIRECTORY;
    const std::string target = WatchTarget(path);
    const std::string folder = FolderOf(target);
    const bool folderWatched =
        std::any_of(m_folders.begin(), m_folders.end(),
                    [&](const WatchedFolder& watched) { return IsSamePath(watched.path, folder); });
    if (!folderWatched) {
        if (!m_context && !StartContext())
            return 0;
        const int descriptor =
            inotify_add_watch(m_context->inotify.Get(), folder.c_str(), kFolderEvents);
        if (descriptor < 0) {
            if (m_items.empty() && !m_thread.joinable())
                m_context.reset();
            return 0;
        }
        m_folders.push_back(WatchedFolder{folder, descriptor});
        Wake();
    }
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&CFileWatchService::Run, this, m_context);
        } catch (const std::system_error&) {
            // No thread waits on the folders, so nothing is watched: the caller goes without.
            m_context.reset();
            m_folders.clear();
            return 0;
        }
    }
    const uint32_t id = g_nextWatchId++;
    m_items[id] =
        FILEWATCHITEM{path, target, isFolder ? 0 : data.lastWriteTime, isFolder, owner, 0};
    return id;
}

void CFileWatchService::SetWatchValue(uint32_t id, uint32_t value)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_items.find(id);
    if (found != m_items.end())
        found->second.value = value;
}

void CFileWatchService::RemoveWatch(uint32_t id)
{
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_items.find(id);
        if (found == m_items.end())
            return;
        const std::string folder = FolderOf(found->second.target);
        m_items.erase(found);
        const bool folderStillUsed =
            std::any_of(m_items.begin(), m_items.end(), [&](const auto& entry) {
                return IsSamePath(FolderOf(entry.second.target), folder);
            });
        if (!folderStillUsed) {
            const auto watched =
                std::find_if(m_folders.begin(), m_folders.end(), [&](const WatchedFolder& entry) {
                    return IsSamePath(entry.path, folder);
                });
            if (watched != m_folders.end()) {
                const int descriptor = watched->descriptor;
                const int anchor = watched->anchor;
                m_folders.erase(watched);
                ReleaseDescriptor(descriptor);
                ReleaseDescriptor(anchor);
                Wake();
            }
        }
        if (m_items.empty())
            thread = TakeThreadToStop();
    }
    // Joined outside the lock: the thread takes the lock to see its quit flag.
    if (thread.joinable())
        thread.join();
}

uint32_t CFileWatchService::AddSaveListener(SavedFileListener listener)
{
    std::lock_guard lock(m_mutex);
    const uint32_t id = g_nextWatchId++;
    m_saveListeners[id] = std::make_shared<SavedFileListener>(std::move(listener));
    return id;
}

void CFileWatchService::RemoveSaveListener(uint32_t id)
{
    std::lock_guard lock(m_mutex);
    m_saveListeners.erase(id);
}

void CFileWatchService::BeginOwnSave(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_ownSaves.push_back(WatchTarget(path));
}

void CFileWatchService::EndOwnSave(const std::string& path, bool saved)
{
    std::vector<std::shared_ptr<SavedFileListener>> listeners;
    {
        std::lock_guard lock(m_mutex);
        const std::string target = WatchTarget(path);
        const auto found =
            std::find_if(m_ownSaves.begin(), m_ownSaves.end(),
                         [&](const std::string& own) { return IsSamePath(own, target); });
        if (found != m_ownSaves.end())
            m_ownSaves.erase(found);
        // What the watches held back while the file was written.
        for (auto& [id, item] : m_items)
            if (!item.isFolder && IsSamePath(item.target, target) && !IsBeingSaved(item))
                CheckItem(id, item, true);
        if (saved)
            for (const auto& entry : m_saveListeners)
                listeners.push_back(entry.second);
    }
    // Unlocked: a listener may watch or save files in turn.
    for (const auto& listener : listeners)
        (*listener)(path);
}

bool CFileWatchService::IsOwnSave(uint32_t id) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_items.find(id);
    return found != m_items.end() && found->second.ownSave;
}

bool CFileWatchService::IsThreadRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_thread.joinable();
}

size_t CFileWatchService::WatchedFolderCount() const
{
    std::lock_guard lock(m_mutex);
    return m_folders.size();
}

bool CFileWatchService::StartContext()
{
    auto context = std::make_shared<ThreadContext>();
    context->inotify.Reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    context->wake.Reset(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!context->inotify.IsValid() || !context->wake.IsValid())
        return false;
    m_context = std::move(context);
    return true;
}

void CFileWatchService::Wake() const
{
    // A failed write means the counter is already signalled: the thread will look anyway.
    const uint64_t one = 1;
    if (m_context) {
        [[maybe_unused]] const ssize_t written = write(m_context->wake.Get(), &one, sizeof one);
    }
}

// Under the lock: marks the running thread's context to quit and hands the thread over for
// joining. The folders go with the context's inotify instance.
std::thread CFileWatchService::TakeThreadToStop()
{
    if (m_context) {
        m_context->quit = true;
        Wake();
    }
    m_context.reset();
    m_folders.clear();
    return std::move(m_thread);
}

void CFileWatchService::Run(std::shared_ptr<ThreadContext> context)
{
    setpriority(PRIO_PROCESS, gettid(), 19);
    pollfd waits[2] = {{context->wake.Get(), POLLIN, 0}, {context->inotify.Get(), POLLIN, 0}};
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        if (poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        std::set<int> changed;
        std::set<int> movedAway;
        std::set<int> removed;
        bool overflowed = false;
        for (;;) {
            const ssize_t got = read(context->inotify.Get(), buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t pos = 0; pos + ssize_t(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + pos);
                if (event->wd >= 0)
                    changed.insert(event->wd);
                if (event->mask & IN_MOVE_SELF)
                    movedAway.insert(event->wd);
                if (event->mask & IN_IGNORED)
                    removed.insert(event->wd);
                overflowed = overflowed || (event->mask & IN_Q_OVERFLOW);
                pos += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        // Resets the wake-up event; it fails harmlessly when nothing was signalled.
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t reset = read(context->wake.Get(), &count, sizeof count);
        std::lock_guard lock(m_mutex);
        if (context->quit)
            return;
        // A folder moved elsewhere keeps its watch, but its path now names another folder
        // or none: the watch goes, and the kernel's removal of it is handled at once.
        for (int descriptor : movedAway) {
            inotify_rm_watch(context->inotify.Get(), descriptor);
            FolderWatchRemoved(descriptor);
        }
        for (int descriptor : removed)
            FolderWatchRemoved(descriptor);
        // Dropped events may have been the only ones of some folder: look at all of them.
        if (overflowed) {
            for (WatchedFolder& folder : m_folders) {
                if (folder.descriptor < 0)
                    Reestablish(folder);
                changed.insert(folder.descriptor);
            }
        }
        for (int descriptor : changed) {
            CheckFolder(descriptor);
            ReestablishAnchoredAt(descriptor);
        }
    }
}

// Under the lock.
void CFileWatchService::FolderWatchRemoved(int descriptor)
{
    for (WatchedFolder& folder : m_folders) {
        if (folder.descriptor == descriptor) {
            folder.descriptor = -1;
            Reestablish(folder);
        } else if (folder.descriptor < 0 && folder.anchor == descriptor) {
            folder.anchor = -1;
            Reestablish(folder);
        }
    }
}

// Under the lock.
void CFileWatchService::Reestablish(WatchedFolder& folder)
{
    const int inotify = m_context->inotify.Get();
    const int previousAnchor = folder.anchor;
    auto watchAgain = [&] {
        const int descriptor = inotify_add_watch(inotify, folder.path.c_str(), kFolderEvents);
        if (descriptor < 0)
            return false;
        folder.descriptor = descriptor;
        folder.anchor = -1;
        ReleaseDescriptor(previousAnchor);
        // Whatever was made in it before the watch was back counts as a change.
        CheckItemsIn(folder.path);
        return true;
    };
    if (watchAgain())
        return;
    folder.anchor = -1;
    for (std::string up = GetPathFolder(folder.path);; up = GetPathFolder(up)) {
        folder.anchor = inotify_add_watch(inotify, up.empty() ? "." : up.c_str(), kAnchorEvents);
        if (folder.anchor >= 0 || up.empty() || up == "/")
            break;
    }
    if (previousAnchor != folder.anchor)
        ReleaseDescriptor(previousAnchor);
    // The folder may have come back before its ancestor was watched.
    watchAgain();
}

// Under the lock.
void CFileWatchService::ReestablishAnchoredAt(int descriptor)
{
    for (WatchedFolder& folder : m_folders) {
        if (folder.descriptor < 0 && folder.anchor == descriptor)
            Reestablish(folder);
    }
}

// Under the lock. inotify hands out one descriptor per folder however its path is spelled
// (through a link, say) and whatever it is watched for: the watch stays while a folder or
// an anchor uses it.
void CFileWatchService::ReleaseDescriptor(int descriptor)
{
    if (descriptor < 0 || !m_context)
        return;
    if (std::none_of(m_folders.begin(), m_folders.end(), [&](const WatchedFolder& entry) {
            return entry.descriptor == descriptor || entry.anchor == descriptor;
        }))
        inotify_rm_watch(m_context->inotify.Get(), descriptor);
}

// Under the lock. Several spellings of one folder share its descriptor; each is checked.
void CFileWatchService::CheckFolder(int descriptor)
{
    for (const WatchedFolder& folder : m_folders) {
        if (folder.descriptor == descriptor)
            CheckItemsIn(folder.path);
    }
}

// Under the lock.
void CFileWatchService::CheckItemsIn(const std::string& folder)
{
    for (auto& [id, item] : m_items) {
        if (!IsSamePath(FolderOf(item.target), folder))
            continue;
        if (item.isFolder) {
            if (item.owner)
                item.owner->Post(QM_FILE_CHANGED, MessagePayload{int64_t(id), item.path});
        } else if (!IsBeingSaved(item)) {
            CheckItem(id, item, false);
        }
    }
}

// Under the lock.
void CFileWatchService::CheckItem(uint32_t id, FILEWATCHITEM& item, bool ownSave)
{
    FINDDATA data;
    if (!GetFindData(item.path, data) || data.lastWriteTime == item.lastWriteTime)
        return;
    item.lastWriteTime = data.lastWriteTime;
    item.ownSave = ownSave;
    if (item.owner)
        item.owner->Post(QM_FILE_CHANGED, MessagePayload{int64_t(id), item.path});
}

// Under the lock.
bool CFileWatchService::IsBeingSaved(const FILEWATCHITEM& item) const
{
    return std::any_of(m_ownSaves.begin(), m_ownSaves.end(),
                       [&](const std::string& own) { return IsSamePath(own, item.target); });
}

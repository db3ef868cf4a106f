// The process-wide watch on the files that open comparisons show: when another program
// changes one of them, the comparison that registered it is told, so it can offer to
// reload. One thread waits on inotify for the folders that hold the watched paths.
#pragma once

#include "platform/MessagePoster.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One registered path.
struct FILEWATCHITEM {
    std::string path;
    // What is watched: the path, or for a symbolic link the file or folder it points to, so
    // changes to the target are seen.
    std::string target;
    uint64_t lastWriteTime = 0; // as last seen; 0 for a folder
    bool isFolder = false;
    IMessagePoster* owner = nullptr;
    uint32_t value = 0;
    // The last change posted was the program's own save of the file.
    bool ownSave = false;
};

// Watch identifiers come from a process-wide counter that starts at 1 and never repeats;
// 0 means no watch. All operations are thread-safe and hold the one lock of the service for
// their whole duration; so does the thread while it checks a folder and posts, so after
// RemoveWatch returns its owner receives nothing more.
//
// When a folder reports a change, each watched file in it whose last write time differs
// from the one last seen (and each watched folder in it, always) is posted QM_FILE_CHANGED
// with the watch identifier as value and the path as text. A file that cannot be read
// (deleted) is not reported. The thread starts with the first watch and has ended by the
// time the last watch's RemoveWatch returns.
//
// A watched folder that goes away (deleted, or itself moved away, as a build or a checkout
// does) loses its inotify watch; its nearest existing ancestor is watched instead until a folder
// of the same path is back, which is then watched again and checked at once, so a file
// re-created in it is reported.
class CFileWatchService {
public:
    CFileWatchService();
    ~CFileWatchService();
    CFileWatchService(const CFileWatchService&) = delete;
    CFileWatchService& operator=(const CFileWatchService&) = delete;

    // The service the program's comparison documents share.
    static CFileWatchService& Instance();

    // Watches a regular file or a folder for `owner`, which must stay valid until the
    // watch is removed (a document passes a poster that reaches its first view). 0 when the
    // path is neither, or its folder cannot be watched.
    uint32_t AddWatch(const std::string& path, IMessagePoster* owner);
    void SetWatchValue(uint32_t id, uint32_t value);
    void RemoveWatch(uint32_t id);

    // The program's own saves. A document brackets its write of a file with these: meanwhile
    // the watches on that file report nothing, and at the end those whose file changed are
    // posted QM_FILE_CHANGED as usual, marked as our own save (IsOwnSave), so that another
    // window showing the file can read it again without asking. A save that succeeded is then
    // told to every save listener (a folder comparison's rows), on the saving thread and
    // outside the service's lock. A listener stays until removed; 0 is no listener.
    void BeginOwnSave(const std::string& path);
    void EndOwnSave(const std::string& path, bool saved);
    // True when the last change posted for the watch was the program's own save.
    bool IsOwnSave(uint32_t id) const;
    using SavedFileListener = std::function<void(const std::string& path)>;
    uint32_t AddSaveListener(SavedFileListener listener);
    void RemoveSaveListener(uint32_t id);

    bool IsThreadRunning() const;
    // The number of distinct folders watched.
    size_t WatchedFolderCount() const;

private:
    struct WatchedFolder {
        std::string path;
        int descriptor;  // -1 while the folder is gone
        int anchor = -1; // while it is gone: the watch on its nearest existing ancestor
    };
    struct ThreadContext;

    bool StartContext();
    void Wake() const;
    void Run(std::shared_ptr<ThreadContext> context);
    void CheckFolder(int descriptor);
    void CheckItemsIn(const std::string& folder);
    // Posts the change of the file item, when its last write time is no longer the one seen.
    void CheckItem(uint32_t id, FILEWATCHITEM& item, bool ownSave);
    bool IsBeingSaved(const FILEWATCHITEM& item) const;
    // The folders watched through `descriptor` are gone (the kernel removed the watch).
    void FolderWatchRemoved(int descriptor);
    // Watches the folder again if it is back, else its nearest existing ancestor.
    void Reestablish(WatchedFolder& folder);
    void ReestablishAnchoredAt(int descriptor);
    // Removes an inotify watch that no folder or anchor uses any more.
    void ReleaseDescriptor(int descriptor);
    std::thread TakeThreadToStop();

    mutable std::mutex m_mutex;
    std::map<uint32_t, FILEWATCHITEM> m_items;
    std::map<uint32_t, std::shared_ptr<SavedFileListener>> m_saveListeners;
    // The files the program is writing (as watch targets), once per save in progress.
    std::vector<std::string> m_ownSaves;
    std::vector<WatchedFolder> m_folders;
    std::shared_ptr<ThreadContext> m_context;
    std::thread m_thread;
};

#include "FileSystem.h"

#include "ByteScan.h"
#include "UniqueFd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600LL;
constexpr uint64_t kTicksPerSecond = 10000000ULL;

uint64_t FileTimeFromStatx(const struct statx_timestamp& stamp)
{
    return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec);
}

bool IsDotName(const std::string& name)
{
    return name == "." || name == "..";
}

uint32_t AttributesFromStatx(const std::string& name, const struct statx& stx)
{
    uint32_t attributes = 0;
    const mode_t mode = stx.stx_mode;
    if (S_ISDIR(mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (S_ISREG(mode))
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    else if (!S_ISLNK(mode))
        attributes |= FILE_ATTRIBUTE_SYSTEM;
    if (!(mode & S_IWUSR) && !S_ISLNK(mode))
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == '.' && !IsDotName(name))
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

void FillFromStatx(const std::string& name, const struct statx& stx, FINDDATA& data)
{
    data.name = name;
    data.attributes = AttributesFromStatx(name, stx);
    const bool hasBirth = (stx.stx_mask & STATX_BTIME) && stx.stx_btime.tv_sec != 0;
    data.creationTime = FileTimeFromStatx(hasBirth ? stx.stx_btime : stx.stx_ctime);
    data.lastAccessTime = FileTimeFromStatx(stx.stx_atime);
    data.lastWriteTime = FileTimeFromStatx(stx.stx_mtime);
    data.size = S_ISREG(stx.stx_mode) ? stx.stx_size : 0;
    data.device = (uint64_t(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    data.inode = stx.stx_ino;
}

// statx of `name` relative to `dirFd`, following a symbolic link when its target exists.
// `likelyLink` (the listing said the entry is a link) asks for the target first, so that a
// link whose target is there costs one call as any other entry does.
bool ReadEntry(int dirFd, const char* name, const std::string& displayName, FINDDATA& data,
               bool likelyLink = false)
{
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    struct statx target {};
    if (likelyLink && statx(dirFd, name, 0, mask, &target) == 0) {
        FillFromStatx(displayName, target, data);
        data.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        return true;
    }
    struct statx stx {};
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW, mask, &stx) != 0)
        return false;
    if (!S_ISLNK(stx.stx_mode)) {
        FillFromStatx(displayName, stx, data);
        return true;
    }
    const bool resolved = !likelyLink && statx(dirFd, name, 0, mask, &target) == 0;
    FillFromStatx(displayName, resolved ? target : stx, data);
    data.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    return true;
}

// A path split so that the system takes it: `rest` relative to the folder `fd`. A path
// shorter than PATH_MAX stays whole (AT_FDCWD); a longer one is walked down a run of whole
// folders at a time, holding no more than two descriptors, so that a tree is as deep as the
// disk makes it.
struct PathAt {
    CUniqueFd held;
    int fd = AT_FDCWD;
    const char* rest = "";
};

bool ResolvePath(const std::string& path, PathAt& at)
{
    // Room is left for a caller that adds "/.." to the rest.
    constexpr size_t limit = PATH_MAX - 16;
    size_t start = 0;
    while (path.size() - start >= limit) {
        const size_t slash = path.rfind('/', start + limit - 2);
        if (slash == std::string::npos || slash < start) {
            errno = ENAMETOOLONG; // one name longer than the system allows
            return false;
        }
        const std::string piece = path.substr(start, slash - start + 1);
        CUniqueFd next(openat(at.fd, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.IsValid())
            return false;
        at.held = std::move(next);
        at.fd = at.held.Get();
        start = slash + 1;
        while (start < path.size() && path[start] == '/')
            ++start;
    }
    at.rest = start < path.size() ? path.c_str() + start : ".";
    return true;
}

// The process's umask, read without changing it (umask() itself would race other threads).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;
}

mode_t WritableMode(mode_t mode)
{
    mode_t write = S_IWUSR;
    if (mode & S_IRGRP)
        write |= S_IWGRP;
    if (mode & S_IROTH)
        write |= S_IWOTH;
    return mode | (write & ~(CurrentUmask() & ~S_IWUSR));
}

size_t TrimmedLength(const std::string& path)
{
    size_t length = path.size();
    while (length > 1 && path[length - 1] == '/')
        --length;
    return length;
}

bool IsTemporaryCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ".Trash" or ".Trash-" and digits, a folder (not a link to one).
bool IsTrashFolder(const FINDDATA& entry)
{
    constexpr std::string_view trash = ".Trash";
    const std::string_view name = entry.name;
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        name.substr(0, trash.size()) != trash)
        return false;
    if (name.size() == trash.size())
        return true;
    const std::string_view uid = name.substr(trash.size() + 1);
    return name[trash.size()] == '-' && !uid.empty() &&
           std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool IsOwnTemporaryName(const std::string& name)
{
    // The patterns the program hands to mkstemp: ".~QXXXXXX" beside a copy's target,
    // "~QXXXXXX" beside a saved file, "~QXXXXXX.tmp" in the temporary folder.
    constexpr size_t randomLength = 6;
    std::string_view rest = name;
    if (rest.substr(0, 1) == ".")
        rest.remove_prefix(1);
    const bool hidden = rest.size() != name.size();
    if (rest.substr(0, 2) != "~Q")
        return false;
    rest.remove_prefix(2);
    if (rest.size() < randomLength ||
        !std::all_of(rest.begin(), rest.begin() + randomLength, IsTemporaryCharacter))
        return false;
    rest.remove_prefix(randomLength);
    return rest.empty() || (!hidden && rest == ".tmp");
}

bool IsMountRoot(const std::string& path)
{
    struct statx self {};
    PathAt at;
    if (path.empty() || !ResolvePath(path, at) || statx(at.fd, at.rest, 0, STATX_INO, &self) != 0)
        return false;
#ifdef STATX_ATTR_MOUNT_ROOT
    if (self.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (self.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
    // Without the kernel's word for it: a folder on another device than its parent, or its
    // own parent ("/").
    struct statx parent {};
    if (statx(at.fd, JoinPath(at.rest, "..").c_str(), 0, STATX_INO, &parent) != 0)
        return false;
    return self.stx_dev_major != parent.stx_dev_major ||
           self.stx_dev_minor != parent.stx_dev_minor || self.stx_ino == parent.stx_ino;
}

void RemoveOwnLeftovers(const std::string& folder, std::vector<FINDDATA>& entries)
{
    // Whether the folder is a mount root is asked only when a Trash folder is there.
    std::optional<bool> mountRoot;
    const auto isLeftover = [&](const FINDDATA& entry) {
        if (IsOwnTemporaryName(entry.name))
            return true;
        if (!IsTrashFolder(entry))
            return false;
        if (!mountRoot)
            mountRoot = IsMountRoot(folder);
        return *mountRoot;
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), isLeftover), entries.end());
}

uint64_t FileTimeFromUnix(int64_t seconds, uint32_t nanoseconds)
{
    if (seconds < -kEpochDifference)
        return 0;
    return uint64_t(seconds + kEpochDifference) * kTicksPerSecond + nanoseconds / 100;
}

uint64_t FileTimeFromTime(time_t time)
{
    return FileTimeFromUnix(time, 0);
}

time_t FileTimeToTime(uint64_t fileTime)
{
    return static_cast<time_t>(int64_t(fileTime / kTicksPerSecond) - kEpochDifference);
}

struct timespec FileTimeToTimespec(uint64_t fileTime)
{
    struct timespec time {};
    time.tv_sec = FileTimeToTime(fileTime);
    time.tv_nsec = static_cast<long>(fileTime % kTicksPerSecond) * 100;
    return time;
}

bool GetFindData(const std::string& path, FINDDATA& data)
{
    PathAt at;
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    return ResolvePath(path, at) && ReadEntry(at.fd, at.rest, GetPathName(path), data);
}

bool GetFindDataAt(int folderFd, const std::string& name, FINDDATA& data)
{
    return ReadEntry(folderFd, name.c_str(), name, data);
}

int OpenFolder(const std::string& path, bool forListing)
{
    PathAt at;
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (!ResolvePath(path, at))
        return -1;
    return openat(at.fd, at.rest, (forListing ? O_RDONLY : O_PATH) | O_DIRECTORY | O_CLOEXEC);
}

namespace {

// Calls `visit` with each entry of the folder but "." and "..", read straight from the
// descriptor from where it stands. 0, or -1 (errno set) when the folder cannot be read to its
// end.
template <typename Visit> int ForEachEntry(int folderFd, Visit visit)
{
    alignas(struct dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(folderFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            return 0;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += entry->d_reclen;
            if (!IsDotName(entry->d_name))
                visit(*entry);
        }
    }
}

} // namespace

int ListFolderAt(int folderFd, std::vector<FINDDATA>& entries)
{
    // The entries come straight from the descriptor: no second open, and each is read once
    // relative to it.
    return ForEachEntry(folderFd, [&](const struct dirent64& entry) {
        FINDDATA data;
        if (ReadEntry(folderFd, entry.d_name, entry.d_name, data, entry.d_type == DT_LNK))
            entries.push_back(std::move(data));
    });
}

int ReadFolderNamesAt(int folderFd, std::vector<std::string>& names)
{
    if (lseek(folderFd, 0, SEEK_SET) < 0)
        return -1;
    return ForEachEntry(folderFd,
                        [&](const struct dirent64& entry) { names.emplace_back(entry.d_name); });
}

int ListFolder(const std::string& folder, std::vector<FINDDATA>& entries)
{
    CUniqueFd fd(OpenFolder(folder));
    if (!fd.IsValid())
        return -1;
    return ListFolderAt(fd.Get(), entries);
}

int SetFileAttributes(const std::string& path, uint32_t attributes)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return -1;
    const mode_t mode = st.st_mode & 07777;
    const bool readOnly = !(mode & S_IWUSR);
    const bool wantReadOnly = attributes & FILE_ATTRIBUTE_READONLY;
    if (readOnly == wantReadOnly)
        return 0;
    const mode_t newMode =
        wantReadOnly ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : WritableMode(mode);
    return chmod(path.c_str(), newMode) == 0 ? 0 : -1;
}

int SetLastWriteTime(const std::string& path, uint64_t fileTime)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = FileTimeToTimespec(fileTime);
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? 0 : -1;
}

bool IsExistingFolder(const std::string& path)
{
    struct stat info {};
    PathAt at;
    return !path.empty() && ResolvePath(path, at) && fstatat(at.fd, at.rest, &info, 0) == 0 &&
           S_ISDIR(info.st_mode);
}

bool CreateFolderPath(const std::string& path)
{
    struct stat st {};
    if (path.empty())
        return false;
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0777);
    mkdir(path.c_str(), 0777);
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int OpenRegularFile(const std::string& path)
{
    PathAt at;
    return ResolvePath(path, at) ? OpenRegularFileAt(at.fd, at.rest) : -1;
}

int OpenRegularFileAt(int folderFd, const std::string& path)
{
    // Not even opened when it is no regular file: opening a FIFO makes its writer go on, and
    // what it writes is lost when the FIFO is closed unread.
    struct stat named {};
    if (fstatat(folderFd, path.c_str(), &named, 0) == 0 && !S_ISREG(named.st_mode)) {
        errno = S_ISDIR(named.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    CUniqueFd fd(openat(folderFd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsValid())
        return -1;
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Regular files ignore O_NONBLOCK; it only kept the open from hanging on a FIFO.
    return fd.Release();
}

int OpenListedEntryAt(int folderFd, const std::string& name)
{
    // Reading a file to compare it is no use of it: O_NOATIME where the system allows it (the
    // owner's files, or any with the right to change them). Once refused, no more asking.
    static std::atomic<bool> noAccessTimeRefused{false};
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (!noAccessTimeRefused.load(std::memory_order_relaxed)) {
        const int fd = openat(folderFd, name.c_str(), flags | O_NOATIME);
        if (fd >= 0 || errno != EPERM)
            return fd;
        noAccessTimeRefused.store(true, std::memory_order_relaxed);
    }
    return openat(folderFd, name.c_str(), flags);
}

int OpenListedFileAt(int folderFd, const std::string& name, uint64_t& length)
{
    CUniqueFd fd(OpenListedEntryAt(folderFd, name));
    struct stat st {};
    if (!fd.IsValid() || fstat(fd.Get(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    length = uint64_t(st.st_size);
    return fd.Release();
}

ssize_t ReadFull(int fd, void* buffer, size_t size)
{
    const auto fromPosition = [fd](void* at, size_t wanted, uint64_t) {
        return read(fd, at, wanted);
    };
    return ReadUntilFull(fromPosition, buffer, size, 0);
}

ssize_t ReadFullAt(int fd, void* buffer, size_t size, uint64_t offset)
{
    return ReadUntilFull(FileByteReader(fd), buffer, size, offset);
}

std::string GetPathName(const std::string& path)
{
    const size_t length = TrimmedLength(path);
    if (length == 1 && path[0] == '/')
        return std::string();
    const size_t slash = path.rfind('/', length - 1);
    return slash == std::string::npos ? path.substr(0, length)
                                      : path.substr(slash + 1, length - slash - 1);
}

std::string GetPathFolder(const std::string& path)
{
    const size_t length = TrimmedLength(path);
    if (length == 0 || (length == 1 && path[0] == '/'))
        return std::string();
    const size_t slash = path.rfind('/', length - 1);
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, TrimmedLength(path.substr(0, slash)));
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

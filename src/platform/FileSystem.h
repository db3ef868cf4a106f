// File-system services in the terms the rest of the program was designed around: find data
// with attribute bits and 100-ns file times, read from statx; setting attributes and times;
// making folder paths; opening files for their contents without blocking on special files.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/types.h>
#include <vector>

// Attribute bits as records, filters and settings store them. On Linux: read-only when the
// owner lacks write permission, hidden for a dot name, archive on regular files, system on
// devices, FIFOs and sockets, reparse point on symbolic links.
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

// File times count 100-ns intervals since 1601-01-01 UTC.
uint64_t FileTimeFromUnix(int64_t seconds, uint32_t nanoseconds);
uint64_t FileTimeFromTime(time_t time);
// Whole seconds since 1970 (UTC); the fraction is dropped.
time_t FileTimeToTime(uint64_t fileTime);
struct timespec FileTimeToTimespec(uint64_t fileTime);

// What a listing knows about one entry. A symbolic link carries the data of what it points
// to (a link to a folder is a folder) plus FILE_ATTRIBUTE_REPARSE_POINT; a dangling link
// carries its own. Size is 0 for anything but a regular file. Creation time is the birth
// time where the file system reports it, else the change time.
struct FINDDATA {
    std::string name;
    uint32_t attributes = 0;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
    uint64_t size = 0;
    // Identity of what the entry stands for, so that a folder reached twice through links
    // can be recognised.
    uint64_t device = 0;
    uint64_t inode = 0;
};

// Paths of any length are taken, deeper than the system takes in one call (PATH_MAX): such a
// path is walked down from its start a run of folders at a time.
//
// Find data of one path; false (errno set) when nothing is there. The name is the path's
// last component.
[[nodiscard]] bool GetFindData(const std::string& path, FINDDATA& data);
// The same for `name` ("..", say) relative to an open folder.
[[nodiscard]] bool GetFindDataAt(int folderFd, const std::string& name, FINDDATA& data);
// Appends the entries of a folder, without "." and "..", in directory order. Entries that
// vanish while listing are left out. 0, or -1 (errno set) when the folder cannot be read.
[[nodiscard]] int ListFolder(const std::string& folder, std::vector<FINDDATA>& entries);
// Opens a folder for listing and for reaching its entries by name, following links; not
// `forListing`, for reaching its entries only, which a folder that may not be read allows.
// The descriptor, or -1 (errno set).
[[nodiscard]] int OpenFolder(const std::string& path, bool forListing = true);
// ListFolder through a folder opened by OpenFolder and not listed yet.
[[nodiscard]] int ListFolderAt(int folderFd, std::vector<FINDDATA>& entries);
// Appends the names of the entries of an open folder, without "." and "..", read from its
// start whatever was read of it before. 0, or -1 (errno set) when the folder cannot be read
// to its end.
[[nodiscard]] int ReadFolderNamesAt(int folderFd, std::vector<std::string>& names);

// Whether `name` has the shape of the program's own temporary files, which a write that did
// not finish may leave behind: ".~Q" or "~Q" followed by the six letters and digits mkstemp
// fills in, "~Q" names also with ".tmp" after them. "~Quarterly.txt" is not one.
bool IsOwnTemporaryName(const std::string& name);
// Whether `path` is the top folder of its file system: "/" or a folder something is mounted
// on. False when it cannot be told (errno set).
bool IsMountRoot(const std::string& path);
// Removes from `entries`, a listing of `folder`, what is no user's data to compare or copy:
// the program's own temporary files, and the freedesktop Trash folders (".Trash",
// ".Trash-<uid>") when `folder` is the top of its file system.
void RemoveOwnLeftovers(const std::string& folder, std::vector<FINDDATA>& entries);

// Applies the read-only bit: set clears every write bit, clear gives back the owner's write
// bit and the group's and others' where they may read and the umask allows it. The other
// bits cannot be set on Linux and are left alone. 0, or -1 (errno set).
[[nodiscard]] int SetFileAttributes(const std::string& path, uint32_t attributes);
// Sets the last write time only (a link's target; folders too). 0, or -1 (errno set).
[[nodiscard]] int SetLastWriteTime(const std::string& path, uint64_t fileTime);

// True when the path names a folder, or a link to one.
bool IsExistingFolder(const std::string& path);

// Makes a folder and every missing folder above it. True when the path is a folder afterwards.
[[nodiscard]] bool CreateFolderPath(const std::string& path);

// Opens a file for reading its contents, following links. Only regular files are opened:
// a FIFO or a device would block or never end. The descriptor, or -1 (errno set).
[[nodiscard]] int OpenRegularFile(const std::string& path);
// The same for a path relative to an open folder (AT_FDCWD: the current folder). Opening the
// entries of one folder this way spares the system walking their whole paths again.
[[nodiscard]] int OpenRegularFileAt(int folderFd, const std::string& path);
// Opens for reading an entry that a listing found to be a regular file, by `name` relative to
// the open folder `folderFd` (AT_FDCWD: a path), without a look first: anything that took its
// place since is opened without waiting (O_NONBLOCK), and the caller finds out what it opened.
// The access time is left as it was where the system allows. The descriptor, or -1 (errno set).
[[nodiscard]] int OpenListedEntryAt(int folderFd, const std::string& name);
// OpenListedEntryAt, then what is no regular file is closed unread (EISDIR or EINVAL). The
// descriptor with the file's length in `length`, or -1 (errno set).
[[nodiscard]] int OpenListedFileAt(int folderFd, const std::string& name, uint64_t& length);
// Reads until `size` bytes or the end of the file; the count read, or -1 on a read error.
ssize_t ReadFull(int fd, void* buffer, size_t size);
ssize_t ReadFullAt(int fd, void* buffer, size_t size, uint64_t offset);

// Path pieces, with '/' as the separator; trailing separators are ignored except in "/".
// The last component ("" for "/").
std::string GetPathName(const std::string& path);
// The path less its last component: "/" for an entry of the root, "" when there is none.
std::string GetPathFolder(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

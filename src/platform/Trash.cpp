/*
 * Moves one item into a freedesktop.org Trash on the item's own file system. MoveToTrash resolves
 * the item's folder, and ChooseTrash picks and prepares either the home Trash or a per-user Trash
 * at the top of that file system. MoveIntoTrash then reserves a free name by creating its
 * .trashinfo exclusively, and renames the item without replacing anything.
 */
#include "Trash.h"

#include "FileSystem.h"
#include "FileTree.h"
#include "LocalTime.h"
#include "UniqueFd.h"
#include "Url.h"
#include "XdgFolders.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Past this many taken names (item, item.2 … item.10000) the move fails with EEXIST.
constexpr int kMaxNameAttempts = 10000;

// A trash folder with the folder that its .trashinfo paths are relative to (empty: they are
// absolute).
struct TrashLocation {
    std::string folder;
    std::string topDirectory;
};

// A folder only we may enter, which must not be a link planted by someone else.
bool MakePrivateFolder(const std::string& path)
{
    // An existing entry is accepted here and checked below; lstat does not follow links, so a link
    // to a folder fails the S_ISDIR test.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return false;
    // Another user's folder or a non-folder fails with ENOTDIR, so the caller still has an error
    // number to report.
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool PrepareTrashFolder(const std::string& folder)
{
    return MakePrivateFolder(folder) && MakePrivateFolder(JoinPath(folder, "files")) &&
           MakePrivateFolder(JoinPath(folder, "info"));
}

// The home Trash may not exist yet, so the device comes from the nearest ancestor that stat can
// read, following links to where the Trash would be created.
bool DeviceOfNearestExisting(std::string path, dev_t& device)
{
    struct stat st {};
    while (!path.empty()) {
        if (stat(path.c_str(), &st) == 0) {
            device = st.st_dev;
            return true;
        }
        path = GetPathFolder(path);
    }
    return false;
}

// The highest folder above `folder` (a real path) on the same file system.
std::string TopDirectory(const std::string& folder, dev_t device)
{
    std::string top = folder;
    for (std::string parent = GetPathFolder(top); !parent.empty(); parent = GetPathFolder(top)) {
        struct stat st {};
        if (stat(parent.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = parent;
    }
    return top;
}

bool ChooseTrash(const std::string& folder, dev_t device, TrashLocation& location)
{
    const std::string home = GetHomeTrashPath();
    dev_t homeDevice = 0;
    // An empty home Trash path finds no device, so the item goes to a top-folder Trash.
    if (DeviceOfNearestExisting(home, homeDevice) && homeDevice == device) {
        location = TrashLocation{home, std::string()};
        return CreateFolderPath(GetPathFolder(home)) && PrepareTrashFolder(home);
    }
    const std::string top = TopDirectory(folder, device);
    const std::string uid = std::to_string(geteuid());
    const std::string shared = JoinPath(top, ".Trash");
    struct stat st {};
    // lstat keeps a link named .Trash out and the sticky bit is required; a per-user folder inside
    // it that cannot be prepared falls back to .Trash-$UID.
    if (lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        location = TrashLocation{JoinPath(shared, uid), top};
        if (PrepareTrashFolder(location.folder))
            return true;
    }
    location = TrashLocation{JoinPath(top, ".Trash-" + uid), top};
    return PrepareTrashFolder(location.folder);
}

std::string TrashInfoText(const std::string& itemPath, const TrashLocation& location)
{
    std::string recorded = itemPath;
    if (!location.topDirectory.empty()) {
        // Strips the top folder and its slash, or just the slash for the root: top /media/usb and
        // item /media/usb/docs/a.txt record docs/a.txt.
        const size_t skip = location.topDirectory == "/" ? 1 : location.topDirectory.size() + 1;
        recorded = itemPath.substr(skip);
    }
    const std::string date = FormatLocalTime(time(nullptr), "%Y-%m-%dT%H:%M:%S");
    return "[Trash Info]\nPath=" + PercentEncodePath(recorded) + "\nDeletionDate=" + date + "\n";
}

bool WriteNewFile(const std::string& path, const std::string& text)
{
    // O_EXCL makes an existing .trashinfo fail with EEXIST instead of being overwritten;
    // MoveIntoTrash takes that as a name already in use.
    CUniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.IsValid())
        return false;
    const ssize_t written = write(fd.Get(), text.data(), text.size());
    if (written == ssize_t(text.size()) && close(fd.Release()) == 0)
        return true;
    // A short write sets no errno, so it is reported as ENOSPC; the partial file is removed before
    // errno is restored.
    const int error = written < 0 ? errno : ENOSPC;
    unlink(path.c_str());
    errno = error;
    return false;
}

// Reserves a free name in the trash with its .trashinfo and moves the item there.
int MoveIntoTrash(const std::string& itemPath, const TrashLocation& location,
                  std::string& trashedPath)
{
    const std::string name = GetPathName(itemPath);
    const std::string info = TrashInfoText(itemPath, location);
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const std::string candidate = attempt == 1 ? name : name + "." + std::to_string(attempt);
        const std::string target = JoinPath(JoinPath(location.folder, "files"), candidate);
        const std::string infoPath =
            JoinPath(JoinPath(location.folder, "info"), candidate + ".trashinfo");
        struct stat st {};
        if (lstat(target.c_str(), &st) == 0)
            continue;
        if (!WriteNewFile(infoPath, info)) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // The rename never replaces: if the name was taken meanwhile (EEXIST), the .trashinfo is
        // removed and the next name is tried.
        if (RenameNoReplace(itemPath, target) == 0) {
            trashedPath = target;
            return 0;
        }
        const int error = errno;
        unlink(infoPath.c_str());
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

std::string GetHomeTrashPath()
{
    const std::string dataHome = GetXdgDataHome();
    return dataHome.empty() ? std::string() : JoinPath(dataHome, "Trash");
}

int MoveToTrash(const std::string& path, std::string& error, std::string* trashedPath)
{
    const std::string name = GetPathName(path);
    if (name.empty() || name == "." || name == "..") {
        error = FileErrorMessage("move to the Trash", path, EINVAL);
        return -1;
    }
    const std::string folder = GetPathFolder(path);
    // Only the folder is resolved, so a link item is trashed as itself, under a path whose folder
    // part has no links.
    char* resolved = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    struct stat st {};
    // lstat gives the item's own device even for a link, and that device decides the Trash.
    if (!resolved || lstat(path.c_str(), &st) != 0) {
        error = FileErrorMessage("move to the Trash", path, errno);
        free(resolved);
        return -1;
    }
    const std::string itemPath = JoinPath(resolved, name);
    free(resolved);
    TrashLocation location;
    if (!ChooseTrash(GetPathFolder(itemPath), st.st_dev, location)) {
        error = FileErrorMessage("make the Trash folder", location.folder, errno);
        return -1;
    }
    std::string target;
    if (MoveIntoTrash(itemPath, location, target) != 0) {
        error = FileErrorMessage("move to the Trash", path, errno);
        return -1;
    }
    if (trashedPath)
        *trashedPath = target;
    return 0;
}

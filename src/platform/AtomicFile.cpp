// Replacing a file through a temporary file and a rename; see AtomicFile.h.
#include "AtomicFile.h"

#include "UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write replaces: the target of a symbolic link, so that the link stays. A link
// whose file does not exist yet names the file to create.
std::string WriteTarget(const std::string& path)
{
    std::string target = path;
    // The kernel's own limit on links followed in one lookup.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        std::vector<char> buffer(size_t(info.st_size) + PATH_MAX);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || size_t(length) == buffer.size())
            return target;
        std::string next(buffer.data(), size_t(length));
        target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
    }
    return target;
}

// The process's umask, read without changing it (umask() would, for every thread at once).
mode_t CurrentUmask()
{
    FILE* status = std::fopen("/proc/self/status", "re");
    unsigned mask = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return static_cast<mode_t>(mask);
}

// The mode of the file once written: an existing file's own, else what `access` asks for.
// mkostemp creates the temporary file for its owner only.
mode_t ModeFor(const std::string& target, NewFileAccess access)
{
    struct stat old;
    if (stat(target.c_str(), &old) == 0)
        return old.st_mode & 07777;
    return access == NewFileAccess::Umask ? 0666 & ~CurrentUmask() : 0600;
}

bool FillTemporaryFile(int fd, const std::string& target, const std::string& bytes,
                       NewFileAccess access)
{
    return WriteAll(fd, bytes) && fchmod(fd, ModeFor(target, access)) == 0 && fsync(fd) == 0;
}

} // namespace

int WriteFileAtomically(const std::string& path, const std::string& bytes, NewFileAccess access)
{
    std::string target = WriteTarget(path);
    std::string temporary = target + ".XXXXXX";
    CUniqueFd fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.IsValid())
        return -1;
    bool filled = FillTemporaryFile(fd.Get(), target, bytes, access);
    filled = close(fd.Release()) == 0 && filled;
    if (!filled || rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return -1;
    }
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    CUniqueFd folder(open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsValid())
        fsync(folder.Get());
    return 0;
}

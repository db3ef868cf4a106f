// Replacing a file through a temporary file and a rename; see AtomicFile.h.
#include "AtomicFile.h"

#include "FileMetadata.h"
#include "FileSystem.h"
#include "UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool WriteAll(int fd, std::string_view bytes)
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

// The mode of a file that a write creates. mkostemp creates the temporary file for its owner
// only.
mode_t NewFileMode(NewFileAccess access)
{
    return access == NewFileAccess::Umask ? 0666 & ~CurrentUmask() : 0600;
}

// "a folder", "a device", ... for a message.
std::string KindName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

} // namespace

int CheckReplaceable(const std::string& target)
{
    struct stat info;
    if (stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return 0;
    errno = S_ISDIR(info.st_mode) ? EISDIR : EPERM;
    return -1;
}

std::string WriteFailureText(const std::string& what, const std::string& path, int error)
{
    const std::string start = what + " could not be written to \"" + path + "\"";
    struct stat info;
    if ((error == EISDIR || error == EPERM || error == EACCES) && stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return start + ": it is " + KindName(info.st_mode) +
                   ", and only a regular file is replaced. Choose another name.";
        if (error == EACCES && (info.st_mode & S_IWUSR) == 0)
            return start + ": the file is read-only. Choose another name, or make the file "
                           "writable first.";
    }
    return start + " (" + std::strerror(error) + "). Choose a folder you can write to.";
}

int WriteFileAtomically(const std::string& path, const std::string& bytes, NewFileAccess access)
{
    CAtomicFileWriter file;
    if (file.Open(path, access) != 0 || file.Write(bytes) != 0)
        return -1;
    return file.Commit();
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    Discard();
}

void CAtomicFileWriter::Discard()
{
    if (m_temporary.empty())
        return;
    const int error = errno;
    m_fd.Reset();
    unlink(m_temporary.c_str());
    m_temporary.clear();
    errno = error;
}

int CAtomicFileWriter::Open(const std::string& path, NewFileAccess access)
{
    Discard();
    m_target = WriteTarget(path);
    m_access = access;
    m_metadataError = 0;
    if (CheckTarget() != 0)
        return -1;
    // A name the folder listing knows as ours, so a write cut short by a crash never turns up
    // as a file of the user's in a comparison or a synchronisation.
    const std::string folder = GetPathFolder(m_target);
    std::string temporary = JoinPath(folder.empty() ? "." : folder, ".~QXXXXXX");
    m_fd.Reset(mkostemp(temporary.data(), O_CLOEXEC));
    if (!m_fd.IsValid())
        return -1;
    m_temporary = std::move(temporary);
    return 0;
}

int CAtomicFileWriter::Write(std::string_view bytes)
{
    if (!m_fd.IsValid()) {
        errno = EBADF;
        return -1;
    }
    return WriteAll(m_fd.Get(), bytes) ? 0 : -1;
}

void CAtomicFileWriter::StartFlush()
{
    if (m_fd.IsValid())
        sync_file_range(m_fd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

int CAtomicFileWriter::Commit()
{
    if (!m_fd.IsValid()) {
        errno = EBADF;
        return -1;
    }
    bool filled = GiveMetadata() == 0 && fsync(m_fd.Get()) == 0;
    filled = close(m_fd.Release()) == 0 && filled;
    // What the target is may have changed while the contents were written.
    if (!filled || CheckTarget() != 0 || rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Discard();
        return -1;
    }
    m_temporary.clear();
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    CUniqueFd folder(open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsValid())
        fsync(folder.Get());
    return 0;
}

int CAtomicFileWriter::CheckTarget() const
{
    if (CheckReplaceable(m_target) != 0)
        return -1;
    struct stat info;
    if (m_access == NewFileAccess::Umask && stat(m_target.c_str(), &info) == 0 &&
        (info.st_mode & S_IWUSR) == 0) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int CAtomicFileWriter::GiveMetadata()
{
    struct stat old;
    if (stat(m_target.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return fchmod(m_fd.Get(), NewFileMode(m_access));
    if (CopyFileMetadata(m_target, old, m_fd.Get()) != 0)
        m_metadataError = errno;
    return 0;
}

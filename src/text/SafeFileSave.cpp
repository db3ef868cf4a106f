/*
 * Saves through a temporary file. Begin follows symbolic links, checks that the target may be
 * replaced, and records its status, or the mode a new file would get. It then creates an empty
 * temporary file, which the caller fills. Commit then does one of two things. It can rename the
 * temporary file over the target after giving it the old file's metadata. In the in-place mode it
 * copies the bytes into the target instead. m_tempPath is non-empty while a temporary file belongs
 * to this object, and Abort deletes that file. Failures reach callers through Fail.
 */
#include "SafeFileSave.h"

#include "platform/AtomicFile.h"
#include "platform/FileMetadata.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links (also dangling ones: saving creates the file the link names).
std::string ResolveLinks(std::string path)
{
    // Stops after 40 links and returns the path reached, so a loop of links ends.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::vector<char> link(static_cast<size_t>(status.st_size) + 256);
        ssize_t length = readlink(path.c_str(), link.data(), link.size() - 1);
        if (length <= 0) {
            return path;
        }
        std::string target(link.data(), static_cast<size_t>(length));
        // A relative target is taken from the link's folder: the link "/home/u/f" pointing to "g"
        // gives "/home/u/g".
        path = target[0] == '/' ? target : FolderOf(path) + "/" + target;
    }
    return path;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t count = write(fd, data, size);
        // An interrupted write is retried; an error or a zero-byte write fails.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        data += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return folder && *folder ? folder : "/tmp";
}

} // namespace

CSafeFileSave::~CSafeFileSave()
{
    Abort();
}

bool CSafeFileSave::Fail(int error)
{
    m_errorText = std::strerror(error);
    // Returns false so callers can write "return Fail(...)".
    errno = error;
    return false;
}

bool CSafeFileSave::Begin(const std::string& path)
{
    // Removes any temporary file left over from an earlier Begin.
    Abort();
    m_warningText.clear();
    m_target = ResolveLinks(path);
    return InspectTarget() && CreateTempFile();
}

bool CSafeFileSave::InspectTarget()
{
    if (CheckReplaceable(m_target) != 0) {
        // Saved at once, before Fail; a folder keeps the system message, and any other refusal
        // gets the sentence.
        const int error = errno;
        Fail(error);
        if (error != EISDIR)
            m_errorText = "\"" + m_target + "\" is not a regular file, so it is not replaced.";
        return false;
    }
    m_exists = stat(m_target.c_str(), &m_status) == 0;
    if (!m_exists) {
        // The umask can only be read by setting it, so it is set to 0 and put back straight away.
        // With a umask of 022 the new mode is 0644.
        mode_t mask = umask(0);
        umask(mask);
        m_mode = 0666 & ~mask;
        m_status = {};
        return true;
    }
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    m_mode = m_status.st_mode & 07777;
    return true;
}

bool CSafeFileSave::CreateTempFile()
{
    // With other hard links, a rename would detach this name from them, so the bytes are copied in
    // place instead.
    m_inPlace = m_exists && m_status.st_nlink > 1;
    // mkstemp fills in the Xs and creates the file. In the target's folder the later rename stays
    // on one file system.
    std::string pattern = (m_inPlace ? TemporaryFolder() : FolderOf(m_target)) + "/~QXXXXXX";
    int fd = mkstemp(pattern.data());
    // Falls back to copying in place when the folder refuses a new file but the target itself is
    // writable.
    if (fd < 0 && !m_inPlace && m_exists && (errno == EACCES || errno == EPERM || errno == EROFS) &&
        access(m_target.c_str(), W_OK) == 0) {
        m_inPlace = true;
        pattern = TemporaryFolder() + "/~QXXXXXX";
        fd = mkstemp(pattern.data());
    }
    if (fd < 0) {
        return Fail(errno);
    }
    m_tempPath = pattern;
    if (!m_inPlace && !m_exists) {
        // A new target gets the umask-derived mode here; an existing target's mode comes through
        // GiveMetadata.
        fchmod(fd, m_mode);
    }
    // The caller reopens the file through GetTempPath.
    close(fd);
    return true;
}

void CSafeFileSave::GiveMetadata()
{
    // Given last, once the contents are written: a write by anyone but root clears setuid.
    CUniqueFd fd(open(m_tempPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid() || CopyFileMetadata(m_target, m_status, fd.Get()) != 0) {
        m_warningText = MetadataLossText(m_target, errno);
    }
}

bool CSafeFileSave::Commit()
{
    if (m_tempPath.empty()) {
        // Reached without a successful Begin, or after a Commit has finished.
        return Fail(EINVAL);
    }
    if (m_inPlace) {
        return CopyInPlace();
    }
    if (m_exists) {
        GiveMetadata();
    }
    // What the target is may have changed while the contents were written.
    if (CheckReplaceable(m_target) != 0 || rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        int error = errno;
        Abort();
        return Fail(error);
    }
    // Cleared so that the destructor's Abort does not unlink the file that now bears the target's
    // name.
    m_tempPath.clear();
    return true;
}

bool CSafeFileSave::CopyInPlace()
{
    int source = open(m_tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    // Without O_TRUNC the old bytes are overwritten in place and cut to length afterwards; O_CREAT
    // with m_mode covers a target that has vanished.
    int target = open(m_target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, m_mode);
    if (source < 0 || target < 0) {
        int error = errno;
        if (source >= 0) {
            close(source);
        }
        if (target >= 0) {
            close(target);
        }
        Abort();
        return Fail(error);
    }
    std::vector<char> block(1 << 20);
    off_t total = 0;
    bool ok = true;
    for (;;) {
        ssize_t count = read(source, block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        if (!WriteAll(target, block.data(), static_cast<size_t>(count))) {
            ok = false;
            break;
        }
        total += count;
    }
    // ftruncate drops the old tail when the new text is shorter, and fsync comes before success is
    // reported.
    ok = ok && ftruncate(target, total) == 0 && fsync(target) == 0;
    // A write by anyone but root clears setuid and setgid: they are given back.
    if (ok && RestoreSpecialBits(target, m_status.st_mode) != 0) {
        m_warningText = MetadataLossText(m_target, errno);
    }
    int error = errno;
    close(source);
    ok = close(target) == 0 && ok;
    if (!ok) {
        // The target may be half written now; the complete text stays in the temporary file.
        m_errorText = std::string(std::strerror(error)) + "\nThe complete text was kept in " +
                      m_tempPath + ".";
        // Cleared so that Abort and the destructor leave the only complete copy in place.
        m_tempPath.clear();
        return false;
    }
    // Success: the temporary copy is no longer needed and is deleted.
    Abort();
    return true;
}

void CSafeFileSave::Abort()
{
    if (!m_tempPath.empty()) {
        // An unlink failure is ignored; the path is forgotten either way.
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

// Copying extended attributes, owner and mode onto a new file; see FileMetadata.h.
#include "FileMetadata.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// Reading one file's attributes: the list of names, or one value, as the *listxattr and
// *getxattr calls do (the size wanted when the buffer is empty).
struct ATTRIBUTE_SOURCE {
    std::function<ssize_t(char*, size_t)> list;
    std::function<ssize_t(const char*, void*, size_t)> get;
};

// The whole answer of a call that fills a buffer, growing the buffer while the file's
// attributes grow under it. false with errno set.
bool ReadWhole(const std::function<ssize_t(char*, size_t)>& read, std::vector<char>& bytes)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t wanted = read(nullptr, 0);
        if (wanted < 0)
            return false;
        bytes.resize(size_t(wanted));
        const ssize_t got = wanted == 0 ? 0 : read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

bool HoldsValue(int file, const char* name, const std::vector<char>& value)
{
    std::vector<char> held;
    return ReadWhole([&](char* buffer, size_t size) { return fgetxattr(file, name, buffer, size); },
                     held) &&
           held == value;
}

int CopyAttributes(const ATTRIBUTE_SOURCE& source, int to)
{
    std::vector<char> names;
    if (!ReadWhole(source.list, names))
        return errno == ENOTSUP ? 0 : -1;
    int firstError = 0;
    std::vector<char> value;
    for (size_t start = 0; start < names.size(); start += std::strlen(&names[start]) + 1) {
        const char* name = &names[start];
        const bool read = ReadWhole(
            [&](char* buffer, size_t size) { return source.get(name, buffer, size); }, value);
        if (!read) {
            // Removed since it was listed: nothing to keep.
            if (errno != ENODATA && firstError == 0)
                firstError = errno;
            continue;
        }
        if (fsetxattr(to, name, value.data(), value.size(), 0) == 0)
            continue;
        const int error = errno;
        if (error != ENOTSUP && !HoldsValue(to, name, value) && firstError == 0)
            firstError = error;
    }
    errno = firstError;
    return firstError == 0 ? 0 : -1;
}

} // namespace

int CopyExtendedAttributes(const std::string& from, int to)
{
    const char* path = from.c_str();
    return CopyAttributes(
        {[path](char* buffer, size_t size) { return listxattr(path, buffer, size); },
         [path](const char* name, void* buffer, size_t size) {
             return getxattr(path, name, buffer, size);
         }},
        to);
}

int CopyExtendedAttributes(int from, int to)
{
    return CopyAttributes(
        {[from](char* buffer, size_t size) { return flistxattr(from, buffer, size); },
         [from](const char* name, void* buffer, size_t size) {
             return fgetxattr(from, name, buffer, size);
         }},
        to);
}

int CopyFileMetadata(const std::string& from, const struct stat& source, int to)
{
    if (fchown(to, source.st_uid, source.st_gid) != 0)
        (void)!fchown(to, uid_t(-1), source.st_gid);
    int firstError = CopyExtendedAttributes(from, to) == 0 ? 0 : errno;
    const mode_t mode = source.st_mode & 07777;
    // The kernel drops setgid silently for a group the user is not in: look, not trust.
    struct stat result {};
    if (fchmod(to, mode) != 0 || fstat(to, &result) != 0) {
        if (firstError == 0)
            firstError = errno;
    } else if ((result.st_mode & 07777) != mode && firstError == 0) {
        firstError = EPERM;
    }
    errno = firstError;
    return firstError == 0 ? 0 : -1;
}

int RestoreSpecialBits(int fd, mode_t mode)
{
    struct stat now {};
    if (fstat(fd, &now) != 0)
        return -1;
    if ((now.st_mode & 07777) == (mode & 07777))
        return 0;
    return fchmod(fd, mode & 07777);
}

std::string MetadataLossText(const std::string& path, int error)
{
    return "\"" + path + "\" was saved, but not everything it carried could be kept: some of " +
           "its extended attributes, access control lists or setuid and setgid bits are lost (" +
           std::strerror(error) + ").";
}

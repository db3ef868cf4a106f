/*
 * Copies and removes whole trees of entries with POSIX calls. CTreeCopier::Copy enters CopyEntry,
 * which lstat's each source and sends folders to CopyFolder, which recurses over the names read
 * from the open source folder, and everything else to CopyLeaf. CopyLeaf asks the CReplaceQuestion
 * before replacing, has WriteTemporary build a complete copy under a ".~Q" name beside the target,
 * then renames it into place. Failures are appended as messages through Fail and the walk goes on,
 * while ShouldStop is checked before each entry. CTreeRemover walks depth first through folder
 * descriptors, removing children before their folder.
 */
#include "FileTree.h"

#include "FileMetadata.h"
#include "FileSystem.h"
#include "UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

// Buffer size of the fallback loop in CopyData, used when copy_file_range cannot copy.
constexpr size_t kCopyBlock = 1 << 20;
// Temporary entries in a target folder: hidden, and recognisably ours.
constexpr const char* kTemporaryPattern = ".~QXXXXXX";

// An empty folder is taken as the current one. The result is a writable template whose six
// trailing X mkostemp replaces.
std::string TemporaryPattern(const std::string& folder)
{
    return JoinPath(folder.empty() ? "." : folder, kTemporaryPattern);
}

// Calls `create` with fresh unused names in `folder` until it succeeds or fails with
// another error than EEXIST. The name created, or empty (errno set).
template <typename Create> std::string CreateUniqueEntry(const std::string& folder, Create create)
{
    // mkostemp only reserves a name by making a regular file there. It is closed and unlinked so
    // that `create` can make a link or node under that name. Another process may take the name in
    // between, so EEXIST is retried, up to 100 times, after which EEXIST is reported.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryPattern(folder);
        // When even a plain file cannot be made in the folder, mkostemp's errno is what the caller
        // sees.
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return std::string();
        close(fd);
        unlink(name.c_str());
        if (create(name) == 0)
            return name;
        if (errno != EEXIST)
            return std::string();
    }
    errno = EEXIST;
    return std::string();
}

// Errors after which CopyData falls back to the buffered read/write loop instead of failing the
// copy.
bool IsCopyRangeUnsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EPERM || error == ETXTBSY;
}

// Loops over partial writes and retries EINTR. A write of 0 bytes ends with false rather than
// looping forever.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Copies the rest of `in` to `out`: in the kernel where it can, else through a buffer.
bool CopyData(int in, int out)
{
    for (;;) {
        // Null offsets use and advance both descriptors' file positions, so the buffered loop
        // carries on from wherever the kernel copy stopped. Each call asks for up to 1 GiB, and a
        // return of 0 means the input is at its end.
        const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (!IsCopyRangeUnsupported(errno))
            return false;
        break;
    }
    std::vector<char> buffer(kCopyBlock);
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(out, buffer.data(), size_t(got)))
            return false;
    }
}

// The effective uid is read once and cached for the rest of the process.
bool IsRoot()
{
    static const bool root = geteuid() == 0;
    return root;
}

// File systems without Unix modes (FAT, some network shares) refuse chmod; the copy is still
// whole, so only a file system that could keep the mode and failed counts.
bool IsModeRefusal(int error)
{
    return error == EPERM || error == EOPNOTSUPP;
}

// Only root may give a file away; for anyone else the copy is simply theirs, and an owner
// that cannot be kept does not fail the copy.
bool CopyModeAndTimes(const std::string& path, const struct stat& st, bool isLink)
{
    // A failed chown is ignored, and errno is cleared so that a later failure reports its own
    // error. lchown gives a link itself the owner rather than its target.
    if (IsRoot() && lchown(path.c_str(), st.st_uid, st.st_gid) != 0)
        errno = 0;
    // chmod would follow a link to its target, so links skip it. The mask keeps the permission,
    // setuid, setgid and sticky bits.
    if (!isLink && chmod(path.c_str(), st.st_mode & 07777) != 0 && !IsModeRefusal(errno))
        return false;
    // Index 0 is the access time and index 1 the modification time. On a link, AT_SYMLINK_NOFOLLOW
    // sets the link's own times.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return utimensat(AT_FDCWD, path.c_str(), times, isLink ? AT_SYMLINK_NOFOLLOW : 0) == 0;
}

// The same through the open file `fd`: no path is walked again.
bool CopyModeAndTimes(int fd, const struct stat& st)
{
    // Same rules as the path version, applied to the open temporary file.
    if (IsRoot() && fchown(fd, st.st_uid, st.st_gid) != 0)
        errno = 0;
    if (fchmod(fd, st.st_mode & 07777) != 0 && !IsModeRefusal(errno))
        return false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return futimens(fd, times) == 0;
}

// Removes the entries of tree walks relative to open folder handles.
class CTreeRemover {
public:
    // `progress` is copied into the CProgress member.
    CTreeRemover(std::vector<std::string>& errors, const CProgress& progress)
        : m_errors(errors), m_progress(progress)
    {
    }

    // Entries are removed by name relative to their opened parent folder, the current folder when
    // the path has none. A stop outranks failures in the result.
    int Remove(const std::string& path)
    {
        const std::string folder = GetPathFolder(path);
        CUniqueFd parent(
            open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.IsValid())
            return Fail("delete", path, errno);
        RemoveEntry(parent.Get(), GetPathName(path), path);
        if (m_stopped)
            return TASK_STOPPED;
        return m_failed ? -1 : 0;
    }

private:
    // Removes `name` in the open folder `parentFd`; `path` names it in messages.
    void RemoveEntry(int parentFd, const std::string& name, const std::string& path)
    {
        // Checked before every entry, so a stop leaves each entry not yet reached in place.
        if (m_progress.StopRequested()) {
            m_stopped = true;
            return;
        }
        m_progress.SetText(path);
        // With O_NOFOLLOW, a link fails with ELOOP and a non-folder with ENOTDIR, and both are
        // unlinked as plain entries.
        CUniqueFd fd(
            openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // Anything but a folder, a link to a folder included, is removed as the entry it is.
        if (!fd.IsValid() && (errno == ENOTDIR || errno == ELOOP)) {
            if (unlinkat(parentFd, name.c_str(), 0) != 0)
                Fail("delete", path, errno);
            else
                m_progress.SetPosition(++m_removed);
            return;
        }
        // Any other open error, such as no permission, is reported and the entry is left.
        if (!fd.IsValid()) {
            Fail("delete", path, errno);
            return;
        }
        std::vector<std::string> names;
        // A read failure is reported, but the loop still removes whatever names were returned.
        if (ReadFolderNamesAt(fd.Get(), names) != 0)
            Fail("read the folder", path, errno);
        for (const std::string& child : names) {
            RemoveEntry(fd.Get(), child, JoinPath(path, child));
            if (m_stopped)
                return;
        }
        // Children go first, then the emptied folder with AT_REMOVEDIR. If a child could not be
        // removed, this fails too and is reported as well.
        fd.Reset();
        if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
            Fail("delete", path, errno);
        else
            m_progress.SetPosition(++m_removed);
    }

    // Always -1, so Remove can return it directly.
    int Fail(const std::string& action, const std::string& path, int error)
    {
        m_errors.push_back(FileErrorMessage(action, path, error));
        m_failed = true;
        return -1;
    }

    std::vector<std::string>& m_errors;
    CProgress m_progress;
    // Count of entries removed, given to the progress as its position.
    uint64_t m_removed = 0;
    bool m_failed = false;
    bool m_stopped = false;
};

} // namespace

// m_replaceAll wins first and leaves a pending one-shot confirmation untouched. Otherwise
// std::exchange consumes m_nextConfirmed. After a cancel, false is returned without asking. The
// default answer is No.
bool CReplaceQuestion::ConfirmReplace(const std::string& source, const std::string& target)
{
    if (m_replaceAll || std::exchange(m_nextConfirmed, false))
        return true;
    if (m_cancelled)
        return false;
    return Take(Ask(
        m_prompt,
        {"\"" + target + "\" already exists.\nDo you want to replace it with \"" + source + "\"?",
         PromptIcon::Question,
         {PromptAnswer::Yes, PromptAnswer::YesToAll, PromptAnswer::No, PromptAnswer::Cancel},
         PromptAnswer::No}));
}

// Only m_replaceAll skips this question; a pending ConfirmNext does not apply to deletes.
bool CReplaceQuestion::ConfirmDelete(const std::string& path, bool toTrash)
{
    if (m_replaceAll)
        return true;
    const std::string text = toTrash ? "Do you want to move \"" + path + "\" to the Trash?"
                                     : "Do you want to delete \"" + path + "\" for good?";
    return Take(AskYesNo(m_prompt, text, PromptAnswer::No));
}

// YesToAll sets m_replaceAll, so later replace and delete questions pass unasked. Cancel and
// NoToAll set m_cancelled. Every answer that is not a yes also sets m_declined.
bool CReplaceQuestion::Take(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::YesToAll:
        m_replaceAll = true;
        return true;
    case PromptAnswer::Yes:
    case PromptAnswer::Ok:
        return true;
    case PromptAnswer::Cancel:
    case PromptAnswer::NoToAll:
        m_cancelled = true;
        break;
    case PromptAnswer::No:
        break;
    }
    m_declined = true;
    return false;
}

CTreeCopier::CTreeCopier(CReplaceQuestion& question, const CProgress& progress)
    : m_question(question), m_progress(progress)
{
}

// TASK_STOPPED takes precedence over a failure.
int CTreeCopier::Copy(const std::string& source, const std::string& target)
{
    const bool ok = CopyEntry(source, target);
    if (m_stopped)
        return TASK_STOPPED;
    return ok ? 0 : -1;
}

// A cancel in the question stops the walk without setting m_stopped, so Copy then returns -1, not
// TASK_STOPPED.
bool CTreeCopier::ShouldStop()
{
    if (m_progress.StopRequested())
        m_stopped = true;
    return m_stopped || m_question.Cancelled();
}

bool CTreeCopier::CopyEntry(const std::string& source, const std::string& target)
{
    if (ShouldStop())
        return false;
    m_progress.SetText(source);
    struct stat sourceStat {};
    // lstat does not follow links, so a link to a folder goes to CopyLeaf and is copied as a link.
    if (lstat(source.c_str(), &sourceStat) != 0)
        return Fail("copy", source, errno);
    if (S_ISDIR(sourceStat.st_mode))
        return CopyFolder(source, target, sourceStat);
    return CopyLeaf(source, target, sourceStat);
}

bool CTreeCopier::CopyFolder(const std::string& source, const std::string& target,
                             const struct stat& sourceStat)
{
    struct stat targetStat {};
    // Any lstat failure counts as absent. mkdir then reports the real reason.
    const bool created = lstat(target.c_str(), &targetStat) != 0;
    // The entry in the way is named: it is what keeps the folder from arriving.
    if (!created && !S_ISDIR(targetStat.st_mode))
        return Fail("copy a folder to", target, ENOTDIR);
    // Made private first: its own mode could keep us from filling it.
    if (created && mkdir(target.c_str(), 0700) != 0)
        return Fail("create the folder", target, errno);

    // O_NOFOLLOW makes the open fail if the source was swapped for a link since the lstat.
    CUniqueFd fd(open(source.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::vector<std::string> names;
    if (!fd.IsValid() || ReadFolderNamesAt(fd.Get(), names) != 0)
        return Fail("read the folder", source, errno);
    bool ok = true;
    for (const std::string& name : names) {
        // A temporary of ours is a write that never finished (or one going on): not data.
        if (!IsOwnTemporaryName(name))
            ok = CopyEntry(JoinPath(source, name), JoinPath(target, name)) && ok;
        if (ShouldStop())
            break;
    }
    // Only a folder this copy made gets the source's mode and times. This is done after its
    // contents, because adding entries changes its modification time and 0700 kept it writable
    // meanwhile. A merged existing folder keeps its own.
    if (created && !CopyModeAndTimes(target, sourceStat, false))
        ok = Fail("set the mode and times of", target, errno);
    return ok;
}

bool CTreeCopier::CopyLeaf(const std::string& source, const std::string& target,
                           const struct stat& sourceStat)
{
    struct stat targetStat {};
    bool replace = false;
    if (lstat(target.c_str(), &targetStat) == 0) {
        if (S_ISDIR(targetStat.st_mode))
            return Fail("copy a file to", target, EISDIR);
        // Same device and inode means the target is the source itself or a hard link to it.
        // Replacing it would destroy the data being copied.
        if (targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino)
            return Fail("copy a file onto itself", source, EINVAL);
        // A declined replacement fails without a message; the question records it as declined.
        if (!m_question.ConfirmReplace(source, target))
            return false;
        replace = true;
    }
    std::string temporary;
    if (!WriteTemporary(source, sourceStat, GetPathFolder(target), temporary))
        return false;
    // A confirmed replacement uses plain rename, which swaps the target in one step. Otherwise
    // RenameNoReplace keeps an entry that appeared since the lstat from being overwritten. On
    // failure the temporary is removed.
    const int result =
        replace ? rename(temporary.c_str(), target.c_str()) : RenameNoReplace(temporary, target);
    if (result != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail("copy to", target, error);
    }
    m_progress.SetPosition(++m_copied);
    return true;
}

bool CTreeCopier::WriteTemporary(const std::string& source, const struct stat& sourceStat,
                                 const std::string& folder, std::string& temporary)
{
    // Links are recreated from their stored target, and other non-regular types from mode and rdev
    // through mknod. Regular files are copied by content.
    const mode_t type = sourceStat.st_mode & S_IFMT;
    if (type == S_IFLNK) {
        std::string linkTarget;
        // A link's st_size is the length of its target, used as the size hint.
        if (!ReadLinkTarget(source, size_t(sourceStat.st_size), linkTarget))
            return Fail("copy", source, errno);
        temporary = CreateUniqueEntry(folder, [&](const std::string& name) {
            return symlink(linkTarget.c_str(), name.c_str());
        });
    } else if (type != S_IFREG) {
        temporary = CreateUniqueEntry(folder, [&](const std::string& name) {
            return mknod(name.c_str(), sourceStat.st_mode, sourceStat.st_rdev);
        });
    } else {
        CUniqueFd in(open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        struct stat openedStat {};
        if (!in.IsValid() || fstat(in.Get(), &openedStat) != 0)
            return Fail("copy", source, errno);
        // The entry may have been replaced since it was listed.
        if (!S_ISREG(openedStat.st_mode))
            return Fail("copy", source, S_ISDIR(openedStat.st_mode) ? EISDIR : EINVAL);
        temporary = TemporaryPattern(folder);
        // mkostemp creates the file with mode 0600, so the partial copy stays private until the
        // source's mode is applied.
        CUniqueFd out(mkostemp(temporary.data(), O_CLOEXEC));
        if (!out.IsValid())
            return Fail("copy to", folder, errno);
        if (!CopyData(in.Get(), out.Get())) {
            const int error = errno;
            unlink(temporary.c_str());
            return Fail("copy", source, error);
        }
        // Extended attributes and ACLs come along, as `cp -a` keeps them.
        if (CopyExtendedAttributes(in.Get(), out.Get()) != 0)
            Fail("keep the extended attributes of", source, errno);
        // The times are set last of all writes; closing the file changes none.
        bool kept = CopyModeAndTimes(out.Get(), sourceStat);
        // errno is saved before close can change it. A close failure replaces the error only when
        // setting the metadata had succeeded, so the first failure is the one reported.
        int error = errno;
        if (close(out.Release()) != 0 && kept) {
            kept = false;
            error = errno;
        }
        if (!kept) {
            unlink(temporary.c_str());
            return Fail("copy", source, error);
        }
        return true;
    }
    // CreateUniqueEntry returns empty for a link or node it could not make, with errno set.
    if (temporary.empty())
        return Fail("copy to", folder, errno);
    // For a link, chmod is skipped and the times are set on the link itself.
    if (!CopyModeAndTimes(temporary, sourceStat, type == S_IFLNK)) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail("copy", source, error);
    }
    return true;
}

// Always false, so callers can return it directly. It stops nothing.
bool CTreeCopier::Fail(const std::string& action, const std::string& path, int error)
{
    m_errors.push_back(FileErrorMessage(action, path, error));
    return false;
}

bool ReadLinkTarget(const std::string& path, size_t sizeHint, std::string& target)
{
    // readlink truncates silently, so a result that fills the whole buffer may be cut short. The
    // spare byte means a target of exactly the hinted length still fits with room left. For a hint
    // of 10 the buffer holds 65 bytes, and a length of 10 is below that, so it is taken whole.
    target.resize(std::max<size_t>(sizeHint, 64) + 1);
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return false;
        if (size_t(length) < target.size()) {
            target.resize(size_t(length));
            return true;
        }
        // A full buffer might be truncated: double it and read again.
        target.resize(target.size() * 2);
    }
}

int RemoveTree(const std::string& path, std::vector<std::string>& errors, const CProgress& progress)
{
    return CTreeRemover(errors, progress).Remove(path);
}

// Called by CopyLeaf when no replacement was confirmed.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only errors meaning the flag is unsupported lead to the fallbacks.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    // File systems without RENAME_NOREPLACE: a hard link cannot replace either.
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0)
        return -1;
    // link fails with EEXIST when `to` exists, so nothing is replaced. The result is that of
    // removing the old name.
    if (!S_ISDIR(st.st_mode) && link(from.c_str(), to.c_str()) == 0)
        return unlink(from.c_str());
    // Folders cannot be hard-linked, and some file systems refuse links with EPERM or EOPNOTSUPP.
    // Those cases fall to a check for the target followed by a plain rename.
    if (!S_ISDIR(st.st_mode) && errno != EPERM && errno != EOPNOTSUPP)
        return -1;
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from.c_str(), to.c_str());
}

bool IsSameOrInside(const std::string& folder, const std::string& entry)
{
    struct stat entryStat {};
    // The entry must itself be a folder, not a link to one.
    if (lstat(entry.c_str(), &entryStat) != 0 || !S_ISDIR(entryStat.st_mode))
        return false;
    // A folder not made yet lies where its nearest existing parent does.
    std::string existing = folder;
    char* resolved = realpath(existing.c_str(), nullptr);
    // Only ENOENT walks upward. For "a/b/c" where only "a" exists, "a" is resolved. A path that
    // runs out of parents gives false.
    while (!resolved && errno == ENOENT && !(existing = GetPathFolder(existing)).empty())
        resolved = realpath(existing.c_str(), nullptr);
    if (!resolved)
        return false;
    std::string path = resolved;
    free(resolved);
    // Starting with the resolved folder itself, each ancestor is compared by device and inode;
    // stat follows links.
    while (!path.empty()) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && st.st_dev == entryStat.st_dev &&
            st.st_ino == entryStat.st_ino)
            return true;
        path = GetPathFolder(path);
    }
    return false;
}

std::string FileErrorMessage(const std::string& action, const std::string& path, int error)
{
    char buffer[256];
    // The GNU strerror_r returns the message pointer, which need not point into `buffer`, so the
    // return value is used.
    const char* reason = strerror_r(error, buffer, sizeof buffer);
    return "Cannot " + action + " \"" + path + "\": " + reason + ".";
}

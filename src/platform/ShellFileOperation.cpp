#include "ShellFileOperation.h"

#include "FileSystem.h"
#include "FileTree.h"
#include "Trash.h"
#include "UniqueFd.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// More lines than this make a message box nobody reads.
constexpr size_t kMaxReportedErrors = 20;

// "link/" would make every system call follow the link, and a delete would empty the folder
// it points to: the item is named without trailing slashes, so a link stays a link.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsSameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

CShellFileOperation::CShellFileOperation(ShellOperation operation, std::string from, std::string to,
                                         int flags, IPrompt* prompt)
    : m_operation(operation), m_from(WithoutTrailingSlashes(std::move(from))), m_to(std::move(to)),
      m_flags(flags), m_prompt(prompt), m_question(prompt, (flags & FOF_NOCONFIRMATION) != 0)
{
}

int CShellFileOperation::Run(const CProgress& progress)
{
    m_progress = progress;
    // "." and ".." name a folder by another name, and "/" has none: acting on them would
    // copy, move or delete more than the item that was chosen.
    const std::string name = GetPathName(m_from);
    if (name.empty() || name == "." || name == "..") {
        Fail("carry out the operation on", m_from, EINVAL);
        ReportErrors();
        return -1;
    }
    switch (m_operation) {
    case FO_COPY:
        Copy();
        break;
    case FO_MOVE:
        Move();
        break;
    case FO_DELETE:
        Delete();
        break;
    case FO_RENAME:
        Rename();
        break;
    default:
        Fail("carry out an unknown operation on", m_from, EINVAL);
        break;
    }
    ReportErrors();
    if (m_stopped)
        return TASK_STOPPED;
    return m_errors.empty() && !Aborted() ? 0 : -1;
}

bool CShellFileOperation::Took(int result)
{
    if (result == TASK_STOPPED)
        m_stopped = true;
    return result == 0;
}

void CShellFileOperation::Copy()
{
    if (IsSameOrInside(m_to, m_from)) {
        Fail("copy a folder into itself", m_from, EINVAL);
        return;
    }
    CTreeCopier copier(m_question, m_progress);
    Took(copier.Copy(m_from, JoinPath(m_to, GetPathName(m_from))));
    m_errors.insert(m_errors.end(), copier.Errors().begin(), copier.Errors().end());
}

void CShellFileOperation::Move()
{
    if (IsSameOrInside(m_to, m_from))
        Fail("move a folder into itself", m_from, EINVAL);
    else
        MoveEntry(m_from, JoinPath(m_to, GetPathName(m_from)));
}

bool CShellFileOperation::MoveEntry(const std::string& source, const std::string& target)
{
    struct stat sourceStat {};
    struct stat targetStat {};
    if (lstat(source.c_str(), &sourceStat) != 0)
        return Fail("move", source, errno);
    if (lstat(target.c_str(), &targetStat) != 0) {
        if (RenameNoReplace(source, target) == 0)
            return true;
        if (errno == EXDEV)
            return MoveAcrossFileSystems(source, target);
        // Created by someone else meanwhile: treat it as the existing target it now is.
        if (errno != EEXIST || lstat(target.c_str(), &targetStat) != 0)
            return Fail("move", source, errno);
    }
    if (IsSameEntry(sourceStat, targetStat))
        return Fail("move a file onto itself", source, EINVAL);
    const bool sourceIsFolder = S_ISDIR(sourceStat.st_mode);
    const bool targetIsFolder = S_ISDIR(targetStat.st_mode);
    if (sourceIsFolder && targetIsFolder)
        return MergeFolder(source, target);
    // The entry in the way is named: it is what keeps the source from arriving.
    if (sourceIsFolder != targetIsFolder)
        return Fail(sourceIsFolder ? "move a folder to" : "move a file to", target,
                    targetIsFolder ? EISDIR : ENOTDIR);
    if (!m_question.ConfirmReplace(source, target))
        return false;
    if (rename(source.c_str(), target.c_str()) == 0)
        return true;
    if (errno == EXDEV) {
        // A leaf asks about its own target only, and that replacement is confirmed already.
        m_question.ConfirmNext();
        return MoveAcrossFileSystems(source, target);
    }
    return Fail("move", source, errno);
}

bool CShellFileOperation::MoveAcrossFileSystems(const std::string& source,
                                                const std::string& target)
{
    CTreeCopier copier(m_question, m_progress);
    const bool copied = Took(copier.Copy(source, target));
    m_errors.insert(m_errors.end(), copier.Errors().begin(), copier.Errors().end());
    // The source goes only once every part of it has arrived; a stop after that still
    // removes it, as the copy is complete and whole.
    if (!copied)
        return false;
    return Took(RemoveTree(source, m_errors));
}

bool CShellFileOperation::MergeFolder(const std::string& source, const std::string& target)
{
    std::vector<std::string> names;
    const CUniqueFd folder(OpenFolder(source));
    if (!folder.IsValid() || ReadFolderNamesAt(folder.Get(), names) != 0)
        return Fail("read the folder", source, errno);
    bool ok = true;
    for (const std::string& name : names) {
        ok = MoveEntry(JoinPath(source, name), JoinPath(target, name)) && ok;
        if (m_question.Cancelled() || m_stopped)
            return false;
        if (m_progress.StopRequested()) {
            m_stopped = true;
            return false;
        }
    }
    if (ok && rmdir(source.c_str()) != 0)
        return Fail("remove the moved folder", source, errno);
    return ok;
}

void CShellFileOperation::Delete()
{
    const bool toTrash = m_flags & FOF_ALLOWUNDO;
    if (!m_question.ConfirmDelete(m_from, toTrash))
        return;
    std::string error;
    if (!toTrash)
        Took(RemoveTree(m_from, m_errors, m_progress));
    else if (MoveToTrash(m_from, error) != 0)
        m_errors.push_back(error);
}

void CShellFileOperation::Rename()
{
    if (RenameNoReplace(m_from, m_to) != 0)
        Fail("rename", m_from, errno);
}

bool CShellFileOperation::Fail(const std::string& action, const std::string& path, int error)
{
    m_errors.push_back(FileErrorMessage(action, path, error));
    return false;
}

void CShellFileOperation::ReportErrors()
{
    if (m_errors.empty() || (m_flags & FOF_NOERRORUI))
        return;
    std::string message;
    for (size_t i = 0; i < m_errors.size() && i < kMaxReportedErrors; ++i)
        message += (i ? "\n" : "") + m_errors[i];
    if (m_errors.size() > kMaxReportedErrors)
        message += "\n(and " + std::to_string(m_errors.size() - kMaxReportedErrors) + " more)";
    ShowError(m_prompt, message);
}

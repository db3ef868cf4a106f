/*
 * Implements the single-item operations of CFileObject. Copy, move, delete and rename each build
 * one CShellFileOperation on GetPath() and run it; copy and move go through RunIntoFolder, which
 * first makes the destination folder. Making a subfolder, setting the write time and setting
 * attributes act on the file system directly. They update the record's cached fields only after
 * the call succeeded, so a failure leaves the record as it was.
 */
#include "FileObject.h"

#include "platform/FileTree.h"

#include <sys/stat.h>

CFileObject::~CFileObject() = default;

int CFileObject::RunIntoFolder(ShellOperation operation, const std::string& folder, int flags,
                               IPrompt* prompt, const CProgress& progress) const
{
    // Into itself the operation refuses, and making the destination first would already
    // have changed the tree. Only a folder holds anything to copy into: for a file the
    // operation's own look at the entry is enough.
    if (!(IsFolder() && IsSameOrInside(folder, GetPath())) && !CreateFolderPath(folder))
        return -1;
    return CShellFileOperation(operation, GetPath(), folder, flags, prompt).Run(progress);
}

int CFileObject::CopyTo(const std::string& folder, int flags, IPrompt* prompt,
                        const CProgress& progress)
{
    return RunIntoFolder(FO_COPY, folder, flags, prompt, progress);
}

int CFileObject::MoveTo(const std::string& folder, int flags, IPrompt* prompt,
                        const CProgress& progress)
{
    return RunIntoFolder(FO_MOVE, folder, flags, prompt, progress);
}

int CFileObject::Delete(int flags, IPrompt* prompt, const CProgress& progress)
{
    return CShellFileOperation(FO_DELETE, GetPath(), std::string(), flags, prompt).Run(progress);
}

int CFileObject::Rename(const std::string& newPath, int flags, IPrompt* prompt)
{
    return CShellFileOperation(FO_RENAME, GetPath(), newPath, flags, prompt).Run();
}

int CFileObject::CreateSubfolder(const std::string& name)
{
    if (!IsFolder() || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos)
        return -1;
    const std::string path = JoinPath(GetPath(), name);
    struct stat st {};
    // lstat does not follow links, so a symbolic link already at the path gives -1 even when it
    // points to a folder; an existing folder gives 1 and is left alone.
    if (lstat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 1 : -1;
    return CreateFolderPath(path) ? 0 : -1;
}

int CFileObject::SetLastWriteTime(time_t time)
{
    const uint64_t fileTime = FileTimeFromTime(time);
    if (::SetLastWriteTime(GetPath(), fileTime) != 0)
        return -1;
    m_lastWriteTime = fileTime;
    return 0;
}

int CFileObject::SetAttributes(uint32_t attributes)
{
    FINDDATA data;
    if (SetFileAttributes(GetPath(), attributes) != 0 || !GetFindData(GetPath(), data))
        return -1;
    // Takes the attributes read back rather than `attributes`, since the file may not keep every
    // requested bit.
    m_attributes = data.attributes;
    return 0;
}

/*
 * Keeps each remembered left item as the raw bytes of one file per slot under m_folder. Every read
 * goes to the file, so a later menu process sees what an earlier one wrote. A write makes the
 * folder, sets it to mode 0700 and replaces the slot file through WriteFileAtomically. GetExisting
 * adds a stat check on top of Get, so a path whose item is gone or has changed kind reads as none.
 */
#include "LeftItemStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"
#include "platform/XdgFolders.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateFolderMode = 0700;

// Empty when the variable is unset or relative, so DefaultFolder falls through to its next choice.
std::string AbsoluteEnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : std::string();
}

} // namespace

CLeftItemStore::CLeftItemStore() : m_folder(DefaultFolder())
{
}

CLeftItemStore::CLeftItemStore(std::string folder) : m_folder(std::move(folder))
{
}

std::string CLeftItemStore::DefaultFolder()
{
    // Order of choice: runtime folder, state folder, ~/.local/state, then the temporary folder
    // when no home is known; e.g. XDG_RUNTIME_DIR=/run/user/1000 gives /run/user/1000/quorvane.
    std::string base = AbsoluteEnvironmentFolder("XDG_RUNTIME_DIR");
    if (base.empty())
        base = AbsoluteEnvironmentFolder("XDG_STATE_HOME");
    if (base.empty()) {
        std::string home = GetHomeFolder();
        base = home.empty() ? GetTempFolder() : JoinPath(home, ".local/state");
    }
    return JoinPath(base, "quorvane");
}

std::string CLeftItemStore::SlotPath(bool folder) const
{
    return JoinPath(m_folder, folder ? "left-folder" : "left-file");
}

std::string CLeftItemStore::Get(bool folder) const
{
    CUniqueFd fd(open(SlotPath(folder).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid())
        return std::string();
    std::string path;
    char buffer[4096];
    ssize_t count;
    // Stops at a short or empty read; a read error discards what was already read, so a partial
    // path is never returned.
    while ((count = ReadFull(fd.Get(), buffer, sizeof buffer)) > 0) {
        path.append(buffer, static_cast<size_t>(count));
        if (static_cast<size_t>(count) < sizeof buffer)
            break;
    }
    return count < 0 ? std::string() : path;
}

int CLeftItemStore::Set(bool folder, const std::string& path)
{
    if (!CreateFolderPath(m_folder))
        return -1;
    // The chmod result is not checked: the write still goes ahead with whatever mode the folder
    // has.
    chmod(m_folder.c_str(), kPrivateFolderMode);
    return WriteFileAtomically(SlotPath(folder), path);
}

std::string CLeftItemStore::GetExisting(bool folder) const
{
    std::string path = Get(folder);
    if (path.empty())
        return path;
    struct stat status {};
    // stat follows links, so a link to a folder counts as a folder; a missing item, or a file in
    // the folder slot, reads as none.
    if (stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode) != folder)
        return std::string();
    return path;
}

/*
 * Finds the home, XDG data and temporary folders from the environment. The home folder falls back
 * to the account's password entry; the data and temporary folders fall back to fixed paths.
 */
#include "XdgFolders.h"

#include "FileSystem.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

std::string GetHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // An empty HOME counts as unset. The reentrant lookup uses a 16 KB buffer, and a failed lookup
    // or a missing entry gives an empty string.
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return std::string();
}

std::string GetXdgDataHome()
{
    // The rules say a relative value is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return dataHome;
    const std::string home = GetHomeFolder();
    return home.empty() ? std::string() : JoinPath(home, ".local/share");
}

std::string GetTempFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

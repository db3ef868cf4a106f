/*
 * Implements CAppFolders by joining fixed names onto three bases: the application folder from the
 * store, the XDG data home, and the temporary folder. Help paths prefer the build tree's "help"
 * folder unless only the installed share folder exists, and topic names must come down to a bare
 * file name in it. Temporary files are made with mkostemps, closed at once, and only their names
 * are returned.
 */
#include "AppFolders.h"

#include "platform/XdgFolders.h"
#include "store/settings/AppFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kDataFolderName = "quorvane";
constexpr const char* kHelpStartPage = "index.html";
constexpr const char* kTopicPrefix = "::/";

std::string WithoutTrailingSlash(std::string path)
{
    // A lone "/" is kept so the root stays a path; "/a//" becomes "/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string CAppFolders::GetAppFolder()
{
    return ::GetAppFolder();
}

std::string CAppFolders::GetHelpFolder()
{
    const std::string appFolder = GetAppFolder();
    const std::string buildTree = JoinPath(appFolder, "help");
    const std::string installed = JoinPath(appFolder, "../share/quorvane/help");
    // The build tree wins whenever it exists, and also when the installed folder is missing too.
    return !IsExistingFolder(buildTree) && IsExistingFolder(installed) ? installed : buildTree;
}

std::string CAppFolders::GetHelpFilePath()
{
    return JoinPath(GetHelpFolder(), kHelpStartPage);
}

std::string CAppFolders::GetHelpTopicPath(const std::string& topic)
{
    std::string name = topic;
    // rfind with position 0 matches only at the start, so "::/" is stripped only as a leading
    // prefix.
    if (name.rfind(kTopicPrefix, 0) == 0)
        name.erase(0, std::string(kTopicPrefix).size());
    // Any slash, "." or ".." could name something outside the help folder or the folder itself, so
    // these give no path.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return std::string();
    return JoinPath(GetHelpFolder(), name);
}

std::string CAppFolders::GetDataFolder()
{
    const std::string dataHome = GetXdgDataHome();
    if (dataHome.empty())
        return GetAppFolder();
    const std::string folder = JoinPath(WithoutTrailingSlash(dataHome), kDataFolderName);
    // A folder that cannot be made shows, with its reason, when something is written there.
    [[maybe_unused]] const bool made = CreateFolderPath(folder);
    return folder;
}

std::string CAppFolders::GetUserDataPath()
{
    return JoinPath(GetDataFolder(), "UserData");
}

std::string CAppFolders::GetHistoryPath()
{
    return JoinPath(GetDataFolder(), "CompareHistory");
}

std::string CAppFolders::GetTempFilePath(const std::string& extension)
{
    std::string suffix = extension.empty() ? ".tmp" : extension;
    // "html" and ".html" both become ".html".
    if (suffix[0] != '.')
        suffix.insert(0, 1, '.');
    if (suffix.find('/') != std::string::npos)
        return std::string();
    std::string path = JoinPath(WithoutTrailingSlash(GetTempFolder()), "~QXXXXXX" + suffix);
    // The suffix length tells mkostemps to keep the extension and replace only the six X's;
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = mkostemps(path.data(), int(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return std::string();
    // Only the name is wanted; the empty file stays on disk.
    close(fd);
    return path;
}

#include "MenuActions.h"

#include "platform/FileSystem.h"
#include "platform/XdgFolders.h"

#include <cstdlib>

std::string GetXdgConfigHome()
{
    // The rules say a relative value is to be ignored.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return configHome;
    const std::string home = GetHomeFolder();
    return home.empty() ? std::string() : JoinPath(home, ".config");
}

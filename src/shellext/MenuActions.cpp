/*
 * Two helpers for the menu writers: finding the user's configuration base folder and reading a
 * whole file as bytes.
 */
#include "MenuActions.h"

#include "platform/FileSystem.h"
#include "platform/XdgFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string GetXdgConfigHome()
{
    // The rules say a relative value is to be ignored.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return configHome;
    const std::string home = GetHomeFolder();
    return home.empty() ? std::string() : JoinPath(home, ".config");
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // Only a hard read error counts as failure; an empty file yields an empty string.
    std::ostringstream contents;
    contents << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return contents.str();
}

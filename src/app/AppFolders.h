// The places on disk the program knows: its own folder, with the help topics near it; the
// user's data folder with the user data and comparison history files; and temporary files
// for previews and exports.
#pragma once

#include "platform/FileSystem.h" // CreateFolderPath, the one way folder paths are made

#include <string>

// Paths are returned as new strings and never end in '/'. Thread-safe.
class CAppFolders {
public:
    // The "AppFolder" value under the registry root, else the folder of the running
    // executable; empty when neither is known.
    static std::string GetAppFolder();
    // The folder of the help topics: "help" in the application folder (a build tree), else
    // "../share/quorvane/help" from it (an installation); the first when neither exists.
    static std::string GetHelpFolder();
    // The help's start page, index.html in the help folder.
    static std::string GetHelpFilePath();
    // The file of a topic such as "::/command_line.html"; empty when the topic names
    // anything but a file in the help folder.
    static std::string GetHelpTopicPath(const std::string& topic);
    // $XDG_DATA_HOME/quorvane (~/.local/share/quorvane), made with every missing folder
    // above it when asked for; the application folder when the user has no data folder. The
    // path is returned even when it could not be made: readers and writers report that.
    static std::string GetDataFolder();
    // "UserData" and "CompareHistory" in the data folder.
    static std::string GetUserDataPath();
    static std::string GetHistoryPath();
    // A new empty file "~Q" + 6 unique characters + `extension` (".html"; ".tmp" when
    // empty) in the temporary folder, made exclusively and readable only by the user, so no
    // one else can have planted it; empty when it cannot be made.
    static std::string GetTempFilePath(const std::string& extension = std::string());
};

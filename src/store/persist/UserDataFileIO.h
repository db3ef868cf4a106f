// The "UserData" file: the recent folder pairs, as XML in the user's data folder.
#pragma once

#include "RecentPathPairList.h"

#include <string>

// Reader and writer without state of its own. Paths are stored byte for byte.
class CUserDataFileIO {
public:
    // The version the writer writes; the reader takes any.
    static constexpr const char* FILE_VERSION = "2.0.0";

    // Appends the pairs the file holds, in file order, whatever the list's maximum. 0, or -1
    // with `errorText` set when the file cannot be read, is not XML or has no "UserData"
    // root; the list is then unchanged. A file without the pair elements holds no pairs.
    static int Read(const std::string& path, CRecentPathPairList& folderPairs,
                    std::string* errorText = nullptr);
    // Writes the first pairs, at most the list's maximum. 0, or -1 with `errorText` set; the
    // previous file is then unchanged.
    static int Write(const std::string& path, const CRecentPathPairList& folderPairs,
                     std::string* errorText = nullptr);
};

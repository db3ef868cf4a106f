// A full listing of a folder tree, for tests that must show exactly what an operation changed
// and what it left alone: every entry with its kind, a file's bytes and a link's target.
#pragma once

#include "TempDir.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <system_error>

// Relative path -> "folder", "file: <bytes>", "link -> <target>" or "special". Links are
// listed as links, never followed. A tree that is not there lists as "missing" at "".
using TREE_LISTING = std::map<std::string, std::string>;

inline TREE_LISTING ListTree(const std::string& root)
{
    namespace fs = std::filesystem;
    TREE_LISTING listing;
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(root, error))) {
        listing[""] = "missing";
        return listing;
    }
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        const std::string path = fs::relative(it->path(), root).string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status))
            listing[path] = "link -> " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(status))
            listing[path] = "folder";
        else if (fs::is_regular_file(status))
            listing[path] = "file: " + CTempDir::ReadFile(it->path().string());
        else
            listing[path] = "special";
    }
    if (error)
        listing[""] = "unreadable: " + error.message();
    return listing;
}

inline std::ostream& operator<<(std::ostream& out, const TREE_LISTING& listing)
{
    for (const auto& [path, entry] : listing)
        out << "\n  " << path << ": " << entry;
    return out;
}

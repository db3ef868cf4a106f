// Two folder trees built in a temporary folder for the folder comparison tests: files with
// chosen bytes and modification times, folders, links and FIFOs, and a session over them.
#pragma once

#include "TempDir.h"
#include "folder/FolderCompareItem.h"
#include "store/session/FolderCompareSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

// A modification time far from any daylight-saving change.
constexpr int64_t BASE_TIME = 1600000000;

class CFolderFixture {
public:
    CFolderFixture()
    {
        Folder("left");
        Folder("right");
    }

    std::string Path(const std::string& relative) const { return m_dir / relative; }
    std::string Left() const { return Path("left"); }
    std::string Right() const { return Path("right"); }

    // Makes the folder and every missing one above it.
    void Folder(const std::string& relative) const
    {
        std::string path;
        size_t start = 0;
        while (start <= relative.size()) {
            size_t slash = relative.find('/', start);
            if (slash == std::string::npos)
                slash = relative.size();
            path = relative.substr(0, slash);
            mkdir(Path(path).c_str(), 0755);
            start = slash + 1;
        }
    }
    // Writes a file (its folders are made) with a modification time of `seconds` and
    // `nanoseconds`.
    std::string File(const std::string& relative, const std::string& bytes,
                     int64_t seconds = BASE_TIME, long nanoseconds = 0) const
    {
        const size_t slash = relative.rfind('/');
        if (slash != std::string::npos)
            Folder(relative.substr(0, slash));
        const std::string path = m_dir.WriteFile(relative, bytes);
        SetTime(relative, seconds, nanoseconds);
        return path;
    }
    void SetTime(const std::string& relative, int64_t seconds, long nanoseconds = 0) const
    {
        const struct timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                                          {static_cast<time_t>(seconds), nanoseconds}};
        EXPECT_EQ(utimensat(AT_FDCWD, Path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    void Link(const std::string& target, const std::string& relative) const
    {
        EXPECT_EQ(symlink(target.c_str(), Path(relative).c_str()), 0);
    }
    void Fifo(const std::string& relative) const
    {
        EXPECT_EQ(mkfifo(Path(relative).c_str(), 0644), 0);
    }

    // A session over left and right with the given methods.
    CFolderCompareSession Session(uint32_t methods, uint32_t options = 0) const
    {
        CFolderCompareSession session;
        session.objects[0].path = Left();
        session.objects[1].path = Right();
        session.methods = methods;
        session.options = options;
        session.filters.Reset();
        return session;
    }

private:
    CTempDir m_dir;
};

// The child of `item` with this name on either side, or null.
inline CFolderCompareItem* FindChild(const CFolderCompareItem& item, const std::string& name)
{
    for (const auto& child : item.GetChildren())
        if (child->GetName() == name)
            return child.get();
    return nullptr;
}

// The item at a '/'-separated path below `root`, or null.
inline CFolderCompareItem* FindItem(const CFolderCompareItem& root, const std::string& path)
{
    const CFolderCompareItem* item = &root;
    size_t start = 0;
    while (item && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        item = FindChild(*item, path.substr(start, slash - start));
        start = slash + 1;
    }
    return const_cast<CFolderCompareItem*>(item);
}

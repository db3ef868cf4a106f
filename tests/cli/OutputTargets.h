// What may stand where a command is told to write its output and must never be replaced: a
// folder, a FIFO, the devices null and full (made privately in the sandbox, never under /dev)
// and a link to a device.
#pragma once

#include "CliSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

// Makes them in the work folder and answers their names there.
inline std::vector<std::string> MakeNodesInTheWay(const CCliSandbox& sandbox)
{
    EXPECT_EQ(0, mkdir(sandbox.WorkPath("folder").c_str(), 0755));
    EXPECT_EQ(0, mkfifo(sandbox.WorkPath("fifo").c_str(), 0644));
    std::vector<std::string> names = {"folder", "fifo"};
    if (mknod(sandbox.WorkPath("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
        mknod(sandbox.WorkPath("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 &&
        symlink("null", sandbox.WorkPath("to-null").c_str()) == 0)
        names.insert(names.end(), {"null", "full", "to-null"});
    return names;
}

// Each is still what it was made as.
inline void ExpectNodesInTheWayUntouched(const CCliSandbox& sandbox)
{
    struct stat status {};
    EXPECT_TRUE(stat(sandbox.WorkPath("folder").c_str(), &status) == 0 && S_ISDIR(status.st_mode));
    EXPECT_TRUE(stat(sandbox.WorkPath("fifo").c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
    if (lstat(sandbox.WorkPath("null").c_str(), &status) == 0) {
        EXPECT_TRUE(S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 3));
        EXPECT_TRUE(stat(sandbox.WorkPath("full").c_str(), &status) == 0 &&
                    S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 7));
        EXPECT_TRUE(lstat(sandbox.WorkPath("to-null").c_str(), &status) == 0 &&
                    S_ISLNK(status.st_mode));
    }
}

// A chain of nested folders deeper than a path the system takes in one call (PATH_MAX), made
// and removed through descriptors, one level at a time: no shell tool and no whole path can
// reach its bottom.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

class CFolderChain {
public:
    // `levels` folders named `name`, the first in `top`.
    CFolderChain(const std::string& top, int levels, const std::string& name = "d")
        : m_levels(levels), m_name(name)
    {
        int fd = open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        for (int level = 0; level < levels && fd >= 0; ++level) {
            EXPECT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
            const int next = openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            close(fd);
            fd = next;
        }
        m_bottom = fd;
    }
    ~CFolderChain()
    {
        // From the bottom up: step to the parent, remove the folder below.
        int fd = m_bottom;
        for (const std::string& file : m_files)
            unlinkat(fd, file.c_str(), 0);
        for (int level = m_levels; level > 0 && fd >= 0; --level) {
            const int up = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            close(fd);
            fd = up;
            if (fd >= 0)
                unlinkat(fd, m_name.c_str(), AT_REMOVEDIR);
        }
        if (fd >= 0)
            close(fd);
    }
    CFolderChain(const CFolderChain&) = delete;
    CFolderChain& operator=(const CFolderChain&) = delete;

    // The chain's folders below `top`: "d/d/.../d".
    std::string Relative() const
    {
        std::string path = m_name;
        for (int level = 1; level < m_levels; ++level)
            path += "/" + m_name;
        return path;
    }
    // Writes a file in the bottom folder with a modification time of `seconds`.
    void WriteFile(const std::string& name, const std::string& bytes, time_t seconds) const
    {
        const int fd =
            openat(m_bottom, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        EXPECT_EQ(futimens(fd, times), 0);
        close(fd);
        m_files.push_back(name);
    }

private:
    int m_levels;
    std::string m_name;
    int m_bottom = -1;
    mutable std::vector<std::string> m_files;
};

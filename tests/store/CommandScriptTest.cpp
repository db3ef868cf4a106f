// Command scripts: a runnable shell script holding the command line.
#include "store/session/CommandScript.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

TEST(CommandScript, WritesAnExecutableShellScript)
{
    CTempDir dir;
    std::string path = dir / "compare.sh";
    std::string errorText;
    // The command writes "ok" into a file named ran, so running the script later shows the command
    // line was stored unchanged.
    ASSERT_EQ(WriteCommandScript(path, "printf '%s' ok > \"" + (dir / "ran") + "\"", errorText), 0);

    // The first ten bytes must be exactly the shell line and its newline.
    EXPECT_EQ(CTempDir::ReadFile(path).substr(0, 10), "#!/bin/sh\n");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The owner's execute bit must be set, or std::system could not run the script by its path.
    EXPECT_EQ(info.st_mode & S_IXUSR, S_IXUSR);
    ASSERT_EQ(std::system(path.c_str()), 0);
    EXPECT_EQ(CTempDir::ReadFile(dir / "ran"), "ok");
}

TEST(CommandScript, FailureNamesThePathAndKeepsNothing)
{
    CTempDir dir;
    dir.WriteFile("file", "x");
    std::string errorText;
    // The parent "file" is a regular file, so the script cannot be created under it and -1 comes
    // back.
    EXPECT_EQ(WriteCommandScript(dir / "file/compare.sh", "true", errorText), -1);
    // rfind at position 0 checks that the message, naming the full path, is a prefix of errorText.
    EXPECT_EQ(errorText.rfind("Cannot create file \"" + (dir / "file/compare.sh") + "\".", 0), 0u)
        << errorText;
}

} // namespace

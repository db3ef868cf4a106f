// git's merge tool end to end: quorvane-shell --git makes `git mergetool` open the merge window
// on LOCAL, BASE and REMOTE, and git trusts the window's exit status.
#include "ShellHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using MergeToolTest = CShellHomeTest;

TEST_F(MergeToolTest, GitMergetoolResolvesTheConflictInTheMergeWindow)
{
#ifndef QUORVANE_MERGE_SCRIPT
    GTEST_SKIP() << "the merge window is not built";
#else
    // The program is the window with a user who takes REMOTE in every chunk and saves.
    WriteExecutable(m_home / "app/quorvane", "#!/bin/sh\nQT_QPA_PLATFORM=offscreen exec '" +
                                                 std::string(QUORVANE_MERGE_SCRIPT) + "' \"$@\"\n");
    const std::string repo = m_home / "repo";
    const std::string file = repo + "/notes.txt";
    for (const char* name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
        Set(name, "t");
    for (const char* name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
        Set(name, "t@t");
    auto commitAs = [&](const std::string& message) {
        Git({"-C", repo, "commit", "-qam", message});
    };
    Git({"init", "-q", "-b", "main", repo});
    std::ofstream(file) << "1\n2\n3\n4\n5\n6\n";
    Git({"-C", repo, "add", "--", "notes.txt"});
    commitAs("base");
    Git({"-C", repo, "checkout", "-q", "-b", "theirs"});
    const std::string theirs = "1\n2 theirs\n3\n4\n5 theirs\n6\n";
    std::ofstream(file) << theirs;
    commitAs("theirs");
    Git({"-C", repo, "checkout", "-q", "main"});
    std::ofstream(file) << "1\n2 ours\n3\n4\n5\n6\n";
    commitAs("ours");
    Git({"-C", repo, "merge", "-q", "theirs"});
    ASSERT_NE(Git({"-C", repo, "ls-files", "-u"}), "") << "the branches conflict";

    ASSERT_EQ(Tool({"--git"}), 0);
    EXPECT_EQ(Git({"config", "--global", "mergetool.quorvane.trustExitCode"}), "true\n");
    Git({"-C", repo, "mergetool", "-y", "--tool=quorvane"});
    EXPECT_EQ(Git({"-C", repo, "ls-files", "-u"}), "") << "git marks the file resolved";
    EXPECT_EQ(Git({"-C", repo, "show", ":notes.txt"}), theirs);
    EXPECT_NE(Git({"-C", repo, "diff", "--cached"}).find("+2 theirs"), std::string::npos);
#endif
}

} // namespace

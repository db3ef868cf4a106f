// quorvane-svn-diff and quorvane-svn-merge: the programs Subversion's diff-cmd and
// merge-tool-cmd name. svn gives them no arguments of their own, so each is `quorvane-shell
// svn-diff` or `quorvane-shell svn-merge` (SVN_COMMAND, set by the build) under a name of its
// own.
#include "quorvane-shell.h"

#include <vector>

int main(int argc, char** argv)
{
    static char command[] = SVN_COMMAND;
    std::vector<char*> arguments = {argv[0], command};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return quorvane_shell_main(argc + 1, arguments.data());
}

// quorvane-svn-diff: the program Subversion's diff-cmd names. svn gives a diff-cmd no
// arguments of its own, so this is `quorvane-shell svn-diff` under a name of its own.
#include "quorvane-shell.h"

#include <vector>

int main(int argc, char** argv)
{
    static char command[] = "svn-diff";
    std::vector<char*> arguments = {argv[0], command};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return quorvane_shell_main(argc + 1, arguments.data());
}

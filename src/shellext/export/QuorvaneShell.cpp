// The one entry point of libquorvane-shell.so; see quorvane-shell.h.
#include "quorvane-shell.h"

#include "shellext/ShellTool.h"

#include <vector>

extern "C" int quorvane_shell_main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return RunShellTool(arguments);
}

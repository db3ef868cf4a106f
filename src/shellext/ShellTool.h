// The quorvane-shell command that the file-manager menus call, and its registration switches.
#pragma once

#include <string>
#include <vector>

// Runs the command with its arguments (without the program name). Output goes to stdout,
// messages to stderr. Exit status: 0 done, 1 nothing to do (a selection the menus do not
// serve, a missing program), 2 bad usage or a failure.
int RunShellTool(const std::vector<std::string>& arguments);

// Starting other programs with an argument vector, never through a shell: the program the
// menus open, detached from the file manager, and the version-control tools, waited for.
#pragma once

#include <string>
#include <vector>

// The full path of an executable `name` on $PATH (or `name` itself when it holds a '/' and
// is executable); empty when there is none.
std::string FindExecutable(const std::string& name);

// Starts `program` (a path) with `arguments` in a session of its own and does not wait for
// it: the caller may exit at once and leaves no zombie behind. 0 once the program runs, or an
// errno value when it could not be started.
int StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Runs `program` with `arguments` in place of this process, which so waits as long as the
// program runs and exits with its status. Returns (an errno value) only when it could not.
int ReplaceProcess(const std::string& program, const std::vector<std::string>& arguments);

// Runs argv[0] (looked up on $PATH) with argv, its standard input empty, and waits for it.
// Its standard output goes to `output` when given, else is discarded; its errors go to ours.
// The exit status, or -1 when it could not be run or did not exit normally.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

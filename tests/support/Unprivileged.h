// Running a piece of a test as an unprivileged user, for the faults that permission bits make:
// root reads and writes whatever the modes say, so an unreadable folder fails nothing for it.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// The user and group "nobody", which every Debian system has.
constexpr uid_t UNPRIVILEGED_ID = 65534;

// Gives `path` and everything below it (links as themselves) to UNPRIVILEGED_ID, so that a
// process running as that user may change the fixture. 0, or -1 (errno set).
int HandToUnprivileged(const std::string& path);

// Runs `body` in a child process that has dropped to UNPRIVILEGED_ID with no supplementary
// groups, and answers the child's exit status (what `body` returned), or -1 when the child
// could not be started or did not exit by itself. Assertions inside `body` do not reach the
// test: return a code and check it.
int RunUnprivileged(const std::function<int()>& body);

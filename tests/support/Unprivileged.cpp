/*
 * Hands a fixture tree to the unprivileged user with a physical walk, and runs test code in a
 * forked child that drops its groups, group and user before calling it.
 */
#include "Unprivileged.h"

#include <ftw.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int GiveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return lchown(path, UNPRIVILEGED_ID, UNPRIVILEGED_ID);
}

} // namespace

int HandToUnprivileged(const std::string& path)
{
    return nftw(path.c_str(), GiveEntry, 64, FTW_PHYS) == 0 ? 0 : -1;
}

int RunUnprivileged(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // Groups and group go first, because once the user is dropped the process may no longer
        // change them; exit code 125 marks a failed drop.
        if (setgroups(0, nullptr) != 0 ||
            setresgid(UNPRIVILEGED_ID, UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0 ||
            setresuid(UNPRIVILEGED_ID, UNPRIVILEGED_ID, UNPRIVILEGED_ID) != 0)
            _exit(125);
        _exit(body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

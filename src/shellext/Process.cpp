/*
 * Starts child programs from argument vectors in three ways. StartDetached double-forks so the
 * program has no waiting parent, and reports an exec failure back through a close-on-exec pipe.
 * ReplaceProcess execs in place of this process. RunProgram spawns through posix_spawnp with
 * standard input from /dev/null and standard output piped or discarded, then waits. FindExecutable
 * resolves a name to the path the first two take.
 */
#include "Process.h"

#include "platform/FileSystem.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Pointers into the strings of `argv`, ending with the null that execv expects; they stay valid
// only while `argv` lives unchanged.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv)
{
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> ProgramAndArguments(const std::string& program,
                                             const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

// Retries a wait cut short by a signal; a failed wait, or a child killed by a signal, gives -1
// instead of an exit code.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file actions that give the child an empty standard input and `output` (or /dev/null)
// as its standard output.
void SetStandardStreams(posix_spawn_file_actions_t& actions, int output)
{
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
}

} // namespace

std::string FindExecutable(const std::string& name)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    // Without $PATH a fixed default list is searched; an empty entry, as in "/bin::/usr/bin" or a
    // trailing colon, means the current folder.
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets a final empty entry after a trailing colon be tried; start = end + 1 then passes
    // the size and ends the loop.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = JoinPath(folder.empty() ? "." : folder, name);
        // access() reports folders as executable too, so they are skipped.
        if (access(candidate.c_str(), X_OK) == 0 && !IsExistingFolder(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}

int StartDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = ProgramAndArguments(program, arguments);
    std::vector<char*> pointers = ArgumentPointers(argv);
    // Prepared before forking: between fork and exec only async-signal-safe calls are made.
    int report[2];
    // Because the pipe is close-on-exec, a successful exec closes the grandchild's end and the
    // parent reads end-of-file; a failed exec writes its errno into the pipe first.
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;
    CUniqueFd reader(report[0]);
    CUniqueFd writer(report[1]);
    sigset_t none;
    sigemptyset(&none);
    pid_t middle = fork();
    if (middle < 0)
        return errno;
    if (middle == 0) {
        // The middle process starts the program and ends, so the program is adopted by init
        // and never waits as a zombie of a long-lived caller.
        setsid();
        if (fork() == 0) {
            // Unblocks every signal, so the program does not inherit the caller's blocked signals.
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execv(program.c_str(), pointers.data());
            int error = errno;
            (void)!write(report[1], &error, sizeof error);
            // _exit skips the caller's atexit handlers and does not flush the stdio buffers the
            // fork copied.
            _exit(127);
        }
        _exit(0);
    }
    // The parent must close its write end before reading; otherwise read never sees end-of-file
    // after the grandchild execs.
    writer.Reset();
    WaitFor(middle);
    int error = 0;
    ssize_t count;
    while ((count = read(reader.Get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // A full errno value means exec failed; end-of-file, or a read error, gives 0.
    return count == static_cast<ssize_t>(sizeof error) ? error : 0;
}

int ReplaceProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = ProgramAndArguments(program, arguments);
    // The temporary pointer vector lives until execv returns, and execv returns only on failure,
    // so errno comes from it.
    execv(program.c_str(), ArgumentPointers(argv).data());
    return errno;
}

int RunProgram(const std::vector<std::string>& argv, std::string* output)
{
    if (argv.empty())
        return -1;
    int pipeEnds[2] = {-1, -1};
    // Without `output` no pipe is made; pipeEnds stay -1, so SetStandardStreams sends standard
    // output to /dev/null.
    if (output && pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    CUniqueFd reader(pipeEnds[0]);
    CUniqueFd writer(pipeEnds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    SetStandardStreams(actions, writer.Get());
    std::vector<char*> pointers = ArgumentPointers(argv);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing our write end leaves the child's copy as the only writer, so the read loop ends when
    // the child closes its output.
    writer.Reset();
    if (error != 0)
        return -1;
    if (output) {
        output->clear();
        char buffer[4096];
        ssize_t count;
        // Reads until end-of-file and retries on EINTR; any other error stops reading, but the
        // child is still waited for.
        while ((count = read(reader.Get(), buffer, sizeof buffer)) != 0) {
            if (count > 0)
                output->append(buffer, static_cast<size_t>(count));
            else if (errno != EINTR)
                break;
        }
    }
    return WaitFor(pid);
}

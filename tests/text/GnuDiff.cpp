// Starting diff with an argument vector and a pipe for its output.
#include "GnuDiff.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

GNU_DIFF_RESULT RunGnuDiff(const std::string& leftPath, const std::string& rightPath,
                           const std::vector<std::string>& options)
{
    // "--" ends the switches, so a path starting with '-' is taken as a file, not an option.
    std::vector<std::string> args{"diff", "-H"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("--");
    args.push_back(leftPath);
    args.push_back(rightPath);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The child sees only these two variables; LC_ALL=C keeps diff's messages and formats
    // unlocalized.
    std::vector<std::string> envStrings{"LC_ALL=C", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp{envStrings[0].data(), envStrings[1].data(), nullptr};

    int pipeFds[2];
    // A failed pipe returns before anything is spawned, with no output and exit code -1.
    if (pipe(pipeFds) != 0)
        return {"", -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the write end and both original descriptors are closed, so the
    // read end sees end of file once diff exits.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    int spawnError = posix_spawnp(&pid, "diff", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end too, or read would never return 0; this also
    // holds when the spawn failed, so the loop below ends at once.
    close(pipeFds[1]);

    // The exit code stays -1 unless diff was spawned, waited for, and exited normally.
    GNU_DIFF_RESULT result{"", -1};
    char chunk[65536];
    // Reads until end of file; an interrupted read is retried, and any other error stops with what
    // was read so far.
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        result.output.append(chunk, got);
    }
    close(pipeFds[0]);
    int status = 0;
    if (spawnError == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

std::map<std::string, std::string> SplitFolderListing(const std::string& output, int headerLines)
{
    // Each file's listing follows a line "diff [switches] LEFT/NAME RIGHT/NAME"; no line of a
    // normal listing starts with "diff ".
    std::map<std::string, std::string> listings;
    std::string* current = nullptr;
    int skip = 0;
    for (size_t pos = 0; pos < output.size();) {
        size_t end = output.find('\n', pos);
        // end points past the '\n', or to the end of the output for a last line without one, so
        // each line is appended with its newline.
        end = end == std::string::npos ? output.size() : end + 1;
        std::string_view line(output.data() + pos, end - pos);
        if (line.starts_with("diff ")) {
            // The right path is the last space-separated word; the key is what follows its last
            // '/', or the whole path when it has none, since rfind's npos plus one is 0.
            std::string_view path = line.substr(line.rfind(' ') + 1);
            path.remove_suffix(path.ends_with('\n') ? 1 : 0);
            current = &listings[std::string(path.substr(path.rfind('/') + 1))];
            skip = headerLines;
        } else if (skip > 0) {
            --skip;
        } else if (current) {
            current->append(line);
        }
        pos = end;
    }
    return listings;
}

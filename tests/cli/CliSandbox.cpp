/*
 * Builds a throwaway tree for running the quorvane-cli binary as a child process: a home with
 * config and data folders, and a work folder holding left and right sample trees, each with a text
 * file and a binary file. Run starts the binary directly, RunUnprivileged starts it through
 * setpriv under a fixed unprivileged id, and RunShell runs a script written into the work folder;
 * all of them go through Spawn. Spawn fixes the environment, working folder and standard streams,
 * waits for the child, and collects its exit status and captured output. Anonymise and Transcript
 * replace the sandbox root with "<tmp>" so the output can be compared to golden files.
 */
#include "CliSandbox.h"

#include "Unprivileged.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

namespace {

// The pointers point into the callers' strings and end with the null entry posix_spawn needs, so
// the strings must stay alive and unchanged while the array is used.
std::vector<char*> PointerArray(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

// The root is made canonical so it has a single spelling for Anonymise to match.
CCliSandbox::CCliSandbox() : m_root(std::filesystem::canonical(m_dir.Path()).string())
{
    std::filesystem::create_directories(m_root + "/home/config");
    std::filesystem::create_directories(m_root + "/home/data");
    for (const char* side : {"left", "right"}) {
        WriteFile(std::string(side) + "/a.txt", std::string("text of the ") + side + " side\n");
        // The length constructor keeps all three bytes; built from a plain C string, the text
        // would stop at the first zero byte.
        WriteFile(std::string(side) + "/b.bin", std::string("\0\1\2", 3) + side);
    }
}

CLI_RESULT CCliSandbox::Run(const std::vector<std::string>& arguments) const
{
    return Spawn(QUORVANE_CLI_PATH, arguments);
}

CLI_RESULT CCliSandbox::RunUnprivileged(const std::vector<std::string>& arguments) const
{
    // Ownership of the tree must be handed over first; otherwise the unprivileged child could not
    // use the sandbox folders.
    if (HandToUnprivileged(m_root) != 0)
        throw std::runtime_error("cannot hand " + m_root + " to the unprivileged user");
    const std::string id = std::to_string(UNPRIVILEGED_ID);
    std::vector<std::string> command = {"--reuid=" + id, "--regid=" + id, "--clear-groups",
                                        QUORVANE_CLI_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Spawn("/usr/bin/setpriv", command);
}

CLI_RESULT CCliSandbox::RunShell(const std::string& script) const
{
    // The script is written into the work folder and its path is given to /bin/sh as the only
    // argument.
    return Spawn("/bin/sh", {m_dir.WriteFile("script.sh", script)});
}

// WorkPath("") gives the work folder itself with a trailing slash, which Spawn uses as the child's
// working folder.
std::string CCliSandbox::WorkPath(const std::string& name) const
{
    return m_root + "/work/" + name;
}

std::string CCliSandbox::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path path = WorkPath(name);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode with truncation writes exactly the given bytes over any earlier file, and the
    // full path is returned for use in arguments.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

std::string CCliSandbox::Anonymise(const std::string& text) const
{
    std::string result = text;
    // Example: "/t/x/work/a" with root "/t/x" becomes "<tmp>/work/a"; the search resumes at the
    // replacement, and "<tmp>" does not contain the root.
    for (size_t at = 0; (at = result.find(m_root, at)) != std::string::npos;)
        result.replace(at, m_root.size(), "<tmp>");
    return result;
}

CLI_RESULT CCliSandbox::Spawn(const std::string& program,
                              const std::vector<std::string>& arguments) const
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The child gets only these variables, not the test's own environment; home, config and data
    // point into the sandbox, and LC_ALL fixes the locale.
    std::vector<std::string> environment = {
        "QUORVANE_REGISTRY=" + RegistryPath(),
        "XDG_CONFIG_HOME=" + m_root + "/home/config",
        "XDG_DATA_HOME=" + m_root + "/home/data",
        "HOME=" + m_root + "/home",
        "PATH=/usr/bin:/bin",
        "LC_ALL=C.UTF-8",
        std::string("QUORVANE_CLI=") + QUORVANE_CLI_PATH,
    };
    const std::string outPath = m_root + "/stdout";
    const std::string errPath = m_root + "/stderr";
    const std::string workPath = WorkPath("");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the work folder, reads standard input from /dev/null so it cannot wait
    // for input, and writes standard output and error to files that each run truncates.
    posix_spawn_file_actions_addchdir_np(&actions, workPath.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // The temporary pointer arrays live until the end of this full expression, which covers the
    // posix_spawn call that reads them.
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, PointerArray(argv).data(),
                            PointerArray(environment).data());
    // The actions are destroyed before the error check so they are released on both paths.
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));

    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("cannot wait for " + program);
    CLI_RESULT result;
    // A child killed by a signal did not exit normally and is reported as -1; an exit(2) gives 2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The output files are read only after the child has ended, so they hold its complete output.
    result.out = CTempDir::ReadFile(outPath);
    result.err = CTempDir::ReadFile(errPath);
    return result;
}

// Standard error is appended under a "[stderr]" marker only when it is not empty, and the whole
// text is then anonymised.
std::string Transcript(const CCliSandbox& sandbox, const CLI_RESULT& result)
{
    std::string text = result.out;
    if (!result.err.empty())
        text += "[stderr]\n" + result.err;
    return sandbox.Anonymise(text);
}

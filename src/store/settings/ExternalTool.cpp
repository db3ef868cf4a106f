// Matching external tools to file pairs and starting them.
#include "ExternalTool.h"

#include "platform/BackgroundTask.h"
#include "platform/Utf8.h"
#include "store/session/ShellWords.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

extern char** environ;

namespace {

// From the last '.' of the last path component, dot included, lower-cased; empty when the
// name has no dot.
std::string GetLowerExtension(const std::string& path)
{
    size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return {};
    return FoldCase(path.substr(dot));
}

// One entry of an extension list as ".ext" in lower case: "*.CPP", "cpp" and ".cpp" all
// give ".cpp".
std::string NormalizeExtensionEntry(std::string entry)
{
    const char* blanks = " \t";
    entry.erase(0, entry.find_first_not_of(blanks));
    entry.erase(entry.find_last_not_of(blanks) + 1);
    if (!entry.empty() && entry[0] == '*')
        entry.erase(0, 1);
    if (!entry.empty() && entry[0] != '.')
        entry.insert(0, 1, '.');
    return FoldCase(entry);
}

// Every "%1" and "%2" of `word` replaced in one pass, so a path holding "%2" stays intact.
std::string SubstitutePaths(const std::string& word, const std::string& leftPath,
                            const std::string& rightPath)
{
    std::string result;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 1 < word.size() && (word[i + 1] == '1' || word[i + 1] == '2')) {
            result += word[i + 1] == '1' ? leftPath : rightPath;
            ++i;
        } else {
            result += word[i];
        }
    }
    return result;
}

// Starts the program in a session of its own, with the signal mask and dispositions a fresh
// program expects, so it outlives a terminal's Ctrl+C aimed at us. Returns 0 or an errno.
int SpawnDetached(const std::string& command, char* const argv[], pid_t& pid)
{
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes))
        return error;
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    int error = posix_spawnp(&pid, command.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

} // namespace

bool CExternalTool::Matches(const std::string& leftPath, const std::string& rightPath) const
{
    std::string extension = GetLowerExtension(leftPath);
    if (extension.empty() || extension != GetLowerExtension(rightPath))
        return false;
    size_t start = 0;
    while (start <= m_extensions.size()) {
        size_t end = m_extensions.find_first_of(";,", start);
        if (end == std::string::npos)
            end = m_extensions.size();
        if (NormalizeExtensionEntry(m_extensions.substr(start, end - start)) == extension)
            return true;
        start = end + 1;
    }
    return false;
}

int CExternalTool::MakeArguments(const std::string& leftPath, const std::string& rightPath,
                                 std::vector<std::string>& argv) const
{
    std::vector<std::string> words;
    if (SplitShellWords(m_arguments, words) != 0)
        return -1;
    argv.assign(1, m_command);
    for (const std::string& word : words)
        argv.push_back(SubstitutePaths(word, leftPath, rightPath));
    return 0;
}

int CExternalTool::Run(const std::string& leftPath, const std::string& rightPath,
                       std::string& errorMessage) const
{
    if (m_command.empty()) {
        errorMessage = "The external tool \"" + m_name + "\" has no command.";
        return -1;
    }
    std::vector<std::string> argv;
    if (MakeArguments(leftPath, rightPath, argv) != 0) {
        errorMessage = "The external tool \"" + m_name +
                       "\" could not be started: its arguments \"" + m_arguments +
                       "\" hold a quote that is not closed or end in a backslash.";
        return -1;
    }
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    int error = SpawnDetached(m_command, pointers.data(), pid);
    if (error != 0) {
        errorMessage = "The external tool \"" + m_name + "\" could not be started: " + m_command +
                       ": " + std::generic_category().message(error) + ".";
        return -1;
    }
    // The tool runs on its own; a task left to itself collects its exit status. When no
    // thread could be made, the tool still runs and its exit stays unread until the program
    // ends.
    CBackgroundTask reaper(CBackgroundTask::Ending::Leave);
    [[maybe_unused]] const int started = reaper.Start(
        [pid](const CProgress&) -> std::optional<MessagePayload> {
            waitpid(pid, nullptr, 0);
            return std::nullopt;
        },
        nullptr, nullptr, 0);
    return 0;
}

bool CExternalTool::IsComplete() const
{
    return !m_name.empty() && !m_extensions.empty() && !m_command.empty() && !m_arguments.empty();
}

/*
 * Builds a throwaway home for the shell tool's integration tests and the helpers that run programs
 * in it. The constructor makes the XDG folders, puts empty executable scripts for five file
 * managers first on PATH, writes a script in the app folder that records its arguments one per
 * line, and points the registry's AppFolder value at that folder. Every environment change goes
 * through Set, which keeps the value from before the first change so the destructor can put it
 * back or unset it. Recorded polls for the record file, because the program is launched detached,
 * and deletes it so the next launch is read afresh.
 */
#include "ShellHome.h"

#include "shellext/Process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

Lines SplitLines(const std::string& text)
{
    // getline drops each line break, keeps a last line that has none, and adds no empty line after
    // a trailing break: "a\nb\n" gives {"a", "b"}.
    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

void WriteExecutable(const std::string& path, const std::string& script)
{
    // The temporary stream closes at the end of this statement, so the file is complete before
    // chmod; 0755 makes it executable by owner, group and others.
    std::ofstream(path) << script;
    chmod(path.c_str(), 0755);
}

bool IsExecutable(const std::string& path)
{
    struct stat status {};
    // Only the owner's execute bit is tested, and a failed stat counts as not executable.
    return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IXUSR);
}

CShellHomeTest::CShellHomeTest() : m_registry(m_home / "registry.reg")
{
    for (const char* folder : {"config", "data", "run", "bin", "app"})
        fs::create_directory(m_home / folder);
    for (const char* manager : {"dolphin", "nemo", "nautilus", "caja", "thunar"})
        WriteExecutable(m_home / ("bin/" + std::string(manager)), "#!/bin/sh\n");
    // Written under another name and renamed, so a reader never sees half the arguments.
    WriteExecutable(m_home / "app/quorvane",
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                        m_home / "record.tmp\"\nmv \"" + m_home / "record.tmp\" \"" +
                        m_home / "record\"\n");
    // Each call records the previous value before overwriting it, so the destructor restores all
    // of these.
    Set("HOME", m_home.Path());
    Set("XDG_CONFIG_HOME", m_home / "config");
    Set("XDG_DATA_HOME", m_home / "data");
    Set("XDG_RUNTIME_DIR", m_home / "run");
    Set("QUORVANE_REGISTRY", m_home / "registry.reg");
    // The fixture's bin folder comes first on PATH, so its scripts are found before any installed
    // program with the same name.
    Set("PATH", m_home / "bin:/usr/local/bin:/usr/bin:/bin");
    // Keeps git from reading the system-wide configuration, so only the home's settings affect its
    // output.
    Set("GIT_CONFIG_NOSYSTEM", "1");
    m_registry.WriteString(RegistryHive::CurrentUser, "Software\\Ostrinel\\Quorvane", "AppFolder",
                           m_home / "app");
}

CShellHomeTest::~CShellHomeTest()
{
    // Values that existed are set back; variables that were unset before are removed again.
    for (const auto& [name, value] : m_saved)
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
}

void CShellHomeTest::Set(const std::string& name, const std::string& value)
{
    const char* old = std::getenv(name.c_str());
    // emplace does nothing when the name is already present, so a second Set on one variable still
    // restores the value from before the first.
    m_saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
}

int CShellHomeTest::Tool(const Lines& arguments, std::string* output)
{
    Lines argv = {QUORVANE_SHELL_TOOL};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, output);
}

int CShellHomeTest::Tool(const Lines& arguments, std::string& errors)
{
    CTempDir elsewhere;
    const std::string path = elsewhere / "errors";
    // sh gets the tool as $0 and its arguments as $@, and exec runs it with standard error going
    // to the file named in ERRORS, so the path never has to be quoted into the script.
    Lines argv = {"sh", "-c", "exec \"$0\" \"$@\" 2>\"$ERRORS\"", QUORVANE_SHELL_TOOL};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // ERRORS is set only for this run and removed afterwards; it does not go through Set and is
    // not recorded.
    setenv("ERRORS", path.c_str(), 1);
    const int status = RunProgram(argv);
    unsetenv("ERRORS");
    // The errors file lives in its own temporary folder outside the home, so Snapshot never sees
    // it.
    errors = CTempDir::ReadFile(path);
    return status;
}

std::string CShellHomeTest::Status()
{
    std::string output;
    Tool({"status"}, &output);
    return output;
}

std::string CShellHomeTest::StatusOf(int shell, const std::string& git)
{
    // The svn line depends on whether svn is on PATH at call time: with svn found, StatusOf(1,
    // "on") gives "shell: 1\ngit: on\nsvn: off\n".
    const char* svn = FindExecutable("svn").empty() ? "absent" : "off";
    return "shell: " + std::to_string(shell) + "\ngit: " + git + "\nsvn: " + svn + "\n";
}

std::string CShellHomeTest::Git(const Lines& arguments)
{
    Lines argv = {"git"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    RunProgram(argv, &output);
    return output;
}

std::map<std::string, std::string> CShellHomeTest::Snapshot()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(m_home.Path())) {
        // Any file whose name starts with registry.reg is skipped, which covers the registry file
        // and others beside it with that prefix.
        if (!entry.is_regular_file() ||
            entry.path().filename().string().starts_with("registry.reg"))
            continue;
        struct stat status {};
        stat(entry.path().c_str(), &status);
        // The raw st_mode comes before the contents, so a change in permission bits alone shows up
        // as a difference.
        files[entry.path()] =
            std::to_string(status.st_mode) + ":" + CTempDir::ReadFile(entry.path());
    }
    return files;
}

Lines CShellHomeTest::Recorded()
{
    // The program is started detached; give it a moment to run.
    const std::string record = m_home / "record";
    // Waits up to 500 × 20 ms, about ten seconds; the script writes record.tmp and then renames
    // it, so once record exists it holds every argument.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Lines lines = SplitLines(CTempDir::ReadFile(record));
    // Removed so that the next call waits for a new launch instead of reading this one again.
    fs::remove(record);
    return lines;
}

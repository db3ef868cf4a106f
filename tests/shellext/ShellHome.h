// A home of its own for the integration tests: the XDG folders, the registry, stand-ins for
// the five file managers on PATH and a recording stand-in for the program, which writes its
// arguments one per line; the environment is put back when the fixture goes.
#pragma once

#include "platform/Registry.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text);
void WriteExecutable(const std::string& path, const std::string& script);
bool IsExecutable(const std::string& path);

class CShellHomeTest : public testing::Test {
protected:
    CShellHomeTest();
    ~CShellHomeTest() override;

    // Runs quorvane-shell with the arguments; its exit status.
    int Tool(const Lines& arguments, std::string* output = nullptr);
    // The same, with what it writes on its standard error in `errors`.
    int Tool(const Lines& arguments, std::string& errors);
    // What `quorvane-shell status` prints.
    std::string Status();
    // What it prints for the shell state and git's, Subversion left alone ("off", or "absent"
    // where svn is not installed).
    static std::string StatusOf(int shell, const std::string& git);
    // git's standard output.
    std::string Git(const Lines& arguments);
    // Every file under the home but the registry and its lock, with its mode and contents.
    std::map<std::string, std::string> Snapshot();
    // The program's arguments once the detached stand-in has written them.
    Lines Recorded();

    // Sets an environment variable until the fixture goes.
    void Set(const std::string& name, const std::string& value);

    CTempDir m_home;
    CRegistry m_registry;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

// A fresh home for running the real quorvane-cli: its own registry file and XDG folders, and
// a work folder that is the current folder of every run, so that tests pass relative paths
// and the output names the same places on every machine once the sandbox path is replaced.
#pragma once

#include "TempDir.h"

#include <string>
#include <vector>

// What one run left behind.
struct CLI_RESULT {
    int status = -1; // the exit status; -1 when the process did not exit by itself
    std::string out;
    std::string err;
};

// The work folder starts with "left" and "right", each holding a text file "a.txt" and a
// binary file "b.bin" that differ between the sides. The registry file does not exist until a
// test writes it. Runs get only the sandbox's environment: nothing of the user's settings or
// of the test process leaks in.
class CCliSandbox {
public:
    CCliSandbox();

    // Runs quorvane-cli with `arguments`.
    CLI_RESULT Run(const std::vector<std::string>& arguments) const;
    // Runs quorvane-cli as the unprivileged user of Unprivileged.h, after handing it the whole
    // sandbox, so that folders and files whose modes forbid access fail as they would for a
    // user (root reads through any mode).
    CLI_RESULT RunUnprivileged(const std::vector<std::string>& arguments) const;
    // Runs `script` with /bin/sh; $QUORVANE_CLI names the binary under test.
    CLI_RESULT RunShell(const std::string& script) const;

    // The absolute path of a name in the work folder.
    std::string WorkPath(const std::string& name) const;
    // Writes a file below the work folder (its folders are made) and answers its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    std::string RegistryPath() const { return m_root + "/home/config/registry.reg"; }
    // `text` with every occurrence of the sandbox folder replaced by "<tmp>".
    std::string Anonymise(const std::string& text) const;

private:
    CLI_RESULT Spawn(const std::string& program, const std::vector<std::string>& arguments) const;

    CTempDir m_dir;
    std::string m_root; // m_dir with links resolved, as the binary's getcwd() reports it
};

// The run as the golden files hold it: standard output, then the error output after a line
// "[stderr]" when there is any, with the sandbox folder anonymised.
std::string Transcript(const CCliSandbox& sandbox, const CLI_RESULT& result);

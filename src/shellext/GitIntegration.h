// Quorvane as git's difference and merge tool. Where the program was first designed to
// rewrite the registry values of outside version-control clients, on Linux it sets the
// user's global git configuration, always through `git config --global` with an argument
// vector, never by editing the file: diff.tool and merge.tool become "quorvane", with
// difftool.quorvane.cmd and mergetool.quorvane.cmd starting the program, and
// difftool.prompt false only where the user had no setting. The values replaced are kept in
// the settings store, "Integration\Git", and written back when the integration is turned off.
#pragma once

#include <string>

class CRegistry;

class CGitIntegration {
public:
    // Integration through `git` on $PATH, with backups in `registry`.
    explicit CGitIntegration(CRegistry& registry);

    // git can be run.
    bool IsPresent() const;
    // diff.tool is "quorvane".
    bool IsIntegrated() const;
    // Keeps the user's values (unless a backup is kept already: switching on twice keeps the
    // first), then sets ours. `programPath` is the program the tools start. On a failure
    // what was set is put back. 0, or -1.
    int Enable(const std::string& programPath);
    // Puts back the user's values and forgets the backup. Nothing happens when no backup is
    // kept. 0, or -1 when git refused a value (the backup is then kept).
    int Disable();

    // "Software\Ostrinel\Quorvane\Integration\Git" under HKEY_CURRENT_USER.
    static const char* BackupKey();

private:
    int TakeBackup(const std::string& programPath);
    int RestoreBackup();

    CRegistry& m_registry;
};

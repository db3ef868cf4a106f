// Quorvane as git's difference and merge tool. Where the program was first designed to
// rewrite the registry values of outside version-control clients, on Linux it sets values in
// the user's global git configuration (the file `git config --global` writes): diff.tool and
// merge.tool become "quorvane", with difftool.quorvane.cmd and mergetool.quorvane.cmd starting
// the program, and difftool.prompt false only where the user had no setting. The file is the
// user's, so it is edited as text (CGitConfigText): a value set already is rewritten in place,
// the one that takes effect where a name has several. What each edit replaced is kept in the
// settings store, "Integration\Git", and the lines are put back when the integration is turned
// off, so the file returns byte for byte.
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
    // Keeps the lines that our values replace (switching on twice keeps the user's own), then
    // sets ours. `programPath` is the program the tools start. On a failure the file and the
    // backup are as they were. 0, or -1.
    int Enable(const std::string& programPath);
    // Puts back the lines our values replaced and forgets the backup; a value the user has
    // changed since is left alone. Nothing happens when no backup is kept. 0, or -1 when the
    // file could not be read or written (the backup is then kept).
    int Disable();

    // The file `git config --global` writes: $GIT_CONFIG_GLOBAL, else ~/.gitconfig unless
    // only $XDG_CONFIG_HOME/git/config exists; empty without a home.
    static std::string ConfigPath();
    // "Software\Ostrinel\Quorvane\Integration\Git" under HKEY_CURRENT_USER.
    static const char* BackupKey();

private:
    // Undoes what an earlier version set through git, from the backup it kept.
    int RestoreOldBackup();

    CRegistry& m_registry;
};

// Quorvane as Subversion's difference program: "diff-cmd" in the "[helpers]" section of the
// user's ~/.subversion/config names quorvane-svn-diff, which turns svn's diff arguments into
// the program's command line. The file is edited in that one option only and replaced
// atomically; what the option held before is kept in the settings store,
// "Integration\Subversion", and written back when the integration is turned off.
#pragma once

#include <string>

class CRegistry;

inline constexpr const char* kSvnDiffWrapperName = "quorvane-svn-diff";

class CSubversionIntegration {
public:
    // Integration with the configuration under $HOME, with backups in `registry`.
    explicit CSubversionIntegration(CRegistry& registry);

    // svn can be run.
    bool IsPresent() const;
    // diff-cmd names quorvane-svn-diff.
    bool IsIntegrated() const;
    // Keeps what the option held (unless it already names our wrapper and a backup is kept:
    // switching on twice keeps the first backup), then sets it to `wrapperPath`. On a failure
    // the file and the backup are as they were. 0, or -1.
    int Enable(const std::string& wrapperPath);
    // Puts back what the option held and forgets the backup; a diff-cmd the user has set to
    // something else since is left alone. Nothing happens when no backup is kept. 0, or -1
    // when the file could not be written (the backup is then kept).
    int Disable();

    // ~/.subversion/config.
    static std::string ConfigPath();
    // "Software\Ostrinel\Quorvane\Integration\Subversion" under HKEY_CURRENT_USER.
    static const char* BackupKey();

private:
    CRegistry& m_registry;
};

// quorvane-svn-diff beside the quorvane-shell command at `toolPath`; empty when it is not
// there.
std::string FindSvnDiffWrapper(const std::string& toolPath);

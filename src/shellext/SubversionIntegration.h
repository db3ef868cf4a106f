// Quorvane as Subversion's difference and merge program: "diff-cmd" in the "[helpers]" section
// of the user's ~/.subversion/config names quorvane-svn-diff, which turns svn's diff arguments
// into the program's command line, and "merge-tool-cmd" names quorvane-svn-merge, which opens
// the merge window on a conflict. The file is edited in those options only and replaced
// atomically; what they held before is kept in the settings store, "Integration\Subversion",
// and written back when the integration is turned off.
#pragma once

#include <string>

class CRegistry;

inline constexpr const char* kSvnDiffWrapperName = "quorvane-svn-diff";
inline constexpr const char* kSvnMergeWrapperName = "quorvane-svn-merge";

class CSubversionIntegration {
public:
    // Integration with the configuration under $HOME, with backups in `registry`.
    explicit CSubversionIntegration(CRegistry& registry);

    // svn can be run.
    bool IsPresent() const;
    // diff-cmd names quorvane-svn-diff.
    bool IsIntegrated() const;
    // Keeps what the options held (unless they already name our wrappers and a backup is kept:
    // switching on twice keeps the first backup), then sets diff-cmd to `wrapperPath` and
    // merge-tool-cmd to quorvane-svn-merge beside it, when that is there. On a failure
    // the file and the backup are as they were. 0, or -1.
    int Enable(const std::string& wrapperPath);
    // Puts back what the options held and forgets the backup; an option the user has set to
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
// quorvane-svn-merge beside quorvane-svn-diff at `diffWrapperPath`; empty when it is not there.
std::string FindSvnMergeWrapper(const std::string& diffWrapperPath);

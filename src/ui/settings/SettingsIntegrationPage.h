// "Integration": the file-manager context menus and the git and Subversion diff tools, as the
// program quorvane-shell installs and reports them. Each step runs that program off the user
// interface thread with a time limit and waits for its outcome; a failure is told with the
// program's own reason, and after applying the boxes show the state read again.
#pragma once

#include "ui/settings/SettingsPage.h"

#include <QStringList>

#include <string>

class CAppSettings;
class IPrompt;
class QCheckBox;

// What a run of quorvane-shell ended with.
struct SHELL_TOOL_RESULT {
    int exitStatus = -1; // -1 when it did not start or did not end in time
    std::string output;  // standard output
    std::string errors;  // standard error, or why it did not run
};

// Runs quorvane-shell (beside the program, else on the search path) with `arguments` on a
// worker thread, at most `limitMs` milliseconds, while the user interface goes on.
SHELL_TOOL_RESULT RunShellTool(const QStringList& arguments, int limitMs = 30000);

class CSettingsIntegrationPage : public CSettingsPage {
    Q_OBJECT
public:
    // `settings` and `prompt`, which tells the failures, must outlive the page.
    CSettingsIntegrationPage(CAppSettings& settings, IPrompt& prompt, QWidget* parent = nullptr);

    void Save() override;
    // Reads the state anew from `quorvane-shell status` and shows it.
    void ReadState();

private:
    // Runs one step; false after telling the user why it failed.
    bool Step(const QStringList& arguments);
    void UpdateEnabling();

    CAppSettings& m_settings;
    IPrompt& m_prompt;
    QCheckBox* m_shell;
    QCheckBox* m_cascaded;
    QCheckBox* m_background;
    QCheckBox* m_git;
    QCheckBox* m_svn;
    // The states read when the page opened (or last read): 0 none, 1 some, 2 all menus.
    int m_shellState = 0;
    bool m_gitOn = false;
    bool m_svnOn = false;
    bool m_stateRead = false;
};

// Switching the file-manager integration on and off, and what the "Integration" settings page
// does with it: the registry keys and the menu files together, git's tools and Subversion's
// diff-cmd.
#pragma once

#include "ShellRegistration.h"
#include "ShellSelection.h"

#include <string>
#include <vector>

class CRegistry;

// The shell integration of one user: registry keys plus menu files for the file managers
// found, which start `toolPath`.
class CShellIntegration {
public:
    CShellIntegration(CRegistry& registry, std::string toolPath, std::string libraryPath);

    // None when no piece is in place, All when every key and menu file is, else Some.
    ShellIntegrationState GetState() const;
    // Writes the keys and the menu files, shaped by the menu options in the settings. A file
    // of the user's at one of the menu paths is left as it is and listed in LeftAlone(), and
    // the integration stays incomplete. 0, or -1 when a piece could not be written.
    int Register();
    // Removes every key and menu file that Register writes. 0, or -1.
    int Unregister();
    // The quorvane-shell command the menus call.
    const std::string& ToolPath() const { return m_toolPath; }
    // The user's own files that the last Register found at menu paths and did not replace.
    const std::vector<std::string>& LeftAlone() const { return m_leftAlone; }

private:
    CRegistry& m_registry;
    std::string m_toolPath;
    std::string m_libraryPath;
    std::vector<std::string> m_leftAlone;
};

// The quorvane-shell executable: beside the running executable, else on $PATH; empty when
// there is none.
std::string FindShellTool();
// The full path of the binary (library or executable) that holds this code.
std::string GetShellLibraryPath();

// The "Integration" settings page without its widgets: Open() fills the boxes, the page lets
// the user change them, Apply() carries out what changed.
struct INTEGRATION_PAGE {
    bool shell = false;         // "Integrate Quorvane into &shell context menu"
    SHELL_MENU_OPTIONS options; // "C&ascaded..." and "&Include ... background"
    bool gitPresent = false;    // the git box is enabled only then
    bool git = false;           // "Integrate with &git"
    bool svnPresent = false;    // the Subversion box is enabled only then
    bool svn = false;           // "Integrate with S&ubversion"
    ShellIntegrationState shellState = ShellIntegrationState::None; // as found on opening
    bool gitInitial = false;
    bool svnInitial = false;
};

class CIntegrationPageLogic {
public:
    CIntegrationPageLogic(CRegistry& registry, CShellIntegration& shell);

    INTEGRATION_PAGE Open() const;
    // Stores the menu options; registers when the shell box is on and the integration was
    // not complete on opening or the options changed (the menus are written with them),
    // unregisters when the box is off and any piece was there; switches git and Subversion
    // when their boxes changed. `programPath` is what git's tools start; Subversion's starts
    // quorvane-svn-diff beside the shell command. 0, or -1 when a piece failed (the others are
    // still done).
    int Apply(const INTEGRATION_PAGE& page, const std::string& programPath);

private:
    CRegistry& m_registry;
    CShellIntegration& m_shell;
};

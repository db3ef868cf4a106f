/*
 * Connects the settings page to the parts of shell integration: the file-manager menu files, the
 * shell keys in the settings store, and the git and Subversion tool settings. CShellIntegration
 * finds the tool and library, sums the installed parts into a None, Some or All state, and
 * registers or unregisters them. CIntegrationPageLogic loads that state and each tool's presence
 * into a page. Apply then writes the options and acts only on what changed.
 */
#include "ShellIntegration.h"

#include "FileManagerMenus.h"
#include "GitIntegration.h"
#include "Process.h"
#include "ShellSettings.h"
#include "SubversionIntegration.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace {

constexpr const char* kToolFileName = "quorvane-shell";

// Both values are written even when the first write fails; either failure gives -1.
int WriteOptions(CRegistry& registry, const SHELL_MENU_OPTIONS& options)
{
    const RegistryHive user = RegistryHive::CurrentUser;
    int cascaded = registry.WriteDword(user, kShellOptionsKey, "Cascaded", options.cascaded);
    int background = registry.WriteDword(user, kShellOptionsKey, "Background", options.background);
    return cascaded == 0 && background == 0 ? 0 : -1;
}

} // namespace

std::string FindShellTool()
{
    // A tool beside the running executable wins over one found on $PATH.
    std::string beside = GetExecutableFolder();
    if (!beside.empty()) {
        std::string tool = FindExecutable(JoinPath(beside, kToolFileName));
        if (!tool.empty())
            return tool;
    }
    return FindExecutable(kToolFileName);
}

std::string GetShellLibraryPath()
{
    Dl_info info{};
    // dladdr on a function of this code finds the file that code was loaded from; realpath
    // resolves links, and its failure falls back to the name dladdr gave.
    if (dladdr(reinterpret_cast<void*>(&GetShellLibraryPath), &info) == 0 || !info.dli_fname)
        return std::string();
    char resolved[PATH_MAX];
    return realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
}

CShellIntegration::CShellIntegration(CRegistry& registry, std::string toolPath,
                                     std::string libraryPath)
    : m_registry(registry), m_toolPath(std::move(toolPath)), m_libraryPath(std::move(libraryPath))
{
}

ShellIntegrationState CShellIntegration::GetState() const
{
    CFileManagerMenus menus(m_toolPath, ReadShellMenuOptions(m_registry));
    ShellIntegrationState keys = GetShellKeysState(m_registry);
    int files = menus.CountInstalled();
    int allFiles = menus.PieceCount();
    // Any mix gives Some, e.g. all keys present but only some of the menu files installed.
    if (keys == ShellIntegrationState::None && files == 0)
        return ShellIntegrationState::None;
    if (keys == ShellIntegrationState::All && files == allFiles)
        return ShellIntegrationState::All;
    return ShellIntegrationState::Some;
}

int CShellIntegration::Register()
{
    if (m_toolPath.empty())
        return -1;
    // Menus of earlier options (a cascaded folder of scripts, background actions) go first;
    // Thunar's actions are replaced in place, so the user's file is backed up only once.
    CFileManagerMenus::RemoveMenuFiles();
    CFileManagerMenus menus(m_toolPath, ReadShellMenuOptions(m_registry));
    // Cleared so that it lists only what this Install left alone.
    m_leftAlone.clear();
    int files = menus.Install(&m_leftAlone);
    int keys = RegisterShellKeys(m_registry, m_libraryPath);
    return files == 0 && keys == 0 ? 0 : -1;
}

int CShellIntegration::Unregister()
{
    int files = CFileManagerMenus::Uninstall();
    int keys = UnregisterShellKeys(m_registry);
    return files == 0 && keys == 0 ? 0 : -1;
}

CIntegrationPageLogic::CIntegrationPageLogic(CRegistry& registry, CShellIntegration& shell)
    : m_registry(registry), m_shell(shell)
{
}

INTEGRATION_PAGE CIntegrationPageLogic::Open() const
{
    INTEGRATION_PAGE page;
    page.shellState = m_shell.GetState();
    page.shell = page.shellState != ShellIntegrationState::None;
    page.options = ReadShellMenuOptions(m_registry);
    CGitIntegration git(m_registry);
    page.gitPresent = git.IsPresent();
    // An absent tool always shows as off; the initial value is kept so Apply can tell whether the
    // box changed.
    page.gitInitial = page.git = page.gitPresent && git.IsIntegrated();
    CSubversionIntegration svn(m_registry);
    page.svnPresent = svn.IsPresent();
    page.svnInitial = page.svn = page.svnPresent && svn.IsIntegrated();
    return page;
}

int CIntegrationPageLogic::Apply(const INTEGRATION_PAGE& page, const std::string& programPath)
{
    int result = 0;
    // Compared before the write, which would make the two equal.
    const bool optionsChanged = !(ReadShellMenuOptions(m_registry) == page.options);
    if (WriteOptions(m_registry, page.options) != 0)
        result = -1;
    // A box left on over a partial integration completes it.
    const bool registerShell =
        page.shell && (page.shellState != ShellIntegrationState::All || optionsChanged);
    const bool unregisterShell = !page.shell && page.shellState != ShellIntegrationState::None;
    // Anything Install left alone makes Apply fail even when Register returned 0.
    if (registerShell && (m_shell.Register() != 0 || !m_shell.LeftAlone().empty()))
        result = -1;
    if (unregisterShell && m_shell.Unregister() != 0)
        result = -1;
    // A tool is touched only when it is present and its box changed, so applying an unchanged page
    // leaves its configuration as it is.
    if (page.gitPresent && page.git != page.gitInitial) {
        CGitIntegration git(m_registry);
        if ((page.git ? git.Enable(programPath) : git.Disable()) != 0)
            result = -1;
    }
    if (page.svnPresent && page.svn != page.svnInitial) {
        CSubversionIntegration svn(m_registry);
        // The Subversion wrapper is looked up from the shell tool's path.
        const std::string wrapper = FindSvnDiffWrapper(m_shell.ToolPath());
        if ((page.svn ? svn.Enable(wrapper) : svn.Disable()) != 0)
            result = -1;
    }
    return result;
}

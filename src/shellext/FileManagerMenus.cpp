/*
 * Builds, at construction, the full text of every menu file for each file manager found on PATH.
 * Thunar is only flagged, because its actions merge into a shared file through CThunarActions.
 * Install, CountInstalled and PieceCount work from that list, so they cover only what construction
 * detected. RemoveMenuFiles and Uninstall are static and walk AllMenuPaths instead, which lists
 * every path any install could write, so they clear up after installs made with other options or
 * file managers. Each file written carries kMenuMark, and IsOurFile checks for it before anything
 * is replaced or removed.
 */
#include "FileManagerMenus.h"

#include "MenuActions.h"
#include "NautilusExtension.h"
#include "Process.h"
#include "ThunarActions.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/XdgFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Applied by chmod after each write, so the mode is the same whatever the umask or the old file's
// mode.
constexpr mode_t kExecutableMode = 0755;
constexpr mode_t kPlainMode = 0644;
// The submenu folder that cascaded scripts go into; RemoveMenuFiles takes it away only once it is
// empty.
constexpr const char* kScriptFolderName = "Quorvane";

// Both folders get the same files, because either KDE Frameworks version may be installed.
std::string DolphinFolder(const std::string& dataHome, bool kf6)
{
    return JoinPath(dataHome, kf6 ? "kio/servicemenus" : "kservices5/ServiceMenus");
}

std::string NautilusScripts(const std::string& dataHome)
{
    return JoinPath(dataHome, "nautilus/scripts");
}

// Caja's scripts live under the XDG config home, unlike Nautilus's, which live under the data
// home.
std::string CajaScripts()
{
    return JoinPath(GetXdgConfigHome(), "caja/scripts");
}

// Dolphin's service menus: which actions each file holds and the selections it serves.
struct DOLPHIN_MENU {
    // fileName is the same in both Dolphin folders. mimeTypes and maxUrls go into MimeType and
    // X-KDE-MaxNumberOfUrls, and selection picks the actions of kStaticActions whose selection
    // equals it.
    const char* fileName;
    const char* mimeTypes;
    int maxUrls;
    MenuSelection selection;
};
// There is one file per selection kind, because a service menu file has a single MimeType and URL
// limit. Each static action lands only in the file whose selection matches its own.
constexpr DOLPHIN_MENU kDolphinMenus[] = {
    {"quorvane.desktop", "all/all;", 2, MenuSelection::OneOrTwo},
    {"quorvane-files.desktop", "all/allfiles;", 2, MenuSelection::FilesOneOrTwo},
    {"quorvane-item.desktop", "all/all;", 1, MenuSelection::One},
};

// A regular file that carries the mark install puts in it. Anything else at one of our paths
// (a file of the user's, a link, a folder) is not ours to replace or remove.
bool IsOurFile(const std::string& path)
{
    struct stat status {};
    // lstat does not follow links, so a link is never ours, even when its target carries the mark.
    // A file that cannot be read counts as "" and so as not ours.
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ReadWholeFile(path).value_or("").find(kMenuMark) != std::string::npos;
}

bool Exists(const std::string& path)
{
    struct stat status {};
    // Any lstat failure other than ENOENT counts as existing, so Install leaves alone a path it
    // cannot inspect.
    return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// Every path an install may write, whatever its options and file managers.
std::vector<std::string> AllMenuPaths()
{
    const std::string dataHome = GetXdgDataHome();
    // The Nautilus extension path is listed even when scripts were installed instead. Each static
    // action adds six paths: two Nemo files, plus flat and cascaded scripts for both Nautilus and
    // Caja.
    std::vector<std::string> paths = {NautilusExtensionPath()};
    for (bool kf6 : {true, false})
        for (const DOLPHIN_MENU& menu : kDolphinMenus)
            paths.push_back(JoinPath(DolphinFolder(dataHome, kf6), menu.fileName));
    for (const STATIC_ACTION& action : kStaticActions) {
        for (const char* where : {"", "background-"})
            paths.push_back(JoinPath(dataHome, std::string("nemo/actions/quorvane-") + where +
                                                   action.id + ".nemo_action"));
        for (const std::string& scripts : {NautilusScripts(dataHome), CajaScripts()}) {
            paths.push_back(JoinPath(scripts, action.name));
            paths.push_back(JoinPath(JoinPath(scripts, kScriptFolderName), action.name));
        }
    }
    return paths;
}

} // namespace

// Example: /opt/a$b becomes "/opt/a\$b" after the Exec pass and "/opt/a\\$b" in the file. The
// second pass must come last, because it doubles the backslashes the first pass added, and the
// key-file reader removes them before Exec is split.
std::string QuoteDesktopExecArgument(const std::string& argument)
{
    // The Exec rules first (double quotes; " ` $ \ escaped; % doubled), then the key file's
    // own escapes for the backslash and the control characters.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        // A doubled % keeps a '%' in the path from being read as a field code such as %F.
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

std::string QuoteShellArgument(const std::string& argument)
{
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CFileManagerMenus::CFileManagerMenus(std::string toolPath, const SHELL_MENU_OPTIONS& options)
    : m_toolPath(std::move(toolPath)), m_options(options)
{
    const std::string dataHome = GetXdgDataHome();
    if (!FindExecutable("dolphin").empty())
        AddDolphinMenus(dataHome);
    if (!FindExecutable("nemo").empty())
        AddNemoActions(dataHome);
    // The extension file is not executable. Without nautilus-python, Files gets the fixed scripts,
    // in the same shape as Caja's.
    if (!FindExecutable("nautilus").empty()) {
        // The live menu where Files can load it, else the fixed scripts.
        if (IsNautilusPythonInstalled())
            m_files.push_back(
                {NautilusExtensionPath(), NautilusExtensionSource(m_toolPath), false});
        else
            AddScripts(NautilusScripts(dataHome));
    }
    if (!FindExecutable("caja").empty())
        AddScripts(CajaScripts());
    // Thunar stays out of m_files; PieceCount counts it as one piece, and Install hands it to
    // CThunarActions.
    m_thunar = !FindExecutable("thunar").empty();
}

int CFileManagerMenus::PieceCount() const
{
    return static_cast<int>(m_files.size()) + (m_thunar ? 1 : 0);
}

void CFileManagerMenus::AddDolphinMenus(const std::string& dataHome)
{
    const std::string tool = QuoteDesktopExecArgument(m_toolPath);
    for (const DOLPHIN_MENU& menu : kDolphinMenus) {
        std::string actions;
        std::string sections;
        for (const STATIC_ACTION& action : kStaticActions) {
            // Every action of the menu's selection kind is gathered into this file's Actions list
            // and its sections.
            if (action.selection != menu.selection)
                continue;
            actions += std::string(action.id) + ";";
            // Each action gets its own [Desktop Action id] group named in Actions, and %F passes
            // every selected item.
            sections += std::string("\n[Desktop Action ") + action.id + "]\nName=" + action.name +
                        "\nIcon=quorvane\nExec=" + tool + " run " + action.command + " %F\n";
        }
        std::string contents = std::string("# ") + kMenuMark +
                               "\n[Desktop Entry]\nType=Service\n"
                               "ServiceTypes=KonqPopupMenu/Plugin\nMimeType=" +
                               menu.mimeTypes +
                               "\nX-KDE-MaxNumberOfUrls=" + std::to_string(menu.maxUrls) +
                               "\nActions=" + actions + "\n";
        // When cascaded, the entries sit in a Quorvane submenu.
        if (m_options.cascaded)
            contents += "X-KDE-Submenu=Quorvane\n";
        contents += sections;
        // KF5 and KF6 read different folders; a file name found in both is shown once.
        for (bool kf6 : {true, false})
            m_files.push_back(
                {JoinPath(DolphinFolder(dataHome, kf6), menu.fileName), contents, true});
    }
}

void CFileManagerMenus::AddNemoActions(const std::string& dataHome)
{
    // Nemo has no submenus for actions, so its items are always flat.
    const std::string tool = QuoteShellArgument(m_toolPath);
    const std::string actions = JoinPath(dataHome, "nemo/actions");
    // Builds one .nemo_action; `paths` is the field code or arguments that Nemo puts after the
    // command.
    auto add = [&](const STATIC_ACTION& action, const std::string& prefix, const std::string& paths,
                   const char* selection, const char* extensions) {
        std::string contents =
            std::string("# ") + kMenuMark + "\n[Nemo Action]\nActive=true\nName=" + action.name +
            "\nComment=" + action.name + " using Quorvane\nIcon-Name=quorvane\nExec=" + tool +
            " run " + action.command + " " + paths + "\nSelection=" + selection +
            "\nExtensions=" + extensions + "\n";
        m_files.push_back(
            {JoinPath(actions, prefix + action.id + ".nemo_action"), contents, false});
    };
    for (const STATIC_ACTION& action : kStaticActions) {
        const bool files = action.selection == MenuSelection::FilesOneOrTwo;
        // Selection is "s" for one-item actions and "notnone" otherwise, and files-only actions
        // get "nodirs;".
        add(action, "quorvane-", "%F", action.selection == MenuSelection::One ? "s" : "notnone",
            files ? "nodirs;" : "any;");
        // A click on the background names the folder shown, as one selected folder.
        if (m_options.background && !files)
            add(action, "quorvane-background-", "--background %P", "none", "any;");
    }
}

void CFileManagerMenus::AddScripts(const std::string& scriptsFolder)
{
    // Scripts get the selected names as arguments, relative to the folder shown, which is
    // their working folder; quorvane-shell makes them absolute.
    const std::string folder =
        m_options.cascaded ? JoinPath(scriptsFolder, kScriptFolderName) : scriptsFolder;
    const std::string tool = QuoteShellArgument(m_toolPath);
    for (const STATIC_ACTION& action : kStaticActions) {
        std::string contents = std::string("#!/bin/sh\n# ") + kMenuMark + "\n";
        // Started with no arguments means nothing was selected, so with background menus on, the
        // script acts on $PWD, the folder shown.
        if (m_options.background && action.selection != MenuSelection::FilesOneOrTwo)
            contents += std::string("[ $# -gt 0 ] || exec ") + tool + " run " + action.command +
                        " --background \"$PWD\"\n";
        // "--" ends the options, so a selected name beginning with '-' still arrives as a name.
        contents += "exec " + tool + " run " + action.command + " -- \"$@\"\n";
        m_files.push_back({JoinPath(folder, action.name), contents, true});
    }
}

int CFileManagerMenus::Install(std::vector<std::string>* leftAlone) const
{
    int result = 0;
    for (const MENU_FILE& file : m_files) {
        // A missing path, or a marked file from an earlier install, is written. Anything else is
        // reported in leftAlone and skipped.
        if (Exists(file.path) && !IsOurFile(file.path)) {
            if (leftAlone)
                leftAlone->push_back(file.path);
            continue;
        }
        // The steps short-circuit in order: folders, atomic write, then chmod. A failure sets -1
        // but does not stop the remaining files.
        bool written =
            CreateFolderPath(GetPathFolder(file.path)) &&
            WriteFileAtomically(file.path, file.contents) == 0 &&
            chmod(file.path.c_str(), file.executable ? kExecutableMode : kPlainMode) == 0;
        if (!written)
            result = -1;
    }
    // A Thunar failure also gives -1, after all the files have been tried.
    if (m_thunar && CThunarActions(m_toolPath).Install() != 0)
        result = -1;
    return result;
}

int CFileManagerMenus::RemoveMenuFiles()
{
    int result = 0;
    // Only marked regular files are removed, and one already gone is not an error.
    for (const std::string& path : AllMenuPaths())
        if (IsOurFile(path) && unlink(path.c_str()) != 0 && errno != ENOENT)
            result = -1;
    // Our own script folders go when nothing else was put in them.
    for (const std::string& scripts : {NautilusScripts(GetXdgDataHome()), CajaScripts()})
        rmdir(JoinPath(scripts, kScriptFolderName).c_str());
    return result;
}

int CFileManagerMenus::Uninstall()
{
    int files = RemoveMenuFiles();
    // The files are removed even if Thunar's file fails; either failure gives -1.
    return CThunarActions::Uninstall() == 0 ? files : -1;
}

int CFileManagerMenus::CountInstalled() const
{
    int count = 0;
    for (const MENU_FILE& file : m_files) {
        struct stat status {};
        // Unlike IsOurFile, stat follows links. A piece counts only when its bytes match exactly
        // and, where it must be executable, the owner's execute bit is set. With all six files
        // matching plus Thunar in place, the count is 7, equal to PieceCount.
        bool executableOk = stat(file.path.c_str(), &status) == 0 &&
                            (!file.executable || (status.st_mode & S_IXUSR));
        if (executableOk && ReadWholeFile(file.path) == file.contents)
            ++count;
    }
    return m_thunar && CThunarActions(m_toolPath).IsInstalled() ? count + 1 : count;
}

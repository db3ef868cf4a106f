/*
 * Runs quorvane-shell's command line. The first argument picks one of: printing a menu, running a
 * menu command, registering or unregistering the integration, switching git or Subversion,
 * standing in for svn's diff and merge tools, or printing the status. Printing a menu and running
 * a command share one sequence: parse the request, read the menu options, initialize a
 * CShellSelection, and build a CShellMenu with the remembered left item. Exit code 0 means done; 1
 * means the request gets no menu or there is nothing to start; 2 means an error, reported on
 * stderr.
 */
#include "ShellTool.h"

#include "GitIntegration.h"
#include "LeftItemStore.h"
#include "Process.h"
#include "ShellCommand.h"
#include "ShellIntegration.h"
#include "ShellMenuPrinter.h"
#include "ShellSettings.h"
#include "SubversionConfigText.h"
#include "SubversionIntegration.h"
#include "SvnDiffArguments.h"

#include "platform/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr int EXIT_DONE = 0;
constexpr int EXIT_NOTHING = 1;
constexpr int EXIT_TROUBLE = 2;

constexpr const char* kUsage =
    "Usage: quorvane-shell menu [--json] [--drop=FOLDER | --background=FOLDER] [--] PATH...\n"
    "       quorvane-shell run KIND [--drop=FOLDER | --background=FOLDER] [--] PATH...\n"
    "       quorvane-shell --register [--git] [--svn] | --unregister | status\n"
    "       quorvane-shell --git | --no-git | --svn | --no-svn\n"
    "       quorvane-shell svn-diff [SVN DIFF OPTIONS] OLD NEW\n"
    "       quorvane-shell svn-merge BASE THEIRS MINE MERGED [PATH]\n"
    "KIND is compare, text, hex, left, compare-to, compare-left, drop, drop-text, drop-hex,\n"
    "or a command number from 1 to 9.\n";

// The menu request and switches that follow a command word.
struct PARSED_REQUEST {
    SHELL_MENU_REQUEST request;
    bool json = false;
    // Set to false by any unknown switch; parsing still goes on to the end.
    bool valid = true;
};

// Takes "--drop=F", "--drop F", "--background=F", "--background F", "--json", "--" and paths.
PARSED_REQUEST ParseRequest(const std::vector<std::string>& arguments, size_t first)
{
    PARSED_REQUEST parsed;
    bool switches = true;
    // The arguments before `first` are the command words.
    for (size_t i = first; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The name is matched as a prefix. The value is taken after "=" or, when the argument is
        // exactly the name, from the next argument, which the i++ then skips. For example,
        // {"menu","--drop","/tmp","a"} gives dropTarget "/tmp" and paths {"a"}. A trailing
        // "--drop" with no value, or "--dropx", returns false.
        auto valueOf = [&](const char* name, std::string& target) {
            const size_t length = std::strlen(name);
            if (argument.compare(0, length, name) != 0)
                return false;
            if (argument.size() > length && argument[length] == '=')
                target = argument.substr(length + 1);
            else if (argument.size() == length && i + 1 < arguments.size())
                target = arguments[++i];
            else
                return false;
            return true;
        };
        // An empty argument, one that does not start with '-', and every argument after "--" is a
        // path, so a literal "--json" can be passed as a path after "--".
        if (!switches || argument.empty() || argument[0] != '-') {
            parsed.request.paths.push_back(argument);
        } else if (argument == "--") {
            switches = false;
        } else if (argument == "--json") {
            parsed.json = true;
        } else if (!valueOf("--drop", parsed.request.dropTarget) &&
                   !valueOf("--background", parsed.request.backgroundFolder)) {
            parsed.valid = false;
        }
    }
    return parsed;
}

// A command word or number; nullopt for "compare", which depends on the selection.
std::optional<ShellCommandKind> ParseKind(const std::string& word, bool& known)
{
    static const struct {
        const char* name;
        ShellCommandKind kind;
    } kinds[] = {
        {"left", ShellCommandKind::SelectLeft},
        {"compare-left", ShellCommandKind::CompareLeft},
        {"compare-to", ShellCommandKind::CompareTo},
        {"text", ShellCommandKind::CompareText},
        {"hex", ShellCommandKind::CompareHex},
        {"drop", ShellCommandKind::CompareDrop},
        {"drop-text", ShellCommandKind::CompareDropText},
        {"drop-hex", ShellCommandKind::CompareDropHex},
    };
    // `known` tells "compare" (nullopt, known) apart from an unknown word (nullopt, not known).
    known = true;
    if (word == "compare")
        return std::nullopt;
    for (const auto& entry : kinds)
        if (word == entry.name)
            return entry.kind;
    // A single digit from 1 to 9 is cast straight to the enum, so its meaning follows
    // ShellCommandKind's numbering.
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '9')
        return static_cast<ShellCommandKind>(word[0] - '0');
    known = false;
    return std::nullopt;
}

// "compare" from a fixed menu: what the menu built for the selection would offer first.
ShellCommandKind ResolveCompare(const CShellSelection& selection, const CShellMenu& menu)
{
    // This mirrors the first command Build lists: a drop gives CompareDrop, two items give
    // Compare, and one item, or a background click, gives CompareLeft when a left item is known,
    // else CompareTo.
    if (selection.dropMode)
        return ShellCommandKind::CompareDrop;
    if (selection.itemCount == 2)
        return ShellCommandKind::Compare;
    return menu.LeftKnown() ? ShellCommandKind::CompareLeft : ShellCommandKind::CompareTo;
}

int RunMenu(const std::vector<std::string>& arguments)
{
    PARSED_REQUEST parsed = ParseRequest(arguments, 1);
    if (!parsed.valid) {
        std::fputs(kUsage, stderr);
        return EXIT_TROUBLE;
    }
    const SHELL_MENU_OPTIONS options = ReadShellMenuOptions(CRegistry::User());
    CShellSelection selection;
    // A refused selection exits 1 with no output, so the file manager shows no menu.
    if (selection.Initialize(parsed.request, options) != 0)
        return EXIT_NOTHING;
    // The left item is looked up for the selection's kind, folder or file, so a remembered file
    // never pairs with a selected folder.
    CShellMenu menu(selection, CLeftItemStore().GetExisting(selection.folderMode), options);
    std::string text =
        parsed.json ? PrintShellMenuJson(menu.Items()) : PrintShellMenuText(menu.Items());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_DONE;
}

int RunCommand(const std::vector<std::string>& arguments)
{
    bool known = false;
    // Without a kind word, `known` stays false and the usage text is printed.
    std::optional<ShellCommandKind> kind =
        arguments.size() > 1 ? ParseKind(arguments[1], known) : std::nullopt;
    PARSED_REQUEST parsed = ParseRequest(arguments, 2);
    if (!known || !parsed.valid) {
        std::fputs(kUsage, stderr);
        return EXIT_TROUBLE;
    }
    CRegistry& registry = CRegistry::User();
    const SHELL_MENU_OPTIONS options = ReadShellMenuOptions(registry);
    CShellSelection selection;
    if (selection.Initialize(parsed.request, options) != 0)
        return EXIT_NOTHING;
    CLeftItemStore leftItems;
    // The menu is built just as for "menu", so ResolveCompare and RunShellCommand see what the
    // menu would show.
    CShellMenu menu(selection, leftItems.GetExisting(selection.folderMode), options);
    std::vector<std::string> programArguments;
    switch (RunShellCommand(kind.value_or(ResolveCompare(selection, menu)), selection, menu,
                            leftItems, programArguments)) {
    case ShellCommandResult::Remembered:
        return EXIT_DONE;
    case ShellCommandResult::Ignored:
        return EXIT_NOTHING;
    case ShellCommandResult::Failed:
        std::fprintf(stderr, "The left item could not be remembered in \"%s\".\n",
                     leftItems.Folder().c_str());
        return EXIT_TROUBLE;
    case ShellCommandResult::Start:
        break;
    }
    // The program is looked up only for Start; remembering a left item needs no program.
    const std::string program = FindProgramPath(registry);
    if (program.empty())
        return EXIT_NOTHING;
    // A nonzero return is an error number, and it is printed through strerror.
    if (int error = StartDetached(program, programArguments)) {
        std::fprintf(stderr, "Quorvane could not be started from \"%s\": %s.\n", program.c_str(),
                     std::strerror(error));
        return EXIT_TROUBLE;
    }
    return EXIT_DONE;
}

// The end of switching a version-control integration off, which tells what to check when the
// user's configuration file could not be put back.
int SwitchedOff(bool restored, const char* configuration, const std::string& path,
                const char* again)
{
    // Only a failure to restore prints a message, and it names the switch that would retry the
    // change.
    if (restored)
        return EXIT_DONE;
    std::fprintf(stderr,
                 "%s \"%s\" could not be restored; check that it is a readable and writable "
                 "file, then run quorvane-shell %s again.\n",
                 configuration, path.c_str(), again);
    return EXIT_TROUBLE;
}

int SwitchGit(CRegistry& registry, bool on)
{
    CGitIntegration git(registry);
    const std::string config = CGitIntegration::ConfigPath();
    // Switching off needs neither git nor the program to be found.
    if (!on)
        return SwitchedOff(git.Disable() == 0, "git's global configuration", config, "--no-git");
    const std::string program = FindProgramPath(registry);
    // Both git and the program must be found before git's configuration is touched.
    if (!git.IsPresent() || program.empty()) {
        std::fputs(git.IsPresent() ? "The program quorvane was not found; git was left as it was.\n"
                                   : "git was not found on the search path.\n",
                   stderr);
        return EXIT_TROUBLE;
    }
    if (git.Enable(program) != 0) {
        std::fprintf(stderr,
                     "git's global configuration \"%s\" could not be changed and was left as it "
                     "was; check that it is a readable and writable file.\n",
                     config.c_str());
        return EXIT_TROUBLE;
    }
    return EXIT_DONE;
}

int SwitchSvn(CRegistry& registry, bool on)
{
    CSubversionIntegration svn(registry);
    const std::string config = CSubversionIntegration::ConfigPath();
    if (!on)
        return SwitchedOff(svn.Disable() == 0, "Subversion's configuration", config, "--no-svn");
    // The checks run in order, and the first that fails prints its message and falls through to
    // the trouble exit; only a successful Enable returns 0.
    const std::string wrapper = FindSvnDiffWrapper(FindShellTool());
    if (!svn.IsPresent()) {
        std::fputs("svn was not found on the search path.\n", stderr);
    } else if (wrapper.empty()) {
        std::fprintf(stderr,
                     "%s was not found beside quorvane-shell; Subversion was left as it was.\n",
                     kSvnDiffWrapperName);
    } else if (!CSubversionConfigText::CanHold(wrapper)) {
        std::fprintf(stderr,
                     "The path \"%s\" cannot be written into Subversion's configuration, which "
                     "takes no line breaks, no blanks at the ends and no \"%%(\"; install Quorvane "
                     "in another folder.\n",
                     wrapper.c_str());
    } else if (svn.Enable(wrapper) != 0) {
        std::fprintf(stderr,
                     "Subversion's configuration \"%s\" could not be changed and was left as it "
                     "was; check that it is readable and writable.\n",
                     config.c_str());
    } else {
        return EXIT_DONE;
    }
    return EXIT_TROUBLE;
}

// The program svn's diff-cmd or merge-tool-cmd starts, on the arguments svn gave mapped by
// `map`: svn waits for it, so it runs in this process's place.
int RunForSvn(const std::vector<std::string>& arguments,
              std::optional<std::vector<std::string>> (*map)(const std::vector<std::string>&))
{
    // The command word is dropped before mapping, so the mapper sees only svn's arguments.
    std::optional<std::vector<std::string>> mapped =
        map(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    if (!mapped) {
        std::fputs(kUsage, stderr);
        return EXIT_TROUBLE;
    }
    const std::string program = FindProgramPath(CRegistry::User());
    if (program.empty()) {
        std::fputs("The program quorvane was not found; check that it is installed.\n", stderr);
        return EXIT_TROUBLE;
    }
    // Reaching the next line means the replacement failed; its return value is read as an error
    // number.
    int error = ReplaceProcess(program, *mapped);
    std::fprintf(stderr, "Quorvane could not be started from \"%s\": %s.\n", program.c_str(),
                 std::strerror(error));
    return EXIT_TROUBLE;
}

bool HasSwitch(const std::vector<std::string>& arguments, const char* name)
{
    // The search starts after the command word.
    return std::find(arguments.begin() + 1, arguments.end(), name) != arguments.end();
}

int Register(const std::vector<std::string>& arguments, bool on)
{
    CRegistry& registry = CRegistry::User();
    // FindShellTool may return "", which is passed on as it is.
    CShellIntegration shell(registry, FindShellTool(), GetShellLibraryPath());
    int result = EXIT_DONE;
    // Every step runs even after an earlier one fails, and any failure makes the result 2. Files
    // left alone also give 2, even though nothing failed.
    if ((on ? shell.Register() : shell.Unregister()) != 0) {
        std::fprintf(stderr,
                     "The file-manager menus could not all be %s; check that your data and "
                     "configuration folders and \"%s\" are writable.\n",
                     on ? "installed" : "removed", registry.FilePath().c_str());
        result = EXIT_TROUBLE;
    }
    for (const std::string& path : shell.LeftAlone()) {
        std::fprintf(stderr,
                     "\"%s\" was not written by quorvane-shell and was left as it is; move it "
                     "away and register again to get that menu.\n",
                     path.c_str());
        result = EXIT_TROUBLE;
    }
    // Unregistering undoes everything, the version-control tools included; registering adds
    // them on request.
    if ((!on || HasSwitch(arguments, "--git")) && SwitchGit(registry, on) != EXIT_DONE)
        result = EXIT_TROUBLE;
    if ((!on || HasSwitch(arguments, "--svn")) && SwitchSvn(registry, on) != EXIT_DONE)
        result = EXIT_TROUBLE;
    return result;
}

const char* ClientState(bool present, bool integrated)
{
    // "absent" when the client is not installed; otherwise "on" or "off" depending on whether the
    // integration is set up.
    return !present ? "absent" : integrated ? "on" : "off";
}

int PrintStatus()
{
    CRegistry& registry = CRegistry::User();
    CShellIntegration shell(registry, FindShellTool(), GetShellLibraryPath());
    CGitIntegration git(registry);
    CSubversionIntegration svn(registry);
    // The shell state is printed as its enum number: 0 None, 1 Some, 2 All.
    std::printf("shell: %d\ngit: %s\nsvn: %s\n", static_cast<int>(shell.GetState()),
                ClientState(git.IsPresent(), git.IsIntegrated()),
                ClientState(svn.IsPresent(), svn.IsIntegrated()));
    return EXIT_DONE;
}

} // namespace

int RunShellTool(const std::vector<std::string>& arguments)
{
    // With no arguments the command is empty, which reaches the usage text and exit 2.
    const std::string command = arguments.empty() ? std::string() : arguments[0];
    if (command == "menu")
        return RunMenu(arguments);
    if (command == "run")
        return RunCommand(arguments);
    // "install" and "uninstall" are aliases for --register and --unregister, and take the same
    // --git and --svn switches.
    if (command == "--register" || command == "install")
        return Register(arguments, true);
    if (command == "--unregister" || command == "uninstall")
        return Register(arguments, false);
    if (command == "--git" || command == "--no-git")
        return SwitchGit(CRegistry::User(), command == "--git");
    if (command == "--svn" || command == "--no-svn")
        return SwitchSvn(CRegistry::User(), command == "--svn");
    if (command == "svn-diff")
        return RunForSvn(arguments, MapSvnDiffArguments);
    if (command == "svn-merge")
        return RunForSvn(arguments, MapSvnMergeArguments);
    if (command == "status")
        return PrintStatus();
    // Asking for help prints the usage to stdout and exits 0; an unknown command prints it to
    // stderr and exits 2.
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return EXIT_DONE;
    }
    std::fputs(kUsage, stderr);
    return EXIT_TROUBLE;
}

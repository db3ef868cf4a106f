#include "ShellTool.h"

#include "GitIntegration.h"
#include "LeftItemStore.h"
#include "Process.h"
#include "ShellCommand.h"
#include "ShellIntegration.h"
#include "ShellMenuPrinter.h"
#include "ShellSettings.h"

#include "platform/Registry.h"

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
    "       quorvane-shell --register [--git] | --unregister | --git | --no-git | status\n"
    "KIND is compare, text, hex, left, compare-to, compare-left, drop, drop-text, drop-hex,\n"
    "or a command number from 1 to 9.\n";

// The menu request and switches that follow a command word.
struct PARSED_REQUEST {
    SHELL_MENU_REQUEST request;
    bool json = false;
    bool valid = true;
};

// Takes "--drop=F", "--drop F", "--background=F", "--background F", "--json", "--" and paths.
PARSED_REQUEST ParseRequest(const std::vector<std::string>& arguments, size_t first)
{
    PARSED_REQUEST parsed;
    bool switches = true;
    for (size_t i = first; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
    known = true;
    if (word == "compare")
        return std::nullopt;
    for (const auto& entry : kinds)
        if (word == entry.name)
            return entry.kind;
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '9')
        return static_cast<ShellCommandKind>(word[0] - '0');
    known = false;
    return std::nullopt;
}

// "compare" from a fixed menu: what the menu built for the selection would offer first.
ShellCommandKind ResolveCompare(const CShellSelection& selection, const CShellMenu& menu)
{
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
    if (selection.Initialize(parsed.request, options) != 0)
        return EXIT_NOTHING;
    CShellMenu menu(selection, CLeftItemStore().GetExisting(selection.folderMode), options);
    std::string text =
        parsed.json ? PrintShellMenuJson(menu.Items()) : PrintShellMenuText(menu.Items());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_DONE;
}

int RunCommand(const std::vector<std::string>& arguments)
{
    bool known = false;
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
    const std::string program = FindProgramPath(registry);
    if (program.empty())
        return EXIT_NOTHING;
    if (int error = StartDetached(program, programArguments)) {
        std::fprintf(stderr, "Quorvane could not be started from \"%s\": %s.\n", program.c_str(),
                     std::strerror(error));
        return EXIT_TROUBLE;
    }
    return EXIT_DONE;
}

int SwitchGit(CRegistry& registry, bool on)
{
    CGitIntegration git(registry);
    if (!on)
        return git.Disable() == 0 ? EXIT_DONE : EXIT_TROUBLE;
    const std::string program = FindProgramPath(registry);
    if (!git.IsPresent() || program.empty()) {
        std::fputs(git.IsPresent() ? "The program quorvane was not found; git was left as it was.\n"
                                   : "git was not found on the search path.\n",
                   stderr);
        return EXIT_TROUBLE;
    }
    if (git.Enable(program) != 0) {
        std::fputs("git's global configuration could not be changed; it was left as it was.\n",
                   stderr);
        return EXIT_TROUBLE;
    }
    return EXIT_DONE;
}

int Register(const std::vector<std::string>& arguments, bool on)
{
    CRegistry& registry = CRegistry::User();
    CShellIntegration shell(registry, FindShellTool(), GetShellLibraryPath());
    int result = EXIT_DONE;
    if ((on ? shell.Register() : shell.Unregister()) != 0) {
        std::fprintf(stderr,
                     "The file-manager menus could not all be %s; check that your data and "
                     "configuration folders and \"%s\" are writable.\n",
                     on ? "installed" : "removed", registry.FilePath().c_str());
        result = EXIT_TROUBLE;
    }
    // Unregistering undoes everything, git's tools included; registering adds them on request.
    bool withGit = !on || (arguments.size() > 1 && arguments[1] == "--git");
    if (withGit && SwitchGit(registry, on) != EXIT_DONE)
        result = EXIT_TROUBLE;
    return result;
}

int PrintStatus()
{
    CRegistry& registry = CRegistry::User();
    CShellIntegration shell(registry, FindShellTool(), GetShellLibraryPath());
    CGitIntegration git(registry);
    const char* gitState = !git.IsPresent() ? "absent" : git.IsIntegrated() ? "on" : "off";
    std::printf("shell: %d\ngit: %s\n", static_cast<int>(shell.GetState()), gitState);
    return EXIT_DONE;
}

} // namespace

int RunShellTool(const std::vector<std::string>& arguments)
{
    const std::string command = arguments.empty() ? std::string() : arguments[0];
    if (command == "menu")
        return RunMenu(arguments);
    if (command == "run")
        return RunCommand(arguments);
    if (command == "--register" || command == "install")
        return Register(arguments, true);
    if (command == "--unregister" || command == "uninstall")
        return Register(arguments, false);
    if (command == "--git" || command == "--no-git")
        return SwitchGit(CRegistry::User(), command == "--git");
    if (command == "status")
        return PrintStatus();
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return EXIT_DONE;
    }
    std::fputs(kUsage, stderr);
    return EXIT_TROUBLE;
}

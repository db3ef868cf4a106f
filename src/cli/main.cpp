// quorvane-cli: dispatches to the command named by the first argument. Options of the tool
// itself start with "--", which the program's own switches never do.
#include "CliCommand.h"
#include "StderrPrompt.h"
#include "platform/Registry.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "syntax/SyntaxParserFactory.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

void PrintHelp()
{
    std::cout << "Usage: quorvane-cli COMMAND [ARGUMENTS...]\n"
                 "Compares files and folders from the command line with the engine of Quorvane.\n\n"
                 "Commands:\n";
    for (const CLI_COMMAND& command : CliCommands())
        std::cout << "  " << command.name << (*command.usage ? " " : "") << command.usage
                  << "\n      " << command.summary << '\n';
    std::cout << "\nOptions:\n  --help     show this help and exit\n"
                 "  --version  show the version and exit\n\n"
                 "Exit status: 0 when the inputs are the same, 1 when they differ, 2 on trouble.\n";
}

} // namespace

std::vector<std::string> PathArguments(const CliArguments& arguments)
{
    std::vector<std::string> paths;
    for (const std::string& argument : arguments)
        if (argument.empty() || argument[0] != '-')
            paths.push_back(argument);
    return paths;
}

int CliFail(const std::string& message)
{
    std::cerr << "quorvane-cli: " << message << '\n';
    return EXIT_TROUBLE;
}

void LoadComparisonSettings()
{
    CSettingsStore& store = CSettingsStore::User();
    CFolderCompareSettings::Instance().Load(store);
    CTextCompareSettings::Instance().Load(store);
    CSwiftTextEditSettings::Instance().Load(store);
}

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    // As at the program's start: the languages give the built-in file include presets, which
    // must be in place before any settings are read.
    InstallLanguageFilePresets();
    // What the settings file has to tell (damage set aside, a file that cannot be used)
    // goes to stderr.
    static CStderrPrompt prompt;
    CRegistry::User().SetPrompt(&prompt);
    if (argc < 2)
        return CliFail("no command given; try 'quorvane-cli --help'.");
    std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintHelp();
        return EXIT_SAME;
    }
    if (first == "--version") {
        std::cout << "quorvane-cli " << QUORVANE_VERSION << '\n';
        return EXIT_SAME;
    }
    for (const CLI_COMMAND& command : CliCommands()) {
        if (first != command.name)
            continue;
        if (argc == 3 && std::strcmp(argv[2], "--help") == 0) {
            std::cout << "Usage: quorvane-cli " << command.name << ' ' << command.usage << '\n'
                      << command.summary << '\n';
            return EXIT_SAME;
        }
        return command.run(CliArguments(argv + 2, argv + argc));
    }
    if (first.rfind("--", 0) == 0)
        return CliFail("unknown option '" + first + "'; try 'quorvane-cli --help'.");
    return CliFail("unknown command '" + first + "'; try 'quorvane-cli --help'.");
}

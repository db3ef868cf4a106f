// The commands of quorvane-cli. Each takes the arguments after its name and answers an exit
// status like diff and cmp do: 0 same or done, 1 different, 2 trouble.
#pragma once

#include <memory>
#include <string>
#include <vector>

using CliArguments = std::vector<std::string>;

class CFolderCompareSession;
class CTextCompareSession;

struct CLI_COMMAND {
    const char* name;
    const char* usage;   // arguments, for --help
    const char* summary; // one line, for --help
    int (*run)(const CliArguments& arguments);
};

// Every command, in the order --help lists them.
const std::vector<CLI_COMMAND>& CliCommands();

// Exit statuses.
constexpr int EXIT_SAME = 0;
constexpr int EXIT_DIFFERENT = 1;
constexpr int EXIT_TROUBLE = 2;

// The arguments that name paths (not switches), as the user typed them.
std::vector<std::string> PathArguments(const CliArguments& arguments);

// Prints "quorvane-cli: <message>" on stderr and answers EXIT_TROUBLE.
int CliFail(const std::string& message);

// Reads the folder and text comparison settings and the editor's, whose defaults fill in the
// switches a command line leaves out, as in the program.
void LoadComparisonSettings();

// The rules and line filter the switches (with or without paths) give a text comparison, or
// the settings' defaults; false with a message for a switch a text comparison cannot use.
bool ApplyTextSwitches(const CliArguments& switchesAndPaths, CTextCompareSession& session,
                       std::string& error);

// The folder comparison that the program's switches and two folder paths describe, comparing
// the whole tree at once; null with a message when they do not name two folders.
std::unique_ptr<CFolderCompareSession> BuildFolderSession(const CliArguments& switchesAndPaths,
                                                          const std::string& command,
                                                          std::string& error);

class CFolderCompareItem;

// Prints on stderr, as "quorvane-cli: <reason>", why each pair of the tree (the root
// included, excluded pairs not) could not be compared: a folder that could not be listed, a
// file a content method could not read. How many there were: a run with any ends in trouble,
// as `diff -r` ends after a folder it could not read.
int ReportUnreadable(const CFolderCompareItem& root);

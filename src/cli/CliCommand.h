// The commands of quorvane-cli. Each takes the arguments after its name and answers an exit
// status like diff and cmp do: 0 same or done, 1 different, 2 trouble.
#pragma once

#include <string>
#include <vector>

using CliArguments = std::vector<std::string>;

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

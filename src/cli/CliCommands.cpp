/*
 * Builds the table of quorvane-cli's subcommands, each tying a name to its usage and summary text
 * for --help and to the function that runs it. The table is a function-local static, built on the
 * first call and shared by every later one, so each caller gets a reference to the same vector.
 */
#include "CliCommand.h"

// Declared here so the table can hold their addresses; adding a command takes a declaration here
// and an entry below, whose position sets where --help lists it.
int RunDiffCommand(const CliArguments& arguments);
int RunExportCommand(const CliArguments& arguments);
int RunFolderCommand(const CliArguments& arguments);
int RunHexCommand(const CliArguments& arguments);
int RunMergeCommand(const CliArguments& arguments);
int RunReportCommand(const CliArguments& arguments);
int RunSessionCommand(const CliArguments& arguments);
int RunSettingsCommand(const CliArguments& arguments);
int RunSyncCommand(const CliArguments& arguments);

const std::vector<CLI_COMMAND>& CliCommands()
{
    // Usage strings give the arguments only; summaries state the exit statuses where a command
    // reads them its own way, such as merge's 1 for conflicts and sync's 1 for failed entries.
    static const std::vector<CLI_COMMAND> commands = {
        {"diff",
         "[--brief | --unified[=N]] [--encoding=CP | --left-encoding=CP --right-encoding=CP] "
         "[SWITCHES] [--] LEFT RIGHT",
         "compare two text files with the program's rules (-r:, -lf:) and print the "
         "differences; '-' reads standard input, CP is a code page number such as 1252",
         RunDiffCommand},
        {"export", "[--no-line-numbers] FILE -o OUT.html",
         "write FILE as a syntax-coloured HTML page, as the editor colours it", RunExportCommand},
        {"folder", "[--all] [--json] [SWITCHES] LEFT RIGHT",
         "compare two folder trees with the program's methods and filters (-m:, -ff:, -df:)",
         RunFolderCommand},
        {"hex", "[--brief | --list | --ranges] LEFT RIGHT",
         "compare two files byte by byte and report the first difference as cmp does",
         RunHexCommand},
        {"merge", "[-o OUT] [-L LABEL]... [--style=diff3|merge] [SWITCHES] [--] LOCAL BASE REMOTE",
         "merge the changes LOCAL and REMOTE made to BASE as diff3 -m does, with the program's "
         "rules (-r:, -lf:); conflicts are bracketed (--style=merge leaves BASE's lines out); "
         "exit 0 no conflict, 1 conflicts",
         RunMergeCommand},
        {"report",
         "[--include=all|different|identical|orphans|...] [--no-line-numbers] [--no-syntax] "
         "[--no-inline] [--title=TEXT] [SWITCHES] -o OUT.html LEFT RIGHT",
         "write the HTML report of two folders (-m:, -ff:, -df:) or two text files (-r:, -lf:); "
         "0 when nothing differs",
         RunReportCommand},
        {"session", "[SWITCHES] [LEFT [RIGHT]] | FILE.cmp",
         "print the comparison that the program's command line or a comparison file opens",
         RunSessionCommand},
        {"settings", "", "print where the settings live and the default comparison settings",
         RunSettingsCommand},
        {"sync", "--rule=NAME [--dry-run] [--no-trash] [SWITCHES] LEFT RIGHT",
         "make two folder trees agree under a rule (update-right, update-left, bidirectional, "
         "mirror-right, mirror-left): print the plan, then carry it out unless --dry-run; exit "
         "0 done, 1 some entries failed",
         RunSyncCommand},
    };
    // The reference stays valid for the rest of the program, as the vector is static.
    return commands;
}

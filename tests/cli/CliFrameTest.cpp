// The frame of quorvane-cli: help, version, and the errors for what names no command.
#include "CliSandbox.h"
#include "GoldenFile.h"

#include <gtest/gtest.h>

namespace {

// The help text is compared against a golden file through Transcript, so sandbox paths appear as
// "<tmp>"; "-h" must print the same text.
TEST(CliFrame, HelpListsTheCommands)
{
    CCliSandbox sandbox;
    CLI_RESULT help = sandbox.Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(MatchesGolden("help.txt", Transcript(sandbox, help)));
    CLI_RESULT shortHelp = sandbox.Run({"-h"});
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, help.out);
}

TEST(CliFrame, VersionIsTheProjectVersion)
{
    CCliSandbox sandbox;
    CLI_RESULT run = sandbox.Run({"--version"});
    EXPECT_EQ(run.status, 0);
    // The expected line is built from the same QUORVANE_CLI_VERSION the binary is compiled with.
    EXPECT_EQ(run.out, std::string("quorvane-cli ") + QUORVANE_CLI_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

struct MisuseCase {
    std::vector<std::string> arguments;
    const char* message;
};

TEST(CliFrame, MisuseFailsWithAMessage)
{
    CCliSandbox sandbox;
    const std::vector<MisuseCase> rows = {
        {{}, "no command given; try 'quorvane-cli --help'."},
        {{"--bogus"}, "unknown option '--bogus'; try 'quorvane-cli --help'."},
        {{"--session", "left", "right"}, "unknown option '--session'; try 'quorvane-cli --help'."},
        {{"bogus"}, "unknown command 'bogus'; try 'quorvane-cli --help'."},
        // Commands are matched exactly; the program's switch spelling is no command here.
        {{"-c", "left", "right"}, "unknown command '-c'; try 'quorvane-cli --help'."},
        {{"Session", "left", "right"}, "unknown command 'Session'; try 'quorvane-cli --help'."},
        {{"settings", "extra"}, "'settings' takes no arguments."},
    };
    // Every misuse row must exit with status 2, print nothing on standard output and print the
    // message with the "quorvane-cli: " prefix on standard error; the printed argument list labels
    // a failing row.
    for (const MisuseCase& row : rows) {
        CLI_RESULT run = sandbox.Run(row.arguments);
        std::string shown = testing::PrintToString(row.arguments);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(run.err, std::string("quorvane-cli: ") + row.message + "\n") << shown;
    }
}

} // namespace

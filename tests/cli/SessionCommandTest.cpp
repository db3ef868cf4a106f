// quorvane-cli session: what the program would open for a command line, printed by the real
// binary and compared with golden files; the command lines it prints, run by /bin/sh, must
// print the same session again, and hostile paths must not make them run anything.
#include "CliSandbox.h"
#include "GoldenFile.h"
#include "TempDir.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char kNoComparison[] = "quorvane-cli: the arguments describe no comparison; give two paths, "
                             "or -c and one path, without -e or -?.\n";

// The two command lines that end the output of a session, abbreviated first. They are found
// by their start, not as the last two lines, since a path may hold a line break.
std::vector<std::string> PrintedCommandLines(const std::string& out)
{
    size_t abbreviated = out.find("\nquorvane -c ");
    size_t full = out.find("\nquorvane -compare ", abbreviated + 1);
    if (abbreviated == std::string::npos || full == std::string::npos || out.back() != '\n')
        return {};
    return {out.substr(abbreviated + 1, full - abbreviated - 1),
            out.substr(full + 1, out.size() - full - 2)};
}

struct SessionCase {
    const char* name; // the golden file is golden/session-<name>.txt
    std::vector<std::string> arguments;
};

void PrintTo(const SessionCase& row, std::ostream* out)
{
    *out << row.name;
}

class SessionOutput : public testing::TestWithParam<SessionCase> {};

TEST_P(SessionOutput, MatchesGoldenAndItsCommandLinesReproduceIt)
{
    CCliSandbox sandbox;
    std::vector<std::string> arguments = {"session"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    CLI_RESULT run = sandbox.Run(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(MatchesGolden("session-" + std::string(GetParam().name) + ".txt",
                              Transcript(sandbox, run)));

    std::vector<std::string> lines = PrintedCommandLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    for (const std::string& line : lines) {
        CLI_RESULT again =
            sandbox.RunShell("quorvane() { \"$QUORVANE_CLI\" session \"$@\"; }\n" + line + "\n");
        EXPECT_EQ(again.status, 0) << line;
        EXPECT_EQ(again.out, run.out) << line;
        EXPECT_EQ(again.err, "") << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, SessionOutput,
    testing::Values(
        // The command of the issue: the type switch first, methods in any order.
        SessionCase{"folder-methods", {"-c", "-t:f", "-m:crc|time", "left", "right"}},
        SessionCase{"folder-inferred", {"left", "right"}},
        // Methods apply to the kind the paths settle, whatever their place.
        SessionCase{"folder-methods-first", {"-m:bin", "left", "right"}},
        SessionCase{"folder-filters",
                    {"-c", "-t:f", "-ro:1",
                     "-ff:ni=\"*.c;*.h\"|ne=x*|tf=2-3-2010|tt=0-1-2010|si=10|sa=2000|ae=rh|te=t;b|"
                     "nosuchitem=1",
                     "-df:ni=src|ne=.git|ae=s", "-o:asf", "left", "right"}},
        SessionCase{"folder-of-one-file", {"-c", "-t:f", "left/a.txt"}},
        SessionCase{"text-inferred", {"left/a.txt", "right/a.txt"}},
        // A folder on one side compares the file of the same name in it.
        SessionCase{"text-rules-line-filter",
                    {"-c", "-t:t", "-ro:x:2", "-r:ias|icc|nosuchrule", "-lf:re=^\\s*#",
                     "left/a.txt", "right"}},
        SessionCase{"text-long-switches",
                    {"-compare", "-type:text", "-readonly:1",
                     "-rule:ignorecase|ignoreblanklines|ignorelinesmatchingfilter",
                     "-linefilter:regexp=TODO", "left/a.txt", "right/a.txt"}},
        // Rules and line filter before the type switch apply all the same.
        SessionCase{"text-rules-before-type",
                    {"-r:icc", "-lf:re=x", "-c", "-t:t", "left/a.txt", "right/a.txt"}},
        SessionCase{"hex-read-only", {"-ro", "left/b.bin", "right/b.bin"}},
        SessionCase{"hex-forced", {"-c", "-t:x", "left/a.txt", "right/a.txt"}},
        SessionCase{"hex-text-against-binary", {"left/a.txt", "right/b.bin"}}),
    RowName());

TEST(SessionCommand, ArgumentsThatDescribeNoComparisonFail)
{
    CCliSandbox sandbox;
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"-c"},
        {"left"},                            // one path without -c is for editing
        {"left/a.txt"},                      // likewise
        {"-e", "left/a.txt", "right/a.txt"}, // editing, not comparing
        {"-?", "left", "right"},             // help
    };
    for (const std::vector<std::string>& row : rows) {
        std::vector<std::string> arguments = {"session"};
        arguments.insert(arguments.end(), row.begin(), row.end());
        CLI_RESULT run = sandbox.Run(arguments);
        std::string shown = testing::PrintToString(row);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(run.err, kNoComparison) << shown;
    }
}

// A switch that the comparison cannot use fails the command with its reason, wherever it
// stands; before, it was dropped and the session printed without it.
TEST(SessionCommand, SwitchesTheComparisonCannotUseFail)
{
    CCliSandbox sandbox;
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } rows[] = {
        {{"-m:bin", "left/a.txt", "right/a.txt"},
         "The switch \"-m:bin\" sets the methods of a folder comparison, but "
         "\"<tmp>/work/left/a.txt\" "
         "and \"<tmp>/work/right/a.txt\" make a text comparison."},
        {{"left", "right", "-r:icc"},
         "The switch \"-r:icc\" sets the rules of a text comparison, but \"<tmp>/work/left\" and "
         "\"<tmp>/work/right\" make a folder comparison."},
        {{"-t:f", "-m:crc"},
         "The switch \"-m:crc\" sets the methods of a folder comparison, but the command line "
         "opens no comparison."},
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments = {"session"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        CLI_RESULT run = sandbox.Run(arguments);
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(sandbox.Anonymise(run.err), "quorvane-cli: " + row.message + "\n");
    }
}

// Arguments bash passes for `line`, where `quorvane` records them in a file. Control bytes
// are printed as $'\xHH', which bash reads and a POSIX shell does not.
std::vector<std::string> ShellArguments(const CCliSandbox& sandbox, const std::string& line)
{
    std::filesystem::remove(sandbox.WorkPath("arguments"));
    sandbox.WriteFile("script.bash",
                      "quorvane() { printf '%s\\0' \"$@\" > arguments; }\n" + line + "\n");
    CLI_RESULT run = sandbox.RunShell("bash script.bash");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string recorded = CTempDir::ReadFile(sandbox.WorkPath("arguments"));
    std::vector<std::string> arguments;
    for (size_t start = 0, end; (end = recorded.find('\0', start)) != std::string::npos;
         start = end + 1)
        arguments.push_back(recorded.substr(start, end - start));
    return arguments;
}

TEST(SessionCommand, HostilePathsCannotMakeThePrintedLinesRunAnything)
{
    CCliSandbox sandbox;
    const std::string left = "l $(touch marker) \"dq\" 'sq' $HOME";
    const std::string right = "r `touch marker` \\ ! ü\n; touch marker \x1b[2J";
    sandbox.WriteFile(left + "/a.txt", "x\n");
    sandbox.WriteFile(right + "/a.txt", "y\n");
    const std::string marker = sandbox.WorkPath("marker");

    // The detector works: an unquoted substitution does leave the marker.
    sandbox.RunShell("echo $(touch marker)\n");
    ASSERT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);

    CLI_RESULT run = sandbox.Run({"session", "-c", "-t:f", "-m:crc|time", left, right});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = PrintedCommandLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    const std::vector<std::vector<std::string>> expected = {
        {"-c", "-t:f", sandbox.WorkPath(left), sandbox.WorkPath(right), "-m:time|crc"},
        {"-compare", "-type:folder", sandbox.WorkPath(left), sandbox.WorkPath(right),
         "-method:time|crc32"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(ShellArguments(sandbox, lines[i]), expected[i]) << lines[i];
        EXPECT_FALSE(std::filesystem::exists(marker)) << lines[i];
    }
}

} // namespace

// The program's command line: the switch grammar, the type settled from the disk, the
// defaults, and the command lines that sessions generate parsing back into equal sessions.
#include "app/CommandLine.h"
#include "TempDir.h"
#include "platform/LocalTime.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"

#include "TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sys/wait.h>

namespace {

// Two folders, each with a text file "a.txt", a binary file "b.bin" and a sub-folder.
class CommandLineFixture : public testing::Test {
protected:
    // Each side gets a sub-folder, a text file, and a seven-byte binary file holding a zero byte,
    // which the type test counts as binary.
    void SetUp() override
    {
        for (const char* side : {"left", "right"}) {
            std::filesystem::create_directories(m_dir / (std::string(side) + "/sub"));
            m_dir.WriteFile(std::string(side) + "/a.txt", "text\n");
            m_dir.WriteFile(std::string(side) + "/b.bin", std::string("bin\0ary", 7));
        }
    }

    // Arguments with "{}" replaced by the fixture folder.
    CCommandLine Parse(std::vector<std::string> arguments) const
    {
        // Only the first {} in an argument is replaced, which is all the rows use.
        for (std::string& argument : arguments)
            if (size_t at = argument.find("{}"); at != std::string::npos)
                argument.replace(at, 2, m_dir.Path());
        CCommandLine commandLine;
        // Parsing reads the disk to settle the type, so the fixture's files must exist before this
        // runs.
        commandLine.ParseCommandLine(arguments);
        return commandLine;
    }
    std::string Path(const std::string& name) const { return m_dir / name; }

    CTempDir m_dir;
};

struct GrammarCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(const CCommandLine&)> check;
};

// Lets gtest print the row's name instead of the bytes of the struct.
void PrintTo(const GrammarCase& row, std::ostream* out)
{
    *out << row.name;
}

class CommandGrammar : public CommandLineFixture,
                       public testing::WithParamInterface<GrammarCase> {};

// Each row's check runs on the record parsed from its arguments once the fixture folder is filled
// in.
TEST_P(CommandGrammar, ParsesAsExpected)
{
    GetParam().check(Parse(GetParam().arguments));
}

// Each row is a name, the arguments with {} standing for the fixture folder, and the checks on the
// parsed record.
const std::vector<GrammarCase> kGrammarCases = {
    {"two folders compare as folders with the defaults",
     {"-c", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         EXPECT_EQ(c.command, CMD_COMPARE);
         EXPECT_EQ(c.type, CT_FOLDER);
         // Without -m a folder comparison gets time and size, with no options, default filters and
         // the rule that ignores line endings.
         EXPECT_EQ(c.methods, FCM_TIME | FCM_SIZE);
         EXPECT_EQ(c.options, 0u);
         EXPECT_EQ(c.filters.Compare(CComboFilters()), 0);
         EXPECT_EQ(c.rules, TCR_IGNORE_EOLS);
     }},
    {"two paths infer compare",
     {"{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // Two paths with no command switch still make a comparison, and a.txt settles the type as
         // text.
         EXPECT_EQ(c.command, CMD_COMPARE);
         EXPECT_EQ(c.type, CT_TEXT);
     }},
    {"folder and file compare the file of the same name",
     {"-c", "{}/left", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         EXPECT_EQ(c.type, CT_TEXT);
         // The folder side is completed with the other side's file name; 11 is the length of
         // "/left/a.txt".
         EXPECT_EQ(c.paths[0].substr(c.paths[0].size() - 11), "/left/a.txt");
     }},
    {"file and folder compare the file of the same name",
     {"-c", "{}/left/b.bin", "{}/right"},
     [](const CCommandLine& c) {
         // The same the other way round, and b.bin settles the type as binary.
         EXPECT_EQ(c.type, CT_BINARY);
         EXPECT_EQ(c.paths[1].substr(c.paths[1].size() - 12), "/right/b.bin");
     }},
    {"text type for a file with a zero byte becomes binary",
     {"-t:text", "{}/left/b.bin", "{}/right/b.bin"},
     [](const CCommandLine& c) { EXPECT_EQ(c.type, CT_BINARY); }},
    {"a missing file fails the text test",
     {"-t:t", "{}/left/none", "{}/right/a.txt"},
     [](const CCommandLine& c) { EXPECT_EQ(c.type, CT_BINARY); }},
    {"folder type with two files compares their folders",
     {"-t:f", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // Each file path is cut back to its folder, so the first ends in the five characters
         // "/left".
         EXPECT_EQ(c.type, CT_FOLDER);
         EXPECT_EQ(c.paths[0].substr(c.paths[0].size() - 5), "/left");
     }},
    {"one folder path",
     {"{}/left"},
     [](const CCommandLine& c) {
         // One folder without -c is only edited, with no comparison type.
         EXPECT_EQ(c.command, CMD_EDIT);
         EXPECT_EQ(c.type, CT_NONE);
     }},
    {"one path compared",
     {"-c", "{}/left"},
     [](const CCommandLine& c) { EXPECT_EQ(c.type, CT_FOLDER); }},
    {"one binary path with text type",
     {"-c", "-t:t", "{}/left/b.bin"},
     [](const CCommandLine& c) { EXPECT_EQ(c.type, CT_BINARY); }},
    {"a comparison file opens",
     {"{}/saved.CMP"},
     [](const CCommandLine& c) {
         // A .CMP path opens the comparison file instead of comparing; the file need not exist for
         // the record to name it.
         EXPECT_EQ(c.command, CMD_OPEN);
         EXPECT_FALSE(c.GetComparisonFilePath().empty());
     }},
    {"methods before the type apply",
     {"-m:crc", "-t:f", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // -m counts even though it comes before -t:f, methodsNotGiven turns false, and the built
         // session carries CRC.
         EXPECT_EQ(c.methods, FCM_CRC32);
         EXPECT_FALSE(c.methodsNotGiven);
         auto session = c.BuildSession();
         EXPECT_EQ(static_cast<CFolderCompareSession&>(*session).methods, FCM_CRC32);
     }},
    {"method list with an unknown item",
     {"-t:f", "-m:crc|bogus|time", "{}/left", "{}/right"},
     [](const CCommandLine& c) { EXPECT_EQ(c.methods, FCM_CRC32 | FCM_TIME); }},
    {"repeated method switches add",
     {"-t:f", "-method:attr", "-m:ver|", "{}/left", "{}/right"},
     [](const CCommandLine& c) { EXPECT_EQ(c.methods, FCM_ATTRIBUTES | FCM_VERSION); }},
    {"rule tokens are case-sensitive",
     {"-t:t", "-r:icc|IAS|ibl", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) { EXPECT_EQ(c.rules, TCR_IGNORE_CASE | TCR_IGNORE_BLANK_LINES); }},
    {"rules for a folder comparison are refused",
     {"-t:f", "-r:icc", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // Rules are refused for folders: they stay 0 yet count as given, one message names both
         // paths, and no session is built.
         EXPECT_EQ(c.rules, 0u);
         EXPECT_FALSE(c.rulesNotGiven);
         EXPECT_EQ(c.errors,
                   std::vector<std::string>{
                       "The switch \"-r:icc\" sets the rules of a text comparison, "
                       "but \"" +
                       c.paths[0] + "\" and \"" + c.paths[1] + "\" make a folder comparison."});
         EXPECT_FALSE(c.BuildSession());
     }},
    {"read-only 1",
     {"-ro:1", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // -ro:1 marks only the first side.
         EXPECT_TRUE(c.readOnly[0]);
         EXPECT_FALSE(c.readOnly[1]);
     }},
    {"read-only x:2",
     {"-readonly:x:2", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // In -readonly:x:2 the 2 takes effect and marks only the second side.
         EXPECT_FALSE(c.readOnly[0]);
         EXPECT_TRUE(c.readOnly[1]);
     }},
    {"plain read-only",
     {"-ro", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // -ro without a value marks both sides.
         EXPECT_TRUE(c.readOnly[0]);
         EXPECT_TRUE(c.readOnly[1]);
     }},
    {"quoted include patterns drop the default folder filters",
     {"-t:f", "-ff:ni=\"*.cpp;*.h\"|ne=*.o", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // The quotes keep the semicolon inside one value while | separates filters. Once -ff is
         // given, filtersNotGiven is false and the folder filters equal a default-constructed
         // CFolderFilters.
         EXPECT_EQ(c.filters.files.name.include, "*.cpp;*.h");
         EXPECT_EQ(c.filters.files.name.exclude, "*.o");
         EXPECT_FALSE(c.filtersNotGiven);
         EXPECT_EQ(c.filters.folders.Compare(CFolderFilters()), 0);
     }},
    {"dates as month-day-year",
     {"-t:f", "-ff:tf=2-3-2010|tt=0-1-2010", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // Dates are month-day-year, so 2-3-2010 is the third of February at local midnight.
         // tt=0-1-2010 leaves the latest bound at 0.
         EXPECT_EQ(c.filters.files.time.earliest, LocalMidnight(2010, 2, 3));
         EXPECT_EQ(c.filters.files.time.latest, 0);
     }},
    {"an incomplete date is skipped",
     {"-t:f", "-ff:tf=2-3", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // Two parts are not a date: nothing is set and no message is recorded.
         EXPECT_EQ(c.filters.files.time.earliest, 0);
         EXPECT_TRUE(c.errors.empty());
     }},
    {"a day before 1970 is a day like any other",
     {"-t:f", "-ff:tf=12-31-1960", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // A day before 1970 is a negative time, and the session still builds.
         EXPECT_EQ(c.filters.files.time.earliest, LocalMidnight(1960, 12, 31));
         EXPECT_LT(c.filters.files.time.earliest, 0);
         EXPECT_TRUE(c.BuildSession());
     }},
    {"a day that does not exist is refused, not rolled over",
     {"-t:f", "-ff:tf=13-45-2010", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // Month 13 and day 45 are refused with a message instead of being rolled into a later
         // date, and no session is built.
         EXPECT_EQ(c.filters.files.time.earliest, 0);
         EXPECT_EQ(c.errors, std::vector<std::string>{
                                 "The file filter \"tf=13-45-2010\" names no day of the "
                                 "calendar. Give the date as month-day-year, such as 12-31-2010."});
         EXPECT_FALSE(c.BuildSession());
     }},
    {"a huge year is refused",
     {"-t:f", "-ff:tt=1-1-99999999999999999999", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // A year too large for any integer gives one message and no bound.
         EXPECT_EQ(c.filters.files.time.latest, 0);
         EXPECT_EQ(c.errors.size(), 1u);
     }},
    {"a negative or unreadable size is refused",
     {"-t:f", "-ff:sa=-1|si=12kb", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // sa=-1 and si=12kb each give a message and both bounds stay 0; the first message is the
         // one for the negative size.
         EXPECT_EQ(c.filters.files.size.largest, 0u);
         EXPECT_EQ(c.filters.files.size.smallest, 0u);
         ASSERT_EQ(c.errors.size(), 2u);
         EXPECT_EQ(c.errors[0], "The file filter \"sa=-1\" names no size. Give the size in "
                                "bytes as a whole number from 0 up, such as 4096.");
         EXPECT_FALSE(c.BuildSession());
     }},
    {"a size past what a comparison file holds is refused",
     {"-t:f", "-ff:sa=18446744073709551615", "{}/left", "{}/right"},
     [](const CCommandLine& c) { EXPECT_EQ(c.errors.size(), 1u); }},
    {"sizes, attributes and types",
     {"-t:f", "-filefilter:si=10|sa=|sa=5000000000|ae=rhXs|te=t;x;dir", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // Filters are read left to right: si=10 sets the smallest size, the empty sa= leaves no
         // trace, and sa=5000000000 sets the largest. In ae=rhXs the letters r, h and s give 0x7
         // and X adds nothing; in te=t;x;dir, t and x give 0x3 and dir adds nothing.
         EXPECT_EQ(c.filters.files.size.smallest, 10u);
         EXPECT_EQ(c.filters.files.size.largest, 5000000000u);
         EXPECT_EQ(c.filters.files.attributes.excludedAttributes, 0x7u);
         EXPECT_EQ(c.filters.files.types.excludedTypes, 0x3u);
     }},
    {"folder filters know names and attributes only",
     {"-t:f", "-df:ni=src|ae=h|si=5", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // -df takes ni and ae; si is not a folder filter and does not reach the file filters
         // either.
         EXPECT_EQ(c.filters.folders.name.include, "src");
         EXPECT_EQ(c.filters.folders.attributes.excludedAttributes, 0x2u);
         EXPECT_EQ(c.filters.files.size.smallest, 0u);
     }},
    {"line filter with re=",
     {"-t:t", "-lf:re=^#.*", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) { EXPECT_EQ(c.lineFilter, "^#.*"); }},
    {"line filter without re= stores nothing",
     {"-t:t", "-lf:^#", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // Without the re= prefix the value is dropped, yet the switch still counts as given.
         EXPECT_EQ(c.lineFilter, "");
         EXPECT_FALSE(c.lineFilterNotGiven);
     }},
    {"options for a folder comparison",
     {"-o:asf", "{}/left", "{}/right"},
     [](const CCommandLine& c) { EXPECT_EQ(c.options, FCO_AUTO_SCAN_SUBFOLDERS); }},
    {"upper-case and doubled switches are ignored",
     {"-C", "--c", "-T:f", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // -C, --c and -T:f do nothing here; the two file paths alone make a text comparison.
         EXPECT_EQ(c.command, CMD_COMPARE);
         EXPECT_EQ(c.type, CT_TEXT);
     }},
    {"a third path is ignored",
     {"{}/left", "{}/right", "{}/left/sub"},
     [](const CCommandLine& c) {
         // Only two paths are kept, and the third one is dropped.
         EXPECT_EQ(c.pathCount, 2);
         EXPECT_EQ(c.type, CT_FOLDER);
     }},
    {"the last command switch wins",
     {"-h", "-c", "{}/left", "{}/right"},
     [](const CCommandLine& c) { EXPECT_EQ(c.command, CMD_COMPARE); }},
    {"help alone", {"-?"}, [](const CCommandLine& c) { EXPECT_EQ(c.command, CMD_HELP); }},
    {"absolute paths are paths",
     {"/definitely/not/here", "/also/not/here"},
     [](const CCommandLine& c) {
         // A path that starts with / is a path, not a switch, and files that cannot be read fall
         // back to a binary comparison.
         EXPECT_EQ(c.paths[0], "/definitely/not/here");
         EXPECT_EQ(c.type, CT_BINARY);
     }},
    {"trailing slashes and dot components go",
     {"{}/left/./", "{}//right/"},
     [](const CCommandLine& c) {
         // Trailing slashes, ./ components and doubled slashes are removed from each path.
         EXPECT_EQ(c.paths[0].substr(c.paths[0].size() - 5), "/left");
         EXPECT_EQ(c.paths[1].substr(c.paths[1].size() - 6), "/right");
         EXPECT_EQ(c.paths[1].find("//"), std::string::npos);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandGrammar, testing::ValuesIn(kGrammarCases), RowName());

// The switches of a kind of comparison apply to the kind the last argument settles, whatever
// their place; the ones that kind cannot use are refused. Each row holds in every order of
// its arguments.
class SwitchOrder : public CommandLineFixture, public testing::WithParamInterface<GrammarCase> {};

TEST_P(SwitchOrder, HoldsInEveryOrder)
{
    // Sorting first lets next_permutation walk every order exactly once. A row of six arguments
    // runs 720 times, and the row of seven runs 5040 times.
    std::vector<std::string> arguments = GetParam().arguments;
    std::sort(arguments.begin(), arguments.end());
    do {
        // The order being tried is printed with any failed check.
        SCOPED_TRACE(testing::PrintToString(arguments));
        GetParam().check(Parse(arguments));
    } while (std::next_permutation(arguments.begin(), arguments.end()));
}

// True when one message of the record contains `part`.
bool Refused(const CCommandLine& c, const std::string& part)
{
    // Matches a substring, so a check can name part of a message that also holds the fixture
    // paths.
    return std::any_of(c.errors.begin(), c.errors.end(), [&](const std::string& error) {
        return error.find(part) != std::string::npos;
    });
}

const std::vector<GrammarCase> kOrderCases = {
    {"methods of a folder comparison asked for",
     {"-m:bin", "-t:f", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // -m before -t:f applies to the folder comparison asked for, with no messages.
         EXPECT_EQ(c.methods, FCM_BINARY);
         EXPECT_TRUE(c.errors.empty());
     }},
    {"methods and filters of an inferred folder comparison",
     {"-m:bin", "-m:crc", "-ff:ni=*.c", "-df:ne=.git", "-o:asf", "{}/left", "{}/right"},
     [](const CCommandLine& c) {
         // With no -t, the two folders settle a folder comparison, and every folder switch applies
         // whatever its place.
         EXPECT_EQ(c.type, CT_FOLDER);
         EXPECT_EQ(c.methods, FCM_BINARY | FCM_CRC32);
         EXPECT_EQ(c.filters.files.name.include, "*.c");
         EXPECT_EQ(c.filters.folders.name.exclude, ".git");
         EXPECT_EQ(c.options, FCO_AUTO_SCAN_SUBFOLDERS);
         EXPECT_TRUE(c.errors.empty());
     }},
    {"rules and line filter of a text comparison asked for",
     {"-r:icc", "-lf:re=x", "-t:t", "-c", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // -r and -lf apply to the text comparison that -t:t asks for, in every order.
         EXPECT_EQ(c.type, CT_TEXT);
         EXPECT_EQ(c.rules, TCR_IGNORE_CASE);
         EXPECT_EQ(c.lineFilter, "x");
         EXPECT_TRUE(c.errors.empty());
     }},
    {"rules of an inferred text comparison",
     {"-r:icc|ibl", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // The two text files alone settle a text comparison, and the rules apply to it.
         EXPECT_EQ(c.rules, TCR_IGNORE_CASE | TCR_IGNORE_BLANK_LINES);
         EXPECT_TRUE(c.errors.empty());
     }},
    {"rules for files that prove binary stay unused",
     {"-r:icc", "-t:t", "{}/left/b.bin", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // -t:t asked for text, but b.bin makes the comparison binary. The rules are left unused
         // rather than refused, and the session builds.
         EXPECT_EQ(c.type, CT_BINARY);
         EXPECT_TRUE(c.errors.empty());
         EXPECT_TRUE(c.BuildSession());
     }},
    {"methods for two text files are refused",
     {"-m:bin", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // Folder methods for two text files: the message names the switch and the kind the paths
         // make, and no session is built.
         EXPECT_TRUE(Refused(c, "\"-m:bin\" sets the methods of a folder comparison, but"));
         EXPECT_TRUE(Refused(c, "make a text comparison."));
         EXPECT_FALSE(c.BuildSession());
     }},
    {"rules for a binary comparison asked for are refused",
     {"-r:ias", "-t:x", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         // Asking for binary with -t:x gets the rules refused even though the files hold text.
         EXPECT_TRUE(Refused(c, "\"-r:ias\" sets the rules of a text comparison, but"));
         EXPECT_TRUE(Refused(c, "make a binary comparison."));
     }},
    {"a line filter for one folder is refused",
     {"-lf:re=x", "-c", "{}/left"},
     [](const CCommandLine& c) {
         // With one path, the message says "makes" rather than "make".
         EXPECT_EQ(c.errors, std::vector<std::string>{
                                 "The switch \"-lf:re=x\" sets the line filter of a text "
                                 "comparison, but \"" +
                                 c.paths[0] + "\" makes a folder comparison."});
     }},
    {"options for a text comparison are refused",
     {"-o:asf", "{}/left/a.txt", "{}/right/a.txt"},
     [](const CCommandLine& c) {
         EXPECT_TRUE(Refused(c, "\"-o:asf\" sets the options of a folder comparison"));
     }},
    {"a switch with nothing to compare is refused",
     {"-m:crc", "-t:f", "-e", "{}/left/a.txt"},
     [](const CCommandLine& c) {
         // Here the command line opens no comparison, so the message names no paths.
         EXPECT_EQ(c.errors, std::vector<std::string>{
                                 "The switch \"-m:crc\" sets the methods of a folder "
                                 "comparison, but the command line opens no comparison."});
     }},
    {"help has nothing to refuse",
     {"-?", "-m:crc", "-r:icc"},
     [](const CCommandLine& c) {
         // Help makes every comparison switch moot, so none is refused.
         EXPECT_EQ(c.command, CMD_HELP);
         EXPECT_TRUE(c.errors.empty());
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwitchOrder, testing::ValuesIn(kOrderCases), RowName());

// A user at a terminal gets the usage or the version on standard output instead of a window;
// the help pages and the last-command-wins rule stay as they were.
TEST(TerminalAnswer, HelpAndVersionSwitches)
{
    const auto usage = [](const std::optional<std::string>& answer) {
        // A usage answer starts with the usage line and ends with a newline.
        return answer && answer->starts_with("Usage: quorvane ") && answer->ends_with("\n");
    };
    // --help and -h get an answer at the terminal wherever they stand. When both -h and --version
    // appear, --version is answered, even when -h comes after it.
    EXPECT_TRUE(usage(GetTerminalAnswer({"--help"}, "9.8.7")));
    EXPECT_TRUE(usage(GetTerminalAnswer({"-h"}, "9.8.7")));
    EXPECT_TRUE(usage(GetTerminalAnswer({"/a", "-h"}, "9.8.7")));
    EXPECT_TRUE(usage(GetTerminalAnswer({"-c", "/a", "/b", "--help"}, "9.8.7")));
    EXPECT_EQ(GetTerminalAnswer({"--version"}, "9.8.7"), "quorvane 9.8.7\n");
    EXPECT_EQ(GetTerminalAnswer({"/a", "--version", "-h"}, "9.8.7"), "quorvane 9.8.7\n");

    // These open a window instead: no arguments, -?, -help, a -h overruled by a later -c, plain
    // paths, upper-case -H, and --helpme.
    const std::vector<std::vector<std::string>> windows = {
        {}, {"-?"}, {"-help"}, {"-h", "-c", "/a", "/b"}, {"/a", "/b"}, {"-H"}, {"--helpme"}};
    for (const auto& arguments : windows)
        EXPECT_EQ(GetTerminalAnswer(arguments, "9.8.7"), std::nullopt)
            << testing::PrintToString(arguments);
}

TEST_F(CommandLineFixture, NoArgumentsLeaveTheRecordAsConstructed)
{
    CCommandLine commandLine = Parse({});
    // With no arguments nothing is set, and no session is built.
    EXPECT_EQ(commandLine.command, CMD_NONE);
    EXPECT_EQ(commandLine.methods, 0u);
    EXPECT_EQ(commandLine.BuildSession(), nullptr);
}

TEST_F(CommandLineFixture, RelativePathsBecomeAbsolute)
{
    auto previous = std::filesystem::current_path();
    // Relative paths resolve against the current folder at parse time, so the previous folder is
    // restored only after parsing.
    std::filesystem::current_path(m_dir.Path());
    CCommandLine commandLine;
    commandLine.ParseCommandLine({"left", "./right"});
    std::filesystem::current_path(previous);
    // Both "left" and "./right" come out as absolute paths under the fixture folder.
    EXPECT_EQ(commandLine.paths[0], Path("left"));
    EXPECT_EQ(commandLine.paths[1], Path("right"));
}

// With the current folder deleted, "a.txt" once became "/a.txt" without a word.
TEST_F(CommandLineFixture, RelativePathsAreRefusedWhenTheCurrentFolderIsGone)
{
    auto previous = std::filesystem::current_path();
    std::filesystem::create_directories(m_dir / "gone");
    std::filesystem::current_path(m_dir / "gone");
    // Removing the folder while it is current leaves the process in a folder that no longer
    // exists.
    std::filesystem::remove(m_dir / "gone");
    CCommandLine commandLine;
    commandLine.ParseCommandLine({"a.txt", Path("left/a.txt")});
    std::filesystem::current_path(previous);
    EXPECT_EQ(commandLine.errors,
              std::vector<std::string>{"The current folder no longer exists, so the relative "
                                       "path \"a.txt\" names no file. Give the full path."});
    // The relative path is refused and not counted, so only the second path remains, and no
    // session or comparison file follows.
    EXPECT_EQ(commandLine.pathCount, 1);
    EXPECT_EQ(commandLine.BuildSession(), nullptr);
    EXPECT_EQ(commandLine.GetComparisonFilePath(), "");
}

TEST_F(CommandLineFixture, BuildSessionAppliesTheRecord)
{
    // Every folder switch together; only -ro:2 gives a side the read-only flag, and that side is
    // the second.
    auto session =
        Parse({"-c", "-t:f", "-m:crc", "-o:asf", "-ro:2", "-df:ne=.git", "{}/left", "{}/right"})
            .BuildSession();
    auto* folder = dynamic_cast<CFolderCompareSession*>(session.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->methods, FCM_CRC32);
    EXPECT_EQ(folder->options, FCO_AUTO_SCAN_SUBFOLDERS);
    EXPECT_EQ(folder->filters.folders.name.exclude, ".git");
    EXPECT_EQ(folder->objects[0].flags, 0u);
    EXPECT_EQ(folder->objects[1].flags, OBJ_READ_ONLY);
    EXPECT_EQ(folder->objects[0].path, Path("left"));

    // -t:t on text files keeps the default rule that ignores line endings, and -c on two binary
    // files builds a hex session.
    auto text = Parse({"-t:t", "{}/left/a.txt", "{}/right/a.txt"}).BuildSession();
    ASSERT_NE(dynamic_cast<CTextCompareSession*>(text.get()), nullptr);
    EXPECT_EQ(static_cast<CTextCompareSession&>(*text).rules, TCR_IGNORE_EOLS);
    EXPECT_NE(dynamic_cast<CHexCompareSession*>(
                  Parse({"-c", "{}/left/b.bin", "{}/right/b.bin"}).BuildSession().get()),
              nullptr);
}

} // namespace

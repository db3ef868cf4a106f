// quorvane-cli diff: the listings equal GNU diff's, the program's switches choose the rules,
// line endings and binary files are reported as such, and trouble gives status 2.
#include "CliSandbox.h"

#include <gtest/gtest.h>

namespace {

// A shell prefix that limits the address space so that loading a large file would fail. The
// sanitizer build reserves far more address space for its own bookkeeping and cannot start
// under such a limit, so there the command runs unlimited and only the answer is checked.
std::string AddressSpaceLimit(int kilobytes = 300000)
{
#if defined(__SANITIZE_ADDRESS__)
    (void)kilobytes;
    return "";
#else
    return "ulimit -v " + std::to_string(kilobytes) + " && ";
#endif
}

const char kLeft[] = "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\n";
const char kRight[] = "one\nTWO\nthree\nfour\nfive\nsix\nseven\neight\nnine";

TEST(DiffCommand, ListingsAreThoseOfDiff)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.txt", kLeft);
    sandbox.WriteFile("r.txt", kRight);
    CLI_RESULT normal = sandbox.Run({"diff", "l.txt", "r.txt"});
    EXPECT_EQ(normal.status, 1);
    EXPECT_EQ(normal.out, sandbox.RunShell("diff l.txt r.txt").out);

    // The headers carry the modification times; both programs print them the same way.
    for (std::string option : {"--unified", "--unified=1", "--unified=0"}) {
        CLI_RESULT unified = sandbox.Run({"diff", option, "l.txt", "r.txt"});
        std::string context = option == "--unified" ? "3" : option.substr(10);
        EXPECT_EQ(unified.status, 1) << option;
        EXPECT_EQ(unified.out, sandbox.RunShell("diff -U " + context + " l.txt r.txt").out)
            << option;
    }
    CLI_RESULT brief = sandbox.Run({"diff", "--brief", "l.txt", "r.txt"});
    EXPECT_EQ(brief.status, 1);
    EXPECT_EQ(brief.out, "Files l.txt and r.txt differ\n");
}

struct DIFF_CASE {
    const char* name;
    std::string left;
    std::string right;
    std::vector<std::string> switches;
    int status;
    std::string out;
};

void PrintTo(const DIFF_CASE& row, std::ostream* os)
{
    *os << row.name;
}

class DiffCommandRules : public testing::TestWithParam<DIFF_CASE> {};

const DIFF_CASE kRuleCases[] = {
    {"identical", "a\nb\n", "a\nb\n", {}, 0, ""},
    {"undecodable bytes differ and print as the file holds them",
     "\xef\xbb\xbf"
     "abc\xff\n",
     "\xef\xbb\xbf"
     "abc\xfe\n",
     {},
     1,
     "1c1\n< abc\xff\n---\n> abc\xfe\n"},
    {"case differs", "a\nB\n", "a\nb\n", {}, 1, "2c2\n< B\n---\n> b\n"},
    {"case ignored", "a\nB\n", "a\nb\n", {"-r:icc"}, 0, ""},
    {"long rule names", "a  b\n", "a b\n", {"-rule:ignorespacedifferences"}, 0, ""},
    {"type switch not needed", "a b\n", "ab\n", {"-r:ias"}, 0, ""},
    {"filter needs its rule", "# x\na\n", "# y\na\n", {"-lf:re=^#"}, 1, "1c1\n< # x\n---\n> # y\n"},
    {"ignorable hunks are not printed",
     "# x\na\n",
     "# y\na\nb\n",
     {"-r:ilmf", "-lf:re=^#"},
     1,
     "2a3\n> b\n"},
    {"only ignorable hunks", "# x\na\n", "# y\na\n", {"-r:ilmf", "-lf:re=^#"}, 0, ""},
    {"blank lines", "a\n\nb\n", "a\nb\n", {"-r:ibl"}, 0, ""},
    // Line endings are ignored by default (the settings' default rules).
    {"line endings by default", "a\r\nb\r\n", "a\nb\n", {}, 0, ""},
    {"only line endings differ",
     "a\r\nb\r\n",
     "a\nb\n",
     {"-r:icc"},
     1,
     "Files l.txt and r.txt differ only in their line endings\n"},
    {"line endings and text", "a\r\nb\r\n", "a\nc\n", {"-r:icc"}, 1, "2c2\n< b\n---\n> c\n"},
    {"encodings differ, text equal",
     std::string("\xff\xfe"
                 "a\0\n\0",
                 6),
     "a\n",
     {},
     0,
     ""},
    {"binary files differ",
     std::string("x\0y", 3),
     std::string("x\0z", 3),
     {},
     1,
     "Binary files l.txt and r.txt differ\n"},
    {"binary files equal", std::string("x\0y", 3), std::string("x\0y", 3), {}, 0, ""},
    // As in diff, a brief listing names binary files like any others.
    {"binary files, brief",
     std::string("x\0y", 3),
     std::string("x\0z", 3),
     {"--brief"},
     1,
     "Files l.txt and r.txt differ\n"},
    {"text against binary",
     "x\n",
     std::string("x\0", 2),
     {},
     1,
     "Binary files l.txt and r.txt differ\n"},
    // A code page given for files that cannot tell their encoding.
    {"left code page", "caf\xe9\n", "caf\xc3\xa9\n", {"--left-encoding=1252"}, 0, ""},
    {"both code pages", "caf\xe9\n", "caf\xe9\n", {"--encoding=1252"}, 0, ""},
    {"right code page", "caf\xc3\xa9\n", "caf\xe9\n", {"--right-encoding=1252"}, 0, ""},
    {"no code page", "caf\xe9\n", "caf\xc3\xa9\n", {}, 1, "1c1\n< caf\xe9\n---\n> caf\xc3\xa9\n"},
};

TEST_P(DiffCommandRules, FollowTheProgramsSwitches)
{
    const DIFF_CASE& row = GetParam();
    CCliSandbox sandbox;
    sandbox.WriteFile("l.txt", row.left);
    sandbox.WriteFile("r.txt", row.right);
    std::vector<std::string> arguments{"diff"};
    arguments.insert(arguments.end(), row.switches.begin(), row.switches.end());
    arguments.push_back("l.txt");
    arguments.push_back("r.txt");
    CLI_RESULT run = sandbox.Run(arguments);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DiffCommandRules, testing::ValuesIn(kRuleCases));

TEST(DiffCommand, AFolderComparesTheFileOfTheSameName)
{
    CCliSandbox sandbox;
    CLI_RESULT run = sandbox.Run({"diff", "left", "right/a.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "1c1\n< text of the left side\n---\n> text of the right side\n");
}

TEST(DiffCommand, TroubleGivesStatusTwoAndAMessage)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.txt", "a\n");
    struct TROUBLE_CASE {
        std::vector<std::string> arguments;
        const char* message;
    };
    const TROUBLE_CASE cases[] = {
        {{"diff", "l.txt", "missing.txt"}, "cannot open 'missing.txt': No such file or directory."},
        {{"diff", "l.txt"}, "diff compares two files; give LEFT and RIGHT."},
        {{"diff", "left", "right"}, "'left' and 'right' are folders; diff compares two files."},
        {{"diff", "--unified=x", "l.txt", "l.txt"},
         "'--unified=x' needs a number of context lines."},
        {{"diff", "--context", "l.txt", "l.txt"},
         "unknown option '--context'; try 'quorvane-cli --help'."},
    };
    for (const TROUBLE_CASE& row : cases) {
        CLI_RESULT run = sandbox.Run(row.arguments);
        std::string shown = testing::PrintToString(row.arguments);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(run.err, std::string("quorvane-cli: ") + row.message + "\n") << shown;
    }
}

// Output that cannot be written is trouble, whatever the verdict was going to be.
TEST(DiffCommand, AFailedWriteGivesStatusTwo)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.txt", "a\r\nb\r\n");
    sandbox.WriteFile("r.txt", "a\nb\n");
    sandbox.WriteFile("c.txt", "a\nc\n");
    sandbox.WriteFile("l.bin", std::string("x\0y", 3));
    sandbox.WriteFile("r.bin", std::string("x\0z", 3));
    for (const char* arguments : {"l.txt c.txt", "--brief l.txt c.txt", "-r:icc l.txt r.txt",
                                  "l.bin r.bin", "--brief l.bin r.bin"}) {
        CLI_RESULT run =
            sandbox.RunShell(std::string("\"$QUORVANE_CLI\" diff ") + arguments + " >/dev/full");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err, "quorvane-cli: cannot write the differences.\n") << arguments;
    }
}

// Scripts and version-control tools hand diff pseudo-files, /dev/null, pipes and names that
// look like options.
TEST(DiffCommand, ReadsWhatScriptsPass)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("added.txt", "one\ntwo\n");
    sandbox.WriteFile("-x", "one\nthree\n");
    // The kernel gives these files a size of 0: they are read to their end all the same.
    EXPECT_EQ(sandbox.Run({"diff", "--brief", "/proc/cpuinfo", "/proc/version"}).status, 1);
    EXPECT_EQ(sandbox.Run({"diff", "/proc/version", "/proc/version"}).status, 0);

    for (const char* options : {"", "--unified "}) {
        std::string gnu = options[0] ? "-u " : "";
        CLI_RESULT added = sandbox.RunShell(std::string("\"$QUORVANE_CLI\" diff ") + options +
                                            "/dev/null added.txt");
        EXPECT_EQ(added.status, 1) << options;
        EXPECT_EQ(added.out, sandbox.RunShell("diff " + gnu + "/dev/null added.txt").out);
        EXPECT_EQ(added.err, "");
    }

    CLI_RESULT piped = sandbox.RunShell("mkfifo pipe && { printf 'one\\nfour\\n' > pipe & } && "
                                        "\"$QUORVANE_CLI\" diff added.txt pipe");
    EXPECT_EQ(piped.status, 1) << piped.err;
    EXPECT_EQ(piped.out, "2c2\n< two\n---\n> four\n");

    CLI_RESULT standardInput =
        sandbox.RunShell("printf 'one\\nfive\\n' | \"$QUORVANE_CLI\" diff added.txt -");
    EXPECT_EQ(standardInput.status, 1) << standardInput.err;
    EXPECT_EQ(standardInput.out, "2c2\n< two\n---\n> five\n");

    CLI_RESULT dashed = sandbox.Run({"diff", "--", "added.txt", "-x"});
    EXPECT_EQ(dashed.status, 1) << dashed.err;
    EXPECT_EQ(dashed.out, "2c2\n< two\n---\n> three\n");
}

// A stream is read only as far as the answer needs: its first block tells a binary one, which
// is compared up to the first difference and never held; a text stream is held whole up to a
// limit tied to the available memory, and refused beyond it. The file size limit stops a run
// that copies a stream it should not.
TEST(DiffCommand, StreamsAreReadOnlyAsFarAsTheAnswerNeeds)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("x.txt", "a\n");
    const auto bounded = [](const std::string& arguments) {
        return "{ ulimit -f 20000 && QUORVANE_TEST_STREAM_LIMIT=1000000 timeout 20 "
               "\"$QUORVANE_CLI\" diff " +
               arguments + "; }";
    };

    CLI_RESULT endless = sandbox.RunShell(bounded("/dev/zero x.txt"));
    EXPECT_EQ(endless.status, 1) << endless.err;
    EXPECT_EQ(endless.out, "Binary files /dev/zero and x.txt differ\n");

    CLI_RESULT binary = sandbox.RunShell("head -c 3000000 /dev/zero | " + bounded("- x.txt"));
    EXPECT_EQ(binary.status, 1) << binary.err;
    EXPECT_EQ(binary.out, "Binary files - and x.txt differ\n");

    CLI_RESULT same = sandbox.RunShell("mkfifo l r && { head -c 3000000 /dev/zero > l & } && "
                                       "{ head -c 3000000 /dev/zero > r & } && " +
                                       bounded("l r"));
    EXPECT_EQ(same.status, 0) << same.err;

    CLI_RESULT text = sandbox.RunShell("yes | head -c 3000000 | " + bounded("- x.txt"));
    EXPECT_EQ(text.status, 2);
    EXPECT_TRUE(text.out.empty());
    EXPECT_EQ(text.err, "quorvane-cli: Cannot compare '-' as text: it is a stream of more than "
                        "1000000 bytes, as much as the available memory allows holding.\n");

    CLI_RESULT small = sandbox.RunShell("yes | head -c 200000 | " + bounded("--brief - x.txt"));
    EXPECT_EQ(small.status, 1) << small.err;
    EXPECT_EQ(small.out, "Files - and x.txt differ\n");
}

// Names in the unified header are quoted as GNU diff quotes them, so a name cannot end the
// header line, and patch edits the file that was compared.
TEST(DiffCommand, HeaderNamesAreQuotedAndPatchFindsTheFile)
{
    CCliSandbox sandbox;
    const std::string names[] = {"x\n+++ victim.txt", "sp ace",        "q\"uo\\te", "t\tab\x01",
                                 "\xc3\xa9t\xc3\xa9", "plain-name.txt"};
    // In a folder, so that patch prefers the name of the first header, which has fewer parts.
    sandbox.WriteFile("new/new.txt", "changed\n");
    sandbox.WriteFile("victim.txt", "keep\n");
    for (const std::string& name : names) {
        sandbox.WriteFile(name, "original\n");
        CLI_RESULT ours = sandbox.Run({"diff", "--unified", name, "new/new.txt"});
        EXPECT_EQ(ours.status, 1) << name;
        sandbox.WriteFile("name", name);
        CLI_RESULT gnu = sandbox.RunShell("diff -u \"$(cat name)\" new/new.txt");
        EXPECT_EQ(ours.out, gnu.out) << name;

        sandbox.WriteFile("change.patch", ours.out);
        CLI_RESULT patched = sandbox.RunShell("patch -s -p0 < change.patch");
        EXPECT_EQ(patched.status, 0) << name << patched.err;
        EXPECT_EQ(CTempDir::ReadFile(sandbox.WorkPath(name)), "changed\n") << name;
        EXPECT_EQ(CTempDir::ReadFile(sandbox.WorkPath("victim.txt")), "keep\n") << name;
    }
}

TEST(DiffCommand, AnInvalidLineFilterIsTrouble)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.txt", "# a\n");
    sandbox.WriteFile("r.txt", "# b\n");
    for (const char* rules : {"-r:ilmf", "-r:icc"}) {
        CLI_RESULT run = sandbox.Run({"diff", rules, "-lf:re=\\(#", "l.txt", "r.txt"});
        EXPECT_EQ(run.status, 2) << rules;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "quorvane-cli: The line filter '\\(#' is not a valid regular "
                           "expression: Unmatched ( or \\(. Correct the expression or clear "
                           "the line filter.\n");
    }
}

// The text is UTF-8 whatever the locale: "." is one character.
TEST(DiffCommand, TheLineFilterDoesNotDependOnTheLocale)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.txt", "#\xc3\xa9\nsame\n");
    sandbox.WriteFile("r.txt", "#x\nsame\n");
    for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
        CLI_RESULT run = sandbox.RunShell(std::string("LC_ALL=") + locale +
                                          " \"$QUORVANE_CLI\" diff -r:ilmf '-lf:re=^#.$' "
                                          "l.txt r.txt");
        EXPECT_EQ(run.status, 0) << locale << run.out << run.err;
    }
}

// A binary file of 1 GiB against a text of 6 bytes differs by its size: nothing is loaded,
// which a limit on the address space far below the file's size shows.
TEST(DiffCommand, AnswersThatTheSizesGiveLoadNothing)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("small.txt", "small\n");
    for (const char* option : {"--brief ", ""}) {
        CLI_RESULT run = sandbox.RunShell("truncate -s 1G big.bin && " + AddressSpaceLimit() +
                                          "\"$QUORVANE_CLI\" diff " + option + "big.bin small.txt");
        EXPECT_EQ(run.status, 1) << option << run.err;
        EXPECT_EQ(run.out, option[0] ? "Files big.bin and small.txt differ\n"
                                     : "Binary files big.bin and small.txt differ\n");
    }
}

// A text over 2 GiB cannot be loaded; it is compared byte by byte, streaming, with a note.
// The files differ early, so the comparison reads little of them.
TEST(DiffCommand, FilesTooLargeForTextAreComparedAsBytes)
{
    CCliSandbox sandbox;
    CLI_RESULT run = sandbox.RunShell(
        "printf 'text\\n' > a && printf 'next\\n' > b && truncate -s 2147483650 a b && " +
        AddressSpaceLimit() + "\"$QUORVANE_CLI\" diff a b; echo \"status $?\"; rm -f a b");
    EXPECT_EQ(run.out, "Files a and b differ\nstatus 1\n");
    EXPECT_EQ(run.err, "quorvane-cli: note: 'a' is too large to compare as text (2 GiB at most); "
                       "the files were compared byte by byte.\n"
                       "quorvane-cli: note: 'b' is too large to compare as text (2 GiB at most); "
                       "the files were compared byte by byte.\n");
}

// The identical lines at the ends are set aside before the files are split into lines; the
// line numbers and context lines of the listing stay those of GNU diff.
TEST(DiffCommand, LongIdenticalEndsAreListedAsDiffListsThem)
{
    CCliSandbox sandbox;
    std::string start, end;
    for (int i = 0; i < 5000; ++i) {
        start += "line " + std::to_string(i % 7) + "\n";
        end += i % 3 ? "\n" : "x\n";
    }
    const std::pair<std::string, std::string> pairs[] = {
        {start + "a\nb\n" + end, start + "a\nc\nd\n" + end},
        {start + end, start + "\n" + end},        // an inserted line among equal ones
        {start + "x\n" + end, start + end + "y"}, // a different last line without newline
    };
    for (const auto& [left, right] : pairs) {
        sandbox.WriteFile("l.txt", left);
        sandbox.WriteFile("r.txt", right);
        for (const char* option : {"", "--unified ", "--unified=0 ", "--unified=9 "}) {
            std::string gnu =
                option[0] ? "-U " + std::string(option[9] == '=' ? option + 10 : "3 ") : "";
            CLI_RESULT ours =
                sandbox.RunShell(std::string("\"$QUORVANE_CLI\" diff ") + option + "l.txt r.txt");
            EXPECT_EQ(ours.status, 1) << option;
            EXPECT_EQ(ours.out, sandbox.RunShell("diff " + gnu + "l.txt r.txt").out) << option;
        }
    }
}

// Lines longer than the blocks the ends are read in, ended by LF or by CR alone (a CR file
// is listed as GNU diff lists the same file with LF): the ends set aside are whole lines.
TEST(DiffCommand, LongLinesAtTheEndsAreSetAsideWhole)
{
    CCliSandbox sandbox;
    const std::string longLine(150000, 'q');
    for (const char* terminator : {"\n", "\r"}) {
        std::string start, end;
        for (int i = 0; i < 300; ++i) {
            start +=
                (i % 40 ? "l" + std::to_string(i % 7) : longLine + std::to_string(i)) + terminator;
            end += (i % 50 ? std::string(i % 3 ? "" : "x") : std::to_string(i) + longLine) +
                   terminator;
        }
        const std::string t = terminator;
        const std::pair<std::string, std::string> pairs[] = {
            {start + "a" + t + "b" + t + end, start + "a" + t + "c" + t + "d" + t + end},
            {start + longLine + "1" + t + end, start + longLine + "2" + t + end},
            {start + longLine + end, start + longLine + "y" + end}, // one line runs into the end
        };
        for (const auto& [left, right] : pairs) {
            sandbox.WriteFile("l.txt", left);
            sandbox.WriteFile("r.txt", right);
            sandbox.RunShell("tr '\\r' '\\n' < l.txt > l.lf && tr '\\r' '\\n' < r.txt > r.lf");
            for (const char* context : {"", "0", "4"}) {
                const std::string ourOption = *context ? "--unified=" + std::string(context) : "";
                const std::string gnuOption = *context ? "-U " + std::string(context) : "";
                CLI_RESULT ours =
                    sandbox.RunShell("\"$QUORVANE_CLI\" diff " + ourOption +
                                     " l.txt r.txt | tr '\\r' '\\n' | grep -v '^[-+][-+][-+] '");
                CLI_RESULT gnu =
                    sandbox.RunShell("diff " + gnuOption + " l.lf r.lf | grep -v '^[-+][-+][-+] '");
                EXPECT_FALSE(gnu.out.empty());
                EXPECT_EQ(ours.out, gnu.out) << context << (t == "\r" ? " CR" : " LF");
            }
        }
    }
}

// Two files of one long line each: the listing is written as it is made, so the files are
// all that is held (60 MB here; the listing would hold as much again).
TEST(DiffCommand, ALongLineIsListedWithoutACopy)
{
    CCliSandbox sandbox;
    std::string line(30000000, 'w');
    sandbox.WriteFile("l.txt", line + "\n");
    line[line.size() / 2] = 'v';
    sandbox.WriteFile("r.txt", line + "\n");
    for (const auto& [ours, gnu] : {std::pair{"", ""}, std::pair{"--unified", "-u"}}) {
        CLI_RESULT run = sandbox.RunShell(AddressSpaceLimit(130000) + "\"$QUORVANE_CLI\" diff " +
                                          ours + " l.txt r.txt | tail -n +3 | md5sum");
        EXPECT_EQ(
            run.out,
            sandbox.RunShell(std::string("diff ") + gnu + " l.txt r.txt | tail -n +3 | md5sum").out)
            << ours;
    }
}

} // namespace

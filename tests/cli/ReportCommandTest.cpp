// quorvane-cli report: the folder report of two folders and the text report of two files,
// their exit statuses, options and misuse.

#include "CliSandbox.h"
#include "OutputTargets.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

TEST(ReportCommand, WritesTheFolderReportWithTheIncludeFilter)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/same.txt", "s");
    sandbox.WriteFile("r/same.txt", "s");
    sandbox.WriteFile("l/a<b&c.txt", "only left");
    // The title and a file name containing '<' and '&' must reach the page escaped; the file found
    // only on the left makes the status 1.
    CLI_RESULT run = sandbox.Run({"report", "--title=T & T", "-o", "f.html", "l", "r"});
    EXPECT_EQ(1, run.status) << run.err;
    std::string page = CTempDir::ReadFile(sandbox.WorkPath("f.html"));
    EXPECT_NE(std::string::npos, page.find("<title>T &amp; T</title>"));
    EXPECT_NE(std::string::npos, page.find("a&lt;b&amp;c.txt"));
    EXPECT_NE(std::string::npos, page.find("same.txt"));

    run = sandbox.Run({"report", "--include=orphans", "-o", "o.html", "l", "r"});
    EXPECT_EQ(1, run.status) << run.err;
    page = CTempDir::ReadFile(sandbox.WorkPath("o.html"));
    // With --include=orphans, a file equal on both sides is left out of the page.
    EXPECT_EQ(std::string::npos, page.find("same.txt"));
}

// Names are written as the folder command prints them: two names that differ in a byte of
// no character stay two names, and no raw byte reaches the page.
TEST(ReportCommand, WritesNamesAsTheFolderCommandDoes)
{
    CCliSandbox sandbox;
    // Two names that differ only in one byte that is no character.
    sandbox.WriteFile("l/bad\xFF", "1");
    sandbox.WriteFile("l/bad\xFE", "2");
    sandbox.WriteFile("r/keep.txt", "3");
    const CLI_RESULT run = sandbox.Run({"report", "-o", "names.html", "l", "r"});
    EXPECT_EQ(1, run.status) << run.err;
    const std::string page = CTempDir::ReadFile(sandbox.WorkPath("names.html"));
    // Each byte appears as the text \xFF or \xFE after two &nbsp; in its cell.
    EXPECT_NE(std::string::npos, page.find("&nbsp;&nbsp;bad\\xFF</td>"));
    EXPECT_NE(std::string::npos, page.find("&nbsp;&nbsp;bad\\xFE</td>"));
    // No raw 0xFF or 0xFE byte may appear anywhere in the page.
    EXPECT_EQ(std::string::npos, page.find_first_of("\xFF\xFE"));
    const CLI_RESULT folder = sandbox.Run({"folder", "l", "r"});
    EXPECT_NE(std::string::npos, folder.out.find("bad\\xFF\n")) << folder.out;
}

TEST(ReportCommand, WritesTheTextReportAndAnswersWhetherTheFilesDiffer)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("a.c", "int x;\nint y;\n");
    sandbox.WriteFile("b.c", "int x;\nint z;\n");
    CLI_RESULT run = sandbox.Run({"report", "-o", "t.html", "a.c", "b.c"});
    EXPECT_EQ(1, run.status) << run.err;
    std::string page = CTempDir::ReadFile(sandbox.WorkPath("t.html"));
    // One changed line gives "1 Differences"; "tk" spans mark syntax words and "tl" cells hold
    // line numbers, and the run below checks these are gone.
    EXPECT_NE(std::string::npos, page.find("<td>1 Differences</td>"));
    EXPECT_NE(std::string::npos, page.find("<span class=\"tk\">int</span>"));
    EXPECT_NE(std::string::npos, page.find("class=\"tl\""));

    run = sandbox.Run({"report", "--no-syntax", "--no-line-numbers", "--no-inline", "-o",
                       "plain.html", "a.c", "b.c"});
    EXPECT_EQ(1, run.status) << run.err;
    page = CTempDir::ReadFile(sandbox.WorkPath("plain.html"));
    EXPECT_EQ(std::string::npos, page.find("class=\"tk\""));
    // No line number cell may be present once --no-line-numbers is given.
    EXPECT_EQ(std::string::npos, page.find("class=\"tl\">1"));
    EXPECT_EQ(std::string::npos, page.find("<span style=\"background-color"));

    // A file compared with itself gives status 0.
    EXPECT_EQ(0, sandbox.Run({"report", "-o", "same.html", "a.c", "a.c"}).status);
}

// The program's switches stand anywhere among the arguments and apply to the comparison the
// two paths make; one that comparison cannot use is refused, naming it.
TEST(ReportCommand, TakesTheProgramsSwitchesInAnyOrder)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l/f.txt", "abc");
    sandbox.WriteFile("r/f.txt", "abd");
    // Equal times and sizes make -m:time,size call the folders equal, while -m:bin sees "abc" and
    // "abd" differ.
    sandbox.RunShell("touch -d 2020-01-01 l/f.txt r/f.txt");
    sandbox.WriteFile("upper.txt", "A\n");
    sandbox.WriteFile("lower.txt", "a\n");
    struct {
        std::vector<std::string> arguments;
        int status;
    } const runs[] = {
        {{"-m:time,size", "l", "r"}, 0},
        {{"-m:bin", "l", "r"}, 1},
        {{"l", "r", "-m:bin"}, 1},
        {{"l", "-m:bin", "r"}, 1},
        {{"-ff:ne=*.txt", "-m:bin", "l", "r"}, 0},
        {{"upper.txt", "lower.txt"}, 1},
        {{"-r:icc", "upper.txt", "lower.txt"}, 0},
        {{"upper.txt", "lower.txt", "-r:icc"}, 0},
    };
    // Each run writes to the same out.html, replacing the previous page.
    for (const auto& run : runs) {
        std::vector<std::string> arguments = {"report", "-o", "out.html"};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        const CLI_RESULT result = sandbox.Run(arguments);
        EXPECT_EQ(run.status, result.status) << Transcript(sandbox, result);
        EXPECT_EQ("", result.err) << Transcript(sandbox, result);
    }

    // A switch the comparison cannot use is refused with status 2, quoted in the message: -m:bin
    // for two files, -r:icc for two folders.
    CLI_RESULT run = sandbox.Run({"report", "-m:bin", "-o", "x.html", "upper.txt", "lower.txt"});
    EXPECT_EQ(2, run.status);
    EXPECT_NE(std::string::npos, run.err.find("\"-m:bin\"")) << run.err;
    run = sandbox.Run({"report", "-o", "x.html", "l", "r", "-r:icc"});
    EXPECT_EQ(2, run.status);
    EXPECT_NE(std::string::npos, run.err.find("\"-r:icc\"")) << run.err;
    // A refused run never creates its OUT.
    EXPECT_FALSE(std::filesystem::exists(sandbox.WorkPath("x.html")));

    // The usage names the switches and ends its lines, so a message after it starts a line.
    const CLI_RESULT help = sandbox.Run({"report", "--help"});
    EXPECT_EQ(0, help.status);
    // rfind at position 0 succeeds only when the usage starts with that text.
    EXPECT_EQ(0u, help.out.rfind("Usage: quorvane-cli report ", 0)) << help.out;
    EXPECT_NE(std::string::npos, help.out.find("[SWITCHES] -o OUT.html LEFT RIGHT\n")) << help.out;
    EXPECT_EQ('\n', help.out.back());
}

TEST(ReportCommand, MisuseIsTrouble)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("a.txt", "a\n");
    sandbox.WriteFile("d/x.txt", "x\n");
    // Running without -o is trouble.
    EXPECT_EQ(2, sandbox.Run({"report", "a.txt", "a.txt"}).status) << "no -o";
    EXPECT_EQ(2, sandbox.Run({"report", "-o", "x.html", "a.txt", "missing.txt"}).status);
    // A file paired with a folder is trouble.
    EXPECT_EQ(2, sandbox.Run({"report", "-o", "x.html", "a.txt", "d"}).status);
    const CLI_RESULT unknownInclude =
        sandbox.Run({"report", "--include=most", "-o", "x.html", "a.txt", "a.txt"});
    EXPECT_EQ(2, unknownInclude.status);
    EXPECT_NE(unknownInclude.err.find(
                  "'most' is no include choice; use all, different, identical, all-but-orphans, "
                  "different-but-orphans, orphans, left-newer, right-newer, "
                  "left-newer-and-orphans or right-newer-and-orphans."),
              std::string::npos)
        << unknownInclude.err;
    // OUT cannot be created below a path that is a regular file.
    EXPECT_EQ(2, sandbox.Run({"report", "-o", "a.txt/x.html", "a.txt", "a.txt"}).status);
}

TEST(ReportCommand, ReplacesOnlyARegularFileThatMayBeWritten)
{
    CCliSandbox sandbox;
    for (const std::string& target : MakeNodesInTheWay(sandbox)) {
        CLI_RESULT run = sandbox.Run({"report", "-o", target, "left/a.txt", "right/a.txt"});
        EXPECT_EQ(2, run.status) << target;
        // The message quotes the target and says what kind of thing stands there.
        EXPECT_NE(std::string::npos, run.err.find("\"" + target + "\": it is a")) << run.err;
        run = sandbox.Run({"report", "-o", target, "left", "right"});
        EXPECT_EQ(2, run.status) << target;
    }
    // After all these runs, every node must still be what it was made as.
    ExpectNodesInTheWayUntouched(sandbox);

    const std::string mine = sandbox.WriteFile("mine.html", "the user's own page");
    // A read-only regular file is refused and its contents stay exactly as they were.
    ASSERT_EQ(0, chmod(mine.c_str(), 0444));
    const CLI_RESULT run = sandbox.Run({"report", "-o", "mine.html", "left", "right"});
    EXPECT_EQ(2, run.status);
    EXPECT_NE(std::string::npos, run.err.find("\"mine.html\": the file is read-only")) << run.err;
    EXPECT_EQ("the user's own page", CTempDir::ReadFile(mine));
}

} // namespace

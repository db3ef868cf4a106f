// quorvane-cli export, and the comment rule of quorvane-cli diff, which needs the syntax of the
// files' language.

#include "CliSandbox.h"
#include "OutputTargets.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportCommand, WritesTheColouredPage)
{
    CCliSandbox sandbox;
    // The name holds '&' and the text holds '<' and '>', so the page must escape both, in the
    // title and inside the comment span.
    sandbox.WriteFile("a&b.c", "int x; // <note>\n");
    CLI_RESULT run = sandbox.Run({"export", "a&b.c", "-o", "page.html"});
    EXPECT_EQ(0, run.status) << run.err;
    const std::string page = CTempDir::ReadFile(sandbox.WorkPath("page.html"));
    EXPECT_NE(std::string::npos, page.find("<title>a&amp;b.c</title>"));
    EXPECT_NE(std::string::npos,
              page.find("<span class=\"tl\">1 </span><span class=\"tk\">int</span>"));
    EXPECT_NE(std::string::npos, page.find("<span class=\"tc\">// &lt;note&gt;</span>"));

    run = sandbox.Run({"export", "--no-line-numbers", "a&b.c", "-o", "plain.html"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(std::string::npos,
              CTempDir::ReadFile(sandbox.WorkPath("plain.html")).find("class=\"tl\">1"));
}

// A page declared UTF-8 holds only UTF-8: a byte of no character and a bidirectional
// override are shown escaped and marked, each as itself.
TEST(ExportCommand, WritesWhatCannotBeShownEscaped)
{
    CCliSandbox sandbox;
    // Both lines hold a byte of no character after "bad", and the comment holds the override, so
    // each must be found escaped and none as raw bytes.
    sandbox.WriteFile("bad.c", "int bad\xFF; // \xE2\x80\xAE x\nint bad\xFE;\n");
    const CLI_RESULT run = sandbox.Run({"export", "bad.c", "-o", "page.html"});
    EXPECT_EQ(0, run.status) << run.err;
    const std::string page = CTempDir::ReadFile(sandbox.WorkPath("page.html"));
    EXPECT_NE(std::string::npos, page.find("charset=UTF-8"));
    EXPECT_NE(std::string::npos, page.find("bad<span class=\"te\">\\xFF</span>"));
    EXPECT_NE(std::string::npos, page.find("bad<span class=\"te\">\\xFE</span>"));
    EXPECT_NE(std::string::npos, page.find("<span class=\"te\">\\u202E</span>"));
    // Searching the whole page for the raw bytes shows every occurrence was escaped, not only the
    // first.
    EXPECT_EQ(std::string::npos, page.find_first_of("\xFF\xFE"));
    EXPECT_EQ(std::string::npos, page.find("\xE2\x80\xAE"));
}

TEST(ExportCommand, MisuseIsTrouble)
{
    CCliSandbox sandbox;
    // Four kinds of misuse: no output file, a missing input, a binary input, and an output path
    // below a regular file.
    EXPECT_EQ(2, sandbox.Run({"export", "left/a.txt"}).status) << "no -o";
    EXPECT_EQ(2, sandbox.Run({"export", "missing.c", "-o", "x.html"}).status);
    EXPECT_EQ(2, sandbox.Run({"export", "left/b.bin", "-o", "x.html"}).status);
    EXPECT_EQ(2, sandbox.Run({"export", "left/a.txt", "-o", "left/a.txt/x.html"}).status);
}

TEST(ExportCommand, ReplacesOnlyARegularFile)
{
    CCliSandbox sandbox;
    // Each target is a node that is not a regular file; the run must refuse it and name it with
    // what it is.
    for (const std::string& target : MakeNodesInTheWay(sandbox)) {
        const CLI_RESULT run = sandbox.Run({"export", "left/a.txt", "-o", target});
        EXPECT_EQ(2, run.status) << target;
        EXPECT_NE(std::string::npos, run.err.find("\"" + target + "\": it is a")) << run.err;
    }
    // After every refusal the nodes must still be as they were made.
    ExpectNodesInTheWayUntouched(sandbox);
}

TEST(DiffCommand, IgnoreCommentsUsesTheLanguageOfTheFiles)
{
    CCliSandbox sandbox;
    sandbox.WriteFile("l.c", "int a; // one\nint b;\n");
    sandbox.WriteFile("r.c", "int a; // two\n// added\nint b;\n");
    CLI_RESULT comments = sandbox.Run({"diff", "-r:ic", "l.c", "r.c"});
    EXPECT_EQ(1, comments.status);
    EXPECT_EQ("1a2\n> // added\n", comments.out) << "the comment-only line is an added line";
    // Joining the blank-line rule with '|' makes that emptied line ignorable too, so the files are
    // equal.
    EXPECT_EQ(0, sandbox.Run({"diff", "-r:ic|ibl", "l.c", "r.c"}).status)
        << "an empty line once its comment is gone";
    // Text files have no comments to ignore.
    sandbox.WriteFile("l.txt", "a // one\n");
    // A .txt file gives no language, so the differing comments still make the files differ.
    sandbox.WriteFile("r.txt", "a // two\n");
    EXPECT_EQ(1, sandbox.Run({"diff", "-r:ic", "l.txt", "r.txt"}).status);
}

} // namespace

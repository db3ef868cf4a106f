// External tools: shell-style splitting of the argument template, matching a pair of files
// by extension, and starting a tool with an argument vector.
#include "store/settings/ExternalToolList.h"
#include "store/session/ShellWords.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// One table row: a name that appears in the test name and in failure output, the text to split,
// and the exact words expected back.
struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> words;
};

// Google Test finds this overload in the same namespace and uses it to print a parameter, so a
// failing row shows its name instead of a raw byte dump.
void PrintTo(const SplitCase& row, std::ostream* out)
{
    *out << row.name;
}

class ShellWordSplitting : public testing::TestWithParam<SplitCase> {};

// Each row must return 0 and give the whole vector exactly, so an extra, missing or reordered word
// fails the row.
TEST_P(ShellWordSplitting, SplitsLikeAShellWithoutExpanding)
{
    std::vector<std::string> words;
    EXPECT_EQ(SplitShellWords(GetParam().text, words), 0);
    EXPECT_EQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ShellWordSplitting,
    testing::Values(
        SplitCase{"plain", "%1 %2", {"%1", "%2"}}, SplitCase{"blanks", " \ta \n  b\t", {"a", "b"}},
        SplitCase{"empty", "", {}}, SplitCase{"quotes", "'a b' \"c d\"", {"a b", "c d"}},
        SplitCase{"escaped_blank", "a\\ b", {"a b"}},
        SplitCase{"escapes_in_double_quotes", "\"a\\\"b\\\\c\\$d\\q\"", {"a\"b\\c$d\\q"}},
        SplitCase{"backslash_in_single_quotes", "'a\\b'", {"a\\b"}},
        SplitCase{"apostrophe", "'it'\\''s'", {"it's"}},
        SplitCase{"empty_words", "'' \"\"", {"", ""}},
        SplitCase{"joined_parts", "a\"b c\"'d'e", {"ab cde"}},
        SplitCase{"no_expansion", "$HOME *.c ~ `x` $(y)", {"$HOME", "*.c", "~", "`x`", "$(y)"}},
        SplitCase{"line_continuation", "a\\\nb", {"ab"}},
        SplitCase{"options", "--left=%1 -R%2", {"--left=%1", "-R%2"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Each text either leaves a quote open or ends on a backslash; in "\"a\\\"" the last quote is
// escaped, so the double quote never closes. The vector is reused across texts and only the -1
// result is checked.
TEST(ShellWords, UnclosedQuotesAndTrailingBackslashFail)
{
    std::vector<std::string> words;
    for (const char* text : {"a 'b", "\"a", "a\\", "'a\"", "\"a\\\""})
        EXPECT_EQ(SplitShellWords(text, words), -1) << text;
}

// The three extension lists use different forms: ";" and ", " separators, a leading "*" and an
// entry without a dot. Both the first and the third list hold ".cpp", so list order decides which
// tool wins.
CExternalToolList MakeTools()
{
    CExternalToolList list;
    list.m_tools = {{"Sources", ".cpp;.h", "tool", "%1 %2"},
                    {"Texts", "*.TXT, md", "tool", "%1 %2"},
                    {"All C", ".c;.cpp", "tool", "%1 %2"}};
    return list;
}

// FindTool returns the index of the first tool whose list holds the extension of both paths,
// compared as whole entries and without case, or -1 when there is none. For example ".cpp" picks 0
// before 2, while ".c" skips 0 and picks 2. A name such as ".h", which is only a dot and letters,
// counts as having that extension.
TEST(ExternalTools, FindMatchesWholeExtensionsIgnoringCase)
{
    struct FindCase {
        const char* left;
        const char* right;
        int tool;
    };
    const FindCase cases[] = {
        {"/a/x.cpp", "/b/y.CPP", 0},
        {"/a/x.H", "/b/x.h", 0},
        {"/a/x.c", "/b/x.c", 2},     // ".c" is not a part of ".cpp"
        {"/a/x.txt", "/b/x.txt", 1}, // "*.TXT" in the list
        {"/a/x.md", "/b/x.md", 1},   // "md" without its dot
        {"/a/x.cpp", "/b/x.h", -1},  // the two extensions differ
        {"/a/Makefile", "/b/Makefile", -1},
        {"/a.cpp/file", "/b.cpp/file", -1}, // a dot in a folder name is no extension
        {"/a/x.cp", "/b/x.cp", -1},
        {"/a/.h", "/b/.h", 0},
    };
    CExternalToolList list = MakeTools();
    for (const FindCase& entry : cases)
        EXPECT_EQ(list.FindTool(entry.left, entry.right), entry.tool)
            << entry.left << " / " << entry.right;
}

// The template is split first and %1 and %2 are then replaced inside each word, even inside single
// quotes, so a path with blanks or an apostrophe stays one argument. The replacement runs in one
// pass, so the "%2" inside the left path is not replaced again. "%%" and "%3" stay as written, and
// the program path becomes argv[0].
TEST(ExternalTools, ArgumentsSubstitutePathsInsideWordsInOnePass)
{
    CExternalTool tool{"Tool", ".txt", "/usr/bin/tool", "--left=%1 '%2' \"%1 %%\" %3"};
    std::vector<std::string> argv;
    ASSERT_EQ(tool.MakeArguments("/tmp/a %2 b.txt", "/tmp/it's.txt", argv), 0);
    EXPECT_EQ(argv, (std::vector<std::string>{"/usr/bin/tool", "--left=/tmp/a %2 b.txt",
                                              "/tmp/it's.txt", "/tmp/a %2 b.txt %%", "%3"}));
}

// Waits until the tool wrote its file (it renames it into place when complete).
std::string WaitForFile(const std::string& path)
{
    // The loop polls up to 500 times at 10 ms each, about five seconds. A file that never appears
    // gives "(none)", so the test fails with a readable value and throws nothing.
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path) ? CTempDir::ReadFile(path) : std::string("(none)");
}

TEST(ExternalTools, RunStartsTheCommandWithTheArgumentVector)
{
    CTempDir dir;
    const std::string out = dir / "args.txt";
    // The script prints each argument in brackets to a .tmp file and then moves that file into
    // place, so WaitForFile never sees a half-written result.
    const std::string script = dir.WriteFile(
        "tool.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + out +
                       ".tmp'\nmv '" + out + ".tmp' '" + out + "'\n");
    // The owner_all bits make the script executable by its owner.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    CExternalToolList list;
    // A shell would expand "$HOME" and "*" and would split the right path at ";". The expected
    // output shows each of them unchanged and the right path as one word, so the tool must be
    // started from an argument vector, not through a shell. Index -1 lets RunTool choose the tool
    // by the ".txt" extension.
    list.m_tools = {{"Script", ".txt", script, "-x '%1' \"$HOME\" %2 *"}};
    std::string message;
    // A result of 0 comes as soon as the process starts; the script's output comes later, which is
    // why WaitForFile is needed.
    ASSERT_EQ(list.RunTool("/l/a b.txt", "/r/$(rm -rf x);.txt", -1, message), 0) << message;
    EXPECT_EQ(WaitForFile(out), "[-x]\n[/l/a b.txt]\n[$HOME]\n[/r/$(rm -rf x);.txt]\n[*]\n");
}

TEST(ExternalTools, ToolsThatCannotStartFailWithAMessage)
{
    CTempDir dir;
    CExternalToolList list;
    // These are three ways for a tool to fail to start: a program that does not exist, a template
    // whose quote never closes so splitting fails, and a file without execute permission. Each
    // message must contain the tool's name.
    list.m_tools = {{"Missing", ".txt", dir / "no-such-program", "%1 %2"},
                    {"Unquoted", ".txt", "/bin/true", "'%1 %2"},
                    {"Not executable", ".txt", dir.WriteFile("plain", "data"), "%1"}};
    for (int index = 0; index < 3; ++index) {
        std::string message;
        EXPECT_EQ(list.RunTool("a.txt", "b.txt", index, message), -1);
        EXPECT_NE(message.find(list.m_tools[index].m_name), std::string::npos) << message;
    }
    std::string message;
    // With index -1 and an extension that no tool lists, the result is -1 with a non-empty
    // message.
    EXPECT_EQ(list.RunTool("a.bin", "b.bin", -1, message), -1);
    EXPECT_FALSE(message.empty());
}

} // namespace

// Subversion's diff-cmd and merge-tool-cmd: the edit of the user's configuration file and its
// undoing, the arguments svn hands the wrappers, a real `svn diff` starting the program and a
// real conflict resolved in the merge window.
#include "shellext/Process.h"
#include "shellext/SubversionConfigText.h"
#include "shellext/SubversionIntegration.h"
#include "shellext/SvnDiffArguments.h"

#include "ShellHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A path with a blank, showing that the value is written unquoted after "diff-cmd = ".
constexpr const char* kWrapper = "/opt/my tools/quorvane-svn-diff";

struct CONFIG_CASE {
    const char* name;
    std::string original;
    std::string expected; // with kWrapper as the value
};

TEST(SubversionConfigTextTest, SetsOnlyTheOptionAndRestoresEveryByte)
{
    const std::string line = std::string("diff-cmd = ") + kWrapper;
    // Each case is edited, read back and restored, and the restore must give the original byte for
    // byte, including CRLF and a missing final break; "[helpers]" alone gets a break after the
    // header and then the option line.
    const CONFIG_CASE cases[] = {
        {"no file", "", "[helpers]\n" + line + "\n"},
        {"other sections and comments, no final line break",
         "### mine\n[auth]\n# password-stores =\n\n[miscellany]\nglobal-ignores = *.o",
         "### mine\n[auth]\n# password-stores =\n\n[miscellany]\nglobal-ignores = *.o\n"
         "[helpers]\n" +
             line + "\n"},
        {"a section with the option commented out",
         "[helpers]\n# diff-cmd = diff_program\neditor-cmd = vi\n",
         "[helpers]\n" + line + "\n# diff-cmd = diff_program\neditor-cmd = vi\n"},
        {"a header that ends the file", "[helpers]", "[helpers]\n" + line + "\n"},
        {"another case, ':' and a continuation line, CRLF",
         "[Helpers]\r\nDiff-Cmd: /usr/bin/old\r\n  --wide\r\neditor-cmd = vi\r\n",
         "[Helpers]\r\n" + line + "\r\neditor-cmd = vi\r\n"},
        {"CRLF without the section: it is added with CRLF", "[auth]\r\nx = y\r\n",
         "[auth]\r\nx = y\r\n[helpers]\r\n" + line + "\r\n"},
        {"the last of several takes effect",
         "[helpers]\ndiff-cmd = a\n[x]\ndiff-cmd = x\n[helpers]\ndiff-cmd = b",
         "[helpers]\ndiff-cmd = a\n[x]\ndiff-cmd = x\n[helpers]\n" + line},
    };
    for (const CONFIG_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit carries the new text together with replaced and added, which RestoreDiffCommand
        // needs to undo exactly this change.
        CONFIG_OPTION_EDIT edit = CSubversionConfigText::SetDiffCommand(c.original, kWrapper);
        EXPECT_EQ(edit.text, c.expected);
        auto option = CSubversionConfigText::FindDiffCommand(edit.text);
        ASSERT_TRUE(option);
        EXPECT_EQ(option->value, kWrapper);
        EXPECT_EQ(CSubversionConfigText::RestoreDiffCommand(edit.text, edit.replaced, edit.added),
                  c.original);
    }
    // A continuation line that starts with a blank joins the value with one blank: "a" and then "
    // b" give "a b".
    auto continued = CSubversionConfigText::FindDiffCommand("[helpers]\ndiff-cmd = a\n b\n");
    ASSERT_TRUE(continued);
    EXPECT_EQ(continued->value, "a b");
}

TEST(SubversionConfigTextTest, RestoringKeepsWhatTheUserWroteSince)
{
    // Restoring works on text changed after the edit: the inserted header goes with our line only
    // when nothing else was written under it.
    CONFIG_OPTION_EDIT edit = CSubversionConfigText::SetDiffCommand("[auth]\n", kWrapper);
    // A section after ours: our header goes with our line.
    EXPECT_EQ(CSubversionConfigText::RestoreDiffCommand(edit.text + "[tunnels]\nssh = x\n",
                                                        edit.replaced, edit.added),
              "[auth]\n[tunnels]\nssh = x\n");
    // An option under our header: the header stays for it.
    EXPECT_EQ(CSubversionConfigText::RestoreDiffCommand(edit.text + "editor-cmd = vi\n",
                                                        edit.replaced, edit.added),
              "[auth]\n[helpers]\neditor-cmd = vi\n");
    // When our line is no longer in the text there is nothing to undo, and nullopt is returned.
    EXPECT_EQ(CSubversionConfigText::RestoreDiffCommand("[auth]\n", edit.replaced, edit.added),
              std::nullopt);
}

TEST(SubversionConfigTextTest, RefusesValuesTheFileCannotHold)
{
    // svn runs the value as one program name, unquoted, so a blank inside is fine.
    EXPECT_TRUE(CSubversionConfigText::CanHold(kWrapper));
    // Refused: empty, a %(...)s reference the file would expand, a line break or carriage return,
    // and a trailing blank.
    for (const char* value : {"", "/a/%(home)s/w", "/a/b\n", "/a/b ", "/a\rb"})
        EXPECT_FALSE(CSubversionConfigText::CanHold(value)) << value;
}

// -L always takes the next argument, so a "-w" after it is a label; in the third case -U and
// --context also take the next argument, so no text switches result; a file name starting with a
// dash gets "./".
TEST(SvnDiffArgumentsTest, MapsSvnsArgumentsToTheProgramsCommandLine)
{
    using Args = std::vector<std::string>;
    const struct {
        Args svn;
        Args program;
    } cases[] = {
        {{"-u", "-L", "a.txt\t(revision 1)", "-L", "a.txt\t(working copy)", "/wc/base", "a.txt"},
         {"-c", "-ro:1", "/wc/base", "a.txt"}},
        // Labels that look like options are labels; a name with a dash is no switch.
        {{"-b", "-w", "-b", "--ignore-eol-style", "-L", "-w", "-L", "x", "old", "-new"},
         {"-c", "-ro:1", "-t:text", "-r:isd|ias|ieol", "old", "./-new"}},
        {{"-U", "-w", "-p", "--context", "-b", "-L", "l", "-L", "r", "/o", "/n"},
         {"-c", "-ro:1", "/o", "/n"}},
        {{"/o", "/n"}, {"-c", "-ro:1", "/o", "/n"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapSvnDiffArguments(c.svn), c.program) << c.svn.front();
    // Fewer than two file names cannot be mapped.
    EXPECT_EQ(MapSvnDiffArguments({"only-one"}), std::nullopt);
}

TEST(SvnMergeArgumentsTest, OpensTheMergeOfMineAndTheirsSavingToMerged)
{
    using Args = std::vector<std::string>;
    // svn's base, theirs, mine and merged become mine, base, theirs and an -output: switch; dash
    // names get "./" except merged, which is glued to -output:; three arguments are too few.
    EXPECT_EQ(MapSvnMergeArguments({"/t/base", "/t/theirs", "/t/mine", "/t/merged", "a.txt"}),
              (Args{"-merge", "/t/mine", "/t/base", "/t/theirs", "-output:/t/merged"}));
    EXPECT_EQ(MapSvnMergeArguments({"-b", "-t", "m", "-merged"}),
              (Args{"-merge", "m", "./-b", "./-t", "-output:-merged"}));
    EXPECT_EQ(MapSvnMergeArguments({"b", "t", "m"}), std::nullopt);
}

class SubversionTest : public CShellHomeTest {
protected:
    SubversionTest()
    {
        // Only the folder is made; each test writes the configuration file itself when it needs
        // one.
        fs::create_directory(m_home / ".subversion");
        m_config = m_home / ".subversion/config";
    }

    bool SvnInstalled() const
    {
        // Both programs are needed, since the tests create repositories with svnadmin.
        return !FindExecutable("svn").empty() && !FindExecutable("svnadmin").empty();
    }
    std::string Config() const { return CTempDir::ReadFile(m_config); }
    bool BackupKept() const
    {
        // The backup lives under a registry key; its absence after switching off shows that it was
        // dropped.
        return m_registry.KeyExists(RegistryHive::CurrentUser, CSubversionIntegration::BackupKey());
    }
    std::string SvnState()
    {
        // Returns what follows the five-character prefix, e.g. "svn: on" gives "on", or an empty
        // string when no such line is printed.
        for (const std::string& line : SplitLines(Status()))
            if (line.starts_with("svn: "))
                return line.substr(5);
        return std::string();
    }
    // Runs svn in `folder` with the test's home; its exit status.
    int Svn(const std::string& folder, const Lines& arguments)
    {
        // folder reaches sh as $0, so the cd needs no quoting inside the script; --non-interactive
        // keeps svn from prompting.
        Lines argv = {"sh", "-c", "cd \"$0\" && exec svn --non-interactive \"$@\"", folder};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunProgram(argv);
    }

    std::string m_config;
};

// The user's configuration: comments, other sections and a diff program of their own.
const std::string kUserConfig = "### Mine, edited by hand.\n"
                                "[auth]\n"
                                "# password-stores = gpg-agent\n"
                                "\n"
                                "[helpers]\n"
                                "# editor-cmd = vi\n"
                                "diff-cmd = /usr/local/bin/my diff\n"
                                "\n"
                                "[miscellany]\n"
                                "global-ignores = *.o *.lo\n";

TEST_F(SubversionTest, SvnDiffStartsTheProgramAndSwitchingOffRestoresTheFile)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    std::ofstream(m_config) << kUserConfig;
    // The program is found on PATH, as an installed one would be.
    m_registry.DeleteValue(RegistryHive::CurrentUser, "Software\\Ostrinel\\Quorvane", "AppFolder");
    fs::copy_file(m_home / "app/quorvane", m_home / "bin/quorvane");

    ASSERT_EQ(Tool({"--svn"}), 0);
    ASSERT_EQ(Tool({"--svn"}), 0) << "a second switch-on keeps the first backup";
    EXPECT_EQ(SvnState(), "on");
    const std::string wrapper = FindSvnDiffWrapper(QUORVANE_SHELL_TOOL);
    ASSERT_FALSE(wrapper.empty());
    std::string expected = kUserConfig;
    const std::string theirs = "diff-cmd = /usr/local/bin/my diff";
    // The user's diff-cmd is replaced in place, and merge-tool-cmd goes right after the header; 10
    // is the length of "[helpers]\n".
    expected.replace(expected.find(theirs), theirs.size(), "diff-cmd = " + wrapper);
    const std::string mergeWrapper = FindSvnMergeWrapper(wrapper);
    ASSERT_FALSE(mergeWrapper.empty());
    expected.replace(expected.find("[helpers]\n"), 10,
                     "[helpers]\nmerge-tool-cmd = " + mergeWrapper + "\n");
    EXPECT_EQ(Config(), expected);

    const std::string repo = m_home / "repo";
    const std::string copy = m_home / "wc";
    ASSERT_EQ(RunProgram({"svnadmin", "create", repo}), 0);
    ASSERT_EQ(Svn(m_home.Path(), {"checkout", "-q", "file://" + repo, copy}), 0);
    std::ofstream(copy + "/a b.txt") << "one\n";
    ASSERT_EQ(Svn(copy, {"add", "-q", "a b.txt"}), 0);
    ASSERT_EQ(Svn(copy, {"commit", "-q", "-m", "one"}), 0);
    std::ofstream(copy + "/a b.txt") << "two\n";

    // svn diff runs the diff-cmd wrapper, which launches the program; Recorded then waits for its
    // arguments.
    ASSERT_EQ(Svn(copy, {"diff"}), 0);
    Lines arguments = Recorded();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ((Lines{arguments[0], arguments[1], arguments[3]}),
              (Lines{"-c", "-ro:1", copy + "/a b.txt"}));
    // The third argument is a temporary base copy made by svn, so its contents are checked rather
    // than its path.
    EXPECT_EQ(CTempDir::ReadFile(arguments[2]), "one\n") << "the left side is the base";
    // With -x, -w and --ignore-eol-style reach the wrapper and add "-t:text" and "-r:ias|ieol"
    // after -c and -ro:1, six arguments in all.
    ASSERT_EQ(Svn(copy, {"diff", "-x", "-w --ignore-eol-style"}), 0);
    arguments = Recorded();
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_EQ((Lines{arguments[2], arguments[3]}), (Lines{"-t:text", "-r:ias|ieol"}));

    ASSERT_EQ(Tool({"--no-svn"}), 0);
    EXPECT_EQ(Config(), kUserConfig);
    EXPECT_FALSE(BackupKept());
    EXPECT_EQ(SvnState(), "off");
}

TEST_F(SubversionTest, AMissingFileIsMadeAndRemovedAgain)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    // With no configuration file, switching on creates one holding only the helpers section, with
    // merge-tool-cmd before diff-cmd.
    ASSERT_EQ(Tool({"--register", "--svn"}), 0);
    EXPECT_EQ(SvnState(), "on");
    const std::string wrapper = FindSvnDiffWrapper(QUORVANE_SHELL_TOOL);
    EXPECT_EQ(Config(), "[helpers]\nmerge-tool-cmd = " + FindSvnMergeWrapper(wrapper) +
                            "\ndiff-cmd = " + wrapper + "\n");
    // --unregister also undoes the svn setting, and the file the tool made is removed entirely.
    ASSERT_EQ(Tool({"--unregister"}), 0);
    EXPECT_FALSE(fs::exists(m_config));
    EXPECT_FALSE(BackupKept());
}

TEST_F(SubversionTest, AValueTheUserSetSinceIsLeftAlone)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    std::ofstream(m_config) << kUserConfig;
    ASSERT_EQ(Tool({"--svn"}), 0);
    // The tool's value is overwritten with another diff-cmd, so switching off must keep the user's
    // new text and still drop the backup.
    const std::string changed = "[helpers]\ndiff-cmd = /usr/bin/othertool\n";
    std::ofstream(m_config) << changed;
    ASSERT_EQ(Tool({"--no-svn"}), 0);
    EXPECT_EQ(Config(), changed);
    EXPECT_FALSE(BackupKept());
}

TEST_F(SubversionTest, TheUsersMergeToolComesBackByteForByte)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    std::string original = kUserConfig;
    // The user's merge tool uses ':', CRLF and a continuation line, so only an exact restore gives
    // back the same bytes.
    original.replace(original.find("[helpers]\n"), 10,
                     "[helpers]\r\nmerge-tool-cmd: /usr/bin/mine\r\n   --continued\r\n");
    std::ofstream(m_config) << original;
    ASSERT_EQ(Tool({"--svn"}), 0);
    const std::string wrapper = FindSvnDiffWrapper(QUORVANE_SHELL_TOOL);
    // The inserted line takes the CRLF ending of its section.
    EXPECT_NE(Config().find("merge-tool-cmd = " + FindSvnMergeWrapper(wrapper) + "\r\n"),
              std::string::npos)
        << Config();
    // A second switch-on must not overwrite the backup taken from the user's file.
    ASSERT_EQ(Tool({"--svn"}), 0);
    ASSERT_EQ(Tool({"--no-svn"}), 0);
    EXPECT_EQ(Config(), original);
    EXPECT_FALSE(BackupKept());

    // One the user set since stays.
    ASSERT_EQ(Tool({"--svn"}), 0);
    std::string changed = Config();
    const size_t at = changed.find("merge-tool-cmd = ");
    // Replaces from the option name up to the carriage return, that is, only our line's text, with
    // a value of the user's own.
    changed.replace(at, changed.find('\r', at) - at, "merge-tool-cmd = /usr/bin/other");
    std::ofstream(m_config) << changed;
    ASSERT_EQ(Tool({"--no-svn"}), 0);
    std::string expected = original;
    // The expected text is the original with the user's merge-tool-cmd, continuation included,
    // swapped for the new line.
    expected.replace(expected.find("merge-tool-cmd"),
                     std::string("merge-tool-cmd: /usr/bin/mine\r\n   --continued").size(),
                     "merge-tool-cmd = /usr/bin/other");
    EXPECT_EQ(Config(), expected);
}

#ifdef QUORVANE_MERGE_SCRIPT
TEST_F(SubversionTest, AConflictOfAnUpdateIsResolvedInTheMergeWindow)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    // The program is the window with a user who takes REMOTE (svn's THEIRS) and saves.
    WriteExecutable(m_home / "app/quorvane", "#!/bin/sh\nQT_QPA_PLATFORM=offscreen exec '" +
                                                 std::string(QUORVANE_MERGE_SCRIPT) + "' \"$@\"\n");
    ASSERT_EQ(Tool({"--svn"}), 0);
    const std::string repo = m_home / "repo";
    const std::string mine = m_home / "mine";
    const std::string theirs = m_home / "theirs";
    ASSERT_EQ(RunProgram({"svnadmin", "create", repo}), 0);
    ASSERT_EQ(Svn(m_home.Path(), {"checkout", "-q", "file://" + repo, mine}), 0);
    std::ofstream(mine + "/a.txt") << "1\n2\n3\n4\n5\n";
    ASSERT_EQ(Svn(mine, {"add", "-q", "a.txt"}), 0);
    ASSERT_EQ(Svn(mine, {"commit", "-q", "-m", "base"}), 0);
    ASSERT_EQ(Svn(m_home.Path(), {"checkout", "-q", "file://" + repo, theirs}), 0);
    const std::string incoming = "1\n2 theirs\n3\n4 theirs\n5\n";
    std::ofstream(theirs + "/a.txt") << incoming;
    ASSERT_EQ(Svn(theirs, {"commit", "-q", "-m", "theirs"}), 0);
    std::ofstream(mine + "/a.txt") << "1\n2 mine\n3\n4\n5\n";

    // svn launches a merge tool only when it may talk to the user (no terminal here), and
    // not with -q.
    std::string told;
    // --force-interactive lets svn launch the tool without a terminal, /dev/null as input keeps
    // svn from waiting, and --accept=launch hands the conflict to merge-tool-cmd.
    ASSERT_EQ(RunProgram({"sh", "-c",
                          "cd \"$0\" && exec svn update --force-interactive --accept=launch "
                          "</dev/null",
                          mine},
                         &told),
              0);
    // The merge window takes their side and saves, so the file holds the incoming text and svn
    // status shows no conflict.
    EXPECT_EQ(CTempDir::ReadFile(mine + "/a.txt"), incoming);
    std::string status;
    RunProgram({"svn", "status", mine + "/a.txt"}, &status);
    EXPECT_EQ(status.find('C'), std::string::npos) << status;
}
#endif

TEST_F(SubversionTest, AConfigurationThatIsNotAFileIsLeftAlone)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    fs::create_directory(m_config);
    // A folder where the file should be makes the tool exit with 2 and take no backup; switching
    // off then has nothing to undo and succeeds.
    EXPECT_EQ(Tool({"--svn"}), 2);
    EXPECT_TRUE(fs::is_directory(m_config));
    EXPECT_FALSE(BackupKept());
    EXPECT_EQ(Tool({"--no-svn"}), 0);
}

TEST_F(SubversionTest, AFailedWriteLeavesTheFileAndTheBackupAsTheyWere)
{
    if (!SvnInstalled())
        GTEST_SKIP() << "Subversion is not installed";
    // A file too large for the size limit the tool runs under; the registry still fits.
    const std::string large = kUserConfig + std::string(64 * 1024, '#') + "\n";
    std::ofstream(m_config) << large;
    // trap '' XFSZ ignores the file-size signal, so the oversized write returns an error instead
    // of killing the tool, which then exits with 2.
    const std::string limited = "trap '' XFSZ; ulimit -f 16 && exec \"$0\" --svn";
    EXPECT_EQ(RunProgram({"sh", "-c", limited, QUORVANE_SHELL_TOOL}), 2);
    EXPECT_EQ(Config(), large);
    EXPECT_FALSE(BackupKept());
    // Only the configuration file may remain in .subversion, so any temporary file used for the
    // write must be gone after the failure.
    for (const auto& entry : fs::directory_iterator(m_home / ".subversion"))
        EXPECT_EQ(entry.path(), m_config) << "no temporary file is left";
}

} // namespace

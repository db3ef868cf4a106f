// quorvane-shell end to end in a temporary home: registration of the menus and of git's
// tools and its undoing, the commands the menus run, and what the library exports.
#include "shellext/FileManagerMenus.h"
#include "shellext/GitIntegration.h"
#include "shellext/MenuActions.h"
#include "shellext/Process.h"
#include "shellext/ShellRegistration.h"
#include "shellext/ShellSettings.h"

#include "ShellHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using RegistrationTest = CShellHomeTest;

// Runs the shell tool and library in the fixture's temporary home and registry and checks what
// they leave behind: registry keys, each file manager's scripts, desktop entries and actions,
// git's global configuration and Thunar's action file. Several tests compare a Snapshot() of the
// home taken before registering with one taken after unregistering. Between steps they check
// Status() against StatusOf: 2 when the menus are complete, 1 when partly written, 0 after
// unregistering, with the git state beside it. Quoting helpers and the library's exported symbols
// are tested on their own, without the fixture.
TEST_F(RegistrationTest, RegisterThenUnregisterLeavesTheHomeAsItWas)
{
    // The user's own things: a script of the same name as ours, and a diff tool of git's.
    fs::create_directories(m_home / "data/nautilus/scripts");
    // The user's script stands where the flat menu would put its item; a cascaded registration
    // must neither change nor remove it.
    WriteExecutable(m_home / "data/nautilus/scripts/Compare", "#!/bin/sh\necho mine\n");
    Git({"config", "--global", "diff.tool", "usertool"});
    // Taken once the user's things exist, so the final comparison shows that unregistering removes
    // exactly what registering added.
    const auto before = Snapshot();

    ASSERT_EQ(Tool({"--register", "--git"}), 0);
    EXPECT_EQ(Status(), StatusOf(2, "on"));
    const RegistryHive classes = RegistryHive::ClassesRoot;
    // Each handler key's default value names the class id, whose InprocServer32 holds the
    // library's canonical path.
    for (const char* key : {"*\\ShellEx\\ContextMenuHandlers\\Quorvane",
                            "Folder\\ShellEx\\DragDropHandlers\\Quorvane",
                            "Directory\\Background\\ShellEx\\ContextMenuHandlers\\Quorvane"})
        EXPECT_EQ(m_registry.ReadString(classes, key, ""), kShellClassId) << key;
    EXPECT_EQ(m_registry.ReadString(
                  classes, std::string("CLSID\\") + kShellClassId + "\\InprocServer32", ""),
              fs::canonical(QUORVANE_SHELL_LIBRARY).string());
    for (const char* file :
         {"data/kio/servicemenus/quorvane.desktop", "data/kservices5/ServiceMenus/quorvane.desktop",
          "data/nautilus/scripts/Quorvane/Compare", "config/caja/scripts/Quorvane/Compare to..."})
        EXPECT_TRUE(IsExecutable(m_home / file)) << file;
    EXPECT_TRUE(fs::exists(m_home / "data/nemo/actions/quorvane-compare.nemo_action"));
    EXPECT_EQ(Git({"config", "--global", "diff.tool"}), "quorvane\n");

    // Removing one action file is enough to make the registration partial.
    fs::remove(m_home / "data/nemo/actions/quorvane-hex.nemo_action");
    EXPECT_EQ(Status(), StatusOf(1, "on"));
    // Registering again completes it, and still leaves nothing behind on unregistering.
    ASSERT_EQ(Tool({"--register", "--git"}), 0);
    EXPECT_EQ(Status(), StatusOf(2, "on"));

    ASSERT_EQ(Tool({"--unregister"}), 0);
    EXPECT_EQ(Status(), StatusOf(0, "off"));
    // Unregistering removes the class, the ProgID and git's backup key, and git's values go back
    // to the user's, with nothing left that matches the regexp.
    EXPECT_FALSE(m_registry.KeyExists(classes, std::string("CLSID\\") + kShellClassId));
    EXPECT_FALSE(m_registry.KeyExists(classes, "Quorvane.ShellContextMenu"));
    EXPECT_FALSE(m_registry.KeyExists(RegistryHive::CurrentUser,
                                      "Software\\Ostrinel\\Quorvane\\Integration\\Git"));
    EXPECT_EQ(Git({"config", "--global", "diff.tool"}), "usertool\n");
    EXPECT_EQ(Git({"config", "--global", "--get-regexp", "quorvane|prompt"}), "");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RegistrationTest, AUsersOwnThingAtAMenuPathIsNeverReplacedNorRemoved)
{
    // What may stand at the paths the menus use: the user's own file and script, a link into
    // the user's dotfiles, a folder, and a menu of ours from an earlier version.
    const std::string servicemenu = m_home / "data/kio/servicemenus/quorvane.desktop";
    const std::string script = m_home / "config/caja/scripts/Quorvane/Compare";
    const std::string link = m_home / "data/nemo/actions/quorvane-compare.nemo_action";
    const std::string folder = m_home / "data/kservices5/ServiceMenus/quorvane-item.desktop";
    const std::string older = m_home / "data/nautilus/scripts/Quorvane/Compare in Hex";
    for (const std::string& path : {servicemenu, script, link, folder, older})
        fs::create_directories(fs::path(path).parent_path());
    std::ofstream(servicemenu) << "[Desktop Entry]\nType=Service\n# mine\n";
    WriteExecutable(script, "#!/bin/sh\necho mine\n");
    fs::create_directories(m_home / "dotfiles");
    std::ofstream(m_home / "dotfiles/compare.nemo_action") << "[Nemo Action]\nName=Mine\n";
    fs::create_symlink(m_home / "dotfiles/compare.nemo_action", link);
    fs::create_directories(folder);
    std::ofstream(folder + "/inside") << "mine";
    // kMenuMark in its text makes this old script one of ours, so it is overwritten rather than
    // refused and is taken out of the snapshot before.
    WriteExecutable(older, std::string("#!/bin/sh\n# ") + kMenuMark + "\nexec old\n");
    auto before = Snapshot();
    before.erase(older);

    std::string told;
    // Status 2 reports each refused path in the output, while the other menus are still written.
    EXPECT_EQ(Tool({"--register"}, told), 2);
    for (const std::string& path : {servicemenu, script, link, folder})
        EXPECT_NE(told.find("\"" + path + "\" was not written by quorvane-shell"),
                  std::string::npos)
            << told;
    EXPECT_EQ(told.find(older), std::string::npos) << "a menu of ours is simply replaced";
    // The replaced script now holds the current command.
    EXPECT_NE(CTempDir::ReadFile(older).find("run hex"), std::string::npos);
    // The refused paths leave the menus only partly on.
    EXPECT_EQ(Status(), StatusOf(1, "off"));
    auto registered = Snapshot();
    // Every path the user had keeps its contents; the snapshot after registering may hold more
    // paths, and only the user's are compared.
    for (const auto& [path, contents] : before)
        EXPECT_EQ(registered[path], contents) << path;

    ASSERT_EQ(Tool({"--unregister"}), 0);
    // Unregistering also removes the replaced old script, which is why it was dropped from the
    // snapshot before.
    EXPECT_EQ(Snapshot(), before);
    // The snapshot compares contents only, so this checks that the link is still a link to the
    // same target.
    EXPECT_EQ(fs::read_symlink(link), m_home / "dotfiles/compare.nemo_action");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(RegistrationTest, MenusFollowTheOptionsAndParseAsDesktopEntries)
{
    // The options are DWORDs under kShellOptionsKey, read at registration: 0 turns cascading off
    // and 1 turns background items on.
    m_registry.WriteDword(RegistryHive::CurrentUser, kShellOptionsKey, "Cascaded", 0);
    m_registry.WriteDword(RegistryHive::CurrentUser, kShellOptionsKey, "Background", 1);
    ASSERT_EQ(Tool({"--register"}), 0);
    EXPECT_TRUE(IsExecutable(m_home / "data/nautilus/scripts/Compare")) << "flat scripts";
    EXPECT_FALSE(fs::exists(m_home / "data/nautilus/scripts/Quorvane"));
    EXPECT_TRUE(fs::exists(m_home / "data/nemo/actions/quorvane-background-left.nemo_action"));
    const std::string dolphin =
        CTempDir::ReadFile(m_home / "data/kio/servicemenus/quorvane.desktop");
    EXPECT_EQ(dolphin.find("X-KDE-Submenu"), std::string::npos);
    // Every .desktop and .nemo_action file written is checked line by line for the key-file shape:
    // blank, comment, [group], or key=value with a key that is not empty.
    for (const auto& entry : fs::recursive_directory_iterator(m_home / "data")) {
        std::string extension = entry.path().extension();
        if (extension != ".desktop" && extension != ".nemo_action")
            continue;
        for (const std::string& line : SplitLines(CTempDir::ReadFile(entry.path()))) {
            bool group = line.starts_with('[') && line.ends_with(']');
            bool pair = line.find('=') != std::string::npos && line.find('=') > 0;
            EXPECT_TRUE(line.empty() || line.starts_with('#') || group || pair)
                << entry.path() << ": " << line;
        }
    }
    // Registering again with other options replaces the menus, leaving none behind.
    m_registry.WriteDword(RegistryHive::CurrentUser, kShellOptionsKey, "Cascaded", 1);
    // Turning cascading back on must remove the flat scripts rather than add the submenu beside
    // them.
    ASSERT_EQ(Tool({"--register"}), 0);
    EXPECT_FALSE(fs::exists(m_home / "data/nautilus/scripts/Compare"));
    EXPECT_TRUE(fs::exists(m_home / "data/nautilus/scripts/Quorvane/Compare"));
    // The menus are complete, and git was never switched on in this test.
    EXPECT_EQ(Status(), StatusOf(2, "off"));
}

TEST_F(RegistrationTest, ScriptsStartTheProgramOnTheSelection)
{
    ASSERT_EQ(Tool({"--register"}), 0);
    const std::string folder = m_home / "files";
    fs::create_directory(folder);
    // A name with a space and one starting with a dash check that arguments are neither split nor
    // read as options.
    for (const char* name : {"a b.txt", "-x.txt"})
        std::ofstream(folder + "/" + name) << name;
    // Scripts run in the folder shown, with the names as arguments, as the file managers run
    // them.
    const std::string script = m_home / "data/nautilus/scripts/Quorvane/Compare in Text";
    // sh gets the folder and the script as $1 and $2 and runs the script from the folder with
    // relative names, which reach the program made absolute.
    ASSERT_EQ(
        RunProgram({"sh", "-c", "cd \"$1\" && \"$2\" -x.txt 'a b.txt'", "sh", folder, script}), 0);
    EXPECT_EQ(Recorded(), (Lines{"-c", folder + "/-x.txt", folder + "/a b.txt", "-t:text"}));

    // run left remembers a file and run compare then starts the program with it as the left side;
    // "--" lets the dashed name pass as a path.
    ASSERT_EQ(Tool({"run", "left", folder + "/a b.txt"}), 0);
    ASSERT_EQ(Tool({"run", "compare", "--", folder + "/-x.txt"}), 0);
    EXPECT_EQ(Recorded(), (Lines{"-c", folder + "/a b.txt", folder + "/-x.txt"}));
    std::string menu;
    // The JSON menu for the next file offers to compare to the remembered one, with the label's
    // quotes escaped inside the JSON string.
    ASSERT_EQ(Tool({"menu", "--json", folder + "/-x.txt"}, &menu), 0);
    EXPECT_NE(menu.find("\"text\":\"&Compare to \\\"a b.txt\\\"\",\"kind\":2"), std::string::npos)
        << menu;
    EXPECT_EQ(Tool({"run", "compare", folder, folder + "/a b.txt"}), 1) << "a folder and a file";
}

TEST_F(RegistrationTest, GitDifftoolStartsTheProgramAndSwitchingOffRestores)
{
    const std::string repo = m_home / "repo";
    Git({"init", "-q", repo});
    std::ofstream(repo + "/-dash.txt") << "one\n";
    Git({"-C", repo, "add", "--", "-dash.txt"});
    // The identity is passed with -c so the commit needs nothing from the global configuration
    // that the test changes next.
    Git({"-C", repo, "-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "one"});
    std::ofstream(repo + "/-dash.txt") << "two\n";
    Git({"config", "--global", "diff.tool", "usertool"});

    ASSERT_EQ(Tool({"--git"}), 0);
    // If the second switch-on took our own values as the user's, switching off would not bring
    // usertool back.
    ASSERT_EQ(Tool({"--git"}), 0) << "a second switch-on keeps the first backup";
    Git({"-C", repo, "difftool"});
    Lines arguments = Recorded();
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "-c");
    // The dashed name reaches the program as ./-dash.txt; the middle argument is not checked.
    EXPECT_EQ(arguments[2], "./-dash.txt") << "a name with a dash is not a switch";

    ASSERT_EQ(Tool({"--no-git"}), 0);
    EXPECT_EQ(Git({"config", "--global", "diff.tool"}), "usertool\n");
    EXPECT_EQ(Git({"config", "--global", "--get-regexp", "quorvane|prompt"}), "");
}

TEST_F(RegistrationTest, GitRoundTripsGiveTheUsersFileBackByteForByte)
{
    const struct {
        const char* name;
        const char* file; // under the home
        std::optional<std::string> original;
    } cases[] = {
        {"none", ".gitconfig", std::nullopt},
        {"CRLF and comments", ".gitconfig",
         "# mine\r\n[user]\r\n\tname = me\r\n[diff]\r\n\ttool = usertool ; my favourite\r\n"},
        {"diff.tool with several values", ".gitconfig",
         "[diff]\n\ttool = othertool\n\ttool = thirdtool\n[merge]\n\ttool = othertool\n"},
        {"the XDG file only", "config/git/config", "[core]\n\teditor = vi\n"},
        {"a link into the user's dotfiles", "dotfiles/gitconfig", "[alias]\n\tst = status\n"},
        {"GIT_CONFIG_GLOBAL", "elsewhere/global", "[difftool]\n\tprompt = true\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts the user's file at one place the global configuration is read from:
        // .gitconfig, the file under config/git, a file that a .gitconfig link points to, or the
        // path in GIT_CONFIG_GLOBAL.
        const std::string path = m_home / c.file;
        // The variable stays set for the rest of the test, so this case is last among the files,
        // and the folder check at the end relies on it.
        if (c.file == std::string("elsewhere/global"))
            Set("GIT_CONFIG_GLOBAL", path);
        fs::create_directories(fs::path(path).parent_path());
        // Written in binary so that CRLF endings reach the file exactly.
        if (c.original)
            std::ofstream(path, std::ios::binary) << *c.original;
        const bool linked = c.file == std::string("dotfiles/gitconfig");
        if (linked)
            fs::create_symlink(path, m_home / ".gitconfig");
        // git's own reading of the values before the round trip, compared after it beside the raw
        // bytes.
        const std::string values = c.original ? Git({"config", "--global", "--list"}) : "";

        ASSERT_EQ(Tool({"--register", "--git"}), 0);
        EXPECT_EQ(Git({"config", "--global", "diff.tool"}), "quorvane\n");
        // A prompt value the user already had stays in effect; otherwise ours is false.
        EXPECT_EQ(Git({"config", "--global", "difftool.prompt"}),
                  c.original && c.original->find("prompt") != std::string::npos ? "true\n"
                                                                                : "false\n");
        ASSERT_EQ(Tool({"--git"}), 0) << "switching on again";
        ASSERT_EQ(Tool({"--no-git"}), 0);
        // A file that did not exist before switch-on is removed again rather than left empty.
        EXPECT_EQ(fs::exists(path), c.original.has_value());
        if (c.original) {
            EXPECT_EQ(CTempDir::ReadFile(path), *c.original);
        }

        ASSERT_EQ(Tool({"--register", "--git"}), 0);
        ASSERT_EQ(Tool({"--unregister"}), 0);
        // Unregistering already undid git, so a switch-off after it has nothing to do and must
        // still succeed.
        ASSERT_EQ(Tool({"--no-git"}), 0) << "nothing left to undo";
        EXPECT_EQ(fs::exists(path), c.original.has_value());
        if (c.original) {
            EXPECT_EQ(CTempDir::ReadFile(path), *c.original);
            EXPECT_EQ(Git({"config", "--global", "--list"}), values);
            // The link must still be a link, not a regular file holding the same text.
            EXPECT_EQ(fs::is_symlink(m_home / ".gitconfig"), linked);
            // Removed so the next case starts with no global configuration of its own.
            fs::remove(path);
            fs::remove(m_home / ".gitconfig");
        }
    }

    // Something other than a file where the configuration is: refused, and nothing to undo.
    fs::create_directories(m_home / "elsewhere/global");
    // A folder at the GIT_CONFIG_GLOBAL path makes switch-on fail with 2 and name the path; since
    // nothing changed, switch-off succeeds and leaves the folder.
    std::string told;
    EXPECT_EQ(Tool({"--git"}, told), 2);
    EXPECT_NE(told.find("\"" + m_home / "elsewhere/global" + "\" could not be changed"),
              std::string::npos)
        << told;
    EXPECT_EQ(Tool({"--no-git"}), 0);
    EXPECT_TRUE(fs::is_directory(m_home / "elsewhere/global"));
}

TEST_F(RegistrationTest, ABackupOfAnEarlierVersionIsUndoneAndNeverSticks)
{
    // Earlier versions set the values through git and kept the user's by name; one whose set
    // failed on a name with several values could never be switched off.
    const std::string key = CGitIntegration::BackupKey();
    const RegistryHive user = RegistryHive::CurrentUser;
    // In the older backup key, Backup.<name> holds a user's value to put back and Unset.<name>
    // marks a name of ours to remove.
    m_registry.WriteString(user, key, "Backup.diff.tool", "usertool");
    m_registry.WriteDword(user, key, "Unset.difftool.quorvane.cmd", 1);
    Git({"config", "--global", "diff.tool", "quorvane"});
    Git({"config", "--global", "difftool.quorvane.cmd", "q"});
    ASSERT_EQ(Tool({"--no-git"}), 0);
    // Only the user's diff.tool is left: it is restored from Backup, and the cmd is removed by
    // Unset.
    EXPECT_EQ(Git({"config", "--global", "--get-regexp", "diff"}), "diff.tool usertool\n");
    EXPECT_FALSE(m_registry.KeyExists(user, key));

    // A backup that names one value of a name with several must not lead to a rewrite; the file
    // stays byte for byte and the key is dropped anyway, so switching off never sticks.
    const std::string several = "[diff]\n\ttool = othertool\n\ttool = thirdtool\n";
    std::ofstream(m_home / ".gitconfig") << several;
    m_registry.WriteString(user, key, "Backup.diff.tool", "thirdtool");
    ASSERT_EQ(Tool({"--no-git"}), 0);
    EXPECT_EQ(CTempDir::ReadFile(m_home / ".gitconfig"), several);
    EXPECT_FALSE(m_registry.KeyExists(user, key));
}

TEST_F(RegistrationTest, ThunarActionsAreMergedBesideTheUsersOwn)
{
    const std::string uca = m_home / "config/Thunar/uca.xml";
    fs::create_directories(m_home / "config/Thunar");
    const std::string mine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>"
                             "<name>Open Terminal Here</name><unique-id>1-1</unique-id>"
                             "<command>xterm %f</command><directories/></action>\n</actions>\n";
    std::ofstream(uca) << mine;

    ASSERT_EQ(Tool({"--register"}), 0);
    const std::string merged = CTempDir::ReadFile(uca);
    EXPECT_NE(merged.find("Open Terminal Here"), std::string::npos);
    EXPECT_NE(merged.find("<unique-id>quorvane-compare</unique-id>"), std::string::npos);
    // The merged action passes %F, Thunar's list of the selected files.
    EXPECT_NE(merged.find("run compare %F</command>"), std::string::npos);
    // The user's file before the first merge is kept as a backup beside it.
    EXPECT_EQ(CTempDir::ReadFile(uca + ".quorvane-backup"), mine);
    ASSERT_EQ(Tool({"--register"}), 0) << "registering again replaces our actions";
    // A second registration must give the same merged text, not our actions twice, and must keep
    // the first backup rather than back up the merged file.
    EXPECT_EQ(CTempDir::ReadFile(uca), merged);
    EXPECT_EQ(CTempDir::ReadFile(uca + ".quorvane-backup"), mine) << "the first backup stays";
    EXPECT_EQ(Status(), StatusOf(2, "off"));

    ASSERT_EQ(Tool({"--unregister"}), 0);
    // Unregistering keeps the user's action and drops ours and the backup file.
    const std::string left = CTempDir::ReadFile(uca);
    EXPECT_NE(left.find("<command>xterm %f</command>"), std::string::npos);
    EXPECT_EQ(left.find("quorvane"), std::string::npos);
    EXPECT_FALSE(fs::exists(uca + ".quorvane-backup"));

    // A file that is not Thunar's actions is left as it is, and the failure is told.
    std::ofstream(uca) << "<actions><action>";
    // A truncated file is not read as actions, so registration fails with 2 and leaves the file
    // untouched.
    EXPECT_EQ(Tool({"--register"}), 2);
    EXPECT_EQ(CTempDir::ReadFile(uca), "<actions><action>");
}

TEST_F(RegistrationTest, ThunarsFileComesBackByteForByte)
{
    const std::string uca = m_home / "config/Thunar/uca.xml";
    // The \xE9 bytes are Latin-1 text, not valid UTF-8, for the case that declares that encoding.
    const std::string action = "<action><name>R\xE9sum\xE9</name><unique-id>1-1</unique-id>"
                               "<command>xterm %f</command><directories/></action>";
    const struct {
        const char* name;
        std::optional<std::string> original;
        std::string kept; // what must stand in the file while ours are in it
    } cases[] = {
        {"none", std::nullopt, "quorvane-compare"},
        {"latin-1, a document type, comments, CRLF and a layout of its own",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!DOCTYPE actions>\r\n<actions>\r\n"
         "  <!-- mine -->\r\n  " +
             action + "\r\n</actions>\r\n",
         "<!DOCTYPE actions>"},
        {"UTF-8 with a byte-order mark, no declaration",
         "\xEF\xBB\xBF<actions><action><name>\xC3\xA9</name><unique-id>2</unique-id>"
         "<command>true</command></action></actions>",
         "\xEF\xBB\xBF"},
    };
    fs::create_directories(m_home / "config/Thunar");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.original)
            std::ofstream(uca, std::ios::binary) << *c.original;
        ASSERT_EQ(Tool({"--register"}), 0);
        const std::string merged = CTempDir::ReadFile(uca);
        EXPECT_NE(merged.find(c.kept), std::string::npos) << merged;
        EXPECT_EQ(Status(), StatusOf(2, "off"));
        // In the Latin-1 file, the user's name must stay in Latin-1 bytes and not be converted.
        if (c.original && c.original->find("ISO-8859-1") != std::string::npos) {
            EXPECT_NE(merged.find("R\xE9sum\xE9"), std::string::npos) << "written in its encoding";
        }
        ASSERT_EQ(Tool({"--unregister"}), 0);
        EXPECT_EQ(fs::exists(uca), c.original.has_value());
        if (c.original) {
            // Unregistering gives the exact original bytes back, and where there was none it
            // removes the file.
            EXPECT_EQ(CTempDir::ReadFile(uca), *c.original);
        }
        EXPECT_FALSE(fs::exists(uca + ".quorvane-backup"));
    }

    // An action the user added while ours were in is kept; ours go.
    std::ofstream(uca) << "<actions>" << action << "</actions>";
    ASSERT_EQ(Tool({"--register"}), 0);
    std::string merged = CTempDir::ReadFile(uca);
    // A user action is placed before the closing tag, as if added in Thunar while ours were in.
    merged.insert(merged.rfind("</actions>"), "<action><unique-id>3</unique-id></action>");
    std::ofstream(uca) << merged;
    ASSERT_EQ(Tool({"--unregister"}), 0);
    const std::string left = CTempDir::ReadFile(uca);
    EXPECT_NE(left.find("<unique-id>3</unique-id>"), std::string::npos);
    EXPECT_EQ(left.find("quorvane"), std::string::npos);
}

TEST(QuotingTest, DesktopExecArgumentsPassDesktopFileValidate)
{
    if (FindExecutable("desktop-file-validate").empty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    CTempDir dir;
    // Paths with spaces, quotes, $, a backquote, a backslash and % must each survive
    // desktop-file-validate inside an Exec line.
    for (const std::string path : {"/opt/my tools/quorvane-shell", "/a/\"q\" $HOME `x` \\ 50%"}) {
        const std::string entry =
            dir.WriteFile("q.desktop", "[Desktop Entry]\nType=Application\nName=Q\nExec=" +
                                           QuoteDesktopExecArgument(path) + " run compare %F\n");
        std::string output;
        EXPECT_EQ(RunProgram({"desktop-file-validate", entry}, &output), 0) << path << output;
    }
    // The expected text shows two levels of escaping: a quote or $ gets a backslash for Exec
    // quoting, that backslash is doubled for the key-file escape, and % becomes %%.
    EXPECT_EQ(QuoteDesktopExecArgument("/a/\"q\" $x 5%"), "\"/a/\\\\\"q\\\\\" \\\\$x 5%%\"");
}

TEST(QuotingTest, ShellArgumentsReachAProgramUnchanged)
{
    // Each value goes through sh's word parsing intact: a quote, a newline, $, a backquote, a
    // backslash, ! and a leading dash.
    for (const std::string value : {"plain", "it's", "a b\nc", "$HOME `x` \\ \"!\"", "-n"}) {
        std::string output;
        RunProgram({"sh", "-c", "printf '%s' " + QuoteShellArgument(value)}, &output);
        EXPECT_EQ(output, value);
    }
}

TEST(SharedLibraryTest, ExportsOnlyItsEntryPoint)
{
    std::string output;
    ASSERT_EQ(RunProgram({"nm", "-D", "--defined-only", QUORVANE_SHELL_LIBRARY}, &output), 0);
    Lines names;
    // nm -D prints the symbol name last on each line, so the text after the last space is taken.
    for (const std::string& line : SplitLines(output))
        names.push_back(line.substr(line.rfind(' ') + 1));
    // The one expected name means every other defined symbol must stay hidden.
    EXPECT_EQ(names, Lines{"quorvane_shell_main"});
}

} // namespace

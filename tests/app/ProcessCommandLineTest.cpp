// What start-up does with a parsed command line.
#include "app/ProcessCommandLine.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "app/AppFolders.h"
#include "app/ApplicationHost.h"
#include "app/CommandLine.h"
#include "platform/Registry.h"
#include "store/session/CompareSession.h"
#include "store/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Records each host call as one line of text so a test can compare the whole sequence of calls
// with a single vector equality.
class CRecordingHost : public IApplicationHost {
public:
    void OpenSession(const CCompareSession& session, const std::string&) override
    {
        // The session is recorded as its numeric type and its first object's path, which is enough
        // to tell the kinds of comparison apart in the tests below.
        calls.push_back("open session " + std::to_string(session.type) + " " +
                        session.objects[0].path);
    }
    void OpenDocumentFile(const std::string& path) override
    {
        calls.push_back("open file " + path);
    }
    void OpenTextEditor(const std::string& path) override { calls.push_back("edit " + path); }
    void ShowHelpTopic(const std::string& topic) override { calls.push_back("help " + topic); }
    void OpenMerge(const std::vector<std::string>& paths, const std::string& output) override
    {
        calls.push_back("merge " + paths[0] + " " + paths[1] + " " + paths[2] + " -> " + output);
    }

    std::vector<std::string> calls;
};

// Parses the arguments, runs start-up against a recording host and a scripted prompt, and returns
// the host calls followed by every prompt message; messages are marked "error " for the error icon
// and "? " otherwise, so they always come after the calls rather than between them. The success
// flag is written only when result is given.
std::vector<std::string> Process(const std::vector<std::string>& arguments, bool* result = nullptr)
{
    CCommandLine commandLine;
    commandLine.ParseCommandLine(arguments);
    CRecordingHost host;
    CScriptedPrompt prompt;
    bool succeeded = ProcessCommandLine(commandLine, host, &prompt);
    if (result)
        *result = succeeded;
    for (const PromptMessage& message : prompt.Asked())
        host.calls.push_back((message.icon == PromptIcon::Error ? "error " : "? ") + message.text);
    return host.calls;
}

TEST(ProcessCommandLine, OpensWhatTheCommandLineNames)
{
    CTempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");

    // Two folders open a session of type 100 named by the first; the .cmp name is opened as a
    // document even though no such file was created.
    EXPECT_EQ(Process({dir / "a", dir / "b"}),
              std::vector<std::string>{"open session 100 " + (dir / "a")});
    EXPECT_EQ(Process({dir / "saved.cmp"}),
              std::vector<std::string>{"open file " + (dir / "saved.cmp")});
    // A single folder, or no argument at all, opens nothing and asks nothing.
    EXPECT_TRUE(Process({dir / "a"}).empty());
    EXPECT_TRUE(Process({}).empty());
    // One file, or the edit switch, opens the file for editing; a new name is a new file.
    EXPECT_EQ(Process({dir / "notes.txt"}),
              std::vector<std::string>{"edit " + (dir / "notes.txt")});
    EXPECT_EQ(Process({"-e", dir / "new.c"}), std::vector<std::string>{"edit " + (dir / "new.c")});
    // The edit switch on a folder opens nothing and raises no message.
    EXPECT_TRUE(Process({"-e", dir / "a"}).empty());
}

TEST(ProcessCommandLine, RefusedValuesAreToldAndOpenNothing)
{
    CTempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    // The refused size value is reported and no session is opened, even though both folders exist.
    EXPECT_EQ(Process({"-t:f", "-ff:sa=-1", dir / "a", dir / "b"}),
              std::vector<std::string>{"error The file filter \"sa=-1\" names no size. Give the "
                                       "size in bytes as a whole number from 0 up, such as 4096."});
    // A switch the comparison cannot use is told, not dropped; in any place it applies.
    dir.WriteFile("a.txt", "a\n");
    dir.WriteFile("b.txt", "b\n");
    EXPECT_EQ(Process({"-m:bin", dir / "a.txt", dir / "b.txt"}),
              std::vector<std::string>{"error The switch \"-m:bin\" sets the methods of a folder "
                                       "comparison, but \"" +
                                       (dir / "a.txt") + "\" and \"" + (dir / "b.txt") +
                                       "\" make a text comparison."});
    // Switches and paths may be mixed in any order; with -t:f the methods switch applies, so the
    // folder session opens.
    EXPECT_EQ(Process({"-m:bin", dir / "a", "-t:f", dir / "b"}),
              std::vector<std::string>{"open session 100 " + (dir / "a")});
}

TEST(ProcessCommandLine, MergeTakesThreeFilesAndAnOutput)
{
    CTempDir dir;
    std::filesystem::create_directories(dir / "folder");
    const std::string usage = "error A merge takes three files and the file to save it to: "
                              "\"-merge LOCAL BASE REMOTE -output:MERGED\".";
    // The third file is named "-r" inside the temporary folder; as a full path it starts with the
    // folder, not a dash, so it is taken as a file rather than a switch.
    const std::string merge =
        "merge " + (dir / "l") + " " + (dir / "b") + " " + (dir / "-r") + " -> " + (dir / "m");
    const struct {
        std::vector<std::string> arguments;
        std::string call;
    } cases[] = {
        {{"-merge", dir / "l", dir / "b", dir / "-r", "-output:" + (dir / "m")}, merge},
        // The switch and the output may stand anywhere.
        {{dir / "l", "-output:" + (dir / "m"), dir / "b", "-merge", dir / "-r"}, merge},
        {{"-merge", dir / "l", dir / "b", dir / "-r"}, usage},
        {{"-merge", dir / "l", dir / "b", "-out:" + (dir / "m")}, usage},
        {{"-merge", dir / "l", dir / "folder", dir / "r", "-out:" + (dir / "m")},
         "error \"" + (dir / "folder") + "\" is a folder; a merge takes three files."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Process(c.arguments), std::vector<std::string>{c.call}) << c.arguments[0];
}

// Start-up finds the help files through the AppFolder value under the settings root key, so the
// test points that value at a fresh folder. Without help/index.html help is refused and start-up
// reports failure; with it "-?" opens the command-line topic just as "-help" would.
TEST(ProcessCommandLine, HelpNeedsTheHelpFiles)
{
    CTempDir appFolder;
    CRegistry::User().WriteString(RegistryHive::CurrentUser, CSettingsStore::RootKey(), "AppFolder",
                                  appFolder.Path());
    bool result = true;
    EXPECT_EQ(Process({"-help"}, &result), std::vector<std::string>{"error Help file is missing!"});
    EXPECT_FALSE(result);

    std::filesystem::create_directories(appFolder / "help");
    appFolder.WriteFile("help/index.html", "<html></html>");
    EXPECT_EQ(Process({"-?"}, &result), std::vector<std::string>{"help ::/command_line.html"});
    EXPECT_TRUE(result);
    // The value is removed at the end so later tests do not see this folder; EXPECT failures do
    // not stop the test, so this line still runs when a check above fails.
    CRegistry::User().DeleteValue(RegistryHive::CurrentUser, CSettingsStore::RootKey(),
                                  "AppFolder");
}

} // namespace

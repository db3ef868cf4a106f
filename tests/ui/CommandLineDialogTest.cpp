// The "Command Line" dialog: the line follows the two check boxes, is copied as it is shown,
// and saved as a shell script that reopens the same comparison.
#include "ui/dialogs/CommandLineDialog.h"

#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "app/CommandLine.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/ShellWords.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>

#include <filesystem>
#include <sys/stat.h>

namespace {

// The fixture's paths hold a space and a dollar sign, so the saved script only splits back into
// the same two paths if the line quotes them for the shell; the read-only flag and the set of
// methods give the line more options to write and to read back.
class CommandLineDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The directories exist on disk; the last test also saves onto "left dir" so that creating
        // the file there fails.
        std::filesystem::create_directories(temp / "left dir");
        std::filesystem::create_directories(temp / "right$dir");
        session.objects[0].path = temp / "left dir";
        session.objects[1].path = temp / "right$dir";
        session.objects[1].flags = OBJ_READ_ONLY;
        session.methods = FCM_TIME | FCM_SIZE | FCM_CRC32;
    }

    CTempDir temp;
    CFolderCompareSession session;
    CScriptedPrompt prompt;
    CScriptedDesktop desktop;
};

} // namespace

TEST_F(CommandLineDialogTest, EachToggleRegeneratesTheLine)
{
    CCommandLineDialog dialog(session, prompt, desktop);
    // On opening, the line is the session's own line with the first argument false and the second
    // true; each box toggled below flips one of these two arguments.
    EXPECT_EQ(dialog.CommandLine().toStdString(), session.GetCommandLine(false, true));
    EXPECT_TRUE(dialog.CommandLine().startsWith("quorvane -c "));
    dialog.AbbreviatedBox()->setChecked(false);
    EXPECT_EQ(dialog.CommandLine().toStdString(), session.GetCommandLine(false, false));
    dialog.FullPathBox()->setChecked(true);
    EXPECT_EQ(dialog.CommandLine().toStdString(), session.GetCommandLine(true, false));
    // The clipboard must hold exactly the text the dialog shows.
    dialog.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), dialog.CommandLine());
}

TEST_F(CommandLineDialogTest, TheSavedScriptIsExecutableAndReopensTheSameSession)
{
    CCommandLineDialog dialog(session, prompt, desktop);
    // The scripted desktop answers the save dialog with this path.
    desktop.saveFile = QString::fromStdString(temp / "again.sh");
    dialog.SaveScript();
    // No prompt means the script was written without an error message.
    EXPECT_TRUE(prompt.Asked().empty());
    const std::string script = CTempDir::ReadFile(temp / "again.sh");
    // rfind with position 0 only matches at the start, so this checks that the script begins with
    // the shell line.
    ASSERT_EQ(script.rfind("#!/bin/sh\n", 0), 0u);
    struct stat info {};
    ASSERT_EQ(stat((temp / "again.sh").c_str(), &info), 0);
    // The saved file must carry the owner's execute bit.
    EXPECT_TRUE(info.st_mode & S_IXUSR);

    std::vector<std::string> words;
    // Skipping the first line drops the shell line; the rest is split into words as a shell would,
    // and 0 means the split succeeded.
    ASSERT_EQ(SplitShellWords(script.substr(script.find('\n') + 1), words), 0);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], "quorvane");
    CCommandLine commandLine;
    // The words after the program name are parsed as the program's own arguments would be.
    commandLine.ParseCommandLine(std::vector<std::string>(words.begin() + 1, words.end()));
    auto reread = commandLine.BuildSession();
    ASSERT_TRUE(reread);
    // Compare gives 0 when the reread session matches the one the dialog was built from.
    EXPECT_EQ(reread->Compare(session), 0);
}

TEST_F(CommandLineDialogTest, AScriptThatCannotBeCreatedSaysWhy)
{
    CCommandLineDialog dialog(session, prompt, desktop);
    // A directory cannot be opened as a file, so creating the script fails.
    desktop.saveFile = QString::fromStdString(temp / "left dir");
    dialog.SaveScript();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    // The message starts with the path it could not create, quoted.
    EXPECT_EQ(prompt.Asked()[0].text.rfind("Cannot create file \"" + temp / "left dir" + "\".", 0),
              0u);
    // The failed save leaves the directory in place.
    EXPECT_TRUE(std::filesystem::is_directory(temp / "left dir"));
}

// The "Integration" page over a stand-in quorvane-shell on the search path that keeps its
// state in files: what the boxes show, the steps applying runs, and failures told with the
// program's reason and followed by the state read again.
#include "ScopedEnv.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"
#include "WidgetLookup.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SettingsStore.h"
#include "ui/settings/SettingsIntegrationPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Shell script installed as quorvane-shell. It appends each call's arguments to `calls` beside
// itself. "status" prints the `status` file. The other commands rewrite that file: the shell
// commands keep git's value, the git commands keep the shell's value, and svn is always written as
// absent. --register fails only while a `fail` file exists: it writes its reason to stderr, leaves
// shell at 1 and exits with 2. Unknown commands exit with 2.
constexpr const char* kStandIn = R"sh(#!/bin/sh
here=$(dirname "$0")
echo "$*" >> "$here/calls"
state() { printf 'shell: %s\ngit: %s\nsvn: absent\n' "$1" "$2" > "$here/status"; }
git=$(sed -n 's/^git: //p' "$here/status")
case "$1" in
status) cat "$here/status" ;;
--register)
    if [ -e "$here/fail" ]; then
        echo "The file-manager menus could not all be installed." >&2
        state 1 "$git"; exit 2
    fi
    state 2 "$git" ;;
--unregister) state 0 "$git" ;;
--git) state "$(sed -n 's/^shell: //p' "$here/status")" on ;;
--no-git) state "$(sed -n 's/^shell: //p' "$here/status")" off ;;
*) exit 2 ;;
esac
)sh";

// Each test gets a folder holding the script and its state files, and that folder comes first on
// PATH, so the page runs the script.
class SettingsIntegrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string tool = temp.WriteFile("quorvane-shell", kStandIn);
        // Without the execute bit, the script could not be run from PATH.
        chmod(tool.c_str(), 0755);
    }

    // Writes the text the script's "status" command prints.
    void SetState(const char* status) { temp.WriteFile("status", status); }
    // Every call's arguments so far, one line per call, in order.
    std::string Calls() const { return CTempDir::ReadFile(temp / "calls"); }
    QCheckBox* Box(CSettingsIntegrationPage& page, const char* text)
    {
        return FindByText<QCheckBox>(&page, text);
    }

    CTempDir temp;
    // Declared after `temp`, because members are built in order and PATH is made from the folder's
    // path.
    CScopedEnv path{"PATH", temp.Path() + ":" + std::getenv("PATH")};
    CScriptedPrompt prompt;
    CAppSettings settings;
};

// The box's text including its '&', since the lookup matches the text exactly as given.
constexpr const char* kMenus = "Integrate Quorvane into &file manager context menus";

TEST_F(SettingsIntegrationTest, TheBoxesShowTheStateAndApplyingSwitchesWhatChanged)
{
    // Shell 1 shows as partially checked. A git value of "off" keeps its box enabled, while
    // "absent" disables the Subversion box.
    SetState("shell: 1\ngit: off\nsvn: absent\n");
    {
        CSettingsIntegrationPage page(settings, prompt);
        QCheckBox* menus = Box(page, kMenus);
        EXPECT_EQ(menus->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(menus->toolTip().isEmpty());
        EXPECT_TRUE(Box(page, "C&ascaded context menu")->isEnabled());
        EXPECT_TRUE(Box(page, "Integrate with &git")->isEnabled());
        EXPECT_FALSE(Box(page, "Integrate with &Subversion")->isEnabled());

        menus->click();
        EXPECT_EQ(menus->checkState(), Qt::Checked);
        Box(page, "Integrate with &git")->setChecked(true);
        page.Save();
        // The first "status" is the page reading the state as it is built. Then come one call per
        // changed box, and last another "status" to show the state read back.
        EXPECT_EQ(Calls(), "status\n--register\n--git\nstatus\n");
        EXPECT_EQ(menus->checkState(), Qt::Checked);
    }
    {
        // Built again, the page reads shell 2 and git on from the files the script rewrote. One
        // click then unchecks the menus box, which disables the cascade box.
        CSettingsIntegrationPage page(settings, prompt);
        QCheckBox* menus = Box(page, kMenus);
        menus->click();
        EXPECT_FALSE(Box(page, "C&ascaded context menu")->isEnabled());
        Box(page, "Integrate with &git")->setChecked(false);
        page.Save();
        EXPECT_EQ(menus->checkState(), Qt::Unchecked);
        EXPECT_FALSE(Box(page, "Integrate with &git")->isChecked());
    }
    // Nothing failed, so nothing was told to the user.
    EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(SettingsIntegrationTest, AFailedInstallIsToldAndTheBoxShowsTheStateReadAgain)
{
    SetState("shell: 0\ngit: absent\nsvn: absent\n");
    // With this file present, --register reports its reason and leaves shell at 1.
    temp.WriteFile("fail", "");
    CSettingsIntegrationPage page(settings, prompt);
    // Git is absent, so its box cannot be switched.
    EXPECT_FALSE(Box(page, "Integrate with &git")->isEnabled());
    Box(page, kMenus)->click();
    page.Save();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(prompt.Asked()[0].text.find("could not all be installed"), std::string::npos)
        << prompt.Asked()[0].text;
    // After the failure the state is read again: shell 1 shows as partially checked, not as the
    // checked state asked for.
    EXPECT_EQ(Box(page, kMenus)->checkState(), Qt::PartiallyChecked);
}

TEST_F(SettingsIntegrationTest, ChangedMenuOptionsReachTheStoreAndTheInstalledMenus)
{
    SetState("shell: 2\ngit: absent\nsvn: absent\n");
    // The settings object says cascaded, and unchecking the box must change both it and the stored
    // value.
    settings.m_shellCascaded = true;
    CSettingsIntegrationPage page(settings, prompt);
    Box(page, "C&ascaded context menu")->setChecked(false);
    page.Save();
    EXPECT_FALSE(settings.m_shellCascaded);
    EXPECT_EQ(CSettingsStore::User().ReadInt("Integration\\Shell", "Cascaded", 1), 0);
    // The menus are already installed and stay checked, yet --register runs again so the installed
    // menus take the new option. Git did not change, so no git command runs.
    EXPECT_EQ(Calls(), "status\n--register\nstatus\n");
}

TEST_F(SettingsIntegrationTest, AProgramThatCannotBeRunLeavesTheBoxesAlone)
{
    SetState("shell: 2\ngit: off\nsvn: absent\n");
    // PATH leads nowhere, so the program cannot be found. The page tells this once as it is built,
    // naming the program, and disables the menus box.
    CScopedEnv noPath{"PATH", std::string("/nonexistent")};
    CSettingsIntegrationPage page(settings, prompt);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(prompt.Asked()[0].text.find("quorvane-shell"), std::string::npos);
    EXPECT_FALSE(Box(page, kMenus)->isEnabled());
    // Applying with the boxes disabled runs nothing and tells nothing more.
    page.Save();
    EXPECT_EQ(prompt.Asked().size(), 1u);
}

} // namespace

namespace {

// The page over the real quorvane-shell, in a private home where Dolphin and the program
// stand on the search path.
class SettingsIntegrationShellToolTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The built tool is looked up relative to the test binary's folder, and the test is
        // skipped when it is not there.
        const QString built =
            QCoreApplication::applicationDirPath() + "/../../src/shellext/quorvane-shell";
        if (!QFileInfo(built).isExecutable())
            GTEST_SKIP() << "quorvane-shell is not built";
        std::filesystem::create_directories(temp / "bin");
        std::filesystem::create_directories(temp / "home");
        // Linked into `bin` under its own name, so PATH finds it.
        std::filesystem::create_symlink(QFileInfo(built).canonicalFilePath().toStdString(),
                                        temp / "bin/quorvane-shell");
        // Executable scripts that only exit with 0, so that both names are found on the search
        // path.
        for (const char* program : {"bin/dolphin", "bin/quorvane"}) {
            const std::string path = temp.WriteFile(program, "#!/bin/sh\nexit 0\n");
            chmod(path.c_str(), 0755);
        }
    }

    // Folder under XDG_DATA_HOME where the installed Dolphin menus are looked for.
    std::string ServiceMenus() const { return temp / "data/kio/servicemenus"; }
    QCheckBox* Box(CSettingsIntegrationPage& page, const char* text)
    {
        return FindByText<QCheckBox>(&page, text);
    }

    CTempDir temp;
    CScopedEnv path{"PATH", temp / "bin" + ":" + std::getenv("PATH")};
    // HOME and the XDG folders point into the test's folder, so .gitconfig and the menus the tool
    // writes stay there.
    CScopedEnv home{"HOME", temp / "home"};
    CScopedEnv dataHome{"XDG_DATA_HOME", temp / "data"};
    CScopedEnv configHome{"XDG_CONFIG_HOME", temp / "config"};
    CScriptedPrompt prompt;
    CAppSettings settings;
};

// Whether a Dolphin service menu of Quorvane is there and asks for a submenu.
std::optional<bool> DolphinSubmenu(const std::string& folder)
{
    // A missing folder counts as no menu.
    if (!std::filesystem::is_directory(folder))
        return std::nullopt;
    // Only the first entry is read; the result is whether it has the X-KDE-Submenu= key.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        return CTempDir::ReadFile(entry.path()).find("X-KDE-Submenu=") != std::string::npos;
    // An empty folder also counts as no menu.
    return std::nullopt;
}

TEST_F(SettingsIntegrationShellToolTest, MenusAreInstalledRewrittenForNewOptionsAndRemoved)
{
    // The store says otherwise: the menus take the options the page shows.
    CSettingsStore::User().WriteInt("Integration\\Shell", "Cascaded", 0);
    // The store holds 0 but the settings object holds true. The page shows the settings object,
    // and the installed menu follows the page, so it asks for a submenu.
    settings.m_shellCascaded = true;
    {
        CSettingsIntegrationPage page(settings, prompt);
        ASSERT_EQ(Box(page, kMenus)->checkState(), Qt::Unchecked);
        Box(page, kMenus)->click();
        page.Save();
        EXPECT_EQ(Box(page, kMenus)->checkState(), Qt::Checked);
        EXPECT_EQ(DolphinSubmenu(ServiceMenus()), true);
    }
    {
        CSettingsIntegrationPage page(settings, prompt);
        EXPECT_EQ(Box(page, kMenus)->checkState(), Qt::Checked);
        Box(page, "C&ascaded context menu")->setChecked(false);
        page.Save();
        // Unchecking the cascade box rewrites the installed menu without the submenu key.
        EXPECT_EQ(DolphinSubmenu(ServiceMenus()), false);
    }
    {
        CSettingsIntegrationPage page(settings, prompt);
        Box(page, kMenus)->click();
        page.Save();
        EXPECT_EQ(Box(page, kMenus)->checkState(), Qt::Unchecked);
        // Unregistering leaves no menu, either by removing the folder or by emptying it.
        EXPECT_EQ(DolphinSubmenu(ServiceMenus()), std::nullopt);
    }
    EXPECT_TRUE(prompt.Asked().empty()) << prompt.Asked()[0].text;
}

TEST_F(SettingsIntegrationShellToolTest, AMenuFolderBlockedByAFileFailsWithItsReason)
{
    std::filesystem::create_directories(temp / "data");
    // A file where the kio folder must go makes the install fail. The told text must name both the
    // command and the blocked path.
    temp.WriteFile("data/kio", "in the way");
    CSettingsIntegrationPage page(settings, prompt);
    Box(page, kMenus)->click();
    page.Save();
    ASSERT_FALSE(prompt.Asked().empty());
    const std::string& told = prompt.Asked().back().text;
    EXPECT_NE(told.find("--register failed"), std::string::npos) << told;
    EXPECT_NE(told.find(temp / "data/kio"), std::string::npos) << told;
    // How much the failed install left behind is not fixed, so the expected box state follows the
    // tool's own status: shell 0 gives unchecked, anything else partially checked.
    const SHELL_TOOL_RESULT status = RunShellTool({"status"});
    const Qt::CheckState expected =
        status.output.find("shell: 0") != std::string::npos ? Qt::Unchecked : Qt::PartiallyChecked;
    EXPECT_EQ(Box(page, kMenus)->checkState(), expected) << status.output;
    // Leave nothing installed for the tests after this one.
    RunShellTool({"--unregister"});
}

TEST_F(SettingsIntegrationShellToolTest, GitOnThenOffRestoresTheUsersDiffTool)
{
    // The user's own diff tool, which the git integration replaces while it is on.
    temp.WriteFile("home/.gitconfig", "[diff]\n\ttool = mine\n");
    {
        CSettingsIntegrationPage page(settings, prompt);
        ASSERT_TRUE(Box(page, "Integrate with &git")->isEnabled());
        Box(page, "Integrate with &git")->setChecked(true);
        page.Save();
        EXPECT_TRUE(Box(page, "Integrate with &git")->isChecked());
        // Applied again while on: the first backup stays.
        page.Save();
    }
    // While the integration is on, the user's tool is gone from the file.
    EXPECT_EQ(CTempDir::ReadFile(temp / "home/.gitconfig").find("tool = mine"), std::string::npos);
    {
        CSettingsIntegrationPage page(settings, prompt);
        EXPECT_TRUE(Box(page, "Integrate with &git")->isChecked());
        Box(page, "Integrate with &git")->setChecked(false);
        page.Save();
    }
    // Turning git off restores the user's line, even though the page applied twice while git was
    // on.
    EXPECT_NE(CTempDir::ReadFile(temp / "home/.gitconfig").find("tool = mine"), std::string::npos)
        << CTempDir::ReadFile(temp / "home/.gitconfig");
    EXPECT_TRUE(prompt.Asked().empty()) << prompt.Asked()[0].text;
}

} // namespace

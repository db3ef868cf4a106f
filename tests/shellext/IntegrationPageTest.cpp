// What the "Integration" settings page does on opening and applying, without its widgets.
#include "shellext/ShellIntegration.h"
#include "shellext/ShellSettings.h"

#include "ShellHome.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Drives the Integration page's logic on the fixture's temporary home and registry, with no
// widgets. Open reads the state of the shell menus, git and svn into an INTEGRATION_PAGE. The test
// then changes its fields as a user would tick boxes, and Apply acts on them. The page and its
// CShellIntegration share the fixture's registry, so a test can register or damage the menus
// directly and see the page report it.
class IntegrationPageTest : public CShellHomeTest {
protected:
    IntegrationPageTest()
        : m_shell(m_registry, QUORVANE_SHELL_TOOL, QUORVANE_SHELL_LIBRARY),
          m_page(m_registry, m_shell)
    {
    }

    // The program path Apply hands to the menus and to git, which lies under the temporary home.
    std::string Program() { return m_home / "app/quorvane"; }

    CShellIntegration m_shell;
    CIntegrationPageLogic m_page;
};

TEST_F(IntegrationPageTest, AppliesOnlyWhatTheUserChanged)
{
    INTEGRATION_PAGE page = m_page.Open();
    EXPECT_EQ(page.shellState, ShellIntegrationState::None);
    EXPECT_FALSE(page.shell);
    EXPECT_EQ(page.options, (SHELL_MENU_OPTIONS{true, false}));
    EXPECT_TRUE(page.gitPresent);
    EXPECT_FALSE(page.git);

    // Unchanged boxes change nothing, not even git's configuration of a user who has a tool.
    Git({"config", "--global", "diff.tool", "usertool"});
    const auto before = Snapshot();
    // The snapshot is taken after the user's diff.tool is set, so an Apply of the page as opened
    // must leave even git's file untouched.
    ASSERT_EQ(m_page.Apply(page, Program()), 0);
    EXPECT_EQ(Snapshot(), before);

    page.shell = true;
    page.git = true;
    page.svn = page.svnPresent;
    ASSERT_EQ(m_page.Apply(page, Program()), 0);
    page = m_page.Open();
    EXPECT_EQ(page.shellState, ShellIntegrationState::All);
    EXPECT_TRUE(page.git);
    EXPECT_EQ(page.svn, page.svnPresent);
    EXPECT_EQ(Git({"config", "--global", "diff.tool"}), "quorvane\n");

    // The options rewrite the menus of an integration that stays on.
    page.options.cascaded = false;
    // With cascading off, the script stands straight in the scripts folder and the submenu folder
    // is gone, while the state stays All.
    ASSERT_EQ(m_page.Apply(page, Program()), 0);
    EXPECT_TRUE(fs::exists(m_home / "data/nautilus/scripts/Compare"));
    EXPECT_FALSE(fs::exists(m_home / "data/nautilus/scripts/Quorvane"));
    EXPECT_EQ(ReadShellMenuOptions(m_registry), (SHELL_MENU_OPTIONS{false, false}));
    EXPECT_EQ(m_page.Open().shellState, ShellIntegrationState::All);

    page = m_page.Open();
    page.shell = false;
    page.git = false;
    page.svn = false;
    ASSERT_EQ(m_page.Apply(page, Program()), 0);
    page = m_page.Open();
    EXPECT_EQ(page.shellState, ShellIntegrationState::None);
    EXPECT_FALSE(page.git);
    EXPECT_FALSE(page.svn);
    EXPECT_EQ(Git({"config", "--global", "diff.tool"}), "usertool\n");
    EXPECT_FALSE(fs::exists(m_home / ".subversion/config")) << "made by the switch-on, so removed";
}

TEST_F(IntegrationPageTest, ShowsAPartialIntegrationAsSomeAndCompletesIt)
{
    ASSERT_EQ(m_shell.Register(), 0);
    // Dropping one handler key leaves the menus partly on, so the page shows Some with the box
    // ticked, and applying it unchanged registers them in full.
    m_registry.DeleteKey(RegistryHive::ClassesRoot, "Folder\\ShellEx\\DragDropHandlers\\Quorvane");
    INTEGRATION_PAGE page = m_page.Open();
    EXPECT_EQ(page.shellState, ShellIntegrationState::Some);
    EXPECT_TRUE(page.shell);
    ASSERT_EQ(m_page.Apply(page, Program()), 0);
    EXPECT_EQ(m_page.Open().shellState, ShellIntegrationState::All);
    ASSERT_EQ(m_shell.Unregister(), 0);
    EXPECT_EQ(m_page.Open().shellState, ShellIntegrationState::None);
}

} // namespace

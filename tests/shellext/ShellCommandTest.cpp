// The commands a chosen menu item runs: the program's argument vector, exact for any name,
// and the remembered left items kept as bytes between processes.
#include "shellext/ShellCommand.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using Arguments = std::vector<std::string>;

// Handed to both the selection and the menu in RunKind, so both see the same options; the menu
// tests read {true, false} as a cascaded menu with no background item.
constexpr SHELL_MENU_OPTIONS kOptions = {true, false};

// Runs `kind` on `paths` (relative to the current folder or absolute) and gives the result.
ShellCommandResult RunKind(ShellCommandKind kind, const SHELL_MENU_REQUEST& request,
                           CLeftItemStore& store, Arguments& arguments)
{
    // A selection that refuses the request ends as Ignored before any menu exists; otherwise
    // RunShellCommand decides from the built menu whether the kind applies.
    CShellSelection selection;
    if (selection.Initialize(request, kOptions) != 0)
        return ShellCommandResult::Ignored;
    // The left item is looked up in the slot that matches the selection's folder mode, and whether
    // a compare-to-left kind can start depends on it.
    CShellMenu menu(selection, store.GetExisting(selection.folderMode), kOptions);
    return RunShellCommand(kind, selection, menu, store, arguments);
}

class ShellCommandTest : public testing::Test {
protected:
    // m_dir is declared before m_store and so is constructed first; the store's folder is derived
    // from it, so the two fields must keep that order.
    ShellCommandTest() : m_store(m_dir / "state") {}

    CTempDir m_dir;
    CLeftItemStore m_store;
};

TEST_F(ShellCommandTest, PassesAnyNameAsOneAbsoluteArgument)
{
    // Names a shell or the program's switch parser would take apart.
    const std::string names[] = {"with blank.txt", "say \"hi\" 'there'.txt", "line\nbreak.txt",
                                 "-t:hex", "$HOME `x` \\ !.txt"};
    for (const std::string& name : names)
        m_dir.WriteFile(name, "x\n");
    // getcwd with a null buffer allocates the path, hence the free at the end; the folder is
    // changed so the relative names below resolve inside m_dir.
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(m_dir.Path().c_str()), 0);
    for (const std::string& name : names) {
        Arguments arguments;
        // Relative, as file-manager scripts pass them: "-t:hex" must stay a path.
        EXPECT_EQ(RunKind(ShellCommandKind::CompareText, {{name, "with blank.txt"}, "", ""},
                          m_store, arguments),
                  ShellCommandResult::Start);
        // The expected path is built after chdir, e.g. "-t:hex" becomes folder + "/-t:hex", which
        // no longer starts with a dash and so cannot be read as a switch.
        std::string folder = std::filesystem::current_path();
        EXPECT_EQ(arguments,
                  (Arguments{"-c", folder + "/" + name, folder + "/with blank.txt", "-t:text"}))
            << name;
    }
    // Restores the working folder before m_dir is removed with the fixture.
    ASSERT_EQ(chdir(cwd), 0);
    free(cwd);
}

TEST_F(ShellCommandTest, BuildsTheArgumentsOfEachKind)
{
    const std::string a = m_dir.WriteFile("a.txt", "a");
    const std::string b = m_dir.WriteFile("b.txt", "b");
    const std::string folder = m_dir / "folder";
    std::filesystem::create_directory(folder);
    // Each row pairs a kind and a request with the exact argument vector; in the drop rows the
    // drop target becomes the second path, after the dropped file.
    const struct {
        ShellCommandKind kind;
        SHELL_MENU_REQUEST request;
        Arguments expected;
    } rows[] = {
        {ShellCommandKind::Compare, {{a, b}, "", ""}, {"-c", a, b}},
        {ShellCommandKind::CompareHex, {{a, b}, "", ""}, {"-c", a, b, "-t:hex"}},
        {ShellCommandKind::CompareTo, {{b}, "", ""}, {"-c", b}},
        {ShellCommandKind::CompareDrop, {{a}, folder, ""}, {"-c", a, folder}},
        {ShellCommandKind::CompareDropText, {{a}, folder, ""}, {"-c", a, folder, "-t:text"}},
    };
    for (const auto& row : rows) {
        Arguments arguments;
        EXPECT_EQ(RunKind(row.kind, row.request, m_store, arguments), ShellCommandResult::Start);
        // The kind's integer is streamed on failure to tell which row broke.
        EXPECT_EQ(arguments, row.expected) << static_cast<int>(row.kind);
    }
}

TEST_F(ShellCommandTest, ComparesWithTheRememberedLeftItem)
{
    // A line break in the left name checks that the store keeps the path as bytes and gives it
    // back unchanged to a fresh instance.
    const std::string left = m_dir.WriteFile("left\nname.txt", "a");
    const std::string right = m_dir.WriteFile("right.txt", "b");
    Arguments arguments;
    // Nothing is remembered yet, so the menu has no compare-to-left item and the kind is Ignored.
    EXPECT_EQ(RunKind(ShellCommandKind::CompareLeft, {{right}, "", ""}, m_store, arguments),
              ShellCommandResult::Ignored)
        << "no left item yet";
    EXPECT_EQ(RunKind(ShellCommandKind::SelectLeft, {{left}, "", ""}, m_store, arguments),
              ShellCommandResult::Remembered);
    EXPECT_TRUE(arguments.empty());
    // Another process reads the slot afresh.
    EXPECT_EQ(CLeftItemStore(m_dir / "state").Get(false), left);
    EXPECT_EQ(CLeftItemStore(m_dir / "state").Get(true), "") << "the folder slot is separate";
    EXPECT_EQ(RunKind(ShellCommandKind::CompareLeft, {{right}, "", ""}, m_store, arguments),
              ShellCommandResult::Start);
    EXPECT_EQ(arguments, (Arguments{"-c", left, right}));
    // With one path and a remembered left item, CompareHex puts the left item first and the hex
    // switch last.
    EXPECT_EQ(RunKind(ShellCommandKind::CompareHex, {{right}, "", ""}, m_store, arguments),
              ShellCommandResult::Start);
    EXPECT_EQ(arguments, (Arguments{"-c", left, right, "-t:hex"}));
}

TEST_F(ShellCommandTest, IgnoresKindsTheMenuDoesNotOffer)
{
    const std::string a = m_dir.WriteFile("a.txt", "a");
    const std::string b = m_dir.WriteFile("b.txt", "b");
    std::filesystem::create_directory(m_dir / "d1");
    std::filesystem::create_directory(m_dir / "d2");
    Arguments arguments;
    // Each request reaches the menu, but the kind is not among its items: two files are not one
    // left item, two folders get no text variant, and CompareDrop has no drop target.
    EXPECT_EQ(RunKind(ShellCommandKind::SelectLeft, {{a, b}, "", ""}, m_store, arguments),
              ShellCommandResult::Ignored);
    EXPECT_EQ(RunKind(ShellCommandKind::CompareText, {{m_dir / "d1", m_dir / "d2"}, "", ""},
                      m_store, arguments),
              ShellCommandResult::Ignored)
        << "folders have no text comparison";
    EXPECT_EQ(RunKind(ShellCommandKind::CompareDrop, {{a, b}, "", ""}, m_store, arguments),
              ShellCommandResult::Ignored);
    // The refused SelectLeft wrote nothing to the file slot.
    EXPECT_EQ(m_store.Get(false), "");
}

TEST_F(ShellCommandTest, ReportsALeftItemThatCannotBeWritten)
{
    const std::string a = m_dir.WriteFile("a.txt", "a");
    // A regular file named blocker sits where the store's folder would have to be made, so
    // remembering the left item fails and the result is Failed, not Ignored.
    m_dir.WriteFile("blocker", "a file where the state folder should be");
    CLeftItemStore blocked(m_dir / "blocker/state");
    Arguments arguments;
    EXPECT_EQ(RunKind(ShellCommandKind::SelectLeft, {{a}, "", ""}, blocked, arguments),
              ShellCommandResult::Failed);
}

TEST(LeftItemStoreTest, LivesInTheRuntimeFolderElseTheStateFolder)
{
    // getenv's pointer can be invalidated by a later setenv, so the value is copied into saved
    // first; the runtime folder wins when set, otherwise the state folder is used.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string saved = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(CLeftItemStore::DefaultFolder(), "/run/user/1234/quorvane");
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_STATE_HOME", "/home/u/.state", 1);
    EXPECT_EQ(CLeftItemStore::DefaultFolder(), "/home/u/.state/quorvane");
    unsetenv("XDG_STATE_HOME");
    if (runtime)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

} // namespace

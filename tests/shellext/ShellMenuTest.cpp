// The menus offered per selection and the help texts, on real files and folders.
#include "shellext/ShellMenu.h"
#include "shellext/LeftItemStore.h"
#include "shellext/ShellSettings.h"

#include "platform/Registry.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The menu as "text(kind)" items, a submenu as "text[...]", so a table row reads as the menu.
std::string Outline(const std::vector<SHELL_MENU_ITEM>& items)
{
    // Items are joined by one blank; a leaf shows its kind's integer in parentheses and a submenu
    // recurses in brackets, e.g. item "Compare" of kind 4 followed by submenu "in" holding "&Text"
    // of kind 5 gives "Compare(4) in[&Text(5)]".
    std::string out;
    for (const SHELL_MENU_ITEM& item : items) {
        out += out.empty() ? "" : " ";
        out += item.text;
        out += item.children.empty() ? "(" + std::to_string(static_cast<int>(item.kind)) + ")"
                                     : "[" + Outline(item.children) + "]";
    }
    return out;
}

// Which left item the fixture remembers before the menu is built; DeletedFile remembers a file and
// then deletes it.
enum class Left { None, File, Folder, DeletedFile };

struct MENU_CASE {
    const char* name;
    std::vector<const char*> paths; // names in the fixture: f1, f2, f3 files; d1, d2 folders
    const char* drop = "";          // a fixture name, or empty
    const char* background = "";
    Left left = Left::None;
    SHELL_MENU_OPTIONS options;
    // An empty outline stands both for a refused selection and for a menu with no items, since the
    // test checks both against this field.
    const char* menu; // the outline; empty when the selection gets no menu
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const MENU_CASE& row, std::ostream* os)
{
    *os << row.name;
}

// The first field chooses the cascaded submenu and the second the background item: cascaded rows
// nest under one top item, and a background folder gets a menu only with kWithBackground.
constexpr SHELL_MENU_OPTIONS kFlat = {false, false};
constexpr SHELL_MENU_OPTIONS kCascaded = {true, false};
constexpr SHELL_MENU_OPTIONS kWithBackground = {false, true};

// Rows compare an exact outline, so item order, accelerator letters and nesting are all part of
// the expectation; cascaded rows put the & on different letters than flat rows.
const MENU_CASE kMenuCases[] = {
    {"OneFileNoLeft", {"f1"}, "", "", Left::None, kFlat, "Select &Left File(1) Compare to...(3)"},
    {"OneFileLeftKnown",
     {"f1"},
     "",
     "",
     Left::File,
     kFlat,
     "Compare to \"left file.txt\"(2) Compare to \"left file.txt\" in[&Text(5) &Hex(6)] "
     "Select &Left File(1) Compare to...(3)"},
    {"OneFileLeftKnownCascaded",
     {"f1"},
     "",
     "",
     Left::File,
     kCascaded,
     "&Quorvane[&Compare to \"left file.txt\"(2) Compare to \"left file.txt\" &in[&Text(5) "
     "&Hex(6)] Select &Left File(1) Compare &to...(3)]"},
    {"OneFolderLeftFolderHasNoTextHex",
     {"d1"},
     "",
     "",
     Left::Folder,
     kFlat,
     "Compare to \"left dir\"(2) Select &Left Folder(1) Compare to...(3)"},
    {"DeletedLeftFileIsNotOffered",
     {"f1"},
     "",
     "",
     Left::DeletedFile,
     kFlat,
     "Select &Left File(1) Compare to...(3)"},
    {"LeftFolderDoesNotServeFiles",
     {"f1"},
     "",
     "",
     Left::Folder,
     kFlat,
     "Select &Left File(1) Compare to...(3)"},
    {"LeftFileDoesNotServeFolders",
     {"d1"},
     "",
     "",
     Left::File,
     kCascaded,
     "&Quorvane[Select &Left Folder(1) Compare &to...(3)]"},
    {"TwoFiles",
     {"f1", "f2"},
     "",
     "",
     Left::File,
     kFlat,
     "Compare(4) Compare in[&Text(5) &Hex(6)]"},
    {"TwoFoldersCascaded", {"d1", "d2"}, "", "", Left::None, kCascaded, "&Quorvane[&Compare(4)]"},
    {"FileAndFolder", {"f1", "d1"}, "", "", Left::None, kFlat, ""},
    {"ThreeFiles", {"f1", "f2", "f3"}, "", "", Left::None, kFlat, ""},
    {"DropFile", {"f1"}, "d1", "", Left::File, kFlat, "Compare(7) Compare in[&Text(8) &Hex(9)]"},
    {"DropFolderCascaded", {"d2"}, "d1", "", Left::None, kCascaded, "&Quorvane[&Compare(7)]"},
    {"DropTwoFiles", {"f1", "f2"}, "d1", "", Left::None, kFlat, ""},
    {"BackgroundOff", {}, "", "d1", Left::None, kFlat, ""},
    {"BackgroundOnIsOneFolder",
     {},
     "",
     "d1",
     Left::Folder,
     kWithBackground,
     "Compare to \"left dir\"(2) Select &Left Folder(1) Compare to...(3)"},
};

class ShellMenuTest : public testing::TestWithParam<MENU_CASE> {
protected:
    // The left names contain a blank, so the quoted name in the menu text is checked as it stands;
    // gone.txt exists only until RememberLeft deletes it.
    ShellMenuTest() : m_store(m_dir / "state")
    {
        for (const char* name : {"f1", "f2", "f3", "left file.txt", "gone.txt"})
            m_dir.WriteFile(name, "text\n");
        for (const char* name : {"d1", "d2", "left dir"})
            std::filesystem::create_directory(m_dir / name);
    }

    // The boolean passed to Set selects the folder slot: File and DeletedFile write the file slot,
    // Folder writes the folder slot.
    void RememberLeft(Left left)
    {
        switch (left) {
        case Left::File:
            m_store.Set(false, m_dir / "left file.txt");
            break;
        case Left::Folder:
            m_store.Set(true, m_dir / "left dir");
            break;
        case Left::DeletedFile:
            m_store.Set(false, m_dir / "gone.txt");
            // Deleted after Set, so the store holds a path to nothing; the
            // DeletedLeftFileIsNotOffered row expects no compare-to-left item then.
            std::filesystem::remove(m_dir / "gone.txt");
            break;
        case Left::None:
            break;
        }
    }

    CTempDir m_dir;
    CLeftItemStore m_store;
};

TEST_P(ShellMenuTest, OffersTheItemsOfTheSelection)
{
    const MENU_CASE& row = GetParam();
    RememberLeft(row.left);
    SHELL_MENU_REQUEST request;
    for (const char* name : row.paths)
        request.paths.push_back(m_dir / name);
    // *row.drop tests for an empty C string; only non-empty names become a drop target or
    // background folder.
    if (*row.drop)
        request.dropTarget = m_dir / row.drop;
    if (*row.background)
        request.backgroundFolder = m_dir / row.background;
    CShellSelection selection;
    // A refused selection is accepted only for a row whose expected menu is empty.
    if (selection.Initialize(request, row.options) != 0) {
        EXPECT_STREQ(row.menu, "") << "the selection was refused";
        return;
    }
    CShellMenu menu(selection, m_store.GetExisting(selection.folderMode), row.options);
    EXPECT_EQ(Outline(menu.Items()), row.menu);
}

// Test names come from each row's name, so names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Selections, ShellMenuTest, testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellMenuHelpTest, NamesTheKindOfItemAndTheLeftPath)
{
    CTempDir dir;
    const std::string left = dir.WriteFile("left.txt", "l");
    const std::string right = dir.WriteFile("right.txt", "r");
    CShellSelection one;
    ASSERT_EQ(one.Initialize({{right}, "", ""}, kFlat), 0);
    // The left path is handed to the menu directly, with no store involved.
    CShellMenu menu(one, left, kFlat);
    std::vector<std::string> help;
    for (const SHELL_MENU_ITEM& item : menu.Items())
        help.push_back(item.children.empty() ? item.helpText : item.children[0].helpText);
    EXPECT_EQ(help, (std::vector<std::string>{
                        "Compare to \"" + left + "\" using Quorvane",
                        "Compare selected files in text using Quorvane",
                        "Remember selected file as the left file for later comparision using "
                        "Quorvane",
                        "Compare selected file to another file using Quorvane"}));

    CShellSelection dropped;
    ASSERT_EQ(dropped.Initialize({{right}, dir.Path(), ""}, kFlat), 0);
    CShellMenu dropMenu(dropped, left, kFlat);
    EXPECT_EQ(dropMenu.Items().at(0).helpText, "") << "drag-and-drop items have no help";
}

TEST(ShellMenuOptionsTest, MissingSettingsGiveACascadedMenuWithoutBackground)
{
    // Works on CRegistry::User and deletes the options key at both ends, so each check starts from
    // missing settings.
    CRegistry& registry = CRegistry::User();
    registry.DeleteKey(RegistryHive::CurrentUser, kShellOptionsKey);
    EXPECT_EQ(ReadShellMenuOptions(registry), (SHELL_MENU_OPTIONS{true, false}));
    // Cascaded is written as a string, which is not read, so its default true holds, while the
    // DWORD Background gives true.
    registry.WriteString(RegistryHive::CurrentUser, kShellOptionsKey, "Cascaded", "0");
    registry.WriteDword(RegistryHive::CurrentUser, kShellOptionsKey, "Background", 1);
    EXPECT_EQ(ReadShellMenuOptions(registry), (SHELL_MENU_OPTIONS{true, true}))
        << "a Cascaded that is not a DWORD counts as missing";
    registry.DeleteKey(RegistryHive::CurrentUser, kShellOptionsKey);
}

} // namespace

/*
 * Tests where the program finds its folders: the application folder from a stored setting or else
 * the executable's folder, help beside the program or in a share folder next to it, the per-user
 * data folder under XDG_DATA_HOME or the home folder, and created temporary files. Each test
 * points the lookups at a temporary folder through environment variables or the stored value.
 * CScopedAppFolder deletes that stored value again when it goes out of scope.
 */
#include "app/AppFolders.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "store/settings/SettingsStore.h"

#include "ScopedEnv.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

// Sets (or, with nothing, removes) an environment variable for one test.
// The "AppFolder" value for one test.
class CScopedAppFolder {
public:
    // Writes the value under the settings root key of the current user. The destructor deletes it,
    // so later tests see no stored folder.
    explicit CScopedAppFolder(const std::string& folder)
    {
        CRegistry::User().WriteString(RegistryHive::CurrentUser, CSettingsStore::RootKey(),
                                      "AppFolder", folder);
    }
    ~CScopedAppFolder()
    {
        CRegistry::User().DeleteValue(RegistryHive::CurrentUser, CSettingsStore::RootKey(),
                                      "AppFolder");
    }
};

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(AppFoldersTest, ApplicationFolderIsTheStoredValueElseTheExecutablesFolder)
{
    EXPECT_EQ(CAppFolders::GetAppFolder(), GetExecutableFolder());
    EXPECT_FALSE(CAppFolders::GetAppFolder().empty());
    CScopedAppFolder stored("/opt/quorvane/bin/");
    // The stored value comes back without its trailing slash.
    EXPECT_EQ(CAppFolders::GetAppFolder(), "/opt/quorvane/bin");
}

TEST(AppFoldersTest, HelpIsBesideTheProgramOrInTheInstalledShareFolder)
{
    CTempDir dir;
    mkdir((dir / "bin").c_str(), 0755);
    CScopedAppFolder stored(dir / "bin");
    // With no help folder on disk, the path beside the program is still named.
    EXPECT_EQ(CAppFolders::GetHelpFilePath(), dir / "bin/help/index.html") << "neither exists";

    ASSERT_TRUE(CreateFolderPath(dir / "share/quorvane/help"));
    // When only the share folder exists, paths run through bin/.. without being normalised.
    EXPECT_EQ(CAppFolders::GetHelpFolder(), dir / "bin/../share/quorvane/help");
    EXPECT_EQ(CAppFolders::GetHelpTopicPath("::/command_line.html"),
              dir / "bin/../share/quorvane/help/command_line.html");

    // Once both exist, the help folder beside the program wins over the share folder.
    ASSERT_TRUE(CreateFolderPath(dir / "bin/help"));
    EXPECT_EQ(CAppFolders::GetHelpFilePath(), dir / "bin/help/index.html") << "a build tree";
    EXPECT_EQ(CAppFolders::GetHelpTopicPath("keyboard_shortcuts.html"),
              dir / "bin/help/keyboard_shortcuts.html");
    // Topic names that climb out of the folder, name no file or reach into a sub-folder each give
    // an empty path.
    for (const char* outside : {"::/../secret.html", "::/", "::/a/b.html", ".."})
        EXPECT_EQ(CAppFolders::GetHelpTopicPath(outside), "") << outside;
}

TEST(AppFoldersTest, DataFolderIsMadeUnderTheXdgDataHome)
{
    CTempDir dir;
    CScopedEnv dataHome("XDG_DATA_HOME", dir / "deep/data");
    const std::string folder = dir / "deep/data/quorvane";
    EXPECT_EQ(CAppFolders::GetDataFolder(), folder);
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_EQ(CAppFolders::GetUserDataPath(), folder + "/UserData");
    EXPECT_EQ(CAppFolders::GetHistoryPath(), folder + "/CompareHistory");
}

TEST(AppFoldersTest, RelativeXdgDataHomeIsIgnoredForTheHomeFolder)
{
    CTempDir dir;
    CScopedEnv dataHome("XDG_DATA_HOME", std::string("relative/data"));
    CScopedEnv home("HOME", dir.Path());
    // A relative XDG_DATA_HOME is passed over in favour of .local/share under HOME, and the folder
    // is made there.
    EXPECT_EQ(CAppFolders::GetDataFolder(), dir / ".local/share/quorvane");
    EXPECT_TRUE(IsFolder(dir / ".local/share/quorvane"));
}

TEST(AppFoldersTest, DataFolderThatCannotBeMadeIsStillNamed)
{
    CTempDir dir;
    dir.WriteFile("blocker", "");
    CScopedEnv dataHome("XDG_DATA_HOME", dir / "blocker");
    // A plain file stands where the folder should be made, yet the path is still returned.
    EXPECT_EQ(CAppFolders::GetHistoryPath(), dir / "blocker/quorvane/CompareHistory");
}

TEST(AppFoldersTest, TemporaryFileIsCreatedExclusivelyWithItsExtension)
{
    CTempDir dir;
    CScopedEnv tmp("TMPDIR", dir.Path());
    const std::string html = CAppFolders::GetTempFilePath(".html");
    ASSERT_FALSE(html.empty());
    // The name starts with the temporary folder and the ~Q prefix and ends with the extension. The
    // file exists empty, readable and writable by its owner only.
    EXPECT_EQ(html.rfind(dir / "~Q", 0), 0u) << html;
    EXPECT_EQ(html.substr(html.size() - 5), ".html");
    struct stat st {};
    ASSERT_EQ(stat(html.c_str(), &st), 0) << "the returned name is the file that was made";
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string second = CAppFolders::GetTempFilePath(".html");
    EXPECT_NE(second, html);
    // The offset skips the folder, the slash, ~Q and six more characters, so what is left is the
    // extension: a missing dot is added, and no argument gives .tmp.
    EXPECT_EQ(CAppFolders::GetTempFilePath("txt").substr(dir.Path().size() + 9), ".txt");
    EXPECT_EQ(CAppFolders::GetTempFilePath().substr(dir.Path().size() + 9), ".tmp");
    // An extension that holds a path separator gives no file.
    EXPECT_EQ(CAppFolders::GetTempFilePath("../x"), "");
}

TEST(AppFoldersTest, TemporaryFileInAMissingFolderIsAnEmptyPath)
{
    CTempDir dir;
    CScopedEnv tmp("TMPDIR", dir / "missing");
    // A TMPDIR that does not exist gives an empty path.
    EXPECT_EQ(CAppFolders::GetTempFilePath(".html"), "");
}

} // namespace

// quorvane-cli settings, and session with changed defaults: what a store holds reaches the
// output, and a switch given on the command line replaces only its own default.
#include "CliSandbox.h"
#include "GoldenFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Every comparison default changed from what a fresh store starts with, written by hand as a
// user or an older version might have left it.
const char kChangedDefaults[] = R"(REGEDIT4

[HKEY_CURRENT_USER\Software\Ostrinel\Quorvane\FolderCompare\Settings\Methods]
"AutoScanFolders"=dword:00000001

[HKEY_CURRENT_USER\Software\Ostrinel\Quorvane\FolderCompare\Settings\Methods\Default]
"CompareLastWriteTime"=dword:00000000
"CompareCRC"=dword:00000001

[HKEY_CURRENT_USER\Software\Ostrinel\Quorvane\FolderCompare\Settings\Filters\Default\Files]
"NameInclude"="*.cpp;*.h"
"NameExclude"="moc_*"
"TimeFrom"="2010-02-03"
"TimeTo"="2010-02-31"
"SizeMax"=dword:00001000
"AttributesExclude"="HS"
"TypeExclude"="Binary"

[HKEY_CURRENT_USER\Software\Ostrinel\Quorvane\FolderCompare\Settings\Filters\Default\Folders]
"NameExclude"=".git"

[HKEY_CURRENT_USER\Software\Ostrinel\Quorvane\TextCompare\Settings\Rules\Default]
"IgnoreCase"=dword:00000001
"IgnoreLinesMatchingFilter"=dword:00000001
"LineFilter"="^\\s*#"
)";

class ChangedDefaults : public testing::Test {
protected:
    void SetUp() override { std::ofstream(m_sandbox.RegistryPath()) << kChangedDefaults; }

    void ExpectGolden(const std::vector<std::string>& arguments, const std::string& golden)
    {
        CLI_RESULT run = m_sandbox.Run(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(MatchesGolden(golden, Transcript(m_sandbox, run)));
    }

    CCliSandbox m_sandbox;
};

TEST(SettingsCommand, FreshStoreShowsTheBuiltInDefaultsAndStaysUnwritten)
{
    CCliSandbox sandbox;
    CLI_RESULT run = sandbox.Run({"settings"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(MatchesGolden("settings-fresh.txt", Transcript(sandbox, run)));
    EXPECT_FALSE(std::filesystem::exists(sandbox.RegistryPath()));
}

// Reading the settings never changes their file, damaged or not; a path that cannot be
// checked is told on stderr instead of ending the program.
TEST(SettingsCommand, NeverChangesTheRegistryFileAndReportsAPathItCannotCheck)
{
    CCliSandbox sandbox;
    const std::string damaged = std::string(kChangedDefaults) + "\"Broken\"=hex:zz\n";
    std::ofstream(sandbox.RegistryPath()) << damaged;
    CLI_RESULT run = sandbox.Run({"settings"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(CTempDir::ReadFile(sandbox.RegistryPath()), damaged);
    EXPECT_FALSE(std::filesystem::exists(sandbox.RegistryPath() + ".bad"));
    EXPECT_NE(run.out.find("ignore case"), std::string::npos) << "the readable lines are used";

    std::filesystem::remove(sandbox.RegistryPath());
    const std::filesystem::path folder =
        std::filesystem::path(sandbox.RegistryPath()).parent_path();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory_symlink(folder, folder);
    run = sandbox.Run({"settings"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Too many levels of symbolic links"), std::string::npos) << run.err;
}

// The impossible "TimeTo" day is dropped; everything else shows.
TEST_F(ChangedDefaults, SettingsShowsThem)
{
    ExpectGolden({"settings"}, "settings-changed.txt");
}

TEST_F(ChangedDefaults, SessionsWithoutSwitchesStartWithThem)
{
    ExpectGolden({"session", "left", "right"}, "session-changed-folder-defaults.txt");
    ExpectGolden({"session", "left/a.txt", "right/a.txt"}, "session-changed-text-defaults.txt");
}

// -m replaces the methods and -o the options, the filters stay the stored ones; -r replaces
// the rules, the line filter stays.
TEST_F(ChangedDefaults, ASwitchReplacesOnlyItsOwnDefault)
{
    ExpectGolden({"session", "-c", "-t:f", "-m:time", "-o:", "left", "right"},
                 "session-changed-folder-methods.txt");
    ExpectGolden({"session", "-c", "-t:t", "-r:ias", "left/a.txt", "right/a.txt"},
                 "session-changed-text-rules.txt");
}

} // namespace

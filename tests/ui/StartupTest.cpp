// Start-up and shutdown: settings read once, written once at exit in one registry write,
// the window's placement kept across a restart, a damaged settings file reported once.
#include "UiFixture.h"

#include "app/CommandLine.h"
#include "platform/Registry.h"
#include "store/persist/HistoryCompareRecordList.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SettingsStore.h"

#include <QTabWidget>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Counts the times a file in a folder is replaced or written, from now on.
class CWriteCounter {
public:
    // Watches the parent folder rather than the file, so a file that does not exist yet can be
    // watched and a replacement by rename still counts; only events whose name matches the kept
    // file name are counted later. IN_NONBLOCK lets Count return once the queue is empty.
    explicit CWriteCounter(const std::string& path)
        : m_name(std::filesystem::path(path).filename()), m_fd(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(m_fd, std::filesystem::path(path).parent_path().c_str(),
                          IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~CWriteCounter() { close(m_fd); }

    // Reading takes the events out of the queue, so each call counts only what happened since the
    // previous call or since construction. In the first test, the call after shutdown therefore
    // sees only the shutdown's writes.
    int Count() const
    {
        int count = 0;
        // The alignment lets the bytes be read as inotify_event records in place.
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        // With IN_NONBLOCK, read returns -1 once nothing is queued, which ends the loop instead of
        // blocking.
        while ((length = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                // Events about the folder itself carry no name (len 0) and are skipped. A write to
                // a temporary file followed by a rename counts 1 (only IN_MOVED_TO bears the
                // name), and so does a write in place (IN_CLOSE_WRITE).
                if (event->len && m_name == event->name)
                    ++count;
                // Each record is the fixed header followed by len bytes of name, so the next
                // record starts after both.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    std::string m_name;
    int m_fd;
};

std::string RegistryPath()
{
    return CRegistry::User().FilePath();
}

int StoredInt(const char* entry)
{
    // The default is returned for a missing entry and differs from the 0 and 1 the tests expect,
    // so a missing entry fails the check instead of passing as 0.
    return CSettingsStore::User().ReadInt("Settings", entry, -12345);
}

} // namespace

TEST_F(UiTest, NothingIsWrittenUntilExitAndExitWritesTheRegistryOnce)
{
    std::filesystem::remove(RegistryPath());
    // Created after the removal, so the removal itself is not counted.
    CWriteCounter writes(RegistryPath());
    Start();
    Window().Dispatch(ID_COMPARE_FOLDERS);
    Window().Dispatch(ID_VIEW_FIND_TOOLBAR);
    Window().CloseAllFrames();
    // The commands changed settings, yet nothing has reached the disk before shutdown.
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(RegistryPath()));

    app->Shutdown();
    // A second Shutdown must write nothing: the count below stays at 1.
    app->Shutdown();
    EXPECT_EQ(writes.Count(), 1);
    // The find toolbar toggle made before exit is among what the single write stored.
    EXPECT_EQ(StoredInt("ShowFindToolBar"), 0);
    EXPECT_TRUE(CSettingsStore::User().Registry().KeyExists(
        RegistryHive::CurrentUser, CSettingsStore::RootKey() + "\\FolderCompare\\Settings"));
    std::filesystem::remove(RegistryPath());
}

TEST_F(UiTest, ARestartRestoresSizeAndStateAndAMinimisedExitKeepsTheOldPlacement)
{
    std::filesystem::remove(RegistryPath());
    // A reference to the singleton lets the test read what RecordPlacement stores and reset it
    // before the restart.
    CAppSettings& settings = CAppSettings::Instance();
    Start();
    Window().showNormal();
    Window().setGeometry(40, 50, 700, 500);
    Window().RecordPlacement();
    EXPECT_FALSE(settings.m_windowMaximized);
    EXPECT_EQ(settings.m_windowSizeCX, 700);
    EXPECT_EQ(settings.m_windowSizeCY, 500);
    // Full screen is set after recording, so the stored size stays the normal 700 by 500 while the
    // full-screen flag is saved as 1.
    Window().SetFullScreen(true);
    app->Shutdown();
    EXPECT_EQ(StoredInt("WindowFullScreen"), 1);
    EXPECT_EQ(StoredInt("WindowMaximized"), 0);
    EXPECT_EQ(StoredInt("WindowSizeCX"), 700);

    // Resetting to defaults makes the restart take its placement from the stored file, not from
    // values left in memory.
    settings = CAppSettings();
    Start();
    EXPECT_TRUE(Window().IsFullScreen());
    Window().SetFullScreen(false);
    EXPECT_EQ(Window().size(), QSize(700, 500));
    Window().showMinimized();
    // A marker value: because a minimised window must not overwrite the placement, it is still 123
    // after recording.
    settings.m_windowSizeCX = 123;
    Window().RecordPlacement();
    EXPECT_EQ(settings.m_windowSizeCX, 123);
    std::filesystem::remove(RegistryPath());
}

TEST_F(UiTest, ADamagedSettingsFileGivesOneMessageAndAStartWithDefaults)
{
    {
        // The stream is a temporary, so it is closed and flushed before Start reads the file.
        std::ofstream(RegistryPath()) << "this is not a registry file\n[broken";
    }
    Start();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Warning);
    EXPECT_NE(prompt.Asked()[0].text.find(".bad"), std::string::npos);
    EXPECT_TRUE(CAppSettings::Instance().m_showMenuBar);
    // Empties the registry's folder, including any other file the damaged start left beside it.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(RegistryPath()).parent_path()))
        std::filesystem::remove(entry.path());
}

TEST_F(UiTest, WithTheStartPageOnACommandLineComparisonOpensAfterIt)
{
    std::filesystem::create_directories(temp / "a");
    std::filesystem::create_directories(temp / "b");
    Start({temp / "a", temp / "b"}, true);
    EXPECT_EQ(TabTitles(), (QStringList{"Start", "a : b"}));
    // Index 1 is the comparison tab, so it opened after the start page and became the current one.
    EXPECT_EQ(Window().Tabs()->currentIndex(), 1);
}

TEST_F(UiTest, TwoProgramsQuittingInTurnKeepBothHistories)
{
    std::filesystem::create_directories(temp / "a");
    std::filesystem::create_directories(temp / "b");
    std::filesystem::create_directories(temp / "c");
    Start();
    CScriptedPrompt otherPrompt;
    // A second application in the same process with its own prompt, so both write the shared
    // history file.
    CQuorvaneApp other(otherPrompt, desktop);
    ASSERT_TRUE(other.Startup({temp / "a", temp / "c"}));

    // The lambda runs at once and builds a session from the arguments; the result of BuildSession
    // is dereferenced for OpenSessionWindow.
    app->OpenSessionWindow(*[&] {
        CCommandLine commandLine;
        commandLine.ParseCommandLine({temp / "a", temp / "b"});
        return commandLine.BuildSession();
    }());
    // The other program quits first; the later shutdown must keep the comparison the other one
    // saved.
    other.MainFrame()->close();
    other.Shutdown();
    Window().close();
    app->Shutdown();

    CHistoryCompareRecordList history;
    ASSERT_EQ(history.Load(app->UserData().GetHistory().GetFilePath(), 100), 0);
    std::vector<std::string> rights;
    for (int index = 0; index < history.GetCount(); ++index)
        rights.push_back(history.GetAt(index).objects[1].path);
    EXPECT_NE(std::find(rights.begin(), rights.end(), temp / "b"), rights.end());
    EXPECT_NE(std::find(rights.begin(), rights.end(), temp / "c"), rights.end());
    std::filesystem::remove(RegistryPath());
}

// SIGTERM, SIGINT and SIGHUP end the program as Exit does, without its questions: the real
// program started on a comparison writes its settings and history and leaves no temporary
// file, and inside the application a modified comparison is neither saved nor asked about,
// even with a dialog open when the signal comes.
#include "UiFixture.h"

#include "store/persist/HistoryCompareRecordList.h"
#include "store/settings/AppSettings.h"
#include "ui/app/TerminationSignals.h"
#include "ui/text/TextCompareObjectView.h"

#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real program started on `arguments`, with its registry and XDG folders in `home`
// instead of this process's. Killed and reaped when a test gives up on it.
class CProgram {
public:
    CProgram(const CTempDir& home, std::vector<std::string> arguments)
    {
        std::vector<std::string> environment{
            "QT_QPA_PLATFORM=offscreen", "QUORVANE_REGISTRY=" + (home / "config/registry.reg"),
            "XDG_CONFIG_HOME=" + (home / "config"), "XDG_DATA_HOME=" + (home / "data"),
            "XDG_RUNTIME_DIR=" + home.Path()};
        const size_t own = environment.size();
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            const std::string name = entry.substr(0, entry.find('=') + 1);
            if (std::none_of(environment.begin(), environment.begin() + std::ptrdiff_t(own),
                             [&](const std::string& set) { return set.starts_with(name); }))
                environment.push_back(entry);
        }
        arguments.insert(arguments.begin(), QUORVANE_PATH);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
    }
    ~CProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // True once the program has a handler of its own for `signal`: from then on the signal
    // is the program's to act on, not the default end. Waits up to a minute.
    bool WaitUntilItCatches(int signal) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Catches(signal)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Sends the signal and waits for the end; the wait status, or -1.
    int EndBy(int signal)
    {
        int status = -1;
        if (m_pid <= 0 || kill(m_pid, signal) != 0 || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return status;
    }

private:
    bool Catches(int signal) const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("SigCgt:"))
                return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
        return false;
    }

    pid_t m_pid = -1;
};

// The files below `folder`, as paths relative to it.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder));
    return files;
}

// The right-hand paths of the comparisons recorded in the history file below `dataHome`.
std::vector<std::string> RecordedRights(const std::filesystem::path& dataHome)
{
    std::vector<std::string> rights;
    for (const std::string& file : FilesBelow(dataHome)) {
        if (std::filesystem::path(file).filename() != "CompareHistory")
            continue;
        CHistoryCompareRecordList history;
        if (history.Load(dataHome / file, 100) != 0)
            continue;
        for (int index = 0; index < history.GetCount(); ++index)
            rights.push_back(history.GetAt(index).objects[1].path);
    }
    return rights;
}

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& row, std::ostream* out)
{
    *out << row.name;
}

class SignalShutdown : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalShutdown, TheProgramWritesItsSettingsAndHistoryAndExitsWithTheSignalsStatus)
{
    CTempDir temp;
    std::filesystem::create_directories(temp / "config");
    std::filesystem::create_directories(temp / "data");
    const std::string left = temp.WriteFile("left.txt", "one\ntwo\n");
    const std::string right = temp.WriteFile("right.txt", "one\nthree\n");

    CProgram program(temp, {left, right});
    ASSERT_TRUE(program.WaitUntilItCatches(GetParam().signal))
        << "the program never took the signal over";
    const int status = program.EndBy(GetParam().signal);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(128 + GetParam().signal, WEXITSTATUS(status));
    EXPECT_NE(ReadAll(temp / "config/registry.reg").find("\"WindowSizeCX\""), std::string::npos);
    const std::vector<std::string> rights = RecordedRights(temp / "data");
    EXPECT_NE(std::find(rights.begin(), rights.end(), right), rights.end());
    for (const char* folder : {"config", "data"})
        for (const std::string& file : FilesBelow(temp / folder))
            EXPECT_FALSE(std::filesystem::path(file).filename().string().starts_with("~Q"))
                << "left behind: " << file;
    EXPECT_EQ("one\ntwo\n", ReadAll(left));
    EXPECT_EQ("one\nthree\n", ReadAll(right));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalShutdown,
                         testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                         SignalCase{"SIGINT", SIGINT},
                                         SignalCase{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

class SignalShutdownInside : public UiTest {
protected:
    // The signal delivered to this process, as the session's end delivers it.
    void Deliver(int signal)
    {
        ASSERT_TRUE(termination.IsWatching());
        ASSERT_EQ(0, raise(signal));
    }

    bool WaitForTheEnd()
    {
        return QTest::qWaitFor([this] { return Window().Tabs()->count() == 0; });
    }

    void SetUp() override
    {
        UiTest::SetUp();
        Start();
        QObject::connect(&termination, &CTerminationSignals::Received, app.get(),
                         &CQuorvaneApp::EndBySignal);
    }

    CTerminationSignals termination;
};

TEST_F(SignalShutdownInside, AModifiedComparisonIsNeitherSavedNorAskedAboutButItsSessionIsKept)
{
    // Saving without asking is on: an Exit would save the change.
    CAppSettings::Instance().m_autoSaveModified = true;
    CTextCompareView& view = OpenTextFiles("a\n", "b\n");
    view.Pane(0)->setFocus();
    QTest::keyClicks(view.Pane(0), "typed");
    ASSERT_TRUE(view.IsSideModified(0));

    Deliver(SIGTERM);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(SIGTERM, app->EndingSignal());
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_EQ("a\n", temp.ReadFile(temp / "left.txt"));
    const CHistoryCompareRecordList& history = app->UserData().GetHistory();
    ASSERT_GT(history.GetCount(), 0);
    EXPECT_EQ(temp / "right.txt", history.GetAt(0).objects[1].path);

    Deliver(SIGHUP); // a second signal changes nothing
    Idle();
    EXPECT_EQ(SIGTERM, app->EndingSignal());
}

TEST_F(SignalShutdownInside, ADialogOpenWhenTheSignalComesTakesItsSafeAnswerFirst)
{
    CAppSettings::Instance().m_autoSaveModified = false;
    CTextCompareView& view = OpenTextFiles("a\n", "b\n");
    view.Pane(1)->setFocus();
    QTest::keyClicks(view.Pane(1), "typed");
    bool dialogOpen = false;
    QTimer::singleShot(0, [&] {
        dialogOpen = QApplication::activeModalWidget() != nullptr;
        Deliver(SIGINT);
    });
    // Exit shows the "Save Files" dialog; the signal comes while it waits for an answer.
    Window().close();
    EXPECT_TRUE(dialogOpen);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_EQ("b\n", temp.ReadFile(temp / "right.txt"));
    EXPECT_TRUE(prompt.Asked().empty());
}

} // namespace

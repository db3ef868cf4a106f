/*
 * Runs the application for the UI tests and opens comparison windows in it. Start builds the app
 * over the fixture's prompt, or appPrompt when one is set, runs start-up and then closes or opens
 * the start page as asked. The Open helpers start the app on demand, open a session window and
 * pump events until it is ready. SetUp and TearDown reset the global settings and destroy the app,
 * so each test begins from defaults.
 */
#include "UiFixture.h"

#include "store/session/FolderCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/HexCompareSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/SwiftTextEditBuffer.h"
#include "ui/app/CompareFrame.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/hex/HexCompareView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTabWidget>
#include <QTest>
#include <QThread>

std::string AllText(const CSwiftTextEditBuffer& buffer)
{
    std::string text;
    const int last = buffer.GetLineCount() - 1;
    buffer.CopyRange(0, 0, last, buffer.GetLineLength(last), text);
    return text;
}

void UiTest::SetUp()
{
    CCompareFrame::ResetUntitledCounter();
    // A default-constructed object replaces the settings, so nothing a previous test set carries
    // over.
    CAppSettings::Instance() = CAppSettings();
}

void UiTest::TearDown()
{
    if (app && app->MainFrame())
        app->MainFrame()->hide();
    // Idle after the reset handles events still queued by the closing windows before the next test
    // starts.
    app.reset();
    Idle();
}

void UiTest::Start(const std::vector<std::string>& arguments, bool startPage)
{
    app = std::make_unique<CQuorvaneApp>(appPrompt ? *appPrompt : prompt, desktop);
    CAppSettings::Instance().m_showStartPage = startPage;
    // Start-up reads the settings over what the test set: keep the start page choice.
    ASSERT_TRUE(app->Startup(arguments));
    // Start-up may open the start page or skip it by itself, so this brings it in line with the
    // request either way.
    if (!startPage && app->StartPage())
        Window().CloseFrame(app->StartPage());
    if (startPage && !app->StartPage())
        app->OpenStartPage();
    Idle();
}

QStringList UiTest::TabTitles() const
{
    QStringList titles;
    QTabWidget* tabs = app->MainFrame()->Tabs();
    for (int index = 0; index < tabs->count(); ++index)
        titles.append(tabs->tabText(index));
    return titles;
}

CFolderCompareView* UiTest::OpenFolders(const std::string& left, const std::string& right)
{
    if (!app)
        Start();
    CFolderCompareSession session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    CCompareFrame* frame = app->OpenSessionWindow(session);
    auto* view = frame ? qobject_cast<CFolderCompareView*>(frame->View()) : nullptr;
    EXPECT_NE(view, nullptr);
    if (view)
        WaitForRun(view);
    return view;
}

void UiTest::WaitForRun(CFolderCompareView* view)
{
    // Polls for up to a minute, handling events for at most 50 ms per round; on timeout it records
    // a failure but still returns.
    QDeadlineTimer deadline(60000);
    while (view && view->IsRunning() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
    EXPECT_FALSE(view && view->IsRunning()) << "the run ended within a minute";
    Idle();
}

void UiTest::Idle()
{
    // Handling events can post further events, so several rounds let chains of posted work finish.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

CTextCompareView& UiTest::OpenTextFiles(const std::string& left, const std::string& right,
                                        const std::string& extension)
{
    if (!app)
        Start();
    CTextCompareSession session;
    // The extension keeps the file names apart when several windows stay open, e.g. "txt0" gives
    // left.txt0 and right.txt0.
    session.objects[0].path = temp.WriteFile("left." + extension, left);
    session.objects[1].path = temp.WriteFile("right." + extension, right);
    return OpenTextSession(session);
}

CHexCompareView& UiTest::StartHexComparison(const std::string& leftPath,
                                            const std::string& rightPath)
{
    Start({"-t:hex", leftPath, rightPath});
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    EXPECT_NE(frame, nullptr);
    auto* view = frame ? dynamic_cast<CHexCompareView*>(frame->View()) : nullptr;
    EXPECT_NE(view, nullptr);
    // QTest::qWaitFor gives up after its default timeout, and the EXPECT then fails.
    EXPECT_TRUE(QTest::qWaitFor([view] { return view && !view->IsComparing(); }));
    Idle();
    return *view;
}

CTextCompareView& UiTest::OpenTextSession(const CTextCompareSession& session)
{
    CCompareFrame* frame = app->OpenSessionWindow(session);
    EXPECT_NE(frame, nullptr);
    auto* view = qobject_cast<CTextCompareView*>(frame->View());
    EXPECT_NE(view, nullptr);
    // A fixed, shown window gives the panes a real size before the layout settles in Idle.
    Window().resize(900, 500);
    Window().show();
    Idle();
    return *view;
}

bool UiTest::IsEnabled(CommandId id)
{
    // Refreshes the command states first, so the action reflects the active view as it is now.
    Window().UpdateCommandStates();
    return Window().Action(id)->isEnabled();
}

bool UiTest::IsChecked(CommandId id)
{
    Window().UpdateCommandStates();
    return Window().Action(id)->isChecked();
}

namespace {

void ResetComparisonSettings()
{
    CTextCompareSettings::Instance() = CTextCompareSettings();
    CHexCompareSettings::Instance() = CHexCompareSettings();
}

} // namespace

void ComparisonSettingsTest::SetUp()
{
    UiTest::SetUp();
    ResetComparisonSettings();
}

void ComparisonSettingsTest::TearDown()
{
    // Resetting on both sides of the base TearDown clears what the test set and anything written
    // while the app closes.
    ResetComparisonSettings();
    UiTest::TearDown();
    ResetComparisonSettings();
}

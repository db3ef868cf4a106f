// The Qt side of the core's seams: questions from workers, progress from workers, messages
// posted to windows that may be gone.
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/adapters/QtPrompt.h"
#include "ui/app/AppletStatusBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

// Spins the UI thread's event loop in slices of at most 10 ms until the worker sets `done`. Work
// the worker hands to the UI thread, such as a question or a progress update, is handled only
// here. Without it, a worker that waits for an answer would never finish, and the join after it
// would wait forever.
void RunEventsUntil(const std::atomic<bool>& done)
{
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Answers without a box and notes the thread it was asked on.
class CRecordingPrompt : public CQtPrompt {
public:
    // Set by ShowMessageBox, so the test can see which thread the question reached.
    bool askedOnUiThread = false;
    std::string text;

protected:
    // Stands in for the box: it records the thread and the text, then answers at once without any
    // user.
    PromptAnswer ShowMessageBox(const PromptMessage& message) override
    {
        askedOnUiThread = QThread::currentThread() == QApplication::instance()->thread();
        text = message.text;
        // Always Yes, while the worker's variable starts at No, so only an answer carried back to
        // the worker passes the last check.
        return PromptAnswer::Yes;
    }
};

} // namespace

TEST(QtPrompt, QuestionFromAWorkerIsAskedOnTheUiThreadAndItsAnswerReturned)
{
    CRecordingPrompt prompt;
    std::atomic<bool> done = false;
    PromptAnswer answer = PromptAnswer::No;
    std::thread worker([&] {
        // AskYesNo returns the answer it got, so the worker cannot go on until the UI thread,
        // pumped below, has handled the question.
        answer = AskYesNo(&prompt, "Replace \"/tmp/a\"?");
        done = true;
    });
    RunEventsUntil(done);
    worker.join();
    EXPECT_TRUE(prompt.askedOnUiThread);
    EXPECT_EQ(prompt.text, "Replace \"/tmp/a\"?");
    EXPECT_EQ(answer, PromptAnswer::Yes);
}

TEST(AppletStatusBar, ProgressFromAWorkerShowsAndHidesTheBar)
{
    CAppletStatusBar bar;
    bar.show();
    std::atomic<bool> done = false;
    std::thread worker([&] {
        bar.Begin();
        bar.SetRange(10);
        bar.SetPosition(5);
        done = true;
    });
    RunEventsUntil(done);
    worker.join();
    // One more pass delivers updates that were posted just before `done` was set.
    QApplication::processEvents();
    EXPECT_TRUE(bar.ProgressBar()->isVisible());
    EXPECT_EQ(bar.ProgressBar()->maximum(), 10);
    EXPECT_EQ(bar.ProgressBar()->value(), 5);

    done = false;
    std::thread finisher([&] {
        bar.SetText("Comparing src/main.c");
        bar.End();
        done = true;
    });
    RunEventsUntil(done);
    finisher.join();
    QApplication::processEvents();
    EXPECT_FALSE(bar.ProgressBar()->isVisible());
    // Ending the progress puts the idle message back, even over the text set just before End.
    EXPECT_EQ(bar.MessageText(), CAppletStatusBar::IDLE_MESSAGE);
}

TEST(AppletStatusBar, TasksLargerThanAnIntStillShowTheirShare)
{
    CAppletStatusBar bar;
    bar.Begin();
    // 2^40 is beyond the range of int, which the bar's maximum and value use. Position 2^39 must
    // still read as a half, within 0.001, so the bar has to scale both values.
    bar.SetRange(uint64_t(1) << 40);
    bar.SetPosition(uint64_t(1) << 39);
    QApplication::processEvents();
    EXPECT_NEAR(double(bar.ProgressBar()->value()) / bar.ProgressBar()->maximum(), 0.5, 0.001);
}

TEST(QtMessagePoster, MessagesArriveInOrderAndAreDroppedOnceTheReceiverIsGone)
{
    // A bare QObject, deleted by hand below, so the test can check what happens to messages once
    // it is gone.
    auto* receiver = new QObject;
    std::vector<int64_t> received;
    CQtMessagePoster poster(receiver, [&](uint32_t message, const MessagePayload& payload) {
        EXPECT_EQ(message, QM_CRC_PROGRESS);
        received.push_back(payload.value);
    });
    std::thread worker([&] {
        for (int64_t percent : {10, 50, 100})
            poster.Post(QM_CRC_PROGRESS, {percent, {}});
    });
    // All three posts are queued before any event is handled, and processEvents then delivers them
    // in the order they were posted.
    worker.join();
    QApplication::processEvents();
    EXPECT_EQ(received, (std::vector<int64_t>{10, 50, 100}));

    poster.Post(QM_CRC_PROGRESS, {7, {}}); // queued, then the receiver goes
    delete receiver;
    poster.Post(QM_CRC_PROGRESS, {8, {}});
    QApplication::processEvents();
    // Neither 7, queued before the deletion, nor 8, posted after it, reaches the callback, so the
    // count stays at 3.
    EXPECT_EQ(received.size(), 3u);
}

TEST(QtConvert, FontsPathsAndColoursSurviveTheRoundTrip)
{
    struct Row {
        int dpi;
        double points;
        int height;
    };
    // Each row gives dpi, point size and the expected height in pixels, stored negative. For
    // example, 9 pt at 96 dpi is 9*96/72 = 12, stored as -12. 10 pt gives 13.33, which becomes
    // -13. 9 pt at 192 dpi gives -24, and 12 pt at 72 dpi gives -12.
    for (const Row& row : {Row{96, 9, -12}, Row{96, 10, -13}, Row{192, 9, -24}, Row{72, 12, -12}}) {
        QFont font("Sans");
        font.setPointSizeF(row.points);
        font.setBold(true);
        const CLogFont logFont = ToLogFont(font, row.dpi);
        EXPECT_EQ(logFont.height, row.height) << row.dpi << " dpi, " << row.points << " pt";
        EXPECT_EQ(logFont.weight, 700);
        // Converting back only needs to land within half a point, because the height in pixels was
        // rounded.
        EXPECT_NEAR(ToQFont(logFont, row.dpi).pointSizeF(), row.points, 0.5);
    }
    // The byte string, with bytes beyond ASCII, must come back byte for byte after the trip
    // through QString.
    const std::string path = "/tmp/caf\xc3\xa9 \xe2\x82\xac.txt";
    EXPECT_EQ(QStringToPath(PathToQString(path)), path);
    EXPECT_EQ(ToColorRef(ToQColor(RGB(1, 2, 3))), RGB(1, 2, 3));
}

// The generic progress dialog: what its style bits show, how the task's answer and Cancel
// decide how it closes, and that Cancel only asks the task to stop.
#include "ui/dialogs/ProcessDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <ostream>

namespace {

// One row of the parameter table: the style bits given to the dialog, what the task returns,
// whether Cancel is pressed, and what the dialog should show and end with.
struct PROCESS_CASE {
    const char* name;
    int style;
    int answer;       // what the task answers when not cancelled
    bool pressCancel; // Cancel is pressed while the task runs
    bool barShown;
    bool cancelShown;
    int expectedResult; // QDialog::Accepted or Rejected
    int expectedValue;  // the bar's value at the end, out of 1000; -1 when not counted
};

// Google Test calls this to print a parameter, so a failing case is named by its `name` instead of
// a dump of its bytes.
void PrintTo(const PROCESS_CASE& test, std::ostream* out)
{
    *out << test.name;
}

// The bar value 500 comes from the task's position 2 in a range of 4, scaled to 1000. A task
// answer of -1 with no Cancel ends Rejected, while 0 ends Accepted.
const PROCESS_CASE PROCESS_CASES[] = {
    {"bar and Cancel, finished", PROCESS_PROGRESS_BAR | PROCESS_CANCEL_BUTTON, 0, false, true, true,
     QDialog::Accepted, 500},
    {"bar and Cancel, cancelled", PROCESS_PROGRESS_BAR | PROCESS_CANCEL_BUTTON, 0, true, true, true,
     QDialog::Rejected, 500},
    {"animation only, failed", PROCESS_ANIMATION, -1, false, true, false, QDialog::Rejected, -1},
    {"bar wins over animation", PROCESS_PROGRESS_BAR | PROCESS_ANIMATION, 0, false, true, false,
     QDialog::Accepted, 500},
    {"message only", 0, 0, false, false, false, QDialog::Accepted, -1},
};

class ProcessDialogTest : public testing::TestWithParam<PROCESS_CASE> {};

TEST_P(ProcessDialogTest, StyleBitsChooseTheControlsAndTheTaskOrCancelTheResult)
{
    const PROCESS_CASE& test = GetParam();
    CProcessDialog dialog("Working", "Please wait", test.style);
    auto* cancel = dialog.findChild<QPushButton*>();
    EXPECT_EQ(cancel != nullptr, test.cancelShown);
    std::atomic<bool> reported{false};
    bool cancelDisabledWhileRunning = false;
    bool stayedOpenAfterCancel = false;
    QTimer watcher;
    // The watcher runs every 5 ms while Run is in progress. It acts once, only after the task has
    // reported and only in the Cancel cases. It calls reject as Cancel would, then records that
    // the button is disabled and the dialog is still open, because Cancel only asks the task to
    // stop.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!reported || !test.pressCancel || !dialog.isVisible() || !dialog.IsRunning())
            return;
        watcher.stop();
        dialog.reject();
        cancelDisabledWhileRunning = cancel && !cancel->isEnabled();
        stayedOpenAfterCancel = dialog.isVisible();
    });
    watcher.start(5);
    // Run returns the task's own return value. The watcher reads `reported`, which the task sets,
    // so it is atomic.
    const int status = dialog.Run([&](const CProgress& progress) {
        progress.SetRange(4);
        progress.SetPosition(2);
        progress.SetText("item two");
        reported = true;
        if (!test.pressCancel)
            return test.answer;
        // The task alone decides where it stops.
        QDeadlineTimer deadline(30000);
        // This waits for the stop request, with a 30-second deadline so that a Cancel that never
        // arrives fails the test instead of hanging it.
        while (!progress.StopRequested() && !deadline.hasExpired())
            QThread::msleep(1);
        return progress.StopRequested() ? TASK_STOPPED : 0;
    });
    EXPECT_EQ(dialog.result(), test.expectedResult);
    EXPECT_EQ(status, test.pressCancel ? TASK_STOPPED : test.answer);
    EXPECT_FALSE(dialog.isVisible());
    if (test.pressCancel) {
        EXPECT_TRUE(cancelDisabledWhileRunning);
        EXPECT_TRUE(stayedOpenAfterCancel);
    }
    auto* bar = dialog.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // isHidden reads the bar's own flag. isVisible would be false in every case, since the dialog
    // is already closed here.
    EXPECT_EQ(!bar->isHidden(), test.barShown);
    if (test.expectedValue >= 0) {
        EXPECT_EQ(bar->value(), test.expectedValue);
    }
    // The task's text replaces the message.
    bool textShown = false;
    // The task's text must appear in one of the labels in place of "Please wait".
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        textShown = textShown || label->text() == "item two";
    EXPECT_TRUE(textShown);
    EXPECT_EQ(dialog.windowTitle(), "Working");
}

INSTANTIATE_TEST_SUITE_P(Styles, ProcessDialogTest, testing::ValuesIn(PROCESS_CASES));

// With no task running, Cancel closes the dialog straight away and leaves the result Rejected.
TEST(ProcessDialogCancel, CancelWithNoTaskRunningClosesAtOnce)
{
    CProcessDialog dialog("Working", "Please wait", PROCESS_CANCEL_BUTTON);
    dialog.open();
    ASSERT_TRUE(dialog.isVisible());
    dialog.findChild<QPushButton*>()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace

// The recomparison of the text comparison window on a worker: the window says it is comparing
// and offers Stop, the result lands where the comparison made at once lands, with the caret on
// the same text; Esc and typing drop a run, and closing the window during one is clean.
#include "UiFixture.h"

#include "ui/app/AppletFrame.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include "ui/adapters/QtConvert.h"
#include "ui/text/StatusBarProgress.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <climits>

namespace {

// Each side's lines with their flags, filler lines included, and the sections.
std::string Layout(CTextCompareDoc& doc)
{
    std::string layout;
    for (const CTextSection& section : doc.GetSections().Sections())
        layout += std::to_string(section.firstApparentLeft) + "-" +
                  std::to_string(section.lastApparentLeft) + ";";
    for (int side = 0; side < 2; ++side) {
        const CMyTextCompareObjectBuffer& buffer = doc.GetSideBuffer(side);
        for (int line = 0; line < buffer.GetLineCount(); ++line)
            layout += std::to_string(buffer.GetLineFlags(line)) + ":" +
                      std::string(buffer.GetLineText(line)) + "|";
    }
    return layout;
}

// Lines with a difference every tenth line.
std::string Numbered(int count, const char* changed)
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += (line % 10 == 5 ? std::string(changed) : "line ") + std::to_string(line) + "\n";
    return text;
}

class TextRecompareRunTest : public UiTest {
protected:
    CTextCompareView& OpenPair()
    {
        CTextCompareView& view = OpenTextFiles(Numbered(400, "left "), Numbered(400, "right "));
        view.Doc().SetBackgroundLines(0);
        view.Pane(0)->setFocus();
        return view;
    }
    void Type(CTextCompareObjectView* pane, TEXTPOS at, const QString& text)
    {
        pane->SetCursor(at);
        for (QChar character : text) {
            const bool enter = character == '\n';
            QKeyEvent press(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_A, {},
                            enter ? QStringLiteral("\r") : QString(character));
            QApplication::sendEvent(pane, &press);
        }
    }
    // Runs the event loop until the comparison is back.
    static void WaitForComparison(CTextCompareView& view)
    {
        QElapsedTimer clock;
        clock.start();
        while ((view.Doc().IsComparing() || !view.Doc().IsUpToDate()) && clock.elapsed() < 10000)
            QTest::qWait(5);
    }
};

} // namespace

TEST_F(TextRecompareRunTest, TheWorkersResultIsWhatTheComparisonAtOnceGives)
{
    CTextCompareView& view = OpenPair();
    CTextCompareObjectView* left = view.Pane(0);
    Type(left, TEXTPOS{12, 0}, "new\nline 12 ");
    left->SetCursor(TEXTPOS{300, 2});
    const std::string caretText(left->Buffer()->GetLineText(300));
    const int sectionsBefore = view.Doc().GetSections().GetSectionCount();

    view.RecompareNow();
    ASSERT_TRUE(view.Doc().IsComparing());
    EXPECT_TRUE(view.StateText().startsWith("Comparing"));
    EXPECT_EQ(view.Doc().GetSections().GetSectionCount(), sectionsBefore);
    // No section is copied while the sections may not fit the text.
    EXPECT_FALSE(IsEnabled(ID_COPY_TO_RIGHT));
    EXPECT_FALSE(IsEnabled(ID_COPY_ALL_TO_LEFT));
    WaitForComparison(view);
    ASSERT_FALSE(view.Doc().IsComparing());
    EXPECT_EQ(view.Doc().GetSections().GetSectionCount(), sectionsBefore + 1);
    EXPECT_EQ(std::string(left->Buffer()->GetLineText(left->GetCursor().line)), caretText);
    EXPECT_TRUE(IsEnabled(ID_COPY_ALL_TO_LEFT));

    const std::string elsewhere = Layout(view.Doc());
    view.Doc().SetBackgroundLines(INT_MAX);
    view.RecompareNow();
    EXPECT_FALSE(view.Doc().IsComparing());
    EXPECT_EQ(Layout(view.Doc()), elsewhere);
}

TEST_F(TextRecompareRunTest, EscAndTypingDropARunAndThePauseBringsTheNext)
{
    CTextCompareView& view = OpenPair();
    CTextCompareObjectView* left = view.Pane(0);
    Type(left, TEXTPOS{3, 0}, "x");
    view.RecompareNow();
    ASSERT_TRUE(view.Doc().IsComparing());
    QTest::keyClick(left, Qt::Key_Escape);
    EXPECT_FALSE(view.Doc().IsComparing());
    EXPECT_EQ(view.StateText(), "Stopped");
    Idle();
    EXPECT_FALSE(view.Doc().IsUpToDate());

    view.RecompareNow();
    ASSERT_TRUE(view.Doc().IsComparing());
    Type(left, TEXTPOS{4, 0}, "y");
    EXPECT_FALSE(view.Doc().IsComparing());
    WaitForComparison(view);
    EXPECT_TRUE(view.Doc().IsUpToDate());
    EXPECT_TRUE(view.StateText().startsWith(ToQString(view.Doc().GetComparisonStatusText())));
}

// A task of the window that takes more than a moment shows its progress with Stop in the
// status bar, and only then; the comparison and the search show theirs so.
TEST_F(TextRecompareRunTest, ALongTaskOffersStopInTheStatusBar)
{
    CTextCompareView& view = OpenPair();
    CAppletStatusBar* bar = Window().ActiveFrame()->StatusBar();
    auto stopButton = [bar]() -> QToolButton* {
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (button->text() == "Stop")
                return button;
        return nullptr;
    };
    CStatusBarProgress progress(&view, "Comparing...", "Stop the comparison");
    int stops = 0;
    QObject::connect(&progress, &CStatusBarProgress::StopClicked, [&stops] { ++stops; });
    progress.Start([] { return CStatusBarProgress::STATE{10, 5}; });
    Idle();
    EXPECT_FALSE(bar->ProgressBar()->isVisible());
    QTest::qWait(CStatusBarProgress::kDelayMs + CStatusBarProgress::kRefreshMs);
    EXPECT_TRUE(bar->ProgressBar()->isVisible());
    EXPECT_EQ(bar->ProgressBar()->value(), 5);
    EXPECT_EQ(bar->MessageText(), "Comparing...");
    QToolButton* stop = stopButton();
    ASSERT_NE(stop, nullptr);
    stop->click();
    EXPECT_EQ(stops, 1);
    progress.End();
    Idle();
    EXPECT_FALSE(bar->ProgressBar()->isVisible());
    EXPECT_EQ(stopButton(), nullptr);
}

TEST_F(TextRecompareRunTest, ClosingTheWindowDuringARunIsClean)
{
    for (int round = 0; round < 3; ++round) {
        // Files of their own: the rewritten files of a window closing would be reported.
        CTextCompareView& view = OpenTextFiles(Numbered(400, "left "), Numbered(400, "right "),
                                               "txt" + std::to_string(round));
        view.Doc().SetBackgroundLines(0);
        Type(view.Pane(0), TEXTPOS{7, 0}, "x");
        view.RecompareNow();
        ASSERT_TRUE(view.Doc().IsComparing());
        CAppletFrame* frame = Window().ActiveFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(Window().CloseFrame(frame, false));
        Idle();
    }
    // The workers end on their own, on the copies they own; their results go nowhere.
    QThreadPool::globalInstance()->waitForDone();
    Idle();
    for (const PromptMessage& message : prompt.Asked())
        ADD_FAILURE() << message.text;
}

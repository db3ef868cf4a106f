// The detail pane of a text comparison: the caret's line pair, left over right, with real line
// numbers and the inline differences; it follows the caret and edits, and a filler side
// shows empty.
#include "UiFixture.h"

#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QTest>

class TextCompareDetailsWndTest : public ComparisonSettingsTest {
protected:
    static QString Text(const CTextCompareView& view, int side)
    {
        return view.Details()->ShownText(side).text;
    }
    static QString Number(const CTextCompareView& view, int side)
    {
        return view.Details()->ShownText(side).number;
    }
};

TEST_F(TextCompareDetailsWndTest, ShowsTheCaretsLinePairAndFollowsTheCaret)
{
    CTextCompareView& view =
        OpenTextFiles("same\nint width = 10;\nend\n", "same\nint height = 10;\nend\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    left->SetCursor(TEXTPOS{1, 0});
    Idle();
    ASSERT_EQ(view.Details()->ShownLine(), 1);
    EXPECT_EQ(Text(view, 0), "int width = 10;");
    EXPECT_EQ(Text(view, 1), "int height = 10;");
    EXPECT_EQ(Number(view, 0), "2");
    EXPECT_EQ(Number(view, 1), "2");
    // The changed word is marked on both lines, and only it: "width" at columns 4 to 9.
    ASSERT_EQ(view.Details()->ShownText(0).inlineColumns.size(), 1U);
    EXPECT_EQ(view.Details()->ShownText(0).inlineColumns[0], std::make_pair(4, 9));
    EXPECT_EQ(view.Details()->ShownText(1).inlineColumns[0], std::make_pair(4, 10));
    EXPECT_EQ(view.Details()->ShownText(0).background, left->StateBackground(1));

    QTest::keyClick(left, Qt::Key_Down);
    EXPECT_EQ(view.Details()->ShownLine(), 2);
    EXPECT_EQ(Text(view, 0), "end");
    EXPECT_TRUE(view.Details()->ShownText(0).inlineColumns.empty());

    // The right pane's caret, once that pane is active.
    view.Pane(1)->setFocus();
    view.Pane(1)->SetCursor(TEXTPOS{0, 2});
    EXPECT_EQ(view.Details()->ShownLine(), 0);
    EXPECT_EQ(Text(view, 1), "same");
}

TEST_F(TextCompareDetailsWndTest, AnEditShowsAtOnceAndAFillerSideShowsEmpty)
{
    CTextCompareView& view = OpenTextFiles("one\nonly left\ntwo\n", "one\ntwo\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    left->SetCursor(TEXTPOS{1, 0});
    Idle();
    ASSERT_TRUE(view.Pane(1)->Buffer()->GetLineCount() > 1);
    EXPECT_EQ(Text(view, 0), "only left");
    EXPECT_EQ(Number(view, 0), "2");
    // The right side has a filler line there: no text, no number, the filler's colour.
    EXPECT_EQ(Text(view, 1), "");
    EXPECT_EQ(Number(view, 1), "");
    EXPECT_EQ(view.Details()->ShownText(1).background, view.Pane(1)->StateBackground(1));

    // Typing on the line shows in the pane before any comparison runs again.
    QTest::keyClicks(left, "not ");
    Idle();
    EXPECT_EQ(Text(view, 0), "not only left");

    // Lines beyond either side show nothing.
    view.Details()->ShowLine(99);
    EXPECT_EQ(view.Details()->ShownLine(), -1);
    EXPECT_EQ(Text(view, 0), "");
}

TEST_F(TextCompareDetailsWndTest, AHiddenPaneCatchesUpWhenShownAgain)
{
    CTextCompareView& view = OpenTextFiles("a\nb\nc\n", "a\nB\nc\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_DETAILS_BAR));
    EXPECT_FALSE(view.Details()->isVisible());
    left->SetCursor(TEXTPOS{2, 0});
    EXPECT_NE(view.Details()->ShownLine(), 2);
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_DETAILS_BAR));
    EXPECT_TRUE(view.Details()->isVisible());
    EXPECT_EQ(view.Details()->ShownLine(), 2);
    EXPECT_EQ(Text(view, 0), "c");
}

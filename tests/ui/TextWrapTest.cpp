// Wrapped lines in the text comparison panes: a long line on several rows, the same number of
// rows for a line in both panes, the caret moving by rows, clicks hitting the right row, and
// the choice holding for the language for the rest of the run.
#include "UiFixture.h"

#include "store/session/TextCompareSession.h"
#include "text/LanguageViewOptions.h"
#include "text/SwiftTextEditBuffer.h"
#include "ui/app/CompareFrame.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QScrollBar>
#include <QTest>

class TextWrapTest : public UiTest {
protected:
    CTextCompareView& Open(const std::string& left, const std::string& right)
    {
        return OpenTextFiles(left, right);
    }
    // Opened with the lines wrapped in both panes.
    CTextCompareView& OpenWrapped(const std::string& left, const std::string& right)
    {
        CTextCompareView& view = Open(left, right);
        view.SetWrapLines(true);
        Idle();
        return view;
    }

    void TearDown() override
    {
        if (app && app->MainFrame())
            for (CCompareFrame* frame : app->MainFrame()->findChildren<CCompareFrame*>())
                if (auto* view = qobject_cast<CTextCompareView*>(frame->View()))
                    view->SetWrapLines(false);
        UiTest::TearDown();
    }
};

TEST_F(TextWrapTest, ALongLineTakesAsManyRowsInBothPanesSoTheyStayAligned)
{
    const std::string longLine(300, 'a');
    CTextCompareView& view = Open("top\n" + longLine + "\nend\n", "top\nshort\nend\n");
    CTextCompareObjectView* left = view.Pane(0);
    CTextCompareObjectView* right = view.Pane(1);
    ASSERT_TRUE(view.OnCommand(ID_WRAP_LINES));
    Idle();
    ASSERT_TRUE(left->WrapLines());
    ASSERT_TRUE(right->WrapLines());
    const int rows = left->OwnRows(1);
    EXPECT_EQ(rows, (300 + left->ColumnsPerRow() - 1) / left->ColumnsPerRow());
    EXPECT_GT(rows, 1);
    EXPECT_EQ(right->OwnRows(1), 1);
    EXPECT_EQ(left->LineRows(1), right->LineRows(1));
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(left->LineY(line), right->LineY(line)) << line;
    EXPECT_EQ(left->LineY(2), (1 + std::max(rows, right->OwnRows(1))) * left->LineHeight());
    EXPECT_EQ(left->horizontalScrollBar()->maximum(), 0);

    COMMAND_STATE state;
    ASSERT_TRUE(view.QueryCommand(ID_WRAP_LINES, state));
    EXPECT_TRUE(state.checked);
    ASSERT_TRUE(view.OnCommand(ID_WRAP_LINES));
    EXPECT_FALSE(left->WrapLines());
    EXPECT_EQ(left->LineY(2), 2 * left->LineHeight());
}

TEST_F(TextWrapTest, TheCaretMovesByRowsAndAClickHitsTheRowUnderIt)
{
    const std::string longLine(300, 'a');
    CTextCompareView& view = Open("top\n" + longLine + "\nend\n", "top\n" + longLine + "\nend\n");
    view.SetWrapLines(true);
    CTextCompareObjectView* pane = view.Pane(0);
    pane->setFocus();
    const int perRow = pane->ColumnsPerRow();
    pane->SetCursor(TEXTPOS{1, 2});
    QTest::keyClick(pane, Qt::Key_Down);
    EXPECT_EQ(pane->GetCursor().line, 1);
    EXPECT_EQ(pane->GetCursor().ch, perRow + 2);
    QTest::keyClick(pane, Qt::Key_Up);
    QTest::keyClick(pane, Qt::Key_Up);
    EXPECT_EQ(pane->GetCursor().line, 0);
    EXPECT_EQ(pane->GetCursor().ch, 2);
    // Down from the last row of the long line reaches the next line.
    pane->SetCursor(TEXTPOS{1, (pane->OwnRows(1) - 1) * perRow});
    QTest::keyClick(pane, Qt::Key_Down);
    EXPECT_EQ(pane->GetCursor().line, 2);

    // A click on the long line's second row, a few characters in.
    const int y = pane->LineY(1) + pane->LineHeight() * 3 / 2;
    const QPoint at(pane->viewport()->width() / 2, y);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(pane->GetCursor().line, 1);
    EXPECT_GE(pane->GetCursor().ch, perRow);
    EXPECT_LT(pane->GetCursor().ch, 2 * perRow);
}

TEST_F(TextWrapTest, TheChoiceHoldsForTheLanguageInTheNextWindow)
{
    CTextCompareView& first = Open("one\n", "two\n");
    const CSyntaxParser* language = first.Doc().GetSideBuffer(0).GetSyntax().get();
    first.SetWrapLines(true);
    EXPECT_TRUE(CLanguageViewOptions::Instance().Get(language) & VIEW_OPTION_WRAP_LINES);

    CTextCompareSession session;
    session.objects[0].path = temp.WriteFile("third.txt", "three\n");
    session.objects[1].path = temp.WriteFile("fourth.txt", "four\n");
    CCompareFrame* frame = app->OpenSessionWindow(session);
    auto* next = frame ? qobject_cast<CTextCompareView*>(frame->View()) : nullptr;
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Pane(0)->WrapLines());
    EXPECT_TRUE(next->Pane(1)->WrapLines());
    next->SetWrapLines(false);
    EXPECT_FALSE(CLanguageViewOptions::Instance().Get(language) & VIEW_OPTION_WRAP_LINES);
}

TEST_F(TextWrapTest, ALineTallerThanTheViewScrollsRowByRowToItsEnd)
{
    const std::string longLine(50000, 'x');
    CTextCompareView& view = OpenWrapped("top\n" + longLine + "\nend\n", "top\nshort\nend\n");
    CTextCompareObjectView* left = view.Pane(0);
    CTextCompareObjectView* right = view.Pane(1);
    const int height = left->LineHeight();
    const int viewRows = left->viewport()->height() / height;
    const int rows = left->OwnRows(1);
    ASSERT_GT(rows, viewRows);
    EXPECT_EQ(left->LineRows(1), rows);
    EXPECT_EQ(right->LineRows(1), rows);
    const int lines = left->Buffer()->GetLineCount();
    EXPECT_EQ(left->TotalRows(), lines - 1 + rows);
    QScrollBar* bar = left->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), left->TotalRows() - viewRows);

    // One row down: still the long line on top, its first row above the view.
    left->SetTopLine(1);
    bar->setValue(bar->value() + 1);
    EXPECT_EQ(left->TopLine(), 1);
    EXPECT_EQ(left->LineY(1), -height);
    EXPECT_EQ(right->verticalScrollBar()->value(), bar->value());

    // The caret at the line's end is scrolled into view, on its last row.
    left->setFocus();
    left->SetCursor(TEXTPOS{1, 50000});
    const int caretY = left->LineY(1) + (rows - 1) * height;
    EXPECT_GE(caretY, 0);
    EXPECT_LE(caretY + height, left->viewport()->height());
    EXPECT_EQ(right->verticalScrollBar()->value(), bar->value());
    // A click on that row lands near the line's end.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {},
                      QPoint(left->viewport()->width() / 2, caretY + height / 2));
    EXPECT_EQ(left->GetCursor().line, 1);
    EXPECT_GT(left->GetCursor().ch, 50000 - left->ColumnsPerRow());

    // Page Down goes on through the long line a screen of rows at a time.
    left->SetCursor(TEXTPOS{1, 0});
    const int rowBefore = bar->value();
    QTest::keyClick(left, Qt::Key_PageDown);
    EXPECT_EQ(left->GetCursor().line, 1);
    EXPECT_EQ(left->GetCursor().ch, viewRows * left->ColumnsPerRow());
    EXPECT_EQ(bar->value(), rowBefore + viewRows);

    // At the very bottom the lines after the long one show.
    bar->setValue(bar->maximum());
    EXPECT_LE(left->LineY(lines - 1) + height, left->viewport()->height());
    EXPECT_GE(left->LineY(2), 0);
}

TEST_F(TextWrapTest, TheMapCountsRowsAndRowsFollowAnEdit)
{
    const std::string longLine(3000, 'y');
    CTextCompareView& view = OpenWrapped("top\n" + longLine + "\nend\n", "top\nother\nend\n");
    CTextCompareObjectView* left = view.Pane(0);
    const int lines = left->Buffer()->GetLineCount();
    const int rows = left->OwnRows(1);
    ASSERT_GT(rows, 1);
    CTextCompareMapBar* map = view.MapBar();
    EXPECT_EQ(map->RowCount(), lines - 1 + rows);
    const double mapHeight = map->height() - 8;
    EXPECT_DOUBLE_EQ(map->Scale(),
                     std::min(mapHeight / map->RowCount(), double(left->LineHeight())));

    // Emptying the long line gives it one row in both panes, and the map follows.
    left->SetSelection(TEXTPOS{1, 0}, TEXTPOS{1, 3000});
    left->DeleteSelection(EditAction::Typing);
    EXPECT_EQ(left->LineRows(1), 1);
    EXPECT_EQ(view.Pane(1)->LineRows(1), 1);
    EXPECT_EQ(left->TotalRows(), lines);
    EXPECT_EQ(map->RowCount(), lines);
    // Unwrapped, the map counts lines again.
    view.SetWrapLines(false);
    EXPECT_EQ(map->RowCount(), lines);
}

TEST_F(TextWrapTest, RowsStayAlignedThroughEditsAndTheFillerLinesOfARecomparison)
{
    const std::string longLine(700, 'z');
    CTextCompareView& view =
        OpenWrapped("a\n" + longLine + "\nb\nc\n", "a\nb\n" + longLine + "\nc\n");
    CTextCompareObjectView* panes[2] = {view.Pane(0), view.Pane(1)};
    const auto expectAligned = [&](const char* when) {
        SCOPED_TRACE(when);
        const int lines = panes[0]->Buffer()->GetLineCount();
        ASSERT_EQ(panes[1]->Buffer()->GetLineCount(), lines);
        for (int line = 0; line < lines; ++line) {
            const int rows = std::max(panes[0]->OwnRows(line), panes[1]->OwnRows(line));
            ASSERT_EQ(panes[0]->LineRows(line), rows) << line;
            ASSERT_EQ(panes[1]->LineRows(line), rows) << line;
            ASSERT_EQ(panes[0]->RowOfLine(line + 1) - panes[0]->RowOfLine(line), rows) << line;
        }
        EXPECT_EQ(panes[0]->TotalRows(), panes[1]->TotalRows());
    };
    expectAligned("opened");

    // New lines typed in the left pane, one of them long, then compared again: filler lines
    // come and go on both sides.
    panes[0]->setFocus();
    panes[0]->SetCursor(TEXTPOS{0, 1});
    QTest::keyClick(panes[0], Qt::Key_Return);
    panes[0]->InsertText(longLine + "\nnew");
    view.RecompareNow();
    Idle();
    expectAligned("recompared");

    // Narrower panes wrap into more rows.
    const int before = panes[0]->TotalRows();
    panes[0]->window()->resize(panes[0]->window()->width() / 2, panes[0]->window()->height());
    Idle();
    EXPECT_GT(panes[0]->TotalRows(), before);
    expectAligned("narrowed");
}

TEST_F(TextWrapTest, LinesInViewAreCountedExactlyAndEnterChangesRowsWhereItIs)
{
    // Tabs make a line wider than its bytes, so rows estimated from the length fall short.
    std::string left, right;
    for (int line = 0; line < 300; ++line) {
        const std::string text =
            "\t\t\t\tline " + std::to_string(line) + " " + std::string(90, 'x');
        left += text + "\n";
        right += (line == 150 ? std::string("changed") : text) + "\n";
    }
    CTextCompareView& view = OpenWrapped(left, right);
    CTextCompareObjectView* pane = view.Pane(0);
    const auto exactRows = [&](int line) {
        const int perRow = pane->ColumnsPerRow();
        return std::max(1, (pane->DisplayColumns(line) + perRow - 1) / perRow);
    };
    const auto expectConsistent = [&](const char* when) {
        SCOPED_TRACE(when);
        pane->viewport()->repaint();
        const int top = pane->TopLine();
        for (int line = top; line < top + pane->VisibleLineCount(); ++line)
            ASSERT_EQ(pane->OwnRows(line), exactRows(line)) << line;
        for (int line = 0; line < pane->Buffer()->GetLineCount(); ++line) {
            ASSERT_GE(pane->LineRows(line), pane->OwnRows(line)) << line;
            ASSERT_EQ(pane->RowOfLine(line + 1) - pane->RowOfLine(line), pane->LineRows(line));
        }
    };
    const auto expectCaretInView = [&] {
        const QRect caret = pane->CaretRect(pane->GetCursor());
        EXPECT_TRUE(pane->viewport()->rect().contains(caret.center())) << caret.y();
    };
    ASSERT_GT(exactRows(0), 1);
    expectConsistent("opened");

    pane->setFocus();
    pane->SetCursor(TEXTPOS{5, 4});
    const int lines = pane->Buffer()->GetLineCount();
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(pane->Buffer()->GetLineCount(), lines + 1);
    expectConsistent("after Enter");
    expectCaretInView();
    QTest::keyClick(pane, Qt::Key_Backspace);
    expectConsistent("after joining the lines again");

    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    expectConsistent("at the end");
    expectCaretInView();
    // A narrower pane keeps its top line at the top.
    const int top = pane->TopLine();
    pane->window()->resize(pane->window()->width() * 2 / 3, pane->window()->height());
    Idle();
    expectConsistent("narrowed");
    EXPECT_EQ(pane->TopLine(), top);
    EXPECT_EQ(pane->LineY(top), 0);
}

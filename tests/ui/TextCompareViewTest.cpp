// The text comparison window on real files: the aligned lines and their states as painted,
// editing through the panes with undo, moving between differences, copying them across and
// saving a side.
#include "UiFixture.h"

#include "CompareFrame.h"
#include "QtConvert.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/FileCompareSettings.h"
#include "text/TextCompareObjectView.h"
#include "text/TextCompareView.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each buffer line as text, "~" for a filler line, "*" after a differing line.
std::string Layout(const CTextCompareObjectBuffer& buffer)
{
    std::string layout;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        layout += buffer.IsFillerLine(line) ? "~" : std::string(buffer.GetLineText(line));
        layout += buffer.GetLineFlags(line) & LF_DIFFERENT ? "*|" : "|";
    }
    return layout;
}

} // namespace

class TextCompareViewTest : public UiTest {
protected:
    CTextCompareView& Open(const std::string& left, const std::string& right)
    {
        Start();
        CTextCompareSession session;
        session.objects[0].path = temp.WriteFile("left.txt", left);
        session.objects[1].path = temp.WriteFile("right.txt", right);
        CCompareFrame* frame = app->OpenSessionWindow(session);
        EXPECT_NE(frame, nullptr);
        auto* view = qobject_cast<CTextCompareView*>(frame->View());
        EXPECT_NE(view, nullptr);
        Window().resize(900, 500);
        Window().show();
        Idle();
        return *view;
    }
    // Types the keys into a side's pane at the position.
    static CTextCompareObjectView* TypeInto(CTextCompareView& view, int side, TEXTPOS at,
                                            const QString& keys)
    {
        CTextCompareObjectView* pane = view.Pane(side);
        pane->setFocus();
        pane->SetCursor(at);
        QTest::keyClicks(pane, keys);
        return pane;
    }
    std::string Text(CTextCompareView& view, int side) const
    {
        CTextCompareObjectBuffer& buffer = view.Doc().GetSideBuffer(side);
        std::string text;
        const int last = buffer.GetLineCount() - 1;
        buffer.CopyRange(0, 0, last, buffer.GetLineLength(last), text);
        return text;
    }
};

TEST_F(TextCompareViewTest, ShowsTheAlignedLinesWithTheirDifferenceColours)
{
    CTextCompareView& view = Open("a\nx1\nx2\nb\n", "a\ny\nb\n");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "a|x1*|x2*|b||");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(1)), "a|y*|~|b||");
    EXPECT_EQ(view.StateText(), "1 differences    Diff: 1");

    // What the pane paints: the filler line in the removed colour, the changed line in the
    // different colour, identical lines in the window colour.
    CTextCompareObjectView* right = view.Pane(1);
    const QImage image = right->viewport()->grab().toImage();
    const int x = image.width() - 4;
    const auto rowColour = [&](int line) {
        return QColor(image.pixel(x, line * right->LineHeight() + right->LineHeight() / 2));
    };
    const CFileCompareSettings& colours = CFileCompareSettings::Instance();
    EXPECT_EQ(rowColour(1).rgb(),
              ToQColor(colours.GetColor(CFileCompareColors::BACKGROUND_DIFFERENT)).rgb());
    EXPECT_EQ(rowColour(2).rgb(),
              ToQColor(colours.GetColor(CFileCompareColors::BACKGROUND_REMOVED)).rgb());
    EXPECT_EQ(rowColour(0), right->palette().color(QPalette::Base));
}

TEST_F(TextCompareViewTest, TypingEditsTheBufferAndUndoRestoresIt)
{
    CTextCompareView& view = Open("one\ntwo\n", "one\ntwo\n");
    CTextCompareObjectView* left = TypeInto(view, 0, TEXTPOS{1, 3}, "s!");
    QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(Text(view, 0), "one\ntwos\n");
    EXPECT_TRUE(view.IsSideModified(0));
    view.RecompareNow();
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "one|twos*||");

    EXPECT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "one\ntwos!\n");
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "one\ntwo\n");
    EXPECT_FALSE(view.IsSideModified(0));
    view.RecompareNow();
    EXPECT_EQ(view.StateText(), "Identical");
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    EXPECT_EQ(Text(view, 0), "one\ntwos!\n");
}

TEST_F(TextCompareViewTest, DifferenceCommandsMoveTheCaretFromSectionToSection)
{
    CTextCompareView& view = Open("s\nl1\nm\nn\no\ne\n", "s\nr1\nm\nN1\nN2\no\ne\n");
    ASSERT_EQ(view.Doc().GetSections().GetSectionCount(), 2);
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    EXPECT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    EXPECT_EQ(left->GetCursor().line, 1);
    EXPECT_EQ(view.DifferencePositionText(), "Diff: 1 / 2");
    EXPECT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    EXPECT_EQ(left->GetCursor().line, 3);
    EXPECT_EQ(view.Pane(1)->GetCursor().line, 3);
    EXPECT_EQ(view.DifferencePositionText(), "Diff: 2 / 2");
    EXPECT_TRUE(Window().Dispatch(ID_FIRST_DIFFERENCE));
    EXPECT_EQ(left->GetCursor().line, 1);
    EXPECT_TRUE(Window().Dispatch(ID_LAST_DIFFERENCE));
    EXPECT_EQ(left->GetCursor().line, 3);
    EXPECT_TRUE(Window().Dispatch(ID_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(left->GetCursor().line, 1);
}

TEST_F(TextCompareViewTest, CopyingEveryDifferenceToTheRightMakesTheSidesEqualAndSaveWritesIt)
{
    const std::string leftText = "s\nl1\nm\nn\no\ne\n";
    CTextCompareView& view = Open(leftText, "s\nr1\nm\nN1\nN2\no\ne\n");
    view.Pane(0)->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT_ADVANCE));
    EXPECT_EQ(view.Doc().GetSections().GetSectionCount(), 1);
    EXPECT_EQ(view.Pane(0)->GetCursor().line, 3);
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    EXPECT_EQ(Text(view, 1), leftText);
    EXPECT_EQ(view.StateText(), "Identical");
    EXPECT_TRUE(view.IsSideModified(1));
    EXPECT_FALSE(view.IsSideModified(0));

    ASSERT_TRUE(Window().Dispatch(ID_SAVE_RIGHT));
    EXPECT_EQ(ReadAll(temp / "right.txt"), leftText);
    EXPECT_FALSE(view.IsSideModified(1));
    EXPECT_EQ(ReadAll(temp / "left.txt"), leftText);
}

TEST_F(TextCompareViewTest, UndoFollowsTheOrderOfEditsAcrossBothSides)
{
    CTextCompareView& view = Open("a\nb\nc\n", "a\nB\nc\n");
    CTextCompareObjectView* left = TypeInto(view, 0, TEXTPOS{0, 1}, "1");
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    EXPECT_EQ(Text(view, 1), "a\nb\nc\n");

    // The left pane has the focus; the last edit was the copy into the right side.
    left->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 1), "a\nB\nc\n");
    EXPECT_EQ(Text(view, 0), "a1\nb\nc\n");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(1)), "a*|B*|c||");
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "a\nb\nc\n");
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_EDIT_UNDO)->isEnabled());

    ASSERT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    EXPECT_EQ(Text(view, 0), "a1\nb\nc\n");
    EXPECT_EQ(Text(view, 1), "a\nb\nc\n");
}

TEST_F(TextCompareViewTest, SaveAsWritesTheSideToTheChosenFileAndSavesThereAfterwards)
{
    CTextCompareView& view = Open("left\n", "right\n");
    desktop.saveFile = QString::fromStdString(temp / "copy.txt");
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT_AS));
    EXPECT_EQ(ReadAll(temp / "copy.txt"), "left\n");

    TypeInto(view, 0, TEXTPOS{0, 4}, "!");
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    EXPECT_EQ(ReadAll(temp / "copy.txt"), "left!\n");
    EXPECT_EQ(ReadAll(temp / "left.txt"), "left\n");
}

TEST_F(TextCompareViewTest, CopyTakesTheSectionAtTheCaretOnceTheCaretLeftTheCurrentOne)
{
    CTextCompareView& view = Open("s\nl1\nm\nn\no\ne\n", "s\nr1\nm\nN1\nN2\no\ne\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    left->SetCursor(TEXTPOS{3, 0});
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    EXPECT_EQ(Text(view, 1), "s\nr1\nm\nn\no\ne\n");
}

TEST_F(TextCompareViewTest, BothPanesScrollTogetherOverTheAlignedLines)
{
    std::string left;
    std::string right;
    for (int line = 0; line < 300; ++line) {
        left += "line " + std::to_string(line) + "\n";
        right += line % 50 == 0 ? "extra\n" : "";
        right += "line " + std::to_string(line) + "\n";
    }
    CTextCompareView& view = Open(left, right);
    ASSERT_EQ(view.Pane(0)->Buffer()->GetLineCount(), view.Pane(1)->Buffer()->GetLineCount());
    view.Pane(1)->verticalScrollBar()->setValue(120);
    EXPECT_EQ(view.Pane(0)->TopLine(), 120);

    // The wheel over the left pane, whose scroll bar is hidden, moves both.
    const QPoint centre = view.Pane(0)->viewport()->rect().center();
    QWheelEvent wheel(centre, view.Pane(0)->viewport()->mapToGlobal(centre), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.Pane(0)->viewport(), &wheel);
    EXPECT_GT(view.Pane(0)->TopLine(), 120);
    EXPECT_EQ(view.Pane(1)->TopLine(), view.Pane(0)->TopLine());

    ASSERT_TRUE(Window().Dispatch(ID_LAST_DIFFERENCE));
    EXPECT_EQ(view.Pane(0)->TopLine(), view.Pane(1)->TopLine());
    const int last = view.Doc().GetSections().GetSection(5).firstApparentLeft;
    EXPECT_GE(last, view.Pane(0)->TopLine());
    EXPECT_LT(last, view.Pane(0)->TopLine() + view.Pane(0)->VisibleLineCount());
}

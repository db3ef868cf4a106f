// What the text panes show besides the text (whitespace and line-end marks, bookmarks and
// change marks in the margin, the language's colours) and how the comparison window lays the
// panes out and scrolls them.
#include "UiFixture.h"

#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QAction>
#include <QImage>
#include <QSplitter>
#include <QTest>

namespace {

// The pixels of a band of rows (or of its left `width` pixels) of the pane.
QImage Band(CSwiftTextEditView& pane, int line, int width = -1)
{
    const QImage image = pane.viewport()->grab().toImage();
    const int height = pane.LineHeight();
    return image.copy(0, line * height, width < 0 ? image.width() : width, height);
}

// The rightmost x where the two images differ, or -1.
int LastDifferentX(const QImage& a, const QImage& b)
{
    int last = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                last = std::max(last, x);
    return last;
}

} // namespace

class TextPaneMarksTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CSwiftTextEditSettings::Instance() = CSwiftTextEditSettings();
        CTextCompareSettings::Instance() = CTextCompareSettings();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        CSwiftTextEditSettings::Instance() = CSwiftTextEditSettings();
        CTextCompareSettings::Instance() = CTextCompareSettings();
    }
    CTextCompareView& Open(const std::string& left, const std::string& right)
    {
        return OpenTextFiles(left, right);
    }
};

TEST_F(TextPaneMarksTest, WhitespaceAndLineEndMarksAreDrawnWhereTheyStand)
{
    const std::string text = "\tb\r\nab\nc d\r\nz";
    CTextCompareView& view = Open(text, text);
    CSwiftTextEditView& pane = *view.Pane(0);
    const QImage plain[] = {Band(pane, 0), Band(pane, 1), Band(pane, 2), Band(pane, 3)};

    ASSERT_TRUE(Window().Dispatch(ID_SHOW_WHITESPACE));
    EXPECT_TRUE(IsChecked(ID_SHOW_WHITESPACE));
    EXPECT_TRUE(CSwiftTextEditSettings::Instance().m_showWhitespace);
    // The tab before "b" (columns 0 to 3) and the space of "c d" (column 1) get a mark;
    // "ab" has none.
    const int tabMark = LastDifferentX(plain[0], Band(pane, 0));
    const int spaceMark = LastDifferentX(plain[2], Band(pane, 2));
    EXPECT_GT(spaceMark, 0);
    EXPECT_GT(tabMark, spaceMark);
    EXPECT_EQ(LastDifferentX(plain[1], Band(pane, 1)), -1);
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_WHITESPACE));

    // CR and LF each get a mark of their own after the text: a line ending in both reaches
    // a cell further than one ending in LF alone; the last line has no terminator.
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_LINE_ENDINGS));
    const int crlfEnd = LastDifferentX(plain[0], Band(pane, 0));
    const int lfEnd = LastDifferentX(plain[1], Band(pane, 1));
    EXPECT_GT(lfEnd, 0);
    EXPECT_GT(crlfEnd, lfEnd);
    EXPECT_EQ(LastDifferentX(plain[3], Band(pane, 3)), -1);
}

TEST_F(TextPaneMarksTest, NumbersAndChangeMarksAreSwitchedOnlyWhileTheMarginShows)
{
    CTextCompareView& view = Open("one\ntwo\n", "one\ntwo\n");
    CSwiftTextEditView& right = *view.Pane(1);
    // Right of the marks' column: the numbers, on the margin's colour, or else the text.
    const auto besideMarks = [&] {
        return QColor(Band(right, 0).pixel(right.LineHeight() + 2, 1));
    };
    EXPECT_EQ(besideMarks(), right.palette().color(QPalette::Window));
    EXPECT_TRUE(IsChecked(ID_SHOW_MARGIN));
    EXPECT_TRUE(IsEnabled(ID_SHOW_LINE_NUMBERS));
    EXPECT_TRUE(IsEnabled(ID_SHOW_CHANGE_MARKS));

    ASSERT_TRUE(Window().Dispatch(ID_SHOW_MARGIN));
    EXPECT_FALSE(IsChecked(ID_SHOW_MARGIN));
    EXPECT_FALSE(CSwiftTextEditSettings::Instance().m_showIndicatorMargin);
    for (CommandId id : {ID_SHOW_LINE_NUMBERS, ID_SHOW_CHANGE_MARKS}) {
        EXPECT_FALSE(IsEnabled(id));
        EXPECT_TRUE(IsChecked(id)) << id; // still on, waiting for the margin
        Window().Dispatch(id);
        EXPECT_TRUE(IsChecked(id)) << "switched while the margin is hidden: " << id;
    }
    // Without the margin the text starts at the pane's left edge in both panes.
    for (int side = 0; side < 2; ++side) {
        const QImage band = Band(*view.Pane(side), 0, 4);
        EXPECT_EQ(QColor(band.pixel(1, 1)), view.Pane(side)->palette().color(QPalette::Base));
    }

    ASSERT_TRUE(Window().Dispatch(ID_SHOW_MARGIN));
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_LINE_NUMBERS));
    EXPECT_FALSE(IsChecked(ID_SHOW_LINE_NUMBERS));
    EXPECT_FALSE(CSwiftTextEditSettings::Instance().m_showLineNumbers);
    EXPECT_FALSE(view.Pane(0)->ViewMarkShown(ViewMark::LineNumbers));
    EXPECT_EQ(besideMarks(), right.palette().color(QPalette::Base));
}

TEST_F(TextPaneMarksTest, BookmarksAndChangedLinesAreMarkedInTheMargin)
{
    CTextCompareView& view = Open("one\ntwo\nthree\n", "one\ntwo\nthree\n");
    CTextCompareObjectView& pane = *view.Pane(0);
    const int column = pane.LineHeight(); // the column of the marks, left of the numbers
    const QImage before[] = {Band(pane, 0, column), Band(pane, 1, column)};

    pane.setFocus();
    pane.SetCursor(TEXTPOS{0, 0});
    ASSERT_TRUE(pane.OnEditCommand(ID_EDIT_TOGGLE_BOOKMARK));
    EXPECT_NE(Band(pane, 0, column), before[0]);
    EXPECT_EQ(Band(pane, 1, column), before[1]);
    ASSERT_TRUE(pane.OnEditCommand(ID_EDIT_TOGGLE_BOOKMARK));
    EXPECT_EQ(Band(pane, 0, column), before[0]);

    // An edited line is marked amber until it is saved, then green; without change marks,
    // not at all.
    pane.SetCursor(TEXTPOS{1, 0});
    QTest::keyClicks(&pane, "x");
    const auto markColour = [&] {
        return QColor(Band(pane, 1, column).pixel(column - 3, pane.LineHeight() / 2)).rgb();
    };
    EXPECT_EQ(markColour(), ToQColor(CSwiftTextEditSettings::FIXED_COLORS[1]).rgb());
    ASSERT_TRUE(view.SaveSide(0));
    EXPECT_EQ(markColour(), ToQColor(CSwiftTextEditSettings::FIXED_COLORS[2]).rgb());
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_CHANGE_MARKS));
    EXPECT_EQ(Band(pane, 1, column), before[1]);
}

TEST_F(TextPaneMarksTest, ChoosingALanguageColoursBothPanesAndNoneTakesItAway)
{
    CTextCompareView& view = Open("int x;\n", "int y;\n");
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    const auto c = factory.SelectForExtension("c");
    const int index = factory.IndexOf(c.get());
    ASSERT_GT(index, 0);
    const auto language = static_cast<CommandId>(ID_SYNTAX_NONE + index);
    const QImage plain = Band(*view.Pane(1), 0);
    EXPECT_TRUE(IsChecked(ID_SYNTAX_NONE));
    EXPECT_FALSE(IsEnabled(ID_HIGHLIGHT_SYNTAX));

    ASSERT_TRUE(Window().Dispatch(language));
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(view.Doc().GetSideBuffer(side).GetSyntax(), c);
    EXPECT_TRUE(IsChecked(language));
    EXPECT_FALSE(IsChecked(ID_SYNTAX_NONE));
    EXPECT_TRUE(IsEnabled(ID_HIGHLIGHT_SYNTAX));
    EXPECT_NE(Band(*view.Pane(1), 0), plain);

    ASSERT_TRUE(Window().Dispatch(ID_SYNTAX_NONE));
    EXPECT_EQ(view.Doc().GetSideBuffer(1).GetSyntax(), factory.GetByIndex(0));
    EXPECT_EQ(Band(*view.Pane(1), 0), plain);
}

TEST_F(TextPaneMarksTest, OrientationPutsThePanesAboveEachOtherWithTheMergeButtonsBesideThem)
{
    CTextCompareView& view = Open("same\nleft\n", "same\nright\n");
    ASSERT_EQ(view.Splitter()->orientation(), Qt::Horizontal);

    ASSERT_TRUE(Window().Dispatch(ID_TOGGLE_ORIENTATION));
    Idle();
    EXPECT_EQ(view.Splitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(CAppSettings::Instance().m_panesOrientation, 2);
    const auto topOf = [&](QWidget* widget) { return widget->mapTo(&view, QPoint()).y(); };
    const auto leftOf = [&](QWidget* widget) { return widget->mapTo(&view, QPoint()).x(); };
    EXPECT_GE(topOf(view.Pane(1)), topOf(view.Pane(0)) + view.Pane(0)->height());
    EXPECT_EQ(leftOf(view.Pane(1)), leftOf(view.Pane(0)));
    // The button that copies the right side's section stands level with it in the lower pane.
    CTextCompareMergeBar* bar = view.MergeBar();
    const QRect button = view.MergeBar()->ButtonRect(0, 1);
    EXPECT_EQ(bar->mapTo(&view, button.topLeft()).y(),
              view.Pane(1)->viewport()->mapTo(&view, QPoint(0, view.Pane(1)->LineY(1))).y());

    ASSERT_TRUE(Window().Dispatch(ID_TOGGLE_ORIENTATION));
    Idle();
    EXPECT_EQ(view.Splitter()->orientation(), Qt::Horizontal);
    EXPECT_EQ(CAppSettings::Instance().m_panesOrientation, 1);
    EXPECT_GT(leftOf(view.Pane(1)), leftOf(bar));
    EXPECT_GT(leftOf(bar), leftOf(view.Pane(0)));
}

TEST_F(TextPaneMarksTest, WithoutSynchronizedScrollingEachPaneScrollsAlone)
{
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "line " + std::to_string(line) + "\n";
    CTextCompareView& view = Open(text, text);
    ASSERT_TRUE(IsChecked(ID_SYNCHRONIZE_SCROLLING));

    ASSERT_TRUE(Window().Dispatch(ID_SYNCHRONIZE_SCROLLING));
    EXPECT_FALSE(CAppSettings::Instance().m_synchronizeScrolling);
    view.Pane(1)->SetTopLine(50);
    EXPECT_EQ(view.Pane(0)->TopLine(), 0);
    view.Pane(0)->SetTopLine(20);
    EXPECT_EQ(view.Pane(1)->TopLine(), 50);

    // Together again, the left pane joins the right one and follows it.
    ASSERT_TRUE(Window().Dispatch(ID_SYNCHRONIZE_SCROLLING));
    EXPECT_EQ(view.Pane(0)->TopLine(), 50);
    view.Pane(1)->SetTopLine(70);
    EXPECT_EQ(view.Pane(0)->TopLine(), 70);
}

TEST_F(TextPaneMarksTest, TheMapBarIsShownOrHiddenAndTheChoiceKept)
{
    CTextCompareView& view = Open("a\n", "b\n");
    EXPECT_TRUE(view.MapBar()->isVisible());
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_MAP_BAR));
    EXPECT_FALSE(view.MapBar()->isVisible());
    EXPECT_FALSE(IsChecked(ID_SHOW_MAP_BAR));
    EXPECT_FALSE(CTextCompareSettings::Instance().m_bars.showMapBar);
}

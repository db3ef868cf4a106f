// The comparison panes across a recomparison: the caret, the selection and the last change
// stay on the same text while the filler lines around them are taken out and put back, and a
// place past the end of a shorter text comes back at the end of its last line.
#include "UiFixture.h"

#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QTest>

#include <ostream>

static void PrintTo(const TEXTPOS& position, std::ostream* out)
{
    *out << "(line " << position.line << ", char " << position.ch << ")";
}

namespace {

// Each buffer line as text, "~" for a filler line.
std::string Layout(const CTextCompareObjectBuffer& buffer)
{
    std::string layout;
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        layout += (buffer.IsFillerLine(line) ? "~" : std::string(buffer.GetLineText(line))) + "|";
    return layout;
}

class TextComparePositionsTest : public UiTest {
protected:
    CTextCompareView& Open(const std::string& left, const std::string& right)
    {
        CTextCompareView& view = OpenTextFiles(left, right);
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(Layout(view.Doc().GetSideBuffer(side)), m_expected[side]);
        return view;
    }
    // The left side's "x" faces the right's "x" below an added "X": upper-casing it, or
    // typing before it, makes it face the "X" and moves the filler line below it.
    static constexpr const char* kLeft = "head\nx\ntail\n";
    static constexpr const char* kRight = "head\nX\nx\ntail\n";
    const std::string m_expected[2] = {"head|~|x|tail||", "head|X|x|tail||"};
};

} // namespace

TEST_F(TextComparePositionsTest, ASelectionUpperCasedBelowADifferenceStillCoversItsText)
{
    CTextCompareView& view = Open(kLeft, kRight);
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    left->SetSelection(TEXTPOS{2, 0}, TEXTPOS{2, 1});

    // The case command compares again at once.
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UPPERCASE));
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "head|X|~|tail||");
    EXPECT_EQ(left->SelectedText(), "X");
    EXPECT_EQ(left->GetCursor(), (TEXTPOS{1, 1}));
    EXPECT_EQ(left->Selection().first, (TEXTPOS{1, 0}));
}

TEST_F(TextComparePositionsTest, GoToLastChangeFindsTheEditedLineAfterTheFillerLinesMoved)
{
    CTextCompareView& view = Open(kLeft, kRight);
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    left->SetCursor(TEXTPOS{2, 0});
    QTest::keyClicks(left, "X");
    view.RecompareNow();
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "head|Xx|~|tail||");
    EXPECT_EQ(left->GetCursor(), (TEXTPOS{1, 1}));

    left->SetCursor(TEXTPOS{3, 2});
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_LAST_CHANGE));
    EXPECT_EQ(left->GetCursor(), (TEXTPOS{1, 1}));
}

TEST_F(TextComparePositionsTest, ACopiedSectionLeavesTheCaretsBelowItOnTheirText)
{
    CTextCompareView& view = OpenTextFiles("a\nL\nz\nw\n", "a\nR1\nR2\nz\nw\n");
    ASSERT_EQ(Layout(view.Doc().GetSideBuffer(0)), "a|L|~|z|w||");
    view.Pane(0)->SetCursor(TEXTPOS{4, 1});
    view.Pane(1)->SetCursor(TEXTPOS{3, 1});
    view.CopySection(0, 0, false);
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "a|L|z|w||");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(1)), "a|L|z|w||");
    EXPECT_EQ(view.Pane(0)->GetCursor(), (TEXTPOS{3, 1}));
    EXPECT_EQ(view.Pane(1)->GetCursor(), (TEXTPOS{2, 1}));
}

TEST_F(TextComparePositionsTest, AReloadOfShorterFilesPutsACaretPastTheirEndAtTheEndOfTheLastLine)
{
    CTextCompareView& view = OpenTextFiles("a\nb\nc\nd\ne", "a\nb\nc\nd\ne");
    view.Pane(0)->SetCursor(TEXTPOS{4, 0});
    view.Pane(1)->SetCursor(TEXTPOS{1, 1});
    temp.WriteFile("left.txt", "a\nbb");
    temp.WriteFile("right.txt", "a\nbb");
    ASSERT_TRUE(Window().Dispatch(ID_RELOAD));
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "a|bb|");
    EXPECT_EQ(view.Pane(0)->GetCursor(), (TEXTPOS{1, 2}));
    EXPECT_EQ(view.Pane(1)->GetCursor(), (TEXTPOS{1, 1}));
}

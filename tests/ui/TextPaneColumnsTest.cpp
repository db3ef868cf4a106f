// Where the text pane puts the characters of lines with wide characters (ideographs, emoji),
// combining marks and tabs: the caret stepped by the arrow keys, a click on a character, the
// characters as drawn (and a composition of the input method), and the inline differences and
// status column of a comparison after a wide word.
#include "UiFixture.h"

#include "text/SwiftTextEditBuffer.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>

#include <vector>

namespace {

// "a", 日, 本 (two columns each), e with a combining acute, "b".
const std::string kWideLine = "a日本e\xCC\x81"
                              "b";

class TextPaneColumnsTest : public testing::Test {
protected:
    void Load(std::string_view text)
    {
        m_buffer.ResetToEmpty(EolMode::Lf);
        TEXTPOS end;
        m_buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch, 0, false);
        m_view.SetBuffer(&m_buffer);
        m_view.resize(400, 200);
        m_view.show();
        m_view.setFocus();
    }
    // The caret's x, in cells from the line's start.
    double CellsOf(TEXTPOS position) const
    {
        const int start = m_view.CaretRect(TEXTPOS{position.line, 0}).left();
        return (m_view.CaretRect(position).left() - start) / Cell();
    }
    // Whether anything but the page is drawn in the first line's cells [from, to).
    bool InkIn(double fromCell, double toCell) const
    {
        const QImage image = m_view.viewport()->grab().toImage();
        const int left = m_view.CaretRect(TEXTPOS{0, 0}).left();
        const QColor base = m_view.palette().color(QPalette::Base);
        for (int y = 0; y < m_view.LineHeight(); ++y)
            for (int x = left + int(fromCell * Cell()); x < left + int(toCell * Cell()); ++x)
                if (image.pixelColor(x, y) != base)
                    return true;
        return false;
    }
    double Cell() const { return QFontMetricsF(m_view.font()).horizontalAdvance(QLatin1Char('M')); }

    CSwiftTextEditBuffer m_buffer;
    CSwiftTextEditView m_view;
};

TEST_F(TextPaneColumnsTest, ArrowKeysStepOverWideCharactersAndMarksAtTheirColumns)
{
    Load(kWideLine);
    // Byte offset and column of each caret stop, left to right; the mark is stepped over with
    // its e.
    const std::vector<std::pair<int, int>> stops = {{0, 0}, {1, 1},  {4, 3},
                                                    {7, 5}, {10, 6}, {11, 7}};
    m_view.SetCursor(TEXTPOS{0, 0});
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_view.GetCursor().ch, stops[i].first);
        EXPECT_EQ(m_view.CursorColumn(), stops[i].second);
        EXPECT_NEAR(CellsOf(m_view.GetCursor()), stops[i].second, 0.1);
        QTest::keyClick(&m_view, Qt::Key_Right);
    }
    for (size_t i = stops.size(); i-- > 0;) {
        EXPECT_EQ(m_view.GetCursor().ch, stops[i].first);
        QTest::keyClick(&m_view, Qt::Key_Left);
    }
    EXPECT_EQ(m_view.LineEndColumn(0), 7);
}

TEST_F(TextPaneColumnsTest, UpAndDownKeepTheColumnAcrossWideAndNarrowLines)
{
    Load("abcdefgh\n日本語\n\tx");
    m_view.SetCursor(TEXTPOS{0, 4}); // column 4
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{1, 6})); // before 語, at column 4
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{2, 1})); // after the tab, at column 4
    m_view.SetCursor(TEXTPOS{0, 3});                // column 3: the second half of 本
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{1, 3}));
}

TEST_F(TextPaneColumnsTest, AClickLandsOnTheNearerEdgeOfTheCharacterUnderIt)
{
    Load(kWideLine);
    const QRect origin = m_view.CaretRect(TEXTPOS{0, 0});
    const auto clickAt = [&](double cells) {
        const QPoint point(origin.left() + int(cells * Cell()), origin.center().y());
        QTest::mouseClick(m_view.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        return m_view.GetCursor().ch;
    };
    // Cells 1-2 hold 日, 3-4 本, 5 e with its mark, 6 b.
    const std::vector<std::pair<double, int>> clicks = {{0.3, 0},  {0.7, 1},  {1.4, 1},  {2.6, 4},
                                                        {3.2, 4},  {4.8, 7},  {5.3, 7},  {5.7, 10},
                                                        {6.2, 10}, {6.8, 11}, {20.0, 11}};
    for (auto [cells, ch] : clicks)
        EXPECT_EQ(clickAt(cells), ch) << "at " << cells << " cells";
}

TEST_F(TextPaneColumnsTest, EachCharacterIsDrawnInItsOwnCells)
{
    // After three wide characters the x stands in cells 6 and 7 only, whatever the width of
    // the font's ideographs.
    Load("日日日x");
    EXPECT_TRUE(InkIn(6.1, 6.9));
    EXPECT_FALSE(InkIn(7.2, 12));
}

TEST_F(TextPaneColumnsTest, AWideCharacterThatWouldStraddleTwoWrappedRowsBeginsTheSecond)
{
    Load("");
    m_view.SetWrapLines(true);
    const int perRow = m_view.ColumnsPerRow();
    ASSERT_GE(perRow, 4);
    // A narrow prefix that leaves the last column of the first row to a wide character.
    const std::string prefix = perRow % 2 == 0 ? "a" : "ab";
    std::string line = prefix;
    for (int i = 0; i < perRow; ++i)
        line += "日";
    Load(line);
    m_view.SetWrapLines(true);
    const int straddling = int(prefix.size()) + 3 * ((perRow - 1 - int(prefix.size())) / 2);
    const QRect first = m_view.CaretRect(TEXTPOS{0, 0});
    const QRect before = m_view.CaretRect(TEXTPOS{0, straddling});
    const QRect after = m_view.CaretRect(TEXTPOS{0, straddling + 3});
    EXPECT_EQ(before.top(), first.top() + m_view.LineHeight());
    EXPECT_EQ(before.left(), first.left());
    EXPECT_NEAR((after.left() - first.left()) / Cell(), 2, 0.1);
    // The status counts the columns of the line, not of its rows.
    m_view.SetCursor(TEXTPOS{0, straddling + 3});
    EXPECT_EQ(m_view.CursorColumn(), perRow + 1);
    // Down from the first row's start lands on the row's first character.
    m_view.SetCursor(TEXTPOS{0, 0});
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(m_view.GetCursor().ch, straddling);
}

TEST_F(TextPaneColumnsTest, AComposedWideTextTakesItsCellsBeforeTheRestOfTheLine)
{
    Load("ab");
    m_view.SetCursor(TEXTPOS{0, 1});
    QInputMethodEvent compose(QString::fromUtf8("にほん"), {});
    QApplication::sendEvent(&m_view, &compose);
    // Three wide characters in cells 1-6 push the b to cell 7.
    EXPECT_TRUE(InkIn(7.1, 7.9));
    EXPECT_FALSE(InkIn(8.2, 14));
}

} // namespace

class TextPaneWideDifferencesTest : public UiTest {};

TEST_F(TextPaneWideDifferencesTest, InlineDifferencesAfterAWideWordMarkTheirOwnColumns)
{
    // 日本語 takes columns 0-5, the space 6, the word 7-9.
    CTextCompareView& view = OpenTextFiles("日本語 abc\n", "日本語 abd\n");
    for (int side = 0; side < 2; ++side) {
        const PAINTED_LINE painted = view.Pane(side)->PaintedLine(0, view.Pane(side)->palette());
        ASSERT_FALSE(painted.inlineColumns.empty());
        EXPECT_GE(painted.inlineColumns.front().first, 7);
        EXPECT_EQ(painted.inlineColumns.back().second, 10);
        EXPECT_EQ(painted.columns, 10);
    }
    // The status counts the same columns: after 日本語 the caret stands in column 7 of 11.
    view.Pane(0)->setFocus();
    view.Pane(0)->SetCursor(TEXTPOS{0, 9});
    EXPECT_TRUE(view.PaneStatusText(0).startsWith("Ln: 1/2, Col: 7/11"))
        << view.PaneStatusText(0).toStdString();
}

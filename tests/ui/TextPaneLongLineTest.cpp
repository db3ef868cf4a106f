// A very long line in the text panes: a window of it is laid out as it is seen, the same as
// the whole line would be there, the caret goes to its end and back, and the detail pane takes
// the columns in view and says why a long changed pair shows no inline differences.
#include "RecordingProgress.h"
#include "UiFixture.h"

#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxTextExport.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextColumns.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextPanePrinter.h"

#include <QPageSize>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace {

void Fill(CSwiftTextEditBuffer& buffer, const std::string& text)
{
    buffer.ResetToEmpty(EolMode::Lf);
    TEXTPOS end;
    buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch, 0, false);
}

// The characters a painted line draws at each display column.
std::map<int, QString> CharactersByColumn(const PAINTED_LINE& painted)
{
    std::map<int, QString> characters;
    for (int unit = 0; unit < painted.text.size(); ++unit) {
        const int column = painted.columnOfUnit.empty() ? painted.firstColumn + unit
                                                        : painted.columnOfUnit[size_t(unit)];
        characters[column] += painted.text.at(unit);
    }
    return characters;
}

} // namespace

TEST(TextPaneWindowTest, AWindowOfALineIsLaidOutAsTheWholeLineIsThere)
{
    // Tabs, wide characters, a combining mark, an undecodable byte and plain text.
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "ab\tc\xE6\xBC\xA2x\xCC\x81y\xFFz ";
    CSwiftTextEditBuffer buffer;
    Fill(buffer, line);
    CSwiftTextEditView view;
    view.SetBuffer(&buffer);
    const PAINTED_LINE whole = view.PaintedLine(0, view.palette());
    ASSERT_TRUE(whole.toEnd);
    const std::map<int, QString> all = CharactersByColumn(whole);
    for (const auto& [from, to] : {std::pair{0, 10}, std::pair{5, 6}, std::pair{37, 90},
                                   std::pair{whole.columns - 3, whole.columns + 50}}) {
        SCOPED_TRACE(from);
        const PAINTED_LINE window = view.PaintedLine(0, view.palette(), 0, from, to);
        // It covers the columns asked for and not much more than them.
        EXPECT_LE(window.firstColumn, from);
        EXPECT_GT(window.firstColumn, from - 4);
        EXPECT_TRUE(window.columns >= to || window.toEnd);
        EXPECT_LT(window.text.size(), 2 * (to - from) + 8);
        EXPECT_EQ(window.toEnd, to >= whole.columns);
        for (const auto& [column, characters] : CharactersByColumn(window))
            EXPECT_EQ(characters, all.at(column)) << column;
        // Its escaped bytes are the whole line's in the window.
        for (const auto& range : window.escapedColumns)
            EXPECT_NE(std::find(whole.escapedColumns.begin(), whole.escapedColumns.end(), range),
                      whole.escapedColumns.end());
    }
}

TEST(TextPaneWindowTest, ALongLineChangedInPlaceIsLaidOutAnew)
{
    // The pane remembers how far a long line takes a column a byte; a tab put in place of a
    // character, the line's length unchanged, moves every column after it.
    CSwiftTextEditBuffer buffer;
    buffer.ResetToEmpty(EolMode::Lf);
    buffer.SetTabSize(4);
    TEXTPOS end;
    buffer.InsertTextAt(nullptr, 0, 0, std::string(5000, 'x'), end.line, end.ch, 0, false);
    CSwiftTextEditView view;
    view.SetBuffer(&buffer);
    view.SetCursor(TEXTPOS{0, 3000});
    EXPECT_EQ(view.CursorColumn(), 3000);
    EXPECT_EQ(view.LineEndColumn(0), 5000);
    buffer.DeleteRange(nullptr, 0, 0, 0, 1, 0, false);
    buffer.InsertTextAt(nullptr, 0, 0, "\t", end.line, end.ch, 0, false);
    ASSERT_EQ(buffer.GetLineLength(0), 5000);
    EXPECT_EQ(view.CursorColumn(), 4 + 2999);
    EXPECT_EQ(view.LineEndColumn(0), 5003);
    EXPECT_EQ(view.PaintedLine(0, view.palette(), 0, 4000, 4010).firstColumn, 4000);
    EXPECT_EQ(view.PaintedLine(0, view.palette(), 0, 4000, 4010).text, QString(10, 'x'));
}

TEST(TextPaneWindowTest, EditsInALongLineMoveItsColumnsAsReadingItAfreshDoes)
{
    // The pane follows how far a long line takes a column a byte through edits within it
    // instead of reading the line again: each edit, then a pane that never saw the line
    // before, must place every column alike.
    struct EDIT {
        const char* what;
        bool insert;
        int ch;
        std::string text; // inserted, or as many bytes deleted
    };
    const std::vector<EDIT> edits = {
        {"plain text before the first tab", true, 10, "abc"},
        {"a tab after the plain bytes", true, 4000, "\t"},
        {"plain text after the tab", true, 4500, "xyz"},
        {"a tab before the first one", true, 20, "q\tq"},
        {"bytes after the first tab", false, 30, "12345"},
        {"the first tab", false, 21, "\t"},
        {"the byte before the remaining tab", false, 3999, "x"},
        {"a wide character first", true, 0, "\xE6\xBC\xA2"},
        {"the wide character", false, 0, "123"},
    };
    CSwiftTextEditBuffer buffer;
    buffer.ResetToEmpty(EolMode::Lf);
    buffer.SetTabSize(4);
    TEXTPOS end;
    buffer.InsertTextAt(nullptr, 0, 0, std::string(5000, 'x') + "\n", end.line, end.ch, 0, false);
    CSwiftTextEditView view;
    view.SetBuffer(&buffer);
    view.SetCursor(TEXTPOS{0, 4990});
    EXPECT_EQ(view.CursorColumn(), 4990);
    for (const EDIT& edit : edits) {
        SCOPED_TRACE(edit.what);
        if (edit.insert)
            buffer.InsertTextAt(nullptr, 0, edit.ch, edit.text, end.line, end.ch, 0, false);
        else
            buffer.DeleteRange(nullptr, 0, edit.ch, 0, edit.ch + int(edit.text.size()), 0, false);
        CSwiftTextEditView fresh;
        fresh.SetBuffer(&buffer);
        for (const int ch : {0, 15, 25, 2000, 3998, 4003, 4600, buffer.GetLineLength(0)}) {
            view.SetCursor(TEXTPOS{0, ch});
            fresh.SetCursor(TEXTPOS{0, ch});
            EXPECT_EQ(view.CursorColumn(), fresh.CursorColumn()) << ch;
        }
        EXPECT_EQ(view.LineEndColumn(0), fresh.LineEndColumn(0));
    }
}

class TextPaneLongLineTest : public UiTest {};

TEST_F(TextPaneLongLineTest, AMegabyteLinePairOpensAndTheCaretGoesToItsEndAndBack)
{
    const int length = 1 << 20;
    std::string left(size_t(length), 'a');
    std::string right = left;
    left.replace(size_t(length) - 20, 5, "LEFT!");
    right.replace(size_t(length) - 20, 5, "right");
    CTextCompareView& view = OpenTextFiles(left + "\n", right + "\n");
    CTextCompareObjectView* pane = view.Pane(0);
    ASSERT_EQ(pane->Buffer()->GetLineLength(0), length);
    EXPECT_FALSE(pane->grab().toImage().isNull());

    // The detail pane holds the columns around those in view, and says why the changed pair
    // shows no inline differences.
    CTextCompareDetailsWnd& details = *view.Details();
    ASSERT_EQ(details.ShownLine(), 0);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(details.ShownText(side).firstColumn, 0);
        EXPECT_LT(details.ShownText(side).text.size(), length / 8);
        EXPECT_TRUE(details.ShownText(side).inlineColumns.empty());
    }
    EXPECT_FALSE(details.Note().isEmpty());
    // Scrolled to the end, it holds the end.
    details.horizontalScrollBar()->setValue(details.horizontalScrollBar()->maximum());
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(details.ShownText(side).toEnd);
        EXPECT_EQ(details.ShownText(side).columns, length);
        EXPECT_LT(details.ShownText(side).text.size(), length / 8);
    }
    EXPECT_TRUE(details.ShownText(0).text.contains("LEFT!"));
    EXPECT_TRUE(details.ShownText(1).text.contains("right"));

    // End puts the caret after the last character, in view; Home brings the view back.
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_End);
    EXPECT_EQ(pane->GetCursor().ch, length);
    EXPECT_GT(pane->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(pane->viewport()->rect().contains(pane->CaretRect(pane->GetCursor()).topLeft()));
    EXPECT_FALSE(pane->grab().toImage().isNull());
    // A click in view puts the caret on the character under it.
    const QRect caret = pane->CaretRect(pane->GetCursor());
    QTest::mouseClick(
        pane->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(caret.left() - 3 * QFontMetrics(pane->font()).horizontalAdvance('a') - 2,
               caret.center().y()));
    EXPECT_EQ(pane->GetCursor().ch, length - 3);
    QTest::keyClick(pane, Qt::Key_Home);
    EXPECT_EQ(pane->GetCursor().ch, 0);
    EXPECT_EQ(pane->horizontalScrollBar()->value(), 0);
}

namespace {

// A line of `bytes` bytes or a little more, of plain words with tabs and wide characters among
// them, so that its columns are not its bytes.
std::string MixedLine(size_t bytes)
{
    std::string line;
    while (line.size() < bytes)
        line += "lorem ipsum\t\xE6\xBC\xA2 dolor e\xCC\x81 sit ";
    return line;
}

} // namespace

TEST(TextPaneWindowTest, AWindowOfAWrappedLineIsLaidOutAsTheWholeWrappedLineIsThere)
{
    // Long enough that its columns are found from places counted along it.
    const std::string line = MixedLine(20000) + "\xFF";
    CSwiftTextEditBuffer buffer;
    Fill(buffer, line);
    CSwiftTextEditView view;
    view.SetBuffer(&buffer);
    // Unwrapped, the caret's column too is found from a place before it.
    const int phrase = int(MixedLine(1).size());
    for (const int ch : {phrase, 7 * phrase + 12, 500 * phrase + 15, int(line.size())}) {
        view.SetCursor(TEXTPOS{0, ch});
        EXPECT_EQ(view.CursorColumn(), ColumnOfByte(line, ch, buffer.GetTabSize())) << ch;
    }
    // A place inside a character, or between a character and its mark, puts the caret
    // before the character, as a walk from the line's start finds it.
    const auto stopAtOrBefore = [&](int ch) {
        int stop = 0;
        while (NextCaretStop(line, stop) <= ch && stop < int(line.size()))
            stop = NextCaretStop(line, stop);
        return stop;
    };
    for (const int ch : {500 * phrase + 13, 600 * phrase + 23, 600 * phrase + 24, 9000}) {
        view.SetCursor(TEXTPOS{0, ch});
        EXPECT_EQ(view.GetCursor().ch, stopAtOrBefore(ch)) << ch;
    }
    for (const int rowColumns : {7, 13, 80}) {
        SCOPED_TRACE(rowColumns);
        const PAINTED_LINE whole = view.PaintedLine(0, view.palette(), rowColumns);
        ASSERT_TRUE(whole.toEnd);
        EXPECT_EQ(view.DisplayColumns(0, rowColumns), whole.columns);
        const std::map<int, QString> all = CharactersByColumn(whole);
        const int rows = (whole.columns + rowColumns - 1) / rowColumns;
        for (const int row : {0, 1, rows / 3, rows / 2 + 1, rows - 2}) {
            SCOPED_TRACE(row);
            const int from = row * rowColumns;
            const PAINTED_LINE window =
                view.PaintedLine(0, view.palette(), rowColumns, from, from + 2 * rowColumns);
            EXPECT_LE(window.firstColumn, from);
            EXPECT_GT(window.firstColumn, from - 4);
            EXPECT_LT(window.text.size(), 2 * 2 * rowColumns + 8);
            EXPECT_EQ(window.toEnd, row == rows - 2);
            for (const auto& [column, characters] : CharactersByColumn(window))
                EXPECT_EQ(characters, all.at(column)) << column;
        }
    }
}

TEST_F(TextPaneLongLineTest, AMegabyteLineWrapsAndPagesByRowsLaidOutOnlyWhereTheyShow)
{
    const std::string left = MixedLine(1 << 20);
    std::string right = left;
    right.replace(right.size() - 30, 5, "right");
    CTextCompareView& view = OpenTextFiles(left + "\n", right + "\n");
    view.SetWrapLines(true);
    Idle();
    CTextCompareObjectView* pane = view.Pane(0);
    const int perRow = pane->ColumnsPerRow();
    const int tabSize = std::max(1, pane->Buffer()->GetTabSize());
    const auto columnOf = [&](int ch) { return ColumnOfByte(left, ch, tabSize, perRow); };
    const int rows = (columnOf(int(left.size())) + perRow - 1) / perRow;
    EXPECT_EQ(pane->OwnRows(0), rows);
    EXPECT_EQ(pane->LineRows(0), std::max(rows, view.Pane(1)->OwnRows(0)));
    EXPECT_FALSE(pane->grab().toImage().isNull());

    // Page Down moves the caret a screen of rows into the line, keeping its column.
    pane->setFocus();
    pane->SetCursor(TEXTPOS{0, 0});
    const int viewRows = pane->viewport()->height() / pane->LineHeight();
    QTest::keyClick(pane, Qt::Key_PageDown);
    EXPECT_EQ(pane->GetCursor().line, 0);
    EXPECT_EQ(columnOf(pane->GetCursor().ch) / perRow, viewRows);
    EXPECT_LE(columnOf(pane->GetCursor().ch) % perRow, 1);

    // The line's end is its last row, scrolled into view, and painted from a window of it.
    QTest::keyClick(pane, Qt::Key_End);
    EXPECT_EQ(pane->GetCursor().ch, int(left.size()));
    EXPECT_TRUE(pane->viewport()->rect().contains(pane->CaretRect(pane->GetCursor()).center()));
    EXPECT_FALSE(pane->grab().toImage().isNull());
    const PAINTED_LINE last =
        pane->PaintedLine(0, pane->palette(), perRow, (rows - 1) * perRow, rows * perRow);
    EXPECT_TRUE(last.toEnd);
    EXPECT_LT(last.text.size(), 2 * perRow + 8);
    // A click on the last row puts the caret on the character under it.
    const QRect caret = pane->CaretRect(pane->GetCursor());
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(pane->CaretRect(TEXTPOS{0, 0}).left() + 1, caret.center().y()));
    EXPECT_EQ(columnOf(pane->GetCursor().ch), (rows - 1) * perRow);
    // Up goes to the row before, at the same column.
    QTest::keyClick(pane, Qt::Key_Up);
    EXPECT_EQ(columnOf(pane->GetCursor().ch), (rows - 2) * perRow);
    view.SetWrapLines(false);
}

TEST_F(TextPaneLongLineTest, AMegabyteLinePrintsPageByPageAndStopsWhenAsked)
{
    const std::string line = MixedLine(1 << 20);
    CTextCompareView& view = OpenTextFiles(line + "\n", line + "x\n");
    const CTextPanePrinter printer(*view.Pane(0), *view.Pane(1), PrintSides::Both);
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setOutputFileName(PathToQString(temp / "long.pdf"));
    const int pages = printer.PageCount(device);
    ASSERT_GT(pages, 100);
    CRecordingProgress stop(3);
    EXPECT_EQ(printer.Print(device, stop.Progress()), TASK_STOPPED);
    EXPECT_EQ(stop.range, uint64_t(pages));
    EXPECT_EQ(stop.position, 3u);
}

TEST_F(TextPaneLongLineTest, AnExportWritesALongLineWholeInPieces)
{
    // No character is cut where a piece ends, and every piece is escaped as a page needs it.
    std::string line;
    std::string expected;
    while (line.size() < (3 << 20) / 2) {
        line += "a<b \xE6\xBC\xA2 ";
        expected += "a&lt;b \xE6\xBC\xA2 ";
    }
    SYNTAX_EXPORT_TEXT text;
    text.path = "long.txt";
    text.lines = {"short", line, "after"};
    CSyntaxTextExport exporter(CSwiftTextEditSettings::Instance());
    exporter.m_lineNumbers = false;
    const std::optional<std::string> page = exporter.Build(text, CProgress());
    ASSERT_TRUE(page);
    const size_t at = page->find("short\r\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(page->substr(at + 7, expected.size() + 7), expected + "\r\nafter");
}

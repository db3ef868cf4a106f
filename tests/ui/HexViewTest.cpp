// The hex comparison window: the bytes and difference marks it shows, typing and undo,
// moving between differences, copying to the other side and saving, and files far larger
// than memory.
#include "UiFixture.h"
#include "WidgetLookup.h"

#include "hex/SwiftHexEditBuffer.h"
#include "store/persist/SearchHistory.h"
#include "store/session/SessionFlags.h"
#include "store/settings/AppSettings.h"
#include "ui/app/CompareFrame.h"
#include "ui/commands/CommandTable.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/hex/HexCompareBars.h"
#include "ui/hex/HexCompareDetailsWnd.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/hex/HexFindDlg.h"
#include "ui/hex/HexGoToDlg.h"
#include "ui/hex/HexPanePrinter.h"
#include "ui/text/FilePropertiesDlg.h"
#include "ui/text/SaveFilesDlg.h"
#include "ui/text/TextCompareView.h"
#include "ui/widgets/RecentPathBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The ofstream is a temporary, so it is flushed and closed at the end of this statement,
    // before any later line reads or resizes the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file as raw bytes, zeros included; the braced end argument is the
// default-constructed end-of-stream iterator.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads one byte through the buffer's own Read, so a test sees edits the buffer holds and not only
// what is on disk.
uint8_t ByteAt(const CSwiftHexEditBuffer& buffer, uint64_t offset)
{
    // Starts at zero. The count Read returns is not checked, so the caller gets whatever is left
    // in this byte.
    uint8_t byte = 0;
    buffer.Read(&byte, 1, offset);
    return byte;
}

} // namespace

// Fixture for the hex comparison tests. Open writes fixed file names under temp, and several tests
// read those same paths back after saving.
class HexViewTest : public UiTest {
protected:
    // A timer the window must keep firing while long work goes on between its events: how
    // often it fired and its longest gap since Restart.
    struct CTimerWatch {
        QElapsedTimer clock;
        QTimer timer;
        // Clock time of the previous tick, or of the last Restart.
        qint64 last = 0;
        // Largest gap in milliseconds between two ticks, or between Restart and the first tick
        // after it.
        qint64 longest = 0;
        // Ticks counted since construction or the last Restart.
        int ticks = 0;

        CTimerWatch()
        {
            clock.start();
            // The lambda keeps this, so the watch has to stay where it was built while the timer
            // runs. Each tick measures its gap from last before moving last forward.
            QObject::connect(&timer, &QTimer::timeout, [this] {
                longest = std::max(longest, clock.elapsed() - last);
                last = clock.elapsed();
                ++ticks;
            });
            // A 5 ms interval. A blocked event loop cannot deliver timeouts, so it shows up as one
            // long gap instead of many short ones.
            timer.start(5);
        }
        void Restart()
        {
            // The timer keeps running. Only the counters reset, so time spent before this call
            // does not count in longest.
            last = clock.elapsed();
            longest = 0;
            ticks = 0;
        }
    };

    // Opens the hex comparison of two files with the given contents and waits for its verdict.
    CHexCompareView& Open(const std::string& left, const std::string& right)
    {
        // The files are always named left.bin and right.bin under temp. Tests that save or rewrite
        // a side use these paths.
        WriteFile(temp / "left.bin", left);
        WriteFile(temp / "right.bin", right);
        return OpenPaths(temp / "left.bin", temp / "right.bin");
    }

    CHexCompareView& OpenPaths(const std::string& left, const std::string& right)
    {
        // The filesystem paths passed by callers become strings here and go to the fixture's
        // StartHexComparison.
        return StartHexComparison(left, right);
    }

    // True when the byte's cell in the pane has a background other than the pane's own.
    static bool IsMarked(CSwiftHexEditView& pane, uint64_t offset, HexArea area)
    {
        // Grabs what the viewport has painted right now. A caller that changes the layout first
        // lets the window go idle.
        const QImage image = pane.viewport()->grab().toImage();
        const QRect cell = pane.ByteRect(offset, area);
        const QColor base = pane.palette().color(QPalette::Base);
        // Samples one pixel in from the cell's top-left corner, so the sample lies inside the cell
        // and not on its edge.
        return image.pixelColor(cell.topLeft() + QPoint(1, 1)) != base;
    }
};

TEST_F(HexViewTest, ShowsBothSidesBytesAndMarksTheDifferences)
{
    const std::string left = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The right side is the first 24 of the left's 26 bytes, with byte 3 changed. The differences
    // are therefore offset 3 on both sides and offsets 24 and 25 on the left only.
    std::string right = left.substr(0, 24);
    right[3] = 'x';
    CHexCompareView& view = Open(left, right);
    EXPECT_EQ(view.StateText(), "Different");
    // A wide window so that both panes and the details rows have room; Idle lets the new layout
    // settle.
    Window().resize(1800, 1000);
    Idle();

    CHexCompareDetailsWnd& details = *view.Details();
    EXPECT_EQ(details.RowOffset(), 0);
    EXPECT_EQ(std::string(details.RowBytes(0).begin(), details.RowBytes(0).end()),
              left.substr(0, 16));
    EXPECT_EQ(std::string(details.RowBytes(1).begin(), details.RowBytes(1).end()),
              right.substr(0, 16));

    CHexCompareObjectView& leftPane = *view.Pane(0);
    CHexCompareObjectView& rightPane = *view.Pane(1);
    // Addresses are hex: offset 16 is 0x10, shown as four digits.
    EXPECT_EQ(leftPane.Layout().AddressText(16), "0010:");
    // In the last row the shorter side's line ends where the side ends.
    leftPane.SetCaret(25);
    // With the caret at 25, the details show the row from 16. The left has 26 - 16 = 10 bytes
    // there and the right has 24 - 16 = 8.
    EXPECT_EQ(details.RowOffset(), 16);
    EXPECT_EQ(details.RowBytes(0).size(), 10u);
    EXPECT_EQ(details.RowBytes(1).size(), 8u);
    leftPane.SetCaret(0);
    struct {
        uint64_t offset;
        bool leftMarked;
        bool rightMarked;
    } const cases[] = {{0, false, false}, {3, true, true}, {4, false, false}, {24, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // The mark has to appear in both areas, the hex digits and the characters.
        for (HexArea area : {HexArea::Hex, HexArea::Characters}) {
            EXPECT_EQ(IsMarked(leftPane, c.offset, area), c.leftMarked);
            EXPECT_EQ(IsMarked(rightPane, c.offset, area), c.rightMarked);
        }
    }
}

TEST_F(HexViewTest, TypingAHexDigitEditsTheBufferAndUndoRestoresIt)
{
    CHexCompareView& view = Open("ABCD", "ABCD");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    pane.SetCaret(1);
    // Two hex digits make one byte: '7' then 'e' write 0x7E at offset 1, and the caret moves on to
    // 2 only after the second digit.
    QTest::keyClicks(&pane, "7e");
    EXPECT_EQ(ByteAt(pane.Buffer(), 1), 0x7E);
    EXPECT_EQ(pane.Caret(), 2u);
    EXPECT_TRUE(view.IsSideModified(0));
    QTest::keyClick(&pane, 'g'); // not a hex digit: refused
    // The refused key neither inserts nor overwrites: the size stays 4 and offset 2 still holds
    // 'C'.
    EXPECT_EQ(pane.Buffer().GetSize(), 4u);
    EXPECT_EQ(ByteAt(pane.Buffer(), 2), 'C');

    // One undo takes back the whole two-digit byte and puts the caret back at offset 1.
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ByteAt(pane.Buffer(), 1), 'B');
    EXPECT_EQ(pane.Caret(), 1u);

    // Characters type in the character area.
    pane.SetArea(HexArea::Characters);
    // Typed from caret 1, the two characters overwrite offsets 1 and 2.
    QTest::keyClicks(&pane, "zz");
    EXPECT_EQ(ByteAt(pane.Buffer(), 1), 'z');
    EXPECT_EQ(ByteAt(pane.Buffer(), 2), 'z');
    // The verdict is waited for rather than checked at once, so a recompare that comes later still
    // passes.
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.StateText() == "Different"; }));
}

TEST_F(HexViewTest, NextAndPreviousDifferenceSelectEachRunOfDifferingBytes)
{
    // The left has 14 bytes and the right has 16. They differ at 4 ('x'), at 9 and 10 ('yy'), and
    // at 14 and 15, which only the right has. That gives the runs [4,5), [9,11) and [14,16).
    CHexCompareView& view = Open("AAAAxAAAAyyAAA", "AAAAAAAAAAAAAAzz");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    const HEX_RANGE expected[] = {{4, 5}, {9, 11}, {14, 16}};
    for (const HEX_RANGE& range : expected) {
        // Each Next moves to the following run, and both panes select it.
        ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
        EXPECT_EQ(view.Pane(1)->Selection(), range);
        // A pane selects no further than its own end.
        EXPECT_EQ(pane.Selection(), (HEX_RANGE{range.start, std::min<uint64_t>(range.end, 14)}));
    }
    // There is no run after [14,16), so moving forward fails. The left caret stays at 14, its end.
    EXPECT_FALSE(view.GoToDifference(true));
    EXPECT_EQ(pane.Caret(), 14u);
    // Going back from the last run gives [9,11), then [4,5), and then nothing more.
    ASSERT_TRUE(Window().Dispatch(ID_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{9, 11}));
    ASSERT_TRUE(Window().Dispatch(ID_PREVIOUS_DIFFERENCE));
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{4, 5}));
    EXPECT_FALSE(view.GoToDifference(false));
}

TEST_F(HexViewTest, CopyingASelectionToTheOtherSideAndSavingMakesTheFilesEqual)
{
    const std::string left = "0123456789abcdefXYZ";
    // The left has 19 bytes; the right has 12 and differs at offset 4.
    CHexCompareView& view = Open(left, "0123x56789ab");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    // Ctrl+A selects the left's whole content, [0,19).
    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{0, left.size()}));
    // Copying the whole selection makes the right hold the left's 19 bytes. This is visible on
    // disk only after the save below.
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    EXPECT_TRUE(view.IsSideModified(1));
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_RIGHT));
    // Saving clears the modified flag, and the file then equals the left byte for byte.
    EXPECT_FALSE(view.IsSideModified(1));
    EXPECT_EQ(ReadFile(temp / "right.bin"), left);
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.StateText() == "Identical"; }));
}

TEST_F(HexViewTest, AReadOnlySideRefusesTyping)
{
    CHexCompareView& view = Open("AB", "CD");
    // Read-only is set on the buffer directly, not through a window command.
    view.Pane(1)->Buffer().SetReadOnlyMode(true);
    QTest::keyClicks(view.Pane(1), "00");
    // The two typed digits would have made byte 0 equal to 0x00; it is still 'C'.
    EXPECT_EQ(ByteAt(view.Pane(1)->Buffer(), 0), 'C');
}

TEST_F(HexViewTest, AFileLargerThanTheScrollRangeOpensAndScrollsToItsEnd)
{
    // Sparse files: 20 GB holds more rows than a scroll bar's int range.
    const uint64_t size = 20ull << 30;
    // The comma operator writes one byte first and then yields the path to resize. resize_file
    // extends the file with zeros to 20 GiB, so only byte 0 holds data.
    std::filesystem::resize_file((WriteFile(temp / "big-left", "L"), temp / "big-left"), size);
    // The right is one byte longer and starts with 'R', so byte 0 differs as well as the sizes.
    std::filesystem::resize_file((WriteFile(temp / "big-right", "R"), temp / "big-right"),
                                 size + 1);
    CHexCompareView& view = OpenPaths(temp / "big-left", temp / "big-right");
    EXPECT_EQ(view.StateText(), "Different"); // the sizes differ: decided without reading
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    EXPECT_EQ(pane.Layout().AddressText(0), "000000000:"); // 9 digits, as 0x5'0000'0000 needs
    EXPECT_TRUE(IsMarked(pane, 0, HexArea::Hex));

    // Ctrl+End puts the caret at the left's size, one past its last byte.
    QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pane.Caret(), size);
    // The size is 0x5'0000'0000, so the end lies in row size / 16 = 0x5000'0000 = 1,342,177,280.
    // The checks below require that row to be on screen.
    const uint64_t lastRow = size / 16;
    EXPECT_GE(lastRow, pane.TopRow());
    EXPECT_LT(lastRow, pane.TopRow() + pane.VisibleRows());
    // The scroll bar must reach its maximum at the file's end even though rows are counted in 64
    // bits.
    EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
    EXPECT_EQ(view.Pane(1)->TopRow(), pane.TopRow()); // the panes scroll together

    // The bar's middle is the file's middle.
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum() / 2);
    // The tolerance is a thousandth of the rows, about 1.34 million, which leaves room for scaling
    // rows onto the bar's smaller range.
    EXPECT_NEAR(double(pane.TopRow()), double(lastRow) / 2, double(lastRow) / 1000);
    EXPECT_EQ(view.Pane(1)->TopRow(), pane.TopRow());
    // Ctrl+Home goes back to row 0 and to bar value 0.
    QTest::keyClick(&pane, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(pane.TopRow(), 0u);
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0);
}

TEST_F(HexViewTest, CopyingAllOfAFourGigabyteFileIsRefusedWithItsSizeAndLosesNothing)
{
    // 4 << 30 is 4,294,967,296 bytes, one more than the largest 32-bit unsigned value.
    const uint64_t size = 4ull << 30;
    std::filesystem::resize_file((WriteFile(temp / "big", "B"), temp / "big"), size);
    // The right is a one-byte file written in the same way, with the comma operator.
    CHexCompareView& view =
        OpenPaths(temp / "big", (WriteFile(temp / "small", "S"), temp / "small"));
    // A known clipboard text, to prove that the refused copy leaves the clipboard as it was.
    QApplication::clipboard()->setText("kept");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(pane.Selection(), (HEX_RANGE{0, size}));

    // Ctrl+C and the copy to the right are both refused. Two prompts are expected, one for each,
    // and both name the size with thousands separators.
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    ASSERT_EQ(prompt.Asked().size(), 2u);
    for (const PromptMessage& message : prompt.Asked())
        EXPECT_NE(message.text.find("4,294,967,296 bytes"), std::string::npos) << message.text;
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    // The right still holds its single byte and is not marked modified. The tab count shows the
    // window still has its one comparison.
    EXPECT_EQ(view.Pane(1)->Buffer().GetSize(), 1u);
    EXPECT_FALSE(view.IsSideModified(1));
    EXPECT_EQ(Window().Tabs()->count(), 1);
}

TEST_F(HexViewTest, GoToAndFindMoveTheCaret)
{
    // The literal is split because a hex escape takes every hex digit that follows it, so
    // "\x03abc" would be one escape. The ten bytes are 01 02 03 'a' 'b' 'c' 'A' 'B' 'C' 04.
    CHexCompareView& view = Open(std::string("\x01\x02\x03"
                                             "abcABC\x04",
                                             10),
                                 "x");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.GoTo(4);
    EXPECT_EQ(pane.Caret(), 4u);
    // Scripts the single answer for the out-of-range prompt that follows.
    prompt = CScriptedPrompt({PromptAnswer::Ok});
    // Offset 15 is past the 10 bytes; answering OK puts the caret at 10, the end.
    pane.GoTo(15); // past the end: asked, and OK goes to the end
    EXPECT_EQ(pane.Caret(), 10u);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text,
              "Attempt to jump to invalid address 15\nJump to EOF instead and continue?");

    struct {
        const char* text;
        bool forward;
        uint64_t from;
        HEX_RANGE found;
    } const cases[] = {{"=abc", true, 0, {3, 6}},   {"~abc", true, 4, {6, 9}},
                       {"02 03", true, 0, {1, 3}},  {"4", true, 0, {9, 10}},
                       {"=ABC", false, 10, {6, 9}}, {"~ABC", false, 6, {3, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each search starts from a set caret and direction. A backward "~ABC" from 6 finds 'abc'
        // at [3,6).
        pane.SetCaret(c.from);
        EXPECT_TRUE(pane.Find(c.text, c.forward));
        EXPECT_EQ(pane.Selection(), c.found);
    }
    // The previous case left [3,6) selected. Forward "=abc" finds nothing after it, and the
    // not-found prompt names the direction.
    EXPECT_FALSE(pane.Find("=abc", true)); // from inside the last match: none after it
    EXPECT_EQ(prompt.Asked().back().text, "Search text not found (forward search)");
}

TEST_F(HexViewTest, ABookmarkAtOffsetZeroIsSetReachedAndCleared)
{
    CHexCompareView& view = Open("0123456789", "0123456789");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    pane.SetCaret(0);
    // Ctrl+F2 toggles the bookmark at the caret, and plain F2 goes to it. Bookmark returns -1 when
    // there is none, so offset 0 can be told apart from no bookmark.
    QTest::keyClick(&pane, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(pane.Bookmark(), 0);
    pane.SetCaret(7);
    QTest::keyClick(&pane, Qt::Key_F2);
    EXPECT_EQ(pane.Caret(), 0u);
    QTest::keyClick(&pane, Qt::Key_F2, Qt::ControlModifier); // at the bookmark: removes it
    EXPECT_EQ(pane.Bookmark(), -1);
}

TEST_F(HexViewTest, AFileChangedOnDiskIsReadAgain)
{
    CHexCompareView& view = Open("same", "same");
    EXPECT_EQ(view.StateText(), "Identical");
    // The right file is rewritten on disk with 11 bytes. The view has to notice this by itself;
    // the test sends nothing.
    WriteFile(temp / "right.bin", "other bytes");
    // Allows up to 10 s for the reload, which is confirmed by the new size of 11.
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.Pane(1)->Buffer().GetSize() == 11; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.StateText() == "Different"; }));
    // The reloaded buffer starts with 'o', the first byte of the new text.
    EXPECT_EQ(ByteAt(view.Pane(1)->Buffer(), 0), 'o');
}

TEST_F(HexViewTest, SavingOneSideAsksNothingAboutTheOtherSidesChanges)
{
    CHexCompareView& view = Open("left", "right");
    for (int side = 0; side < 2; ++side) {
        view.Pane(side)->setFocus();
        view.Pane(side)->SetCaret(0);
        // "41" sets byte 0 of each side to 'A', so both sides are modified.
        QTest::keyClicks(view.Pane(side), "41");
    }
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    // Any notification would arrive within this wait. None may ask about the right side's edits.
    QTest::qWait(1500); // time for a notification of the save, if one came
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_TRUE(view.IsSideModified(1));
    // Only the left is written: "left" becomes "Aeft", and the right stays modified.
    EXPECT_EQ(ReadFile(temp / "left.bin"), "Aeft");
}

TEST_F(HexViewTest, TheGoToBoxesMirrorEachOther)
{
    CHexGoToDlg dialog(0x12345, true);
    // Typed hex is shown in capitals and grouped in fours from the right, whatever spacing was
    // typed. 0x1A2B3C is 1,715,004.
    QTest::keyClicks(dialog.HexBox(), "1a2 b3c");
    EXPECT_EQ(dialog.HexBox()->text(), "1A 2B3C");
    EXPECT_EQ(dialog.DecimalBox()->text(), "1715004");
    EXPECT_EQ(dialog.Offset(), 0x1A2B3C);
    dialog.DecimalBox()->clear();
    // Typing in the decimal box fills the hex box: 65536 is 0x10000, shown as "1 0000".
    QTest::keyClicks(dialog.DecimalBox(), "65536");
    EXPECT_EQ(dialog.HexBox()->text(), "1 0000");
    EXPECT_EQ(dialog.Offset(), 65536);
}

TEST_F(HexViewTest, TheFindToolBarsTextIsFoundAndHighlightedInBothPanes)
{
    // Both sides are equal; 'AB' occurs at offsets 2, 6 and 8.
    CHexCompareView& view = Open("xxABxxABAB", "xxABxxABAB");
    Window().resize(1800, 1000);
    Idle();
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    QLineEdit* box = Window().ControlBarOf(ST_HEX_COMPARE).findText;
    ASSERT_NE(box, nullptr);
    // The toolbar text is read as hex bytes 41 42, that is 'AB'.
    box->setText("41 42");
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    // Find Next goes from the caret. The first two matches are [2,4) and then [6,8).
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{2, 4}));
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{6, 8}));

    pane.SetCaret(0);
    // Highlight All shows in both panes. Offsets 2, 3, 8 and 9 are marked in the character area
    // and offset 1, which is not part of a match, is not.
    ASSERT_TRUE(Window().Dispatch(ID_HIGHLIGHT_ALL));
    EXPECT_TRUE(view.Pane(1)->IsHighlightingAll());
    EXPECT_FALSE(IsMarked(pane, 1, HexArea::Hex));
    for (uint64_t offset : {2, 3, 8, 9})
        EXPECT_TRUE(IsMarked(pane, offset, HexArea::Characters)) << offset;
    // The same command a second time turns highlighting off and removes the marks.
    ASSERT_TRUE(Window().Dispatch(ID_HIGHLIGHT_ALL));
    EXPECT_FALSE(pane.IsHighlightingAll());
    EXPECT_FALSE(IsMarked(pane, 2, HexArea::Hex));
}

TEST_F(HexViewTest, ANewComparisonsSideIsSavedWhereTheUserChooses)
{
    Start();
    // Opens a comparison with no files, so the left buffer starts empty.
    ASSERT_TRUE(Window().Dispatch(ID_COMPARE_HEX));
    auto* view = dynamic_cast<CHexCompareView*>(
        qobject_cast<CCompareFrame*>(Window().ActiveFrame())->View());
    ASSERT_NE(view, nullptr);
    CHexCompareObjectView& pane = *view->Pane(0);
    pane.setFocus();
    prompt = CScriptedPrompt({PromptAnswer::Ok}); // extending needs insert mode
    // "41" makes 'A' and the lone "4" becomes a second byte 04. Size 2 and the saved bytes "A\x04"
    // show this.
    QTest::keyClicks(&pane, "414");
    EXPECT_EQ(pane.Buffer().GetSize(), 2u);
    // The scripted desktop answers the save dialog with this path, since the new side has no file
    // yet.
    desktop.saveFile = QString::fromStdString(temp / "new.bin");
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    EXPECT_EQ(ReadFile(temp / "new.bin"), std::string("A\x04", 2));
    EXPECT_FALSE(view->IsSideModified(0));
}

TEST_F(HexViewTest, TheFindDialogSearchesAndHighlightsAllMatches)
{
    CHexCompareView& view = Open("abcABCabc", "abcABCabc");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.SetCaret(1);
    // Answers the dialog once it shows: "~abc", and "Highlight All".
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CHexFindDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->TextBox()->setEditText("~abc");
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "&Highlight All")
                button->click();
    });
    pane.AskFind();
    // From caret 1, a case-insensitive search for "abc" finds 'ABC' at [3,6). A text search also
    // moves the pane to the character area.
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{3, 6}));
    EXPECT_EQ(pane.Area(), HexArea::Characters);
    EXPECT_TRUE(pane.IsHighlightingAll());
    EXPECT_EQ(pane.LastSearch(), "~abc");
}

TEST_F(HexViewTest, TheWindowsCommandsAreEnabledWithTwoFilesOpen)
{
    Open("same bytes\n", "other bytes\n");
    for (const CommandId id : {ID_SAVE_LEFT_AS,
                               ID_SAVE_RIGHT_AS,
                               ID_HEX_READ_ONLY,
                               ID_LEFT_READ_ONLY,
                               ID_RIGHT_READ_ONLY,
                               ID_AUTO_RECOMPARE,
                               ID_RECOMPARE,
                               ID_GO_TO_TEXT_COMPARISON,
                               ID_GO_TO_FOLDER_COMPARISON,
                               ID_FILE_PROPERTIES,
                               ID_LEFT_PROPERTIES,
                               ID_RIGHT_PROPERTIES,
                               ID_COMPARE_SIDE_TO,
                               ID_COMPARISON_SETTINGS,
                               ID_FIRST_DIFFERENCE,
                               ID_LAST_DIFFERENCE,
                               ID_NEXT_DIFFERENCE,
                               ID_PREVIOUS_DIFFERENCE,
                               ID_TEXT_GO_TO,
                               ID_EDIT_TOGGLE_BOOKMARK,
                               ID_HEX_DECIMAL_ADDRESSES,
                               ID_HEX_CHARACTER_AREA,
                               ID_FIND,
                               ID_CHANGE_PATH})
        EXPECT_TRUE(IsEnabled(id)) << GetCommandInfo(id).menuText;
    // Going to the bookmark needs one.
    EXPECT_FALSE(IsEnabled(ID_EDIT_NEXT_BOOKMARK));
    // Toggling sets a bookmark at the caret, and going to the next bookmark then becomes enabled.
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_TOGGLE_BOOKMARK));
    EXPECT_TRUE(IsEnabled(ID_EDIT_NEXT_BOOKMARK));
}

TEST_F(HexViewTest, ReadOnlyPerSideRefusesTypingUntilTurnedOff)
{
    CHexCompareView& view = Open("AB", "CD");
    view.Pane(1)->setFocus();
    // Read-only applies to the side whose pane has focus, here the right. The per-side commands
    // show the result.
    ASSERT_TRUE(Window().Dispatch(ID_HEX_READ_ONLY)); // the active pane's side
    EXPECT_TRUE(IsChecked(ID_RIGHT_READ_ONLY));
    EXPECT_FALSE(IsChecked(ID_LEFT_READ_ONLY));
    QTest::keyClicks(view.Pane(1), "00");
    EXPECT_EQ(ByteAt(view.Pane(1)->Buffer(), 0), 'C');
    EXPECT_FALSE(view.IsSideModified(1));
    // Turning the right's read-only off also clears the check on the active-pane command, which
    // follows the focused side.
    ASSERT_TRUE(Window().Dispatch(ID_RIGHT_READ_ONLY));
    EXPECT_FALSE(IsChecked(ID_HEX_READ_ONLY));
    QTest::keyClicks(view.Pane(1), "00");
    // Now the two zero digits write 0x00 at offset 0.
    EXPECT_EQ(ByteAt(view.Pane(1)->Buffer(), 0), 0);
}

TEST_F(HexViewTest, SaveLeftAsWritesTheNewFileWhichTheSideThenShows)
{
    CHexCompareView& view = Open("left", "right");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    pane.SetCaret(0);
    QTest::keyClicks(&pane, "41");
    desktop.saveFile = QString::fromStdString(temp / "saved.bin");
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT_AS));
    // The edit goes to the new file; the original left.bin is left unchanged.
    EXPECT_EQ(ReadFile(temp / "saved.bin"), "Aeft");
    EXPECT_EQ(ReadFile(temp / "left.bin"), "left");
    EXPECT_FALSE(view.IsSideModified(0));
    // The tab title and the path box both switch to the saved file.
    EXPECT_TRUE(TabTitles().front().contains("saved.bin")) << TabTitles().front().toStdString();
    EXPECT_EQ(view.PathBox(0)->TypedPath().toStdString(), std::string(temp / "saved.bin"));
    // Later saves go to the new file.
    QTest::keyClicks(&pane, "42");
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    EXPECT_EQ(ReadFile(temp / "saved.bin"), "ABft");
    EXPECT_EQ(ReadFile(temp / "left.bin"), "left");
}

TEST_F(HexViewTest, GoToTextAndContainingFolderComparisonsOpenTheirTabs)
{
    std::filesystem::create_directories(temp / "a");
    std::filesystem::create_directories(temp / "b");
    // The fixture's temp.WriteFile returns the path it wrote, which goes straight to OpenPaths.
    OpenPaths(temp.WriteFile("a/f.txt", "one\n"), temp.WriteFile("b/f.txt", "two\n"));
    ASSERT_TRUE(Window().Dispatch(ID_GO_TO_TEXT_COMPARISON));
    Idle();
    // The text comparison opens as a second tab and becomes the active frame.
    ASSERT_EQ(Window().Tabs()->count(), 2);
    auto* text = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(text, nullptr);
    EXPECT_NE(qobject_cast<CTextCompareView*>(text->View()), nullptr);

    // Goes back to the hex tab first, because the folder command acts on the active frame.
    Window().Tabs()->setCurrentIndex(0);
    Idle();
    ASSERT_TRUE(Window().Dispatch(ID_GO_TO_FOLDER_COMPARISON));
    Idle();
    // The folder comparison is a third tab, so the text tab stays open.
    ASSERT_EQ(Window().Tabs()->count(), 3);
    auto* folder = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(folder, nullptr);
    EXPECT_NE(qobject_cast<CFolderCompareView*>(folder->View()), nullptr);
}

TEST_F(HexViewTest, FirstAndLastDifferenceReachRunsAtEitherEnd)
{
    // Differences lie at offsets 0, 5 and 8 ('x', 'y', 'z').
    CHexCompareView& view = Open("xAAAAyAAz", "AAAAAAAAA");
    view.Pane(0)->setFocus();
    // Starting in the middle shows that First and Last do not depend on the caret.
    view.Pane(0)->SetCaret(5);
    ASSERT_TRUE(Window().Dispatch(ID_FIRST_DIFFERENCE));
    EXPECT_EQ(view.Pane(0)->Selection(), (HEX_RANGE{0, 1}));
    ASSERT_TRUE(Window().Dispatch(ID_LAST_DIFFERENCE));
    // The last run [8,9) is checked in the right pane, which is selected too.
    EXPECT_EQ(view.Pane(1)->Selection(), (HEX_RANGE{8, 9}));
}

TEST_F(HexViewTest, DisplayCommandsToggleBothPanesAndPropertiesShowTheSidesFile)
{
    CHexCompareView& view = Open("12345", "1");
    // One dispatch changes both panes. The check after it reads each pane's options.
    ASSERT_TRUE(Window().Dispatch(ID_HEX_DECIMAL_ADDRESSES));
    EXPECT_TRUE(IsChecked(ID_HEX_DECIMAL_ADDRESSES));
    ASSERT_TRUE(Window().Dispatch(ID_HEX_CHARACTER_AREA));
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(view.Pane(side)->Options().decimalAddresses);
        EXPECT_FALSE(view.Pane(side)->Options().characterArea);
    }
    QString size;
    // Reads the Size field once the dialog shows and closes the dialog. The left "12345" is 5
    // bytes.
    AnswerDialog<CFilePropertiesDlg>([&](CFilePropertiesDlg& dialog) {
        size = dialog.Value("Size:");
        dialog.reject();
    });
    ASSERT_TRUE(Window().Dispatch(ID_LEFT_PROPERTIES));
    EXPECT_EQ(size, "5 bytes");
}

TEST_F(HexViewTest, AnEmptyComparisonIsFilledFromTheBrowseButton)
{
    Start();
    ASSERT_TRUE(Window().Dispatch(ID_COMPARE_HEX));
    auto* view = dynamic_cast<CHexCompareView*>(
        qobject_cast<CCompareFrame*>(Window().ActiveFrame())->View());
    ASSERT_NE(view, nullptr);
    view->Pane(1)->setFocus();
    // The scripted desktop answers the open dialog with a three-byte file.
    desktop.openFiles = {QString::fromStdString(temp.WriteFile("chosen.bin", "xyz"))};
    ASSERT_TRUE(Window().Dispatch(ID_CHANGE_PATH));
    // The browse dialog offers every file type, as the last filter passed shows.
    EXPECT_EQ(desktop.openFilters.back(), "All Files (*)");
    EXPECT_EQ(view->Pane(1)->Buffer().GetSize(), 3u);
}

TEST_F(HexViewTest, ClosingAModifiedPairAsksInSaveFiles)
{
    CHexCompareView& view = Open("left", "right");
    view.Pane(1)->setFocus();
    view.Pane(1)->SetCaret(0);
    // Only the right is edited: "right" becomes "Aight".
    QTest::keyClicks(view.Pane(1), "41");
    using Button = TEXT_SAVE_FILES_ANSWER::Button;
    AnswerDialog<CSaveFilesDlg>([](CSaveFilesDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save Files");
        // The left side is unmodified, so its choice is disabled; the modified right is
        // preselected.
        EXPECT_FALSE(dialog.SaveChoice(0)->isEnabled());
        EXPECT_TRUE(dialog.SaveChoice(1)->isChecked());
        // Cancel keeps the tab open and saves nothing.
        QTest::mouseClick(dialog.Button(Button::Cancel), Qt::LeftButton);
    });
    Window().Dispatch(ID_FILE_CLOSE);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 1);
    // The question comes from the Save Files dialog only, never as a generic prompt.
    EXPECT_TRUE(prompt.Asked().empty()); // not the generic question

    AnswerDialog<CSaveFilesDlg>([](CSaveFilesDlg& dialog) {
        // Save All writes the right and lets the tab close.
        QTest::mouseClick(dialog.Button(Button::SaveAll), Qt::LeftButton);
    });
    Window().Dispatch(ID_FILE_CLOSE);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 0);
    EXPECT_EQ(ReadFile(temp / "right.bin"), "Aight");
}

TEST_F(HexViewTest, ASearchOfALargeFileKeepsTheWindowRunningAndEscAbortsIt)
{
    // 1 GiB of zeros; resizing an empty file adds only zeros.
    const uint64_t size = 1ull << 30;
    std::filesystem::resize_file((WriteFile(temp / "zeros", ""), temp / "zeros"), size);
    CHexCompareView& view =
        OpenPaths(temp / "zeros", (WriteFile(temp / "small", "S"), temp / "small"));
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    CTimerWatch timer; // the window must keep it firing while the search runs
    // Scripts Yes to the abort question and OK to the message after it.
    prompt = CScriptedPrompt({PromptAnswer::Yes, PromptAnswer::Ok});
    // Find returns false at once while the search goes on in the background, as IsSearching shows.
    EXPECT_FALSE(pane.Find("=not there", true));
    EXPECT_TRUE(pane.IsSearching());
    timer.Restart();
    // Five ticks in up to two seconds show that the event loop is running during the search.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer.ticks >= 5; }, 2000));
    ASSERT_TRUE(pane.IsSearching());
    const qint64 longestWhileSearching = timer.longest;
    // Both typing and paste are refused while a search runs, so the buffer stays unmodified.
    QTest::keyClicks(&pane, "00"); // no edits meanwhile
    EXPECT_FALSE(view.IsSideModified(0));
    EXPECT_FALSE(IsEnabled(ID_EDIT_PASTE));
    // Esc asks first, and the Yes answer ends the search; the two prompts come in that order.
    QTest::keyClick(&pane, Qt::Key_Escape);
    EXPECT_FALSE(pane.IsSearching());
    ASSERT_EQ(prompt.Asked().size(), 2u);
    EXPECT_EQ(prompt.Asked()[0].text, "Abort search?");
    EXPECT_EQ(prompt.Asked()[1].text, "Search aborted");
    // A frozen window would stand still for the whole search, seconds; a busy machine or a
    // sanitiser build may stretch a slice and a paint, but not that far.
    EXPECT_LT(longestWhileSearching, 250)
        << "the window stood still for " << longestWhileSearching << " ms";
    // An aborted search leaves the selection empty at 0.
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{0, 0}));
}

TEST_F(HexViewTest, AMoveToADifferenceFarAwayKeepsTheWindowRunningAndEscStopsIt)
{
    // Two 128 MiB files of zeros that differ in their last byte only.
    const uint64_t size = 128ull << 20;
    // Two 128 MiB files of zeros, made by resizing empty files.
    for (const char* name : {"left", "right"})
        std::filesystem::resize_file((WriteFile(temp / name, ""), temp / name), size);
    {
        // The fstream lives only in this block, so the 'x' is written and the file closed before
        // the comparison opens.
        std::fstream right(temp / "right", std::ios::in | std::ios::out | std::ios::binary);
        right.seekp(std::streamoff(size - 1));
        right.put('x');
    }
    CHexCompareView& view = OpenPaths(temp / "left", temp / "right");
    view.Pane(0)->setFocus();
    CTimerWatch timer;
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    // The move to a difference runs across events, so this returns while it is still going.
    EXPECT_TRUE(view.IsMovingToDifference());
    timer.Restart();
    // Allows up to a minute for the whole read to reach the last byte.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.IsMovingToDifference(); }, 60000));
    // The single run is the final byte: [size - 1, size).
    EXPECT_EQ(view.Pane(0)->Selection(), (HEX_RANGE{size - 1, size}));
    // The window's own timers went on firing during the read, which a frozen window's do not;
    // a busy machine may stretch a slice and a paint, but not to the whole read.
    EXPECT_GE(timer.ticks, 2);
    EXPECT_LT(timer.longest, 1000) << "the window stood still for " << timer.longest << " ms";

    // Esc stops a move on its way; the tab stays and the selection is as it was.
    view.Pane(0)->Select(HEX_RANGE{0, 0});
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    ASSERT_TRUE(view.IsMovingToDifference());
    QTest::keyClick(view.Pane(0), Qt::Key_Escape);
    EXPECT_FALSE(view.IsMovingToDifference());
    // The title is unchanged, so the tab was not closed or replaced by the stop.
    EXPECT_EQ(Window().ActiveFrame()->Title(), "left : right");
    EXPECT_EQ(view.Pane(0)->Selection(), (HEX_RANGE{0, 0}));
}

TEST_F(HexViewTest, FindNextKeepsItsTextAndTheFindDialogSaysHowItReadsIt)
{
    CHexCompareView& view = Open("wasmExit", "wasmExit");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    // With "=" the text "Exit" is searched for as typed. It sits at [4,8) in "wasmExit".
    Window().ControlBarOf(ST_HEX_COMPARE).findText->setText("=Exit");
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_EQ(pane.Selection(), (HEX_RANGE{4, 8}));
    // The search text is stored in the hex find history, newest first.
    EXPECT_EQ(CSearchHistory::Instance().HexFinds().GetEntries().front(), "=Exit");

    QString reading;
    AnswerDialog<CHexFindDlg>([&](CHexFindDlg& dialog) {
        dialog.TextBox()->setEditText("wasmExit");
        // Without "=", only the hex digits are read. From "wasmExit" those are 'a' and 'E', giving
        // the byte AE, as the reading says.
        reading = dialog.Reading();
        dialog.reject();
    });
    ASSERT_TRUE(Window().Dispatch(ID_FIND));
    EXPECT_EQ(reading,
              "Hex bytes: AE. Only hex digits are read: start with = to search for the text.");
}

TEST_F(HexViewTest, ACharacterBeyondAsciiTypesItsUtf8Bytes)
{
    CHexCompareView& view = Open("abcdef", "abcdef");
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    pane.SetCaret(0);
    pane.SetArea(HexArea::Characters);
    // e acute and the euro sign, as an input method delivers them
    for (const char* typed : {"\xc3\xa9", "\xe2\x82\xac"}) {
        // Key_unknown with text is how input-method characters arrive, so the pane has to go by
        // the text and not by the key code.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(&pane, &key);
    }
    // Two UTF-8 bytes and then three, written from offset 0, leave the caret at 5.
    const std::string expected = "\xc3\xa9\xe2\x82\xac";
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(ByteAt(pane.Buffer(), index), uint8_t(expected[index])) << index;
    EXPECT_EQ(pane.Caret(), 5u);
}

TEST_F(HexViewTest, TheSelectionLengthShowsInATipWhileShiftSelects)
{
    // 40 bytes, so there are at least two rows of 16.
    CHexCompareView& view = Open(std::string(40, 'a'), std::string(40, 'a'));
    CHexCompareObjectView& pane = *view.Pane(0);
    pane.setFocus();
    pane.SetCaret(0);
    // Shift stays down across the two moves.
    QTest::keyPress(&pane, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(&pane, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyPress(&pane, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(pane.SelectionTip(), "11h (17)");
    QTest::keyRelease(&pane, Qt::Key_Right, Qt::ShiftModifier);
    // Once Shift is released the tip is gone and the text is empty.
    QTest::keyRelease(&pane, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(pane.SelectionTip(), "");
}

TEST_F(HexViewTest, TheMapBarMarksTheDifferencesAndTheMergeBarCopiesTheSelection)
{
    // The sides differ at 10 and 65000, and the right has four extra bytes at the end.
    std::string left(65536, 'a'), right(65536, 'a');
    right[10] = 'b';
    right[65000] = 'b';
    CHexCompareView& view = Open(left, right + "tail");
    Window().resize(1400, 900);
    Idle();
    CHexCompareMapBar& map = *view.MapBar();
    // Marks are computed over time. Waiting until their count reaches MarkCount means the whole
    // map is filled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.Marks().size() == map.MarkCount(); }, 10000));
    const std::vector<HexMapMark>& marks = map.Marks();
    // The first mark is the difference at 10, and the last covers the "tail" only the right has.
    // The middle difference at 65000 makes the second Different.
    EXPECT_EQ(marks.front(), HexMapMark::Different);
    EXPECT_EQ(marks.back(), HexMapMark::OneSideOnly);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), HexMapMark::Different), 2);

    // The arrows stand at the selected difference; the right one copies it to the right.
    view.Pane(0)->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    EXPECT_EQ(view.Pane(0)->Selection(), (HEX_RANGE{10, 11}));
    CHexCompareMergeBar& merge = *view.MergeBar();
    // Arrow 1 copies toward the right. It is shown only when a difference is selected, so it has
    // to be non-empty here.
    const QRect toRight = merge.ArrowRect(1);
    ASSERT_FALSE(toRight.isEmpty());
    QTest::mouseClick(&merge, Qt::LeftButton, Qt::NoModifier, toRight.center());
    // After the click the right byte 10 is 'a' again. Only the right is marked modified.
    EXPECT_EQ(ByteAt(view.Pane(1)->Buffer(), 10), 'a');
    EXPECT_TRUE(view.IsSideModified(1));
    EXPECT_FALSE(view.IsSideModified(0));
}

namespace {

// The page objects of a PDF file.
int PdfPages(const std::string& pdf)
{
    // "[^s]" skips "/Pages" tree nodes, so only page objects are counted.
    static const std::regex page("/Type\\s*/Page[^s]");
    return int(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

} // namespace

TEST_F(HexViewTest, PrintingBothSidesTakesTheLargerSidesPagesAndOneSideItsOwn)
{
    // 100 bytes on the left and 10000 on the right.
    CHexCompareView& view = Open(std::string(100, 'a'), std::string(10000, 'b'));
    const CSwiftHexEditView* both[2] = {view.Pane(0), view.Pane(1)};
    const CSwiftHexEditView* others[2] = {view.Pane(1), view.Pane(0)};
    // Prints to a PDF. The page count the printer predicted must equal the number of page objects
    // in the file.
    const auto print = [&](const CSwiftHexEditView* const panes[2], int count,
                           const CSwiftHexEditView* const other[2], const std::string& name) {
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setOutputFileName(QString::fromStdString(temp / name));
        const CHexPanePrinter printer(panes, count, other);
        const int pages = printer.PageCount(device);
        EXPECT_TRUE(printer.Print(device));
        EXPECT_EQ(PdfPages(ReadFile(temp / name)), pages) << name;
        // Returns the page count with the bytes per row. The lambda is called once for each layout
        // below.
        return std::pair(pages, printer.RowBytes(device));
    };
    const auto [bothPages, halfRow] = print(both, 2, others, "both.pdf");
    const CSwiftHexEditView* right[2] = {view.Pane(1), nullptr};
    const CSwiftHexEditView* rightOther[2] = {view.Pane(0), nullptr};
    const auto [rightPages, rightRow] = print(right, 1, rightOther, "right.pdf");
    // With count 1 only the first entry of both is printed, the left pane: its 100 bytes fit on
    // one page.
    const auto [leftPages, leftRow] = print(both, 1, others, "left.pdf");
    EXPECT_GT(bothPages, 1);
    // With two sides on a page, each row holds a multiple of 4 bytes.
    EXPECT_EQ(halfRow % 4, 0);
    EXPECT_GT(rightRow, halfRow); // a whole page's width holds more than a half
    // The right alone has wider rows, so its 10000 bytes need no more pages than printing both.
    EXPECT_LE(rightPages, bothPages);
    EXPECT_EQ(leftPages, 1);

    // The preview commands show as many pages.
    ASSERT_TRUE(view.OnCommand(ID_PRINT_PREVIEW_BOTH));
    auto* dialog = view.findChild<QPrintPreviewDialog*>();
    ASSERT_NE(dialog, nullptr);
    Idle();
    const CHexPanePrinter printer(both, 2, others);
    EXPECT_EQ(dialog->findChild<QPrintPreviewWidget*>()->pageCount(),
              printer.PageCount(*dialog->printer()));
    // Closing the dialog and going idle lets it go before the fixture tears down.
    dialog->close();
    Idle();
}

namespace {

std::string Content(const CSwiftHexEditBuffer& buffer)
{
    // Sized to the buffer, then trimmed to the count Read returns.
    std::string bytes(buffer.GetSize(), '\0');
    bytes.resize(buffer.Read(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), 0));
    return bytes;
}

// Drops `data` on the byte at `offset` of `pane` as a drag moving over it does; the action
// the pane took.
Qt::DropAction DropOn(CSwiftHexEditView& pane, uint64_t offset, const QMimeData& data)
{
    // Aims at the middle of the byte's hex cell, where DropOffset should yield that offset.
    const QPointF at = pane.ByteRect(offset, HexArea::Hex).center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // Enter, move and drop are sent in the order a real drag delivers them.
    QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &drop);
    // IgnoreAction stands for a drop the pane did not accept.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace

TEST_F(HexViewTest, MovingBytesThatHoldZerosMovesThemAllAndATextDropCopies)
{
    // Six bytes with two zeros in the middle; the explicit length keeps the zeros.
    const std::string left("AB\0\0CD", 6);
    CHexCompareView& view = Open(left, "xy");
    CHexCompareObjectView& source = *view.Pane(0);
    CHexCompareObjectView& target = *view.Pane(1);
    // Selects "B\0\0C", offsets 1 to 5.
    source.Select(HEX_RANGE{1, 5});
    std::unique_ptr<QMimeData> data(source.BeginDrag());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "BC"); // what another program gets, without the zeros
    // Dropping at offset 1 of "xy" inserts the four bytes there, and the target selects them.
    ASSERT_EQ(DropOn(target, 1, *data), Qt::MoveAction);
    EXPECT_EQ(target.Selection(), (HEX_RANGE{1, 5}));
    // The move removes the bytes from the source only when the drag ends: "AB\0\0CD" becomes "AD".
    source.EndDrag(Qt::MoveAction);
    EXPECT_EQ(Content(target.Buffer()), std::string("xB\0\0Cy", 6));
    EXPECT_EQ(Content(source.Buffer()), "AD");

    // A program that takes only the text has a copy: the bytes stay where they were.
    target.Select(HEX_RANGE{1, 5});
    std::unique_ptr<QMimeData> moved(target.BeginDrag());
    // Ending with a move that no pane received leaves the bytes in place, so the target is
    // unchanged.
    target.EndDrag(Qt::MoveAction); // dropped elsewhere, not on a pane
    EXPECT_EQ(Content(target.Buffer()), std::string("xB\0\0Cy", 6));

    // Within one pane the bytes go to the place dropped on; not into themselves.
    source.Select(HEX_RANGE{0, 1});
    std::unique_ptr<QMimeData> own(source.BeginDrag());
    // The centre of byte 0's cell maps back to offset 0.
    EXPECT_EQ(source.DropOffset(source.ByteRect(0, HexArea::Hex).center()), 0);
    // Dropping 'A' from [0,1) at offset 2, after the 'D', moves it to the end. The result is "DA"
    // with 'A' selected at [1,2).
    ASSERT_EQ(DropOn(source, 2, *own), Qt::MoveAction);
    source.EndDrag(Qt::MoveAction);
    EXPECT_EQ(Content(source.Buffer()), "DA");
    EXPECT_EQ(source.Selection(), (HEX_RANGE{1, 2}));
}

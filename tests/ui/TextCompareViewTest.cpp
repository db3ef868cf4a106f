// The text comparison window on real files: the aligned lines and their states as painted,
// editing through the panes with undo, moving between differences, copying them across and
// saving a side.
#include "UiFixture.h"
#include "WidgetLookup.h"

#include "FileSizeLimit.h"
#include "store/session/SessionFlags.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "text/TextFileSupport.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/app/CompareFrame.h"
#include "ui/text/EncodingBox.h"
#include "ui/text/EncodingDlg.h"
#include "ui/text/FilePropertiesDlg.h"
#include "ui/text/LineEndingsDlg.h"
#include "ui/text/SaveFileDlg.h"
#include "ui/text/SaveFilesDlg.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextGoToDlg.h"
#include "ui/text/TextPathBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <functional>

#include <fstream>
#include <sstream>

namespace {

// Reads in binary mode so line endings and byte order marks reach the caller untouched; the saves
// checked below compare raw bytes such as "\r" and a UTF-8 mark. A file that cannot be opened
// gives an empty string.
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
    // Every buffer line adds its text, or "~" for a filler line, then "*|" when LF_DIFFERENT is
    // set, else "|". For "a\nx1\nx2\nb\n" against "a\ny\nb\n" the left gives "a|x1*|x2*|b||"; the
    // trailing "|" is the empty line after the final newline.
    std::string layout;
    for (int line = 0; line < buffer.GetLineCount(); ++line) {
        layout += buffer.IsFillerLine(line) ? "~" : std::string(buffer.GetLineText(line));
        layout += buffer.GetLineFlags(line) & LF_DIFFERENT ? "*|" : "|";
    }
    return layout;
}

} // namespace

// Fixture for one comparison window on files written into the temporary folder; the helpers read
// the sides back as text so that edits and copies can be checked without painting.
class TextCompareViewTest : public UiTest {
protected:
    // The application starts with the first comparison; a later one takes files named after
    // `prefix`.
    CTextCompareView& Open(const std::string& left, const std::string& right,
                           const std::string& prefix = std::string())
    {
        // Only the first Open starts the application. Later calls add another comparison to the
        // same window, so they pass a prefix to keep their files from overwriting the first
        // comparison's left.txt and right.txt.
        if (!app)
            Start();
        CTextCompareSession session;
        session.objects[0].path = temp.WriteFile(prefix + "left.txt", left);
        session.objects[1].path = temp.WriteFile(prefix + "right.txt", right);
        // WriteFile returns the path it wrote, so each side's path is the file just created.
        return OpenSession(session);
    }
    CTextCompareView& OpenSession(const CTextCompareSession& session)
    {
        // OpenTextSession waits for the comparison and returns its view; the tests that set flags
        // or a missing path on a session call this themselves.
        return OpenTextSession(session);
    }
    // Types the keys into a side's pane at the position.
    static CTextCompareObjectView* TypeInto(CTextCompareView& view, int side, TEXTPOS at,
                                            const QString& keys)
    {
        // The pane gets the focus before the caret is placed, so the typed keys go to it and
        // window commands dispatched afterwards treat it as the active pane.
        CTextCompareObjectView* pane = view.Pane(side);
        pane->setFocus();
        pane->SetCursor(at);
        QTest::keyClicks(pane, keys);
        return pane;
    }
    std::string Text(CTextCompareView& view, int side) const
    {
        // Reads back the side's document buffer, not the pane's buffer, so a display filter does
        // not shorten the text.
        CTextCompareObjectBuffer& buffer = view.Doc().GetSideBuffer(side);
        std::string text;
        // The range runs from the start to the end of the last line. For "one\ntwo\n" the buffer
        // has three lines, the last one empty, so the copy ends at (2, 0) and includes both
        // newlines. An empty buffer would make `last` -1.
        const int last = buffer.GetLineCount() - 1;
        buffer.CopyRange(0, 0, last, buffer.GetLineLength(last), text);
        return text;
    }
};

TEST_F(TextCompareViewTest, ShowsTheAlignedLinesWithTheirDifferenceColours)
{
    // The left's "x1" and "x2" face the right's single "y" in one section, so the right gets one
    // filler line under "y" and the status counts one difference.
    CTextCompareView& view = Open("a\nx1\nx2\nb\n", "a\ny\nb\n");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "a|x1*|x2*|b||");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(1)), "a|y*|~|b||");
    EXPECT_EQ(view.StateText(), "1 differences    Diff: 1");

    // What the pane paints: the filler line in the removed colour, the changed line in the
    // different colour, identical lines in the window colour.
    CTextCompareObjectView* right = view.Pane(1);
    // The viewport is grabbed with the pane scrolled to the top, so buffer line n is painted from
    // y = n * LineHeight.
    const QImage image = right->viewport()->grab().toImage();
    // Four pixels in from the right edge lies past the short lines' text, so the sample hits
    // background and not a glyph.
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
    // The caret goes to the end of "two". "s!" is typed and Backspace removes the "!", leaving
    // "twos".
    CTextCompareObjectView* left = TypeInto(view, 0, TEXTPOS{1, 3}, "s!");
    QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(Text(view, 0), "one\ntwos\n");
    EXPECT_TRUE(view.IsSideModified(0));
    // Typing alone does not refresh the line flags; RecompareNow makes the edited line carry
    // LF_DIFFERENT.
    view.RecompareNow();
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "one|twos*||");

    // The first undo takes back only the Backspace, bringing the "!" back.
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "one\ntwos!\n");
    // The second undo removes "s!" as one step. The side then counts as unmodified again, since it
    // matches what was read.
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "one\ntwo\n");
    EXPECT_FALSE(view.IsSideModified(0));
    view.RecompareNow();
    EXPECT_EQ(view.StateText(), "Identical");
    // Redo puts back the typed "s!" but not the Backspace.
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
    // The second copy replaces "N1" and "N2" with "n". The left's filler line leaves nothing in
    // the text, so the right reads exactly as the left.
    EXPECT_EQ(Text(view, 1), leftText);
    EXPECT_EQ(view.StateText(), "Identical");
    EXPECT_TRUE(view.IsSideModified(1));
    EXPECT_FALSE(view.IsSideModified(0));

    // Saving the right side writes only right.txt and clears its modified state. left.txt still
    // holds what was written at the start.
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_RIGHT));
    EXPECT_EQ(ReadAll(temp / "right.txt"), leftText);
    EXPECT_FALSE(view.IsSideModified(1));
    EXPECT_EQ(ReadAll(temp / "left.txt"), leftText);
}

TEST_F(TextCompareViewTest, UndoFollowsTheOrderOfEditsAcrossBothSides)
{
    CTextCompareView& view = Open("a\nb\nc\n", "a\nB\nc\n");
    // "1" is typed after the left's "a", so the left text becomes "a1", before the next-difference
    // command runs.
    CTextCompareObjectView* left = TypeInto(view, 0, TEXTPOS{0, 1}, "1");
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    // The copy lands on the b/B section and turns the right's "B" into "b".
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    EXPECT_EQ(Text(view, 1), "a\nb\nc\n");

    // The left pane has the focus; the last edit was the copy into the right side.
    left->setFocus();
    // With the left pane focused, the undo still reverts the copy into the right side, because
    // undo follows one history across both sides. The left keeps its "a1".
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 1), "a\nB\nc\n");
    EXPECT_EQ(Text(view, 0), "a1\nb\nc\n");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(1)), "a*|B*|c||");
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "a\nb\nc\n");
    // Command states are refreshed before reading them; once both edits are undone nothing is left
    // to undo.
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_EDIT_UNDO)->isEnabled());

    // Two redos replay the typing and then the copy, in their original order.
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    EXPECT_EQ(Text(view, 0), "a1\nb\nc\n");
    EXPECT_EQ(Text(view, 1), "a\nb\nc\n");
}

TEST_F(TextCompareViewTest, SaveAsWritesTheSideToTheChosenFileAndSavesThereAfterwards)
{
    CTextCompareView& view = Open("left\n", "right\n");
    // The desktop stub returns this path when the Browse button opens its file chooser. The dialog
    // handler clicks Browse and then accepts, so the side is saved as copy.txt.
    desktop.saveFile = QString::fromStdString(temp / "copy.txt");
    AnswerDialog<CSaveFileDlg>([](CSaveFileDlg& dialog) {
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        dialog.accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT_AS));
    EXPECT_EQ(ReadAll(temp / "copy.txt"), "left\n");

    // After Save As, the left side belongs to copy.txt: a plain save writes there and leaves
    // left.txt as it was.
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
    // Setting only the right's scroll bar must move the left pane to the same top line.
    view.Pane(1)->verticalScrollBar()->setValue(120);
    EXPECT_EQ(view.Pane(0)->TopLine(), 120);

    // The wheel over the left pane, whose scroll bar is hidden, moves both.
    const QPoint centre = view.Pane(0)->viewport()->rect().center();
    // An angle delta of -120 is one wheel notch towards the user, which scrolls down. It is sent
    // to the left's viewport even though that pane's own bar is hidden.
    QWheelEvent wheel(centre, view.Pane(0)->viewport()->mapToGlobal(centre), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.Pane(0)->viewport(), &wheel);
    EXPECT_GT(view.Pane(0)->TopLine(), 120);
    EXPECT_EQ(view.Pane(1)->TopLine(), view.Pane(0)->TopLine());

    ASSERT_TRUE(Window().Dispatch(ID_LAST_DIFFERENCE));
    EXPECT_EQ(view.Pane(0)->TopLine(), view.Pane(1)->TopLine());
    // Section 5 is the last "extra". After ID_LAST_DIFFERENCE its first apparent line must lie
    // inside the visible rows of both panes.
    const int last = view.Doc().GetSections().GetSection(5).firstApparentLeft;
    EXPECT_GE(last, view.Pane(0)->TopLine());
    EXPECT_LT(last, view.Pane(0)->TopLine() + view.Pane(0)->VisibleLineCount());
}

TEST_F(TextCompareViewTest, AMissingRightFileIsOneSectionOfFillerLinesWithoutAMessage)
{
    Start();
    CTextCompareSession session;
    session.objects[0].path = temp.WriteFile("left.txt", "a\nb\n");
    // No file is written for the right side, so its path does not exist when the session opens.
    session.objects[1].path = temp / "missing.txt";
    CTextCompareView& view = OpenSession(session);
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_EQ(view.Doc().GetSections().GetSectionCount(), 1);
    // Against "a\nb\n", whose lines are "a", "b" and the empty last line, the missing side has two
    // filler lines and then its own empty line, all in one section.
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(1)), "~|~||");
    EXPECT_TRUE(view.Pane(1)->Notice().isEmpty());
    // The empty side is editable; saving it asks where, proposing its own path.
    TypeInto(view, 1, TEXTPOS{2, 0}, "new");
    desktop.saveFile = QString::fromStdString(temp / "missing.txt");
    // The desktop stub answers the save dialog with the side's own missing path, so the new file
    // is created there.
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_RIGHT));
    EXPECT_EQ(ReadAll(temp / "missing.txt"), "new");
}

TEST_F(TextCompareViewTest, UndoInTheLeftPaneUndoesTheLaterEditOfTheRight)
{
    CTextCompareView& view = Open("a\nb\n", "a\nc\n");
    // "L" goes into the left first and "R" into the right after it.
    TypeInto(view, 0, TEXTPOS{0, 1}, "L");
    TypeInto(view, 1, TEXTPOS{1, 1}, "R");
    view.Pane(0)->setFocus();
    // The undo runs with the left pane focused yet reverts the later edit, the right's "R"; only
    // the second undo reaches the left's "L".
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 1), "a\nc\n");
    EXPECT_EQ(Text(view, 0), "aL\nb\n");
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "a\nb\n");
}

TEST_F(TextCompareViewTest, AFillerLineShowsTheRealLinesAroundIt)
{
    // The right's extra line puts a filler line on the left between real lines 3 and 4.
    std::string left;
    std::string right;
    for (int line = 1; line <= 10; ++line) {
        left += std::to_string(line) + "\n";
        right += std::to_string(line) + "\n" + (line == 3 ? "extra\n" : "");
    }
    // Dropping the final newline leaves ten real lines on the left, with no empty last line to
    // count.
    left.pop_back(); // ten real lines
    right.pop_back();
    CTextCompareView& view = Open(left, right);
    ASSERT_TRUE(view.Doc().GetSideBuffer(0).IsFillerLine(3));
    view.Pane(0)->setFocus();
    view.Pane(0)->SetCursor(TEXTPOS{3, 0});
    // On a filler line the status names the two real lines around it, 3 and 4, out of ten.
    EXPECT_TRUE(view.PaneStatusText(0).startsWith("Ln: 3-4/10"))
        << view.PaneStatusText(0).toStdString();
    view.Pane(0)->SetCursor(TEXTPOS{4, 1});
    EXPECT_TRUE(view.PaneStatusText(0).startsWith("Ln: 4/10, Col: 2/2"));
}

TEST_F(TextCompareViewTest, TheMapScalesTenThousandLinesIntoItsColumn)
{
    std::string text;
    // 9999 lines of "line\n" plus the empty line after the final newline make 10000 buffer lines.
    for (int line = 0; line < 9999; ++line)
        text += "line\n";
    CTextCompareView& view = Open(text, text);
    ASSERT_EQ(view.Doc().GetSideBuffer(0).GetLineCount(), 10000);
    // Four pixels of margin above and below a 400-pixel column.
    view.MapBar()->resize(view.MapBar()->width(), 408);
    EXPECT_DOUBLE_EQ(view.MapBar()->Scale(), 0.04);
    // Two short files are shown at the panes' own line height.
    CTextCompareView& small = Open("a\n", "b\n", "small-");
    // Two one-line files would get a larger scale than that; the map uses the pane's line height
    // instead.
    EXPECT_DOUBLE_EQ(small.MapBar()->Scale(), small.Pane(0)->LineHeight());
}

TEST_F(TextCompareViewTest, AReadOnlyRightSideGetsOnlyTheButtonsThatCopyToTheLeft)
{
    Start();
    CTextCompareSession session;
    session.objects[0].path = temp.WriteFile("left.txt", "a\nb\n");
    session.objects[1].path = temp.WriteFile("right.txt", "a\nc\n");
    // Only the right object gets OBJ_READ_ONLY; the left stays writable.
    session.objects[1].flags = OBJ_READ_ONLY;
    CTextCompareView& view = OpenSession(session);
    ASSERT_EQ(view.Doc().GetSections().GetSectionCount(), 1);
    // Of the single section's two merge buttons only the second has a rectangle. Copying to the
    // right is disabled too, and the right's status ends in "RO".
    EXPECT_TRUE(view.MergeBar()->ButtonRect(0, 0).isEmpty());
    EXPECT_FALSE(view.MergeBar()->ButtonRect(0, 1).isEmpty());
    EXPECT_TRUE(view.PaneStatusText(1).endsWith("RO"));
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().Action(ID_RIGHT_READ_ONLY)->isChecked());
    EXPECT_FALSE(Window().Action(ID_COPY_TO_RIGHT)->isEnabled());

    // Turning read-only off for the right brings back the first button and unchecks the command.
    ASSERT_TRUE(Window().Dispatch(ID_RIGHT_READ_ONLY));
    EXPECT_FALSE(view.MergeBar()->ButtonRect(0, 0).isEmpty());
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_RIGHT_READ_ONLY)->isChecked());
}

TEST_F(TextCompareViewTest, RuleAndDisplayCommandsShowTheirState)
{
    // "Alpha" and "alpha" differ only in case, so ignoring case makes the files identical and
    // switching it off again brings the difference back.
    CTextCompareView& view = Open("Alpha\nsame\n", "alpha\nsame\n");
    EXPECT_EQ(view.StateText(), "1 differences    Diff: 1");
    ASSERT_TRUE(Window().Dispatch(ID_IGNORE_CASE));
    EXPECT_EQ(view.StateText(), "Identical");
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().Action(ID_IGNORE_CASE)->isChecked());
    EXPECT_FALSE(Window().Action(ID_IGNORE_COMMENTS)->isChecked());
    ASSERT_TRUE(Window().Dispatch(ID_IGNORE_CASE));
    EXPECT_EQ(view.StateText(), "1 differences    Diff: 1");

    // Only the different lines: the panes show the filtered buffers, and no merge buttons.
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_JUST_DIFFERENT));
    // Under "just different" the pane shows a filtered buffer holding only the one differing line.
    EXPECT_EQ(view.Pane(0)->Buffer()->GetLineCount(), 1);
    EXPECT_EQ(view.Pane(0)->Buffer()->GetLineText(0), "Alpha");
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().Action(ID_SHOW_JUST_DIFFERENT)->isChecked());
    EXPECT_FALSE(Window().Action(ID_SHOW_ALL)->isChecked());
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_ALL));
    // Show all points the pane back at the document's own side buffer, compared here by address.
    EXPECT_EQ(view.Pane(0)->Buffer(), &view.Doc().GetSideBuffer(0));

    // The detail level follows the highlighting of line differences.
    ASSERT_TRUE(Window().Dispatch(ID_HIGHLIGHT_LINE_DIFFERENCES));
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_DETAIL_CHARACTER)->isEnabled());
    ASSERT_TRUE(Window().Dispatch(ID_HIGHLIGHT_LINE_DIFFERENCES));
    ASSERT_TRUE(Window().Dispatch(ID_DETAIL_CHARACTER));
    EXPECT_EQ(view.Doc().GetDetailLevel(), 1);
}

TEST_F(TextCompareViewTest, GoToPutsALineOrADifferenceInBothPanes)
{
    std::string left;
    std::string right;
    for (int line = 0; line < 200; ++line) {
        left += "line " + std::to_string(line) + "\n";
        right += (line == 150 ? "changed\n" : "line " + std::to_string(line) + "\n");
        right += line == 20 ? "extra\n" : "";
    }
    CTextCompareView& view = Open(left, right);
    view.Pane(1)->setFocus();
    AnswerDialog<CTextGoToDlg>([](CTextGoToDlg& dialog) {
        // The dialog starts on the side of the focused pane, the right. The handler switches it to
        // the left.
        EXPECT_EQ(dialog.SideBox()->currentIndex(), 1);
        dialog.SideBox()->setCurrentIndex(0);
        dialog.NumberBox()->setValue(101); // real line 100 of the left
        dialog.accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_TEXT_GO_TO));
    const int apparent = view.Doc().GetSideBuffer(0).RealToApparent(100);
    EXPECT_EQ(view.ActivePane(), view.Pane(0));
    EXPECT_EQ(view.Pane(0)->GetCursor().line, apparent);
    EXPECT_EQ(view.Pane(1)->TopLine(), view.Pane(0)->TopLine());
    // The go-to also activates the left pane. Its top line ends above the target, so the caret
    // line is not the first row; the right pane scrolls with it.
    EXPECT_LT(view.Pane(0)->TopLine(), apparent);

    AnswerDialog<CTextGoToDlg>([](CTextGoToDlg& dialog) {
        dialog.DifferenceChoice()->setChecked(true);
        // A difference number past the last one goes to the last difference, the second of two.
        dialog.NumberBox()->setValue(9); // past the last: the last difference
        dialog.accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_TEXT_GO_TO));
    EXPECT_EQ(view.DifferencePositionText(), "Diff: 2 / 2");
}

TEST_F(TextCompareViewTest, ReloadOverEditsSaysTheyWillBeLostAndAsks)
{
    CTextCompareView& view = Open("a\n", "b\n");
    TypeInto(view, 0, TEXTPOS{0, 0}, "x");
    // The right file changes on disk while the left has an unsaved edit.
    temp.WriteFile("right.txt", "outside\n");
    // The scripted prompt answers the first question No and the second Yes.
    prompt = CScriptedPrompt({PromptAnswer::No, PromptAnswer::Yes});
    ASSERT_TRUE(Window().Dispatch(ID_RELOAD));
    // Only one question comes on the first reload, and it names the edited left file. The No keeps
    // the edit and skips the reload.
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(prompt.Asked()[0].text.find(temp / "left.txt"), std::string::npos);
    EXPECT_EQ(Text(view, 0), "xa\n");
    // The second reload gets the Yes, drops the edit and reads both files again, picking up the
    // right's new content.
    ASSERT_TRUE(Window().Dispatch(ID_RELOAD));
    EXPECT_EQ(Text(view, 0), "a\n");
    EXPECT_EQ(Text(view, 1), "outside\n");
}

TEST_F(TextCompareViewTest, ASideSavedAsUtf16WithCrEndingsReadsBackToTheSameText)
{
    const std::string text = "één\ntwee\ndrie\n";
    Open(text, "other\n");
    const std::string copy = temp / "utf16.txt";
    AnswerDialog<CSaveFileDlg>([copy](CSaveFileDlg& dialog) {
        dialog.PathEdit()->setText(QString::fromStdString(copy));
        // The line-ending box takes EolMode values as indices, so casting the enum selects CR.
        dialog.EolBox()->setCurrentIndex(static_cast<int>(EolMode::Cr));
        dialog.EncodingBox()->setCurrentIndex(0); // UNI16_LE
        dialog.accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT_AS));
    const std::string bytes = ReadAll(copy);
    ASSERT_GE(bytes.size(), 4u);
    // A little-endian UTF-16 file starts with the bytes FF FE.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // "\r\0t" is the UTF-16 LE carriage return followed by the first byte of the "t" that starts
    // "twee", so lines are ended by CR. The next check finds no "\n" byte at all.
    EXPECT_NE(bytes.find(std::string("\r\0t", 3)), std::string::npos);
    EXPECT_EQ(bytes.find('\n'), std::string::npos);

    CTextCompareSession session;
    session.objects[0].path = copy;
    session.objects[1].path = temp / "left.txt";
    // The saved copy is opened again as a new left side to check that it reads back.
    CTextCompareView& again = OpenSession(session);
    std::string reread = Text(again, 0);
    // Text() copies with the buffer's CR line endings, so they become "\n" before comparing with
    // the source text.
    std::replace(reread.begin(), reread.end(), '\r', '\n');
    EXPECT_EQ(reread, text);
    EXPECT_EQ(again.Doc().GetSideBuffer(0).GetEolMode(), EolMode::Cr);
}

TEST_F(TextCompareViewTest, ABinaryFileOpenedAsTextSaysWhyAndStaysUntouched)
{
    Start();
    const std::string data = temp / "data.bin";
    // The fixture file is checked to contain a NUL byte before it is copied, so it counts as
    // binary.
    const std::string original = ReadAll(QUORVANE_SOURCE_DIR "/examples/left/data.bin");
    ASSERT_NE(original.find('\0'), std::string::npos);
    temp.WriteFile("data.bin", original);
    CTextCompareSession session;
    session.objects[0].path = data;
    session.objects[1].path = temp.WriteFile("right.txt", "text\n");
    CTextCompareView& view = OpenSession(session);
    // No message box comes up. The reason shows as a notice in the pane, with the hex button
    // visible inside it; the text side has no notice.
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_FALSE(view.Pane(0)->Notice().isEmpty());
    EXPECT_TRUE(view.Pane(0)->HexButton()->isVisibleTo(view.Pane(0)));
    EXPECT_TRUE(view.Pane(1)->Notice().isEmpty());
    EXPECT_TRUE(view.PaneStatusText(0).endsWith("RO"));

    // Typing into the binary side changes nothing: its buffer stays empty and the side is
    // read-only.
    TypeInto(view, 0, TEXTPOS{0, 0}, "typed");
    EXPECT_EQ(Text(view, 0), "");
    Window().UpdateCommandStates();
    for (CommandId id : {ID_SAVE_LEFT, ID_SAVE_LEFT_AS, ID_LEFT_READ_ONLY})
        EXPECT_FALSE(Window().Action(id)->isEnabled()) << id;
    view.Pane(0)->setFocus();
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_CHARACTER_ENCODING)->isEnabled());
    // A direct SaveSide call also refuses, and the file's bytes stay as they were copied.
    EXPECT_FALSE(view.SaveSide(0));
    EXPECT_EQ(ReadAll(data), original);

    // The notice's button opens the byte comparison of the two files.
    const int tabs = Window().Tabs()->count();
    // Clicking the notice's hex button opens one more tab; Idle lets it open before the tabs are
    // counted.
    QTest::mouseClick(view.Pane(0)->HexButton(), Qt::LeftButton);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), tabs + 1);
}

TEST_F(TextCompareViewTest, AFileWithCharactersThatCannotBeHeldOpensReadOnly)
{
    Start();
    const int codePage = GetDefaultCodePage();
    // The default code page is switched only while the session opens and is set back straight
    // after, so later tests read with the previous one.
    SetDefaultCodePage(1252);
    CTextCompareSession session;
    // Per the test's title, the left file's text cannot all be held, which forces that side
    // read-only. The right is plain ASCII and stays writable.
    session.objects[0].path = temp.WriteFile("left.txt", "\xEF\xBB\xBFsnow \xE2\x98\x83\n");
    session.objects[1].path = temp.WriteFile("right.txt", "snow\n");
    CTextCompareView& view = OpenSession(session);
    SetDefaultCodePage(codePage);
    EXPECT_TRUE(view.PaneStatusText(0).endsWith("RO"));
    EXPECT_FALSE(view.PaneStatusText(1).endsWith("RO"));
    Window().UpdateCommandStates();
    // The left's read-only command stays checked and cannot be turned off, while the right's
    // remains available.
    EXPECT_FALSE(Window().Action(ID_LEFT_READ_ONLY)->isEnabled());
    EXPECT_TRUE(Window().Action(ID_LEFT_READ_ONLY)->isChecked());
    EXPECT_TRUE(Window().Action(ID_RIGHT_READ_ONLY)->isEnabled());
}

TEST_F(TextCompareViewTest, LineEndingsAndEncodingOfAPaneApplyToItsSide)
{
    CTextCompareView& view = Open("a\r\nb\r\n", "a\nb\n");
    view.Pane(0)->setFocus();
    AnswerDialog<CLineEndingsDlg>([](CLineEndingsDlg& dialog) {
        // The dialog starts on the CRLF endings read from the left file; choosing LF rewrites the
        // side's text with "\n".
        EXPECT_EQ(dialog.EolBox()->Chosen(), EolMode::Crlf);
        dialog.EolBox()->setCurrentIndex(static_cast<int>(EolMode::Lf));
        dialog.accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_LINE_ENDINGS));
    EXPECT_EQ(Text(view, 0), "a\nb\n");
    EXPECT_EQ(view.Doc().GetSideBuffer(0).GetEolMode(), EolMode::Lf);

    AnswerDialog<CEncodingDlg>([](CEncodingDlg& dialog) {
        // Index 2 of the encoding box is used as UTF-8 with its mark. Changing the encoding alone
        // marks the side modified, so the save writes the three mark bytes before the LF text.
        dialog.EncodingBox()->setCurrentIndex(2); // UTF-8, written with its mark
        dialog.accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_CHARACTER_ENCODING));
    ASSERT_TRUE(view.IsSideModified(0));
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    EXPECT_EQ(ReadAll(temp / "left.txt"), "\xEF\xBB\xBF"
                                          "a\nb\n");
}

TEST_F(TextCompareViewTest, QuickMergeArrowsAndTheDifferenceWheelMoveAndCopy)
{
    CTextCompareView& view = Open("s\nl1\nm\nl2\ne\n", "s\nr1\nm\nr2\ne\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    left->SetCursor(TEXTPOS{0, 0});
    // Ctrl with the wheel turned towards the user goes to the next difference.
    const QPoint centre = left->viewport()->rect().center();
    QWheelEvent wheel(centre, left->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(left->viewport(), &wheel);
    EXPECT_EQ(view.DifferencePositionText(), "Diff: 1 / 2");

    ASSERT_TRUE(Window().Dispatch(ID_QUICK_MERGE_MODE));
    // In quick merge mode Down moves to the next difference and Right copies that section to the
    // right, so the right's "r2" becomes "l2".
    QTest::keyClick(left, Qt::Key_Down);
    EXPECT_EQ(view.DifferencePositionText(), "Diff: 2 / 2");
    QTest::keyClick(left, Qt::Key_Right);
    EXPECT_EQ(Text(view, 1), "s\nr1\nm\nl2\ne\n");
    QTest::keyClick(left, Qt::Key_Up);
    // Up returns to difference 1 and Left copies the right's "r1" into the left.
    QTest::keyClick(left, Qt::Key_Left);
    EXPECT_EQ(Text(view, 0), "s\nr1\nm\nl2\ne\n");
    ASSERT_TRUE(Window().Dispatch(ID_QUICK_MERGE_MODE));
    // With the mode switched off again, Right only moves the caret and both texts stay as they
    // were.
    QTest::keyClick(left, Qt::Key_Right); // the caret moves again
    EXPECT_EQ(Text(view, 0), "s\nr1\nm\nl2\ne\n");
}

class TextCompareClosingTest : public TextCompareViewTest {
protected:
    // Closes the comparison's tab; true when it went.
    bool CloseTab()
    {
        // The tab count is read before closing and compared after Idle(); a close refused by the
        // save question leaves it unchanged and returns false.
        const int before = Window().Tabs()->count();
        Window().Dispatch(ID_FILE_CLOSE);
        Idle();
        return Window().Tabs()->count() < before;
    }
};

TEST_F(TextCompareClosingTest,
       SaveFilesOffersOnlyTheModifiedSideAndKeepsTheWindowWhenNothingIsSaved)
{
    CTextCompareView& view = Open("a\n", "b\n");
    // Only the left side is edited, so the right's save choice is disabled.
    TypeInto(view, 0, TEXTPOS{0, 0}, "x");
    using Button = TEXT_SAVE_FILES_ANSWER::Button;
    AnswerDialog<CSaveFilesDlg>([](CSaveFilesDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save Files");
        EXPECT_TRUE(dialog.SaveChoice(0)->isEnabled());
        EXPECT_TRUE(dialog.SaveChoice(0)->isChecked());
        EXPECT_FALSE(dialog.SaveChoice(1)->isEnabled());
        EXPECT_FALSE(dialog.AutoSaveBox()->isChecked());
        // Discarding the only modified side and pressing OK saves nothing, yet the tab stays open
        // and left.txt is unchanged.
        dialog.DiscardChoice(0)->setChecked(true);
        QTest::mouseClick(dialog.Button(Button::Ok), Qt::LeftButton);
    });
    EXPECT_FALSE(CloseTab());
    EXPECT_EQ(ReadAll(temp / "left.txt"), "a\n");

    AnswerDialog<CSaveFilesDlg>([](CSaveFilesDlg& dialog) {
        // Discard All closes the tab without writing left.txt.
        QTest::mouseClick(dialog.Button(Button::DiscardAll), Qt::LeftButton);
    });
    EXPECT_TRUE(CloseTab());
    EXPECT_EQ(ReadAll(temp / "left.txt"), "a\n");
}

TEST_F(TextCompareClosingTest, SaveAllSavesAndClosesAndCanTurnOnSavingWithoutAsking)
{
    CTextCompareView& view = Open("a\n", "b\n");
    TypeInto(view, 0, TEXTPOS{0, 0}, "x");
    TypeInto(view, 1, TEXTPOS{0, 0}, "y");
    AnswerDialog<CSaveFilesDlg>([](CSaveFilesDlg& dialog) {
        // Ticking the auto-save box before Save All saves both files, closes the tab and stores
        // m_autoSaveModified in the application settings.
        dialog.AutoSaveBox()->setChecked(true);
        QTest::mouseClick(dialog.Button(TEXT_SAVE_FILES_ANSWER::Button::SaveAll), Qt::LeftButton);
    });
    EXPECT_TRUE(CloseTab());
    EXPECT_EQ(ReadAll(temp / "left.txt"), "xa\n");
    EXPECT_EQ(ReadAll(temp / "right.txt"), "yb\n");
    EXPECT_TRUE(CAppSettings::Instance().m_autoSaveModified);

    // Now the next window saves on closing without the dialog.
    CTextCompareView& next = Open("c\n", "d\n", "next-");
    // No dialog handler is set here: with auto-save on, closing writes the edited right side of
    // the next comparison directly.
    TypeInto(next, 1, TEXTPOS{0, 0}, "z");
    EXPECT_TRUE(CloseTab());
    EXPECT_EQ(ReadAll(temp / "next-right.txt"), "zd\n");
}

TEST_F(TextCompareClosingTest, ASaveThatFailsTellsWhyKeepsTheSideModifiedAndTheWindowOpen)
{
    CTextCompareView& view = Open("a\n", "b\n");
    TypeInto(view, 1, TEXTPOS{0, 0}, "a much longer line than the limit allows");
    {
        // The limit lasts for this block. The typed line makes right.txt longer than 16 bytes, so
        // the save fails with an error that names the file and mentions "large", and the side
        // stays modified.
        CFileSizeLimit limit(16);
        ASSERT_TRUE(Window().Dispatch(ID_SAVE_RIGHT));
        ASSERT_EQ(prompt.Asked().size(), 1u);
        EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
        EXPECT_NE(prompt.Asked()[0].text.find(temp / "right.txt"), std::string::npos);
        EXPECT_NE(prompt.Asked()[0].text.find("large"), std::string::npos)
            << prompt.Asked()[0].text;
        EXPECT_TRUE(view.IsSideModified(1));

        // Save All on closing meets the same failure. That raises the second prompt, and the tab
        // stays open.
        AnswerDialog<CSaveFilesDlg>([](CSaveFilesDlg& dialog) {
            QTest::mouseClick(dialog.Button(TEXT_SAVE_FILES_ANSWER::Button::SaveAll),
                              Qt::LeftButton);
        });
        EXPECT_FALSE(CloseTab());
    }
    EXPECT_EQ(prompt.Asked().size(), 2u);
    EXPECT_TRUE(view.IsSideModified(1));
    // Once the limit is gone, right.txt still holds the content it was opened with.
    EXPECT_EQ(ReadAll(temp / "right.txt"), "b\n");
}

// ---- inline difference navigation, path bars, dropped files, display filters

namespace {

QString StatusMessage(const QWidget& view)
{
    // Walks up the parents to the first CAppletFrame and reads its status bar message; with no
    // such frame it returns an empty string.
    for (QWidget* widget = view.parentWidget(); widget; widget = widget->parentWidget())
        if (auto* frame = qobject_cast<CAppletFrame*>(widget))
            return frame->StatusBar()->MessageText();
    return QString();
}

// "line:start-end" of a pane's selection.
std::string SelectionOf(const CTextCompareObjectView& pane)
{
    // Prints the start's line but only the end's character, which is enough for the single-line
    // selections checked here.
    const auto [start, end] = pane.Selection();
    return std::to_string(start.line) + ":" + std::to_string(start.ch) + "-" +
           std::to_string(end.ch);
}

} // namespace

TEST_F(TextCompareViewTest, LineDifferenceCommandsSelectTheInlineDifferencesInBothPanes)
{
    CTextCompareView& view = Open("same\na b c\nequal\nx\n", "same\nA b C\nequal\ny\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    left->SetCursor(TEXTPOS{0, 0});
    // On from the caret's line through each inline difference, then to the next changed line.
    const char* steps[] = {"1:0-1", "1:4-5", "3:0-1"};
    for (const char* expected : steps) {
        ASSERT_TRUE(Window().Dispatch(ID_NEXT_LINE_DIFFERENCE));
        EXPECT_EQ(SelectionOf(*left), expected);
        EXPECT_EQ(SelectionOf(*view.Pane(1)), expected);
    }
    // Past the last inline difference the command reports it in the status bar and leaves the
    // selection where it was.
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_LINE_DIFFERENCE));
    EXPECT_EQ(StatusMessage(view), "No next line difference");
    EXPECT_EQ(SelectionOf(*left), "3:0-1");

    // Ctrl+Alt with the wheel turned away from the user goes back, from the caret's line.
    const QPoint centre = left->viewport()->rect().center();
    for (const char* expected : {"3:0-1", "1:4-5"}) {
        QWheelEvent wheel(centre, left->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier | Qt::AltModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(left->viewport(), &wheel);
        EXPECT_EQ(SelectionOf(*left), expected);
    }

    // F4 keeps to the caret's line and starts again after its last difference.
    left->SetCursor(TEXTPOS{1, 0});
    ASSERT_TRUE(Window().Dispatch(ID_SELECT_LINE_DIFFERENCE));
    ASSERT_TRUE(Window().Dispatch(ID_SELECT_LINE_DIFFERENCE));
    ASSERT_TRUE(Window().Dispatch(ID_SELECT_LINE_DIFFERENCE));
    EXPECT_EQ(SelectionOf(*left), "1:0-1");
    // Without the full-text setting it is not offered on an unchanged line.
    left->SetCursor(TEXTPOS{2, 0});
    EXPECT_FALSE(Window().Dispatch(ID_SELECT_LINE_DIFFERENCE));
}

TEST_F(TextCompareViewTest, APathTypedInThePathBarOpensOnThatSideAndABadOneChangesNothing)
{
    CTextCompareView& view = Open("a\n", "b\n");
    const std::string other = temp.WriteFile("other.txt", "a\nc\n");
    std::filesystem::create_directory(temp / "folder");
    CTextPathBar* bar = view.PathBar(1);

    // Neither a missing file nor a folder is taken: the bar is marked, the side stays.
    for (const std::string& refused : {temp / "missing.txt", temp / "folder"}) {
        bar->Edit()->setText(PathToQString(refused));
        QTest::keyClick(bar->Edit(), Qt::Key_Return);
        EXPECT_TRUE(bar->IsMarkedRefused()) << refused;
        EXPECT_EQ(view.Doc().GetSidePath(1), temp / "right.txt");
        EXPECT_EQ(Text(view, 1), "b\n");
    }
    // Typing into the bar clears the refused mark.
    QTest::keyClicks(bar->Edit(), "x");
    EXPECT_FALSE(bar->IsMarkedRefused());

    // An existing file replaces the right side only. The left still reads "a\n", and it gets a
    // filler line opposite the new "c".
    bar->Edit()->setText(PathToQString(other));
    QTest::keyClick(bar->Edit(), Qt::Key_Return);
    EXPECT_FALSE(bar->IsMarkedRefused());
    EXPECT_EQ(view.Doc().GetSidePath(1), other);
    EXPECT_EQ(Text(view, 1), "a\nc\n");
    EXPECT_EQ(Text(view, 0), "a\n");
    EXPECT_EQ(Layout(view.Doc().GetSideBuffer(0)), "a|~||");
    EXPECT_TRUE(Window().Tabs()->tabText(Window().Tabs()->currentIndex()).contains("other.txt"));

    // The change command takes the file the chooser returns.
    desktop.openFiles = {PathToQString(temp.WriteFile("chosen.txt", "z\n"))};
    view.Pane(0)->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_CHANGE_PATH));
    EXPECT_EQ(Text(view, 0), "z\n");
    EXPECT_EQ(bar->TypedPath(), PathToQString(other));
}

TEST_F(TextCompareViewTest, AFileDroppedOnAPaneReplacesItsSideOnlyWhenUnsavedEditsMayGo)
{
    CTextCompareView& view = Open("a\n", "b\n");
    const std::string dropped = temp.WriteFile("dropped.txt", "d\n");
    std::filesystem::create_directory(temp / "folder");
    // Sends a drag-enter and then a drop to the left viewport; it returns true only when both
    // events are accepted.
    const auto drop = [&] {
        QMimeData data;
        // The first item that is not a folder is taken.
        data.setUrls({QUrl::fromLocalFile(PathToQString(temp / "folder")),
                      QUrl::fromLocalFile(PathToQString(dropped))});
        QWidget* target = view.Pane(0)->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return enter.isAccepted() && event.isAccepted();
    };

    // Opening another file reads both sides again: unsaved edits go only when agreed.
    TypeInto(view, 1, TEXTPOS{0, 0}, "x");
    // The right has an unsaved edit. The first drop is answered No and replaces nothing, keeping
    // the edit.
    prompt = CScriptedPrompt({PromptAnswer::No, PromptAnswer::Yes});
    EXPECT_TRUE(drop());
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(Text(view, 0), "a\n");
    EXPECT_EQ(Text(view, 1), "xb\n");
    EXPECT_TRUE(view.IsSideModified(1));

    // The second drop gets the Yes. The left becomes dropped.txt, the right is read again from
    // disk and loses its "x", and the left path bar shows the new path.
    EXPECT_TRUE(drop());
    EXPECT_EQ(view.Doc().GetSidePath(0), dropped);
    EXPECT_EQ(Text(view, 0), "d\n");
    EXPECT_EQ(Text(view, 1), "b\n");
    EXPECT_EQ(view.PathBar(0)->TypedPath(), PathToQString(dropped));
}

TEST_F(TextCompareViewTest, PropertiesShowTheSidesFileAndNeedOne)
{
    CTextCompareSession session;
    session.objects[0].path = temp.WriteFile("left.txt", "12345\n");
    session.objects[1].path = temp / "missing.txt";
    Start();
    CTextCompareView& view = OpenSession(session);
    view.Pane(1)->setFocus();
    // The missing right file has no properties, so the command is not carried out for that pane.
    EXPECT_FALSE(Window().Dispatch(ID_FILE_PROPERTIES));
    view.Pane(0)->setFocus();
    QString size, path;
    AnswerDialog<CFilePropertiesDlg>([&](CFilePropertiesDlg& dialog) {
        size = dialog.Value("Size:");
        path = dialog.Value("Path:");
        dialog.reject();
    });
    ASSERT_TRUE(Window().Dispatch(ID_FILE_PROPERTIES));
    // "12345\n" is six bytes.
    EXPECT_EQ(size, "6 bytes");
    EXPECT_EQ(path, PathToQString(temp / "left.txt"));
}

TEST_F(TextCompareViewTest, AFilterDrawsSeparatorsWhereLinesWereLeftOutAndCountsTheFilesLines)
{
    CTextCompareView& view = Open("a\nb\nc\nd\ne\n", "a\nB\nc\nd\nE\n");
    CTextCompareObjectView* left = view.Pane(0);
    struct Case {
        CommandId filter;
        std::vector<int> separators;
    };
    // Shown under Just Different: lines 1 and 4 of 6; under Just Identical 0, 2, 3 and 5.
    const Case cases[] = {
        {ID_SHOW_JUST_DIFFERENT, {0, 1, 2}}, {ID_SHOW_IDENTICAL, {1, 3}}, {ID_SHOW_ALL, {}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Window().Dispatch(c.filter));
        Idle();
        EXPECT_EQ(left->FilterSeparatorLines(), c.separators) << c.filter;
    }

    ASSERT_TRUE(Window().Dispatch(ID_SHOW_JUST_DIFFERENT));
    Idle();
    // The separator between the two shown lines, painted in the pane.
    const QImage image = left->viewport()->grab().toImage();
    // The bottom row of the first shown line is where the separator between the two shown lines is
    // painted, in the palette's Dark colour.
    const int y = left->LineHeight() - 1;
    EXPECT_EQ(image.pixel(image.width() - 4, y), left->palette().color(QPalette::Dark).rgb());
    // The second shown line is line 5 of the file.
    left->setFocus();
    left->SetCursor(TEXTPOS{1, 0});
    EXPECT_TRUE(view.PaneStatusText(0).startsWith("Ln: 5/"))
        << view.PaneStatusText(0).toStdString();
}

TEST_F(TextCompareViewTest, GoToSourceHeaderNamesThePartnerOfTheActivePanesFile)
{
    CTextCompareSession session;
    session.objects[0].path = temp.WriteFile("a.c", "int a;\n");
    session.objects[1].path = temp.WriteFile("a.h", "int a;\n");
    Start();
    CTextCompareView& view = OpenSession(session);
    QAction* item = Window().Action(ID_GO_TO_SOURCE_HEADER);
    view.Pane(0)->setFocus();
    Window().UpdateCommandStates();
    // From the .c pane the item names the header comparison, from the .h pane the source one, both
    // with the F12 shortcut.
    EXPECT_EQ(item->text(), "Go to &Header File Comparison\tF12");
    view.Pane(1)->setFocus();
    Window().UpdateCommandStates();
    EXPECT_EQ(item->text(), "Go to &Source File Comparison\tF12");
    EXPECT_TRUE(item->isEnabled());

    // Files without a source or header extension get the generic text and a disabled item.
    CTextCompareView& plain = Open("x\n", "y\n", "plain");
    plain.Pane(0)->setFocus();
    Window().UpdateCommandStates();
    EXPECT_EQ(item->text(), "Go to Source/&Header Comparison");
    EXPECT_FALSE(item->isEnabled());
}

// The text pane's keys and commands on a buffer: typed text undoes by groups, the editing keys
// reach their commands, the "Go to Line" dialog, and in the comparison window the Edit-menu
// commands act on the focused pane and stay off for a read-only side.
#include "UiFixture.h"

#include "store/session/TextCompareSession.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextFileSupport.h"
#include "ui/app/CompareFrame.h"
#include "ui/commands/CommandTable.h"
#include "ui/text/GoToLineDialog.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace {

class TextEditViewTest : public testing::Test {
protected:
    // Gives each test a fresh buffer and a view over it. m_buffer is declared before m_view, so
    // C++ destroys the view first, while the buffer it points to still exists.
    void Load(std::string_view text)
    {
        // Resetting with Lf line ends makes every "\n" in the loaded text a line break, and Text()
        // gives it back as "\n".
        m_buffer.ResetToEmpty(EolMode::Lf);
        TEXTPOS end;
        m_buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch, 0, false);
        // Resets the last-change position after the load's own insert. Ctrl+Shift+G in
        // EditingKeysReachTheirCommands then lands on an edit the test made.
        m_buffer.SetLastChange(TEXTPOS{-1, -1});
        // The buffer is attached only once it is filled, so the view never shows a half-loaded
        // state.
        m_view.SetBuffer(&m_buffer);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // keyClick sends both a press and a release to the view, just as a real keystroke would.
        QTest::keyClick(&m_view, key, modifiers);
    }
    std::string Text() const { return AllText(m_buffer); }

    CSwiftTextEditBuffer m_buffer;
    CSwiftTextEditView m_view;
};

// 2000 copies of "a+1;" make one line of 8000 characters. The test passes if painting it at 4000
// pixels wide yields an image rather than failing.
TEST_F(TextEditViewTest, PaintsALineOfMoreColourBlocksThanAnyFixedLimit)
{
    // Minified code: every operator and word is a block of its own.
    std::string line;
    for (int i = 0; i < 2000; ++i)
        line += "a+1;";
    Load(line);
    // Choosing the C syntax is what splits the line into colour blocks; plain text would not.
    m_buffer.SetSyntax(SelectSyntaxForExtension("c"));
    m_view.resize(4000, 200);
    const QImage image = m_view.grab().toImage();
    EXPECT_FALSE(image.isNull());
}

// Two lines fill only the top of a 200-pixel view. The left margin must keep the Window colour all
// the way down, while the text area to the right of it keeps Base.
TEST_F(TextEditViewTest, TheMarginReachesTheBottomEdgeBelowAShortText)
{
    Load("one\ntwo");
    m_view.resize(300, 200);
    const QImage image = m_view.viewport()->grab().toImage();
    const QColor margin = m_view.palette().color(QPalette::Window);
    // Sampling two pixels in from the edge keeps the check inside the viewport.
    const int bottom = image.height() - 2;
    EXPECT_EQ(image.pixelColor(QPoint(2, 2)), margin);
    EXPECT_EQ(image.pixelColor(QPoint(2, bottom)), margin);
    EXPECT_EQ(image.pixelColor(QPoint(image.width() - 2, bottom)),
              m_view.palette().color(QPalette::Base));
}

TEST_F(TextEditViewTest, TheEndOfTheWidestLineCanBeScrolledToWhenTabsWidenIt)
{
    // Fewer bytes than the first line, but wider once its tabs are expanded.
    Load("a line of forty characters, give or take\n" + std::string(20, '\t') + "END");
    m_view.resize(300, 200);
    m_view.show();
    const TEXTPOS end{1, 23};
    m_view.SetCursor(end);
    // Setting the cursor must scroll far enough to bring that position into the viewport.
    EXPECT_TRUE(m_view.viewport()->rect().contains(m_view.CaretRect(end)));
    m_view.SetCursor(TEXTPOS{0, 0});
    // After going back to the start, scrolling to the maximum must still reveal the end. That only
    // holds if the scroll range counts the width after tab expansion.
    m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->maximum());
    EXPECT_TRUE(m_view.viewport()->rect().contains(m_view.CaretRect(end)));
}

TEST_F(TextEditViewTest, TypedTextUndoesByGroupsThatALineBreakCloses)
{
    Load("");
    QTest::keyClicks(&m_view, "abc");
    EXPECT_EQ(Text(), "abc");
    EXPECT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "");

    QTest::keyClicks(&m_view, "ab");
    Key(Qt::Key_Return);
    QTest::keyClicks(&m_view, "c");
    // The first undo removes only "c". The second removes "ab" together with the line break, so
    // the break ends the group it belongs to.
    EXPECT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "ab\n");
    EXPECT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "");

    // A caret movement between two characters parts them.
    QTest::keyClicks(&m_view, "x");
    Key(Qt::Key_Left);
    QTest::keyClicks(&m_view, "y");
    // Left puts the caret before "x", so "y" goes in at column 0. The undo then removes "y" alone.
    EXPECT_EQ(Text(), "yx");
    EXPECT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "x");
}

TEST_F(TextEditViewTest, EditingKeysReachTheirCommands)
{
    Load("one two\nthree\nfour");
    m_buffer.SetInsertTabs(true);
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{2, 0});
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text(), "\tone two\n\tthree\nfour");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "one two\nthree\nfour");

    // Columns 0 to 7 cover the whole of "one two". Ctrl+Shift+U turns it to upper case and Ctrl+U
    // back to lower.
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 7});
    Key(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), "ONE TWO\nthree\nfour");
    Key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Text(), "one two\nthree\nfour");

    m_view.SetCursor(TEXTPOS{0, 7});
    Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Text(), "one \nthree\nfour");
    m_view.SetCursor(TEXTPOS{0, 0});
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Text(), "\nthree\nfour");

    // Bookmarks: set on two lines, visit, clear.
    m_view.SetCursor(TEXTPOS{1, 2});
    Key(Qt::Key_F2, Qt::ControlModifier);
    m_view.SetCursor(TEXTPOS{2, 1});
    Key(Qt::Key_F2, Qt::ControlModifier);
    Key(Qt::Key_F2);
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{1, 0}));
    Key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{2, 0}));
    Key(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_buffer.FindLineWithFlag(LF_MARKED), -1);
    COMMAND_STATE state;
    // The query still succeeds, but with every bookmark cleared, Next Bookmark is switched off.
    ASSERT_TRUE(m_view.QueryEditCommand(ID_EDIT_NEXT_BOOKMARK, state));
    EXPECT_FALSE(state.enabled);

    // The last change was the deletion at the start of the first line.
    Key(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{0, 0}));
}

// For each block command: the view selects whole lines after the command, and undo and redo
// restore the selection from before and after it. Two rounds show that this holds repeatedly.
TEST_F(TextEditViewTest, UndoAndRedoOfABlockCommandPutBackTheSelectionBeforeAndAfterIt)
{
    struct ROW {
        CommandId command;
        const char* before;
        const char* after;
    };
    const ROW rows[] = {
        {ID_EDIT_INCREASE_INDENT, "one\ntwo\nthree", "\tone\n\ttwo\nthree"},
        {ID_EDIT_DECREASE_INDENT, "\tone\n\ttwo\nthree", "one\ntwo\nthree"},
        {ID_EDIT_COMMENT_SELECTION, "one\ntwo\nthree", "//one\n//two\nthree"},
        {ID_EDIT_UNCOMMENT_SELECTION, "o//ne\n//two\nthree", "one\ntwo\nthree"},
    };
    const std::pair partial{TEXTPOS{0, 1}, TEXTPOS{1, 2}};
    const std::pair wholeLines{TEXTPOS{0, 0}, TEXTPOS{2, 0}};
    for (const ROW& row : rows) {
        // Failures inside the loop are labelled with the command's menu text.
        SCOPED_TRACE(GetCommandInfo(row.command).menuText);
        Load(row.before);
        m_buffer.SetSyntax(SelectSyntaxForExtension("c"));
        m_buffer.SetInsertTabs(true);
        // The selection is set end-first, so the caret sits at partial.first. The check after each
        // undo relies on this.
        m_view.SetSelection(partial.second, partial.first);
        ASSERT_TRUE(m_view.OnEditCommand(row.command));
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(m_view.Selection(), wholeLines);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(m_view.Undo());
            EXPECT_EQ(Text(), row.before);
            EXPECT_EQ(m_view.Selection(), partial);
            EXPECT_EQ(m_view.GetCursor(), partial.first) << "the caret where it was";
            ASSERT_TRUE(m_view.Redo());
            EXPECT_EQ(Text(), row.after);
            EXPECT_EQ(m_view.Selection(), wholeLines);
        }
    }

    // Typed text after an undo takes the place of the group that could be redone: its undo
    // leaves a bare caret where the typing began, and nothing of the block command comes back.
    Load("one\ntwo\nthree");
    m_buffer.SetInsertTabs(true);
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{1, 1});
    ASSERT_TRUE(m_view.OnEditCommand(ID_EDIT_INCREASE_INDENT));
    ASSERT_TRUE(m_view.Undo());
    // {2, 5} is the end of "three". Typing "xy" there after the undo replaces the indent's redo,
    // so the redo that follows gives back the typing and moves the caret to {2, 7}.
    m_view.SetCursor(TEXTPOS{2, 5});
    QTest::keyClicks(&m_view, "xy");
    ASSERT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "one\ntwo\nthree");
    EXPECT_FALSE(m_view.HasSelection());
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{2, 5}));
    ASSERT_TRUE(m_view.Redo());
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{2, 7}));
    EXPECT_FALSE(m_view.CanRedo());
}

TEST_F(TextEditViewTest, ALockedBufferTakesNoKeyAndOffersNoEditCommand)
{
    Load("text\nmore");
    m_buffer.SetReadOnlyLock(true);
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{1, 2});
    // Tab, Backspace, Return, a letter and Ctrl+Shift+U all leave the locked text as it was.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_X})
        Key(key);
    Key(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), "text\nmore");
    for (CommandId id : {ID_EDIT_INCREASE_INDENT, ID_EDIT_UPPERCASE, ID_EDIT_COMMENT_SELECTION}) {
        COMMAND_STATE state;
        // The view still answers the query for each command, but it reports the command as
        // disabled.
        ASSERT_TRUE(m_view.QueryEditCommand(id, state));
        EXPECT_FALSE(state.enabled) << GetCommandInfo(id).menuText;
    }
}

TEST(GoToLineDialogTest, ARelativeNumberCountsFromTheCaretLine)
{
    CGoToLineDialog dialog(10, 4);
    const auto range = [&] {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text().startsWith('('))
                return label->text();
        return QString();
    };
    EXPECT_EQ(range(), "(1 - 10)");
    EXPECT_EQ(dialog.Line(), 4);
    dialog.SetValue(8);
    EXPECT_EQ(dialog.Line(), 7);

    // Switching to relative keeps the chosen line and shows its own range.
    dialog.SetRelative(true);
    EXPECT_EQ(range(), "(-4 - 5)");
    EXPECT_EQ(dialog.Line(), 7);
    EXPECT_EQ(dialog.findChild<QSpinBox*>()->value(), 3);
    dialog.SetValue(-2);
    EXPECT_EQ(dialog.Line(), 2);
}

class TextEditCommandsTest : public UiTest {
protected:
    CTextCompareView& Open(const std::string& left, const std::string& right)
    {
        // The "cpp" extension picks a syntax whose comment marker is "//", which the expected
        // texts below rely on.
        return OpenTextFiles(left, right, "cpp");
    }
};

TEST_F(TextEditCommandsTest, EditMenuCommandsActOnTheFocusedPane)
{
    CTextCompareView& view = Open("int a;\nint b;\n", "int a;\nint c;\n");
    CTextCompareObjectView* right = view.Pane(1);
    right->setFocus();
    right->SetSelection(TEXTPOS{0, 0}, TEXTPOS{2, 0});
    // The enabled state is read after Idle, so it reflects the focus and selection just set.
    Idle();
    EXPECT_TRUE(IsEnabled(ID_EDIT_COMMENT_SELECTION));
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_COMMENT_SELECTION));
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(1)), "//int a;\n//int c;\n");
    // Only the focused right pane changes; the left side's text stays as it was.
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(0)), "int a;\nint b;\n");

    // Undo of the window takes the whole block back at once; Redo puts it back with the lines
    // selected, also after the comparison ran again.
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(1)), "int a;\nint c;\n");
    view.RecompareNow();
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(1)), "//int a;\n//int c;\n");
    view.RecompareNow();
    EXPECT_EQ(right->Selection(), std::pair(TEXTPOS{0, 0}, TEXTPOS{2, 0}));
    // This undo restores "int c;", so the shortcut below applies to the uncommented text.
    EXPECT_TRUE(Window().Dispatch(ID_EDIT_UNDO));

    // The shortcut reaches the pane through the window's command.
    right->SetSelection(TEXTPOS{1, 0}, TEXTPOS{1, 3});
    Idle();
    QTest::keyClick(right, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(1)), "int a;\nINT c;\n");

    view.Doc().SetSideReadOnly(1, true);
    for (CommandId id : {ID_EDIT_INCREASE_INDENT, ID_EDIT_UPPERCASE, ID_EDIT_COMMENT_SELECTION})
        EXPECT_FALSE(IsEnabled(id)) << GetCommandInfo(id).menuText;
    // Toggling a bookmark changes no text, so it stays available on a read-only side.
    EXPECT_TRUE(IsEnabled(ID_EDIT_TOGGLE_BOOKMARK));
}

TEST_F(TextEditCommandsTest, IndentAndCommentLeaveFillerLinesAlone)
{
    // Because the left side has an extra line, the right side gets a filler line at row 1, which
    // the selection from 0 to 2 includes.
    CTextCompareView& view = Open("a\nonly left\nb\n", "a\nb\n");
    CTextCompareObjectBuffer& right = view.Doc().GetSideBuffer(1);
    ASSERT_TRUE(right.IsFillerLine(1));
    CTextCompareObjectView* pane = view.Pane(1);
    pane->setFocus();
    pane->SetSelection(TEXTPOS{0, 0}, TEXTPOS{2, 1});
    ASSERT_TRUE(pane->OnEditCommand(ID_EDIT_INCREASE_INDENT));
    ASSERT_TRUE(pane->OnEditCommand(ID_EDIT_COMMENT_SELECTION));
    EXPECT_TRUE(right.IsFillerLine(1));
    // The filler row is left out of the text. The comment marker goes in front of the tab that the
    // indent added.
    EXPECT_EQ(AllText(right), "//\ta\n//\tb\n");
}

} // namespace

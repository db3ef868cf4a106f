// How text reaches a text pane besides the keyboard: dragged and dropped within a pane, between
// the panes of a comparison and from other programs; the primary selection and the middle
// click; input methods; and the pane's font when the stored face is not installed.
#include "UiFixture.h"

#include "store/settings/SwiftTextEditSettings.h"
#include "text/EditAction.h"
#include "text/SwiftTextEditBuffer.h"
#include "ui/adapters/QtConvert.h"
#include "ui/commands/CommandIds.h"
#include "ui/text/EditorFont.h"
#include "ui/text/PrimarySelection.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QDir>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Drags `data` over the pane to the position and drops it there, as the platform's drag does;
// answers what the pane did with it.
Qt::DropAction DropOn(CSwiftTextEditView& pane, TEXTPOS at, const QMimeData& data,
                      Qt::DropActions allowed, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint point = pane.CaretRect(at).center();
    QDragEnterEvent enter(point, allowed, &data, button, modifiers);
    QApplication::sendEvent(pane.viewport(), &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(point, allowed, &data, button, modifiers);
    QApplication::sendEvent(pane.viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

void SendMouse(CSwiftTextEditView& pane, QEvent::Type type, QPoint point, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, pane.viewport()->mapToGlobal(point), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &event);
}

// Presses inside the pane's selection and moves the mouse away until the drag starts; the pane
// runs it through `runner`.
void DragSelection(CSwiftTextEditView& pane, const CSwiftTextEditView::DragRunner& runner,
                   Qt::MouseButton button = Qt::LeftButton)
{
    pane.SetDragRunner(runner);
    const auto [start, end] = pane.Selection();
    const QPoint from = pane.CaretRect(start).center() + QPoint(1, 0);
    const QPoint to = from + QPoint(0, 4 * QApplication::startDragDistance());
    SendMouse(pane, QEvent::MouseButtonPress, from, button, button);
    SendMouse(pane, QEvent::MouseMove, to, Qt::NoButton, button);
    SendMouse(pane, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

// Once the next popup menu is open: notes its items (disabled ones in brackets) and chooses
// the one with `text`.
void ChooseInNextMenu(const QString& text, QStringList* offered)
{
    QTimer::singleShot(0, [text, offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu is open";
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            *offered << (action->isEnabled() ? action->text() : "[" + action->text() + "]");
            if (action->text() == text)
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// A runner that drops the dragged data on a pane, Ctrl held when `copy`; it keeps the text
// that went out.
CSwiftTextEditView::DragRunner DropAt(CSwiftTextEditView& target, TEXTPOS at, bool copy,
                                      QString* dragged = nullptr)
{
    return [&target, at, copy, dragged](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
        if (dragged)
            *dragged = data->text();
        return DropOn(target, at, *data, allowed, copy ? Qt::ControlModifier : Qt::NoModifier);
    };
}

class TextPaneInputTest : public testing::Test {
protected:
    void Load(std::string_view text)
    {
        m_buffer.ResetToEmpty(EolMode::Lf);
        TEXTPOS end;
        m_buffer.InsertTextAt(nullptr, 0, 0, text, end.line, end.ch, 0, false);
        m_buffer.SetModified(false);
        m_view.SetBuffer(&m_buffer);
        m_view.resize(400, 200);
    }
    std::string Text() const { return AllText(m_buffer); }
    // What the input method asks the focused widget.
    QVariant Query(Qt::InputMethodQuery query) const
    {
        return static_cast<const QWidget&>(m_view).inputMethodQuery(query);
    }

    CSwiftTextEditBuffer m_buffer;
    CSwiftTextEditView m_view;
};

// ---- drag and drop

TEST_F(TextPaneInputTest, DraggingASelectionMovesOrCopiesItAsOneUndoableDrop)
{
    struct ROW {
        const char* name;
        TEXTPOS anchor, end; // the selection dragged
        TEXTPOS dropAt;
        bool copy;
        const char* after;
        const char* selected; // the dropped text, selected at its new place
    };
    const ROW rows[] = {
        {"move down", {0, 0}, {0, 4}, {1, 3}, false, "def\nxyzabc ", "abc "},
        {"copy down", {0, 0}, {0, 4}, {1, 3}, true, "abc def\nxyzabc ", "abc "},
        {"move up", {1, 0}, {1, 3}, {0, 4}, false, "abc xyzdef\n", "xyz"},
        {"move lines up", {0, 4}, {1, 2}, {0, 0}, false, "def\nxyabc z", "def\nxy"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Load("abc def\nxyz");
        QSignalSpy edits(&m_view, &CSwiftTextEditView::EditFinished);
        m_view.SetSelection(row.anchor, row.end);
        DragSelection(m_view, DropAt(m_view, row.dropAt, row.copy));
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(m_view.SelectedText(), row.selected);
        ASSERT_EQ(edits.count(), 1);
        EXPECT_EQ(edits.front().front().toInt(), EditAction::Drop);
        EXPECT_TRUE(m_view.Undo());
        EXPECT_EQ(Text(), "abc def\nxyz");
        EXPECT_FALSE(m_view.CanUndo());
    }
}

TEST_F(TextPaneInputTest, ADropOntoTheDraggedTextOrIntoALockedPaneChangesNothing)
{
    Load("abc def\nxyz");
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 4});
    Qt::DropAction done = Qt::MoveAction;
    const auto dropOnSelf = [&](TEXTPOS at) {
        m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 4});
        DragSelection(m_view, [&](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
            return done = DropOn(m_view, at, *data, allowed);
        });
    };
    for (const TEXTPOS at : {TEXTPOS{0, 0}, TEXTPOS{0, 2}, TEXTPOS{0, 4}}) {
        dropOnSelf(at);
        EXPECT_EQ(done, Qt::IgnoreAction) << at.ch;
        EXPECT_EQ(Text(), "abc def\nxyz");
    }
    EXPECT_FALSE(m_buffer.IsModified());

    // A locked buffer takes no drop and lets its text be copied, never moved.
    m_buffer.SetOwnerLock(true);
    QMimeData outside;
    outside.setText("new");
    EXPECT_EQ(DropOn(m_view, TEXTPOS{1, 0}, outside, Qt::CopyAction), Qt::IgnoreAction);
    Qt::DropActions offered;
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 4});
    DragSelection(m_view, [&](std::unique_ptr<QMimeData>, Qt::DropActions allowed) {
        offered = allowed;
        return Qt::MoveAction;
    });
    EXPECT_EQ(offered, Qt::CopyAction);
    EXPECT_EQ(Text(), "abc def\nxyz");
}

TEST_F(TextPaneInputTest, ADropWithTheRightButtonAsksWhetherToMoveOrCopy)
{
    struct ROW {
        const char* choice;
        const char* after;
        bool edited;
    };
    const ROW rows[] = {
        {"&Move Here", "def\nxyzabc ", true},
        {"&Copy Here", "abc def\nxyzabc ", true},
        {"Cancel", "abc def\nxyz", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.choice);
        Load("abc def\nxyz");
        QSignalSpy edits(&m_view, &CSwiftTextEditView::EditFinished);
        m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 4});
        QStringList offered;
        ChooseInNextMenu(row.choice, &offered);
        Qt::DropAction done = Qt::IgnoreAction;
        DragSelection(
            m_view,
            [&](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
                return done = DropOn(m_view, TEXTPOS{1, 3}, *data, allowed);
            },
            Qt::RightButton);
        EXPECT_EQ(offered, QStringList({"&Move Here", "&Copy Here", "Cancel"}));
        EXPECT_EQ(Text(), row.after);
        EXPECT_EQ(edits.count(), row.edited ? 1 : 0);
        EXPECT_EQ(m_buffer.IsModified(), row.edited);
        EXPECT_EQ(done == Qt::IgnoreAction, !row.edited);
    }

    // Text from another program dropped with the right button; a copy-only drag cannot be
    // moved here.
    Load("one\ntwo");
    QMimeData outside;
    outside.setText("new ");
    QStringList offered;
    ChooseInNextMenu("&Copy Here", &offered);
    EXPECT_EQ(
        DropOn(m_view, TEXTPOS{1, 0}, outside, Qt::CopyAction, Qt::NoModifier, Qt::RightButton),
        Qt::CopyAction);
    EXPECT_EQ(offered, QStringList({"[&Move Here]", "&Copy Here", "Cancel"}));
    EXPECT_EQ(Text(), "one\nnew two");

    // A right click inside the selection that never becomes a drag keeps the selection.
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 3});
    const QPoint inside = m_view.CaretRect(TEXTPOS{0, 1}).center();
    SendMouse(m_view, QEvent::MouseButtonPress, inside, Qt::RightButton, Qt::RightButton);
    SendMouse(m_view, QEvent::MouseButtonRelease, inside, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(m_view.SelectedText(), "one");
}

TEST_F(TextPaneInputTest, TextFromOtherProgramsIsInsertedAndTextMovedOutIsTakenAway)
{
    Load("one\ntwo");
    QSignalSpy edits(&m_view, &CSwiftTextEditView::EditFinished);
    QMimeData outside;
    outside.setText("new ");
    // While the text is over the pane a caret shows where it would land.
    const QPoint over = m_view.CaretRect(TEXTPOS{1, 2}).center();
    QDragEnterEvent enter(over, Qt::CopyAction, &outside, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &enter);
    EXPECT_EQ(m_view.DropCaret(), std::optional(TEXTPOS{1, 2}));
    QDragLeaveEvent leave;
    QApplication::sendEvent(m_view.viewport(), &leave);
    EXPECT_FALSE(m_view.DropCaret());

    EXPECT_EQ(DropOn(m_view, TEXTPOS{1, 0}, outside, Qt::CopyAction), Qt::CopyAction);
    EXPECT_FALSE(m_view.DropCaret());
    EXPECT_EQ(Text(), "one\nnew two");
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.front().front().toInt(), EditAction::Drop);
    // Files come with their paths as text too: they are left to the window around the pane.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QDir::tempPath())});
    files.setText(QDir::tempPath());
    EXPECT_EQ(DropOn(m_view, TEXTPOS{0, 0}, files, Qt::CopyAction), Qt::IgnoreAction);
    EXPECT_EQ(Text(), "one\nnew two");

    // Another program takes the text as plain text; a move there takes it out of the pane.
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction}) {
        QString dragged;
        m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{1, 3});
        DragSelection(m_view, [&](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
            dragged = data->text();
            EXPECT_TRUE(allowed & Qt::MoveAction);
            return action;
        });
        EXPECT_EQ(dragged, "one\nnew");
    }
    EXPECT_EQ(Text(), " two");
}

TEST_F(TextPaneInputTest, TextDraggedOverTheLastOrFirstRowScrollsThePane)
{
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "line\n";
    Load(lines);
    m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    QMimeData outside;
    outside.setText("new");
    const auto dragOver = [&](int y) {
        QDragEnterEvent enter(QPoint(50, y), Qt::CopyAction, &outside, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &enter);
    };
    dragOver(m_view.viewport()->height() - 2);
    dragOver(m_view.viewport()->height() - 2);
    EXPECT_EQ(m_view.TopLine(), 2);
    dragOver(m_view.viewport()->height() / 2);
    EXPECT_EQ(m_view.TopLine(), 2);
    dragOver(1);
    EXPECT_EQ(m_view.TopLine(), 1);
}

TEST_F(TextPaneInputTest, APressInsideTheSelectionThatIsNoDragPlacesTheCaret)
{
    Load("abc def");
    m_view.SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 7});
    bool dragged = false;
    m_view.SetDragRunner([&](std::unique_ptr<QMimeData>, Qt::DropActions) {
        dragged = true;
        return Qt::IgnoreAction;
    });
    const QPoint at = m_view.CaretRect(TEXTPOS{0, 2}).center() + QPoint(1, 0);
    SendMouse(m_view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dragged);
    EXPECT_FALSE(m_view.HasSelection());
    EXPECT_EQ(m_view.GetCursor(), (TEXTPOS{0, 2}));
}

// ---- primary selection and input methods

TEST_F(TextPaneInputTest, ASelectionIsOfferedAndAMiddleClickPastesItWhereClicked)
{
    Load("alpha beta\ngamma");
    m_view.SetCursor(TEXTPOS{0, 0});
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&m_view, Qt::Key_Right, Qt::ShiftModifier);
    // Offered once the keys pause.
    EXPECT_TRUE(QTest::qWaitFor([] { return PrimarySelection::Text() == "alpha"; }));

    // Selected with the mouse: offered when the button is let go.
    const QPoint from = m_view.CaretRect(TEXTPOS{1, 0}).center();
    const QPoint to = m_view.CaretRect(TEXTPOS{1, 3}).center();
    SendMouse(m_view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(m_view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(PrimarySelection::Text(), "gam");

    // Pasted at the click, not at the caret, as an edit of its own.
    QTest::keyClicks(&m_view, "x");
    const QPoint click = m_view.CaretRect(TEXTPOS{0, 6}).center();
    SendMouse(m_view, QEvent::MouseButtonPress, click, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(Text(), "alpha gambeta\nxma");
    QTest::keyClicks(&m_view, "y");
    EXPECT_EQ(Text(), "alpha gamybeta\nxma");
    EXPECT_TRUE(m_view.Undo());
    EXPECT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "alpha beta\nxma");

    m_buffer.SetOwnerLock(true);
    SendMouse(m_view, QEvent::MouseButtonPress, click, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(Text(), "alpha beta\nxma");
}

TEST_F(TextPaneInputTest, AnInputMethodComposesAtTheCaretAndCommitsAsTyping)
{
    Load("ab");
    m_view.show();
    m_view.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    EXPECT_TRUE(m_view.testAttribute(Qt::WA_InputMethodEnabled));
    m_view.SetCursor(TEXTPOS{0, 1});
    QTest::keyClicks(&m_view, "x");
    // The cell after the caret, where the composition goes.
    const QRect caret = m_view.CaretRect(TEXTPOS{0, 2});
    const QRect afterCaret(caret.right() + 2, caret.top(), caret.height(), caret.height());
    const QImage plain = m_view.viewport()->grab(afterCaret).toImage();

    // Shown at the caret, not in the buffer.
    QInputMethodEvent compose(QString::fromUtf8("にほん"),
                              {{QInputMethodEvent::Cursor, 3, 1, QVariant()}});
    QApplication::sendEvent(&m_view, &compose);
    EXPECT_EQ(m_view.PreeditText(), QString::fromUtf8("にほん"));
    EXPECT_EQ(Text(), "axb");
    EXPECT_NE(m_view.viewport()->grab(afterCaret).toImage(), plain);
    EXPECT_EQ(Query(Qt::ImCursorRectangle).toRect(), caret.translated(m_view.viewport()->pos()));
    EXPECT_EQ(Query(Qt::ImSurroundingText).toString(), "axb");
    EXPECT_EQ(Query(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_EQ(Query(Qt::ImFont).value<QFont>(), m_view.font());

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("日本"));
    QApplication::sendEvent(&m_view, &commit);
    EXPECT_TRUE(m_view.PreeditText().isEmpty());
    EXPECT_EQ(Text(), "ax日本b");
    EXPECT_EQ(Query(Qt::ImCursorPosition).toInt(), 4);
    // The committed text joined the typed "x": one undo takes both.
    EXPECT_TRUE(m_view.Undo());
    EXPECT_EQ(Text(), "ab");

    // A correction takes back the characters before the caret that it replaces.
    m_view.SetCursor(TEXTPOS{0, 1});
    QInputMethodEvent correct;
    correct.setCommitString("yz", -1, 1);
    QApplication::sendEvent(&m_view, &correct);
    EXPECT_EQ(Text(), "yzb");
    EXPECT_TRUE(m_view.Undo());

    // Overtype replaces the character under the caret; a locked pane takes nothing.
    m_view.SetCursor(TEXTPOS{0, 0});
    QTest::keyClick(&m_view, Qt::Key_Insert);
    QApplication::sendEvent(&m_view, &commit);
    EXPECT_EQ(Text(), "日本b");
    m_buffer.SetOwnerLock(true);
    QApplication::sendEvent(&m_view, &compose);
    QApplication::sendEvent(&m_view, &commit);
    EXPECT_TRUE(m_view.PreeditText().isEmpty());
    EXPECT_FALSE(Query(Qt::ImEnabled).toBool());
    EXPECT_EQ(Text(), "日本b");
}

// ---- font

TEST(TextPaneFont, AMissingStoredFaceFallsBackToTheFixedFontAtTheStoredSize)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    CLogFont stored{"Quorvane Made Up Face", -16, 400, false, 1}; // 12 points at 96 dpi
    const QFont fallback = EditorFont(stored, 96);
    EXPECT_EQ(QFontInfo(fallback).family(), QFontInfo(fixed).family());
    EXPECT_DOUBLE_EQ(fallback.pointSizeF(), 12.0);

    // A face that is installed is taken as it is.
    stored.faceName = ToUtf8(QFontInfo(fixed).family());
    stored.height = -20;
    const QFont installed = EditorFont(stored, 96);
    EXPECT_EQ(installed.family(), QFontInfo(fixed).family());
    EXPECT_DOUBLE_EQ(installed.pointSizeF(), 15.0);

    // The pane draws with the fallback and leaves the stored face for the settings to keep.
    CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    const CLogFont before = settings.m_font;
    settings.m_font = CLogFont{"Quorvane Made Up Face", -16, 400, false, 1};
    CSwiftTextEditView view;
    EXPECT_EQ(QFontInfo(view.font()).family(), QFontInfo(fixed).family());
    EXPECT_EQ(settings.m_font.faceName, "Quorvane Made Up Face");
    settings.m_font = before;
}

// ---- in a comparison

class TextPaneComparisonInputTest : public UiTest {
protected:
    CTextCompareView& Open(const std::string& left, const std::string& right, int readOnlySide = -1)
    {
        Start();
        CTextCompareSession session;
        session.objects[0].path = temp.WriteFile("left.txt", left);
        session.objects[1].path = temp.WriteFile("right.txt", right);
        if (readOnlySide >= 0)
            session.objects[readOnlySide].flags = OBJ_READ_ONLY;
        return OpenTextSession(session);
    }
    static std::string Text(CTextCompareView& view, int side)
    {
        return AllText(view.Doc().GetSideBuffer(side));
    }
    // No filler line holds text.
    static bool FillersEmpty(CTextCompareView& view, int side)
    {
        const CTextCompareObjectBuffer& buffer = view.Doc().GetSideBuffer(side);
        for (int line = 0; line < buffer.GetLineCount(); ++line)
            if (buffer.IsFillerLine(line) &&
                (buffer.GetLineLength(line) > 0 || !buffer.GetLineTerminator(line).empty()))
                return false;
        return true;
    }
};

TEST_F(TextPaneComparisonInputTest, TextMovedToTheOtherPaneLeavesItsSideAndRecompares)
{
    CTextCompareView& view = Open("a\nb\nc\nd\n", "a\nd\n");
    CTextCompareObjectView* left = view.Pane(0);
    CTextCompareObjectView* right = view.Pane(1);
    // The right side shows filler lines facing "b" and "c".
    ASSERT_TRUE(view.Doc().GetSideBuffer(1).IsFillerLine(1));

    // "b" and the filler-free line break go onto the first filler line; the comparison runs
    // at once, putting the fillers elsewhere, and the left pane still finds what it dragged.
    QString dragged;
    left->SetSelection(TEXTPOS{1, 0}, TEXTPOS{2, 0});
    DragSelection(*left, DropAt(*right, TEXTPOS{1, 0}, false, &dragged));
    EXPECT_EQ(dragged, "b\n");
    EXPECT_EQ(Text(view, 1), "a\nb\nd\n");
    EXPECT_EQ(Text(view, 0), "a\nc\nd\n");
    EXPECT_TRUE(FillersEmpty(view, 0));
    EXPECT_TRUE(FillersEmpty(view, 1));
    EXPECT_EQ(view.Doc().GetSections().GetSectionCount(), 1);
    // Each side's part of the move undoes on its own, the later first.
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 0), "a\nb\nc\nd\n");
    EXPECT_EQ(Text(view, 1), "a\nb\nd\n");
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_EQ(Text(view, 1), "a\nd\n");
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_REDO));
    EXPECT_EQ(Text(view, 0), "a\nc\nd\n");
    EXPECT_EQ(Text(view, 1), "a\nb\nd\n");

    // Copied back with Ctrl: the sides agree, and the drop is selected where it landed.
    right->SetSelection(TEXTPOS{1, 0}, TEXTPOS{2, 0});
    const int leftAt = view.Doc().GetSideBuffer(0).RealWithOffsetToApparent(1, 0);
    DragSelection(*right, DropAt(*left, TEXTPOS{leftAt, 0}, true));
    EXPECT_EQ(Text(view, 0), "a\nb\nc\nd\n");
    EXPECT_EQ(Text(view, 1), "a\nb\nd\n");
    EXPECT_EQ(left->SelectedText(), "b\n");
}

TEST_F(TextPaneComparisonInputTest, FillerLinesAreNotDraggedAndAReadOnlySideTakesNoDrop)
{
    CTextCompareView& view = Open("a\nx\ny\nb\n", "a\nb\n", 1);
    CTextCompareObjectView* left = view.Pane(0);
    CTextCompareObjectView* right = view.Pane(1);
    // On the right, "a", two fillers, "b": dragging across them takes only the real text.
    QString dragged;
    right->SetSelection(TEXTPOS{0, 0}, TEXTPOS{3, 1});
    DragSelection(*right, DropAt(*left, TEXTPOS{0, 0}, false, &dragged));
    EXPECT_EQ(dragged, "a\nb");
    // The read-only side offered a copy only, so it keeps its text.
    EXPECT_EQ(Text(view, 1), "a\nb\n");
    EXPECT_EQ(Text(view, 0), "a\nba\nx\ny\nb\n");

    QMimeData outside;
    outside.setText("new\n");
    EXPECT_EQ(DropOn(*right, TEXTPOS{0, 0}, outside, Qt::CopyAction | Qt::MoveAction),
              Qt::IgnoreAction);
    EXPECT_EQ(Text(view, 1), "a\nb\n");
}

TEST_F(TextPaneComparisonInputTest, ARecomparisonTakingTheFillersUnderTheOtherCaretAwayIsSafe)
{
    // The right pane's caret stands on the last of four lines, two of them fillers; deleting
    // the left lines they face leaves the right side two lines long.
    CTextCompareView& view = Open("a\nb\nc\n", "a\n");
    view.Pane(1)->SetCursor(TEXTPOS{3, 0});
    view.Pane(0)->SetSelection(TEXTPOS{1, 0}, TEXTPOS{3, 0});
    view.Pane(0)->DeleteSelection(EditAction::Cut);
    ASSERT_TRUE(Window().Dispatch(ID_RECOMPARE));
    EXPECT_EQ(view.Doc().GetSideBuffer(1).GetLineCount(), 2);
    EXPECT_EQ(view.Pane(1)->GetCursor().line, 1);
    EXPECT_TRUE(view.PaneStatusText(1).startsWith("Ln: 2/2"));
}

TEST_F(TextPaneComparisonInputTest, AltWithTheWheelStepsThroughDifferencesEitherWayItArrives)
{
    CTextCompareView& view = Open("s\nl1\nm\nl2\ne\n", "s\nr1\nm\nr2\ne\n");
    CTextCompareObjectView* left = view.Pane(0);
    left->setFocus();
    // On X11 Alt turns the wheel's vertical turn into a horizontal one.
    for (const QPoint turn : {QPoint(0, -120), QPoint(-120, 0)}) {
        left->SetCursor(TEXTPOS{0, 0});
        const QPoint centre = left->viewport()->rect().center();
        QWheelEvent wheel(centre, left->viewport()->mapToGlobal(centre), QPoint(), turn,
                          Qt::NoButton, Qt::AltModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(left->viewport(), &wheel);
        EXPECT_EQ(view.DifferencePositionText(), "Diff: 1 / 2") << turn.x();
    }
}

} // namespace

// The commands a text pane answers alike in the editor window and in a comparison: their
// states follow the active pane's selection and whether it may be edited, and they act on
// that pane.
#include "UiFixture.h"

#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextEditFrame.h"

#include <functional>

class TextPaneCommandsTest : public UiTest {
protected:
    // The pane holds "one\ntwo\n" and is the one the window's commands act on.
    void CheckClipboardCommands(CSwiftTextEditView& pane, const std::function<std::string()>& text)
    {
        pane.SetCursor(TEXTPOS{1, 0});
        for (CommandId id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_FIND_NEXT_SELECTED})
            EXPECT_FALSE(IsEnabled(id)) << id;
        for (CommandId id : {ID_EDIT_PASTE, ID_REPLACE, ID_FIND})
            EXPECT_TRUE(IsEnabled(id)) << id;

        pane.SetSelection(TEXTPOS{1, 0}, TEXTPOS{1, 3});
        for (CommandId id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_FIND_NEXT_SELECTED})
            EXPECT_TRUE(IsEnabled(id)) << id;
        ASSERT_TRUE(Window().Dispatch(ID_EDIT_CUT));
        EXPECT_EQ(text(), "one\n\n");
        pane.SetCursor(TEXTPOS{0, 0});
        ASSERT_TRUE(Window().Dispatch(ID_EDIT_PASTE));
        EXPECT_EQ(text(), "twoone\n\n");
        ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
        EXPECT_EQ(text(), "one\n\n");
    }
};

TEST_F(TextPaneCommandsTest, TheEditorWindowsClipboardCommandsActOnItsPane)
{
    Start();
    const std::string path = temp.WriteFile("edit.txt", "one\ntwo\n");
    CTextEditFrame* frame = app->OpenTextEditorWindow(path);
    ASSERT_NE(frame, nullptr);
    Window().show();
    Idle();
    CheckClipboardCommands(*frame->Pane(), [frame] { return AllText(frame->Doc().Buffer()); });
}

TEST_F(TextPaneCommandsTest, AComparisonsClipboardCommandsActOnTheActivePaneUnlessItIsReadOnly)
{
    CTextCompareView& view = OpenTextFiles("one\ntwo\n", "one\ntwo\n");
    CTextCompareObjectView* right = view.Pane(1);
    right->setFocus();
    view.SetActiveSide(1);
    CheckClipboardCommands(*right, [&view] { return AllText(view.Doc().GetSideBuffer(1)); });
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(0)), "one\ntwo\n");

    ASSERT_TRUE(Window().Dispatch(ID_RIGHT_READ_ONLY));
    right->SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 3});
    for (CommandId id : {ID_EDIT_CUT, ID_EDIT_PASTE, ID_REPLACE})
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(ID_EDIT_COPY));
}

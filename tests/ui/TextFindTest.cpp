// Find and replace in a text comparison pane: Find Next with the tool bar's find box, the
// selection searched with Ctrl, the Find and Replace dialogs, and the texts told when nothing
// is found.
#include "UiFixture.h"

#include "CompareFrame.h"
#include "store/session/SessionFlags.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SettingsStore.h"
#include "text/TextCompareObjectView.h"
#include "text/TextCompareView.h"
#include "text/TextFindDlg.h"
#include "text/TextReplaceDlg.h"
#include "text/TextSearchCommands.h"
#include "text/TextSearchHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* ButtonOf(QDialog* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The dialog's combo boxes in the order made: the text to find, then the replacement.
QComboBox* ComboOf(QDialog* dialog, int index)
{
    return dialog->findChildren<QComboBox*>().value(index);
}

QCheckBox* CheckBoxOf(QDialog* dialog, const QString& text)
{
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    return nullptr;
}

} // namespace

class TextFindTest : public UiTest {
protected:
    CTextCompareObjectView* Open(const std::string& left)
    {
        m_view = &OpenTextFiles(left, "x\n");
        return m_view->Pane(0);
    }
    void SetFindBox(const QString& text)
    {
        Window().ControlBarOf(ST_TEXT_COMPARE).findText->setText(text);
    }
    std::pair<TEXTPOS, TEXTPOS> FindWith(CommandId id)
    {
        EXPECT_TRUE(Window().Dispatch(id));
        return m_view->ActivePane()->Selection();
    }
    std::string LeftText() const
    {
        CTextCompareObjectBuffer& buffer = m_view->Doc().GetSideBuffer(0);
        std::string text;
        const int last = buffer.GetLineCount() - 1;
        buffer.CopyRange(0, 0, last, buffer.GetLineLength(last), text);
        return text;
    }

    CTextCompareView* m_view = nullptr;
};

using Selection = std::pair<TEXTPOS, TEXTPOS>;

TEST_F(TextFindTest, FindNextTakesTheFindBoxTextWrapsAndTellsWhenNothingIsFound)
{
    CTextCompareObjectView* pane = Open("alpha\nbeta\nalphabet\n");
    pane->SetCursor(TEXTPOS{1, 0});
    SetFindBox("ALPHA");
    EXPECT_EQ(FindWith(ID_FIND_NEXT), (Selection{{2, 0}, {2, 5}}));
    EXPECT_EQ(FindWith(ID_FIND_NEXT), (Selection{{0, 0}, {0, 5}})) << "wraps to the start";
    EXPECT_EQ(FindWith(ID_FIND_PREVIOUS), (Selection{{2, 0}, {2, 5}})) << "wraps to the end";
    EXPECT_TRUE(prompt.Asked().empty());

    SetFindBox("gamma");
    EXPECT_EQ(FindWith(ID_FIND_NEXT), (Selection{{2, 0}, {2, 5}})) << "the selection stays";
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, "Cannot find string \"gamma\"");
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Information);
    EXPECT_EQ(CTextSearchHistory::Instance().FindStrings()[0], "gamma");
}

TEST_F(TextFindTest, CtrlF3SearchesForTheSelectedText)
{
    CTextCompareObjectView* pane = Open("a.b\nx a.b\naxb\n");
    pane->SetSelection(TEXTPOS{0, 0}, TEXTPOS{0, 3});
    EXPECT_EQ(FindWith(ID_FIND_NEXT_SELECTED), (Selection{{1, 2}, {1, 5}}));
    EXPECT_EQ(FindWith(ID_FIND_PREVIOUS_SELECTED), (Selection{{0, 0}, {0, 3}}));
    EXPECT_EQ(Window().ControlBarOf(ST_TEXT_COMPARE).findText->text(), "a.b");
}

TEST_F(TextFindTest, TheFindDialogSelectsTheMatchOrSaysSoWithoutABlank)
{
    CTextCompareObjectView* pane = Open("one two\nthree two\n");
    pane->SetCursor(TEXTPOS{0, 1});
    CTextFindDlg* dialog = m_view->Search().Find(pane);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ComboOf(dialog, 0)->currentText(), "one") << "preset with the word at the caret";
    ComboOf(dialog, 0)->setEditText("t\\w+o");
    CheckBoxOf(dialog, "Regular &expression")->setChecked(true);
    ButtonOf(dialog, "&Highlight All")->click();
    Idle();
    EXPECT_EQ(pane->Selection(), (Selection{{0, 4}, {0, 7}}));
    ASSERT_NE(pane->HighlightSearch(), nullptr);
    EXPECT_EQ(pane->HighlightSearch()->FindAllInLine(*pane->Buffer(), 1),
              (std::vector<std::pair<int, int>>{{6, 9}}));
    EXPECT_EQ(Window().ControlBarOf(ST_TEXT_COMPARE).findText->text(), "t\\w+o");

    dialog = m_view->Search().Find(pane);
    EXPECT_EQ(ComboOf(dialog, 0)->currentText(), "two") << "preset with the selection";
    ComboOf(dialog, 0)->setEditText("four");
    ButtonOf(dialog, "Find Next")->click();
    Idle();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, "Cannot find string\"four\"");
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Information);
}

// Replacing "a" by "aa" until no match is left would never end; Replace All makes one pass.
TEST_F(TextFindTest, ReplaceAllEndsWhenTheReplacementHoldsAMatch)
{
    CTextCompareObjectView* pane = Open("a b a\nbanana\n");
    pane->SetCursor(TEXTPOS{1, 2});
    CTextReplaceDlg* dialog = m_view->Search().Replace(pane);
    ASSERT_NE(dialog, nullptr);
    ComboOf(dialog, 0)->setEditText("a");
    ComboOf(dialog, 1)->setEditText("aa");
    dialog->Button(CTextReplaceDlg::kReplaceAll)->click();
    Idle();
    EXPECT_EQ(LeftText(), "aa b aa\nbaanaanaa\n");
    EXPECT_TRUE(prompt.Asked().empty());
    dialog->reject();
}

TEST_F(TextFindTest, ReplaceReplacesTheMatchedSelectionThenFindsTheNext)
{
    CTextCompareObjectView* pane = Open("x1 x2\nx3\n");
    CTextReplaceDlg* dialog = m_view->Search().Replace(pane);
    ASSERT_NE(dialog, nullptr);
    ComboOf(dialog, 0)->setEditText("x(\\d)");
    ComboOf(dialog, 1)->setEditText("<\\1>");
    CheckBoxOf(dialog, "Regular &expression")->setChecked(true);
    dialog->Button(CTextReplaceDlg::kReplace)->click();
    EXPECT_EQ(LeftText(), "x1 x2\nx3\n") << "no match was selected yet";
    EXPECT_EQ(pane->Selection(), (Selection{{0, 0}, {0, 2}}));
    dialog->Button(CTextReplaceDlg::kReplace)->click();
    EXPECT_EQ(LeftText(), "<1> x2\nx3\n");
    EXPECT_EQ(pane->Selection(), (Selection{{0, 4}, {0, 6}}));

    // A replacement naming group 2 of a one-group pattern fails and changes nothing.
    ComboOf(dialog, 1)->setEditText("\\2");
    dialog->Button(CTextReplaceDlg::kReplace)->click();
    EXPECT_EQ(LeftText(), "<1> x2\nx3\n");
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Warning);
    dialog->reject();
}

TEST_F(TextFindTest, TheRecentFindAndReplaceStringsAreKeptAtExit)
{
    CTextCompareObjectView* pane = Open("alpha beta\n");
    SetFindBox("beta");
    FindWith(ID_FIND_NEXT);
    CTextReplaceDlg* dialog = m_view->Search().Replace(pane);
    ASSERT_NE(dialog, nullptr);
    ComboOf(dialog, 0)->setEditText("alpha");
    ComboOf(dialog, 1)->setEditText("gamma");
    dialog->Button(CTextReplaceDlg::kFindNext)->click();
    dialog->reject();
    app->Shutdown();
    const CSettingsStore& store = CSettingsStore::User();
    EXPECT_EQ(store.ReadString("TextEdit\\Recent\\Find", "01"), "alpha");
    EXPECT_EQ(store.ReadString("TextEdit\\Recent\\Find", "02"), "beta");
    EXPECT_EQ(store.ReadString("TextEdit\\Recent\\Replace", "01"), "gamma");
}

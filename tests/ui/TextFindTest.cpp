// Find and replace in a text comparison pane: Find Next with the tool bar's find box, the
// selection searched with Ctrl, the Find and Replace dialogs, and the texts told when nothing
// is found.
#include "UiFixture.h"

#include "store/persist/SearchHistory.h"
#include "store/session/SessionFlags.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/SettingsStore.h"
#include "ui/app/CompareFrame.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextFindDlg.h"
#include "ui/text/TextReplaceDlg.h"
#include "ui/text/TextSearchCommands.h"

#include "ui/text/TextSearchRun.h"
#include "ui/widgets/FindBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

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

    // A text too big to be searched at once: numbered lines of hay, "needle" then "thread" on
    // the two lines after `needleLine`, `bytes` in all.
    CTextCompareObjectView* OpenBig(int needleLine,
                                    size_t bytes = 2 * CTextSearchRun::kInstantBytesForText)
    {
        std::string text;
        for (int line = 0; text.size() < bytes; ++line) {
            text += "hay " + std::to_string(line) + " of a haystack big enough for a worker\n";
            if (line == needleLine)
                text += "needle\nthread\n";
        }
        CTextCompareObjectView* pane = Open(text);
        Idle();
        return pane;
    }
    // Lets the event loop run until the search going on has ended.
    void WaitForSearch()
    {
        const QDeadlineTimer deadline(60'000);
        while (m_view->Search().IsSearching() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(m_view->Search().IsSearching());
        Idle();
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
    EXPECT_EQ(CSearchHistory::Instance().TextFinds()[0], "gamma");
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

// Searches that need more than a share of a big text go on on a worker and land later; they
// find what the search of a small text finds, across lines and around the end.
TEST_F(TextFindTest, ABigTextIsSearchedOnAWorkerWithTheSameMatches)
{
    CTextCompareObjectView* pane = OpenBig(100);
    pane->SetCursor(TEXTPOS{5000, 0});
    SetFindBox("needle");
    FindWith(ID_FIND_NEXT);
    EXPECT_TRUE(m_view->Search().IsSearching());
    EXPECT_EQ(pane->Selection(), (Selection{{5000, 0}, {5000, 0}})) << "nothing yet";
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{101, 0}, {101, 6}})) << "around the end";
    EXPECT_TRUE(prompt.Asked().empty());

    // A pattern across lines, upwards from the match, around the start.
    CTextFindDlg* dialog = m_view->Search().Find(pane);
    ASSERT_NE(dialog, nullptr);
    ComboOf(dialog, 0)->setEditText("e\\nt\\w+");
    CheckBoxOf(dialog, "Regular &expression")->setChecked(true);
    ButtonOf(dialog, "Find Next")->click();
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{101, 5}, {102, 6}}));
    pane->SetCursor(TEXTPOS{0, 0});
    FindWith(ID_FIND_PREVIOUS);
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{101, 5}, {102, 6}}));

    SetFindBox("no such text");
    FindWith(ID_FIND_NEXT);
    WaitForSearch();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, "Cannot find string \"no such text\"");

    // A match near the caret is selected at once, without a worker.
    pane->SetCursor(TEXTPOS{90, 0});
    SetFindBox("needle");
    EXPECT_EQ(FindWith(ID_FIND_NEXT), (Selection{{101, 0}, {101, 6}}));
    EXPECT_FALSE(m_view->Search().IsSearching());
}

// A regular expression can make the matcher work much harder per byte than a plain text: it
// goes to the worker in a smaller text.
TEST_F(TextFindTest, APatternGoesToTheWorkerInASmallerText)
{
    CTextCompareObjectView* pane = OpenBig(2000, 2 * CTextSearchRun::kInstantBytesForPattern);
    pane->SetCursor(TEXTPOS{0, 0});
    SetFindBox("needle");
    EXPECT_EQ(FindWith(ID_FIND_NEXT), (Selection{{2001, 0}, {2001, 6}})) << "found at once";
    EXPECT_FALSE(m_view->Search().IsSearching());

    pane->SetCursor(TEXTPOS{0, 0});
    CTextFindDlg* dialog = m_view->Search().Find(pane);
    ASSERT_NE(dialog, nullptr);
    ComboOf(dialog, 0)->setEditText("n[e]+dle");
    CheckBoxOf(dialog, "Regular &expression")->setChecked(true);
    ButtonOf(dialog, "Find Next")->click();
    EXPECT_TRUE(m_view->Search().IsSearching());
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{2001, 0}, {2001, 6}}));
}

TEST_F(TextFindTest, AStoppedSearchLeavesTheSelectionAsItWas)
{
    CTextCompareObjectView* pane = OpenBig(30000);
    pane->SetSelection(TEXTPOS{3, 0}, TEXTPOS{3, 3});
    SetFindBox("needle");
    FindWith(ID_FIND_NEXT);
    ASSERT_TRUE(m_view->Search().IsSearching());
    m_view->Search().StopSearch();
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{3, 0}, {3, 3}}));
    EXPECT_TRUE(prompt.Asked().empty()) << "a stopped search is not a failed one";
}

// The match found in the text as it was is not selected in the text as it is now.
TEST_F(TextFindTest, AnEditDuringASearchDropsItsMatch)
{
    CTextCompareObjectView* pane = OpenBig(30000);
    pane->SetCursor(TEXTPOS{0, 0});
    SetFindBox("needle");
    FindWith(ID_FIND_NEXT);
    ASSERT_TRUE(m_view->Search().IsSearching());
    pane->InsertText("x\n");
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{1, 0}, {1, 0}}));
    EXPECT_TRUE(prompt.Asked().empty());
    // Searched again, the match is where the edit moved it.
    FindWith(ID_FIND_NEXT);
    WaitForSearch();
    EXPECT_EQ(pane->Selection(), (Selection{{30002, 0}, {30002, 6}}));
}

// Replace All of a big text seeks its matches on the worker and makes the edits when they are
// all known, each its own undo group as before.
TEST_F(TextFindTest, ReplaceAllOfABigTextEditsWhenTheSearchIsDone)
{
    CTextCompareObjectView* pane = OpenBig(10);
    pane->SetCursor(TEXTPOS{5, 0});
    CTextReplaceDlg* dialog = m_view->Search().Replace(pane);
    ASSERT_NE(dialog, nullptr);
    ComboOf(dialog, 0)->setEditText("(needle|thread)");
    ComboOf(dialog, 1)->setEditText("<\\1>");
    CheckBoxOf(dialog, "Regular &expression")->setChecked(true);
    dialog->Button(CTextReplaceDlg::kReplaceAll)->click();
    EXPECT_NE(LeftText().find("\nneedle\nthread\n"), std::string::npos) << "nothing changed yet";
    WaitForSearch();
    const std::string text = LeftText();
    EXPECT_EQ(text.find("\nneedle"), std::string::npos);
    EXPECT_NE(text.find("worker\n<needle>\n<thread>\nhay 11 "), std::string::npos);
    CSwiftTextEditBuffer& buffer = m_view->Doc().GetSideBuffer(0);
    TEXTPOS position;
    ASSERT_TRUE(buffer.Undo(nullptr, position));
    EXPECT_NE(LeftText().find("\n<needle>\nthread\n"), std::string::npos);
    EXPECT_TRUE(prompt.Asked().empty());
    dialog->reject();
}

TEST_F(TextFindTest, ClosingTheWindowDuringASearchIsClean)
{
    CTextCompareObjectView* pane = OpenBig(30000);
    pane->SetCursor(TEXTPOS{0, 0});
    SetFindBox("needle");
    FindWith(ID_FIND_NEXT);
    ASSERT_TRUE(m_view->Search().IsSearching());
    CAppletFrame* frame = Window().ActiveFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Window().CloseFrame(frame, false));
    Idle();
    // The worker ends on its own, on the copy it owns; its result goes nowhere.
    QThreadPool::globalInstance()->waitForDone();
    Idle();
    EXPECT_TRUE(prompt.Asked().empty());
}

// The find box offers the recent find strings, newest first, and Enter in it is Find Next.
TEST_F(TextFindTest, TheFindBoxListsTheRecentFindStringsNewestFirst)
{
    CTextCompareObjectView* pane = Open("alpha beta gamma\nbeta\n");
    for (const char* text : {"alpha", "gamma", "beta"}) {
        SetFindBox(text);
        FindWith(ID_FIND_NEXT);
    }
    CFindBox* box = Window().ControlBarOf(ST_TEXT_COMPARE).findBox;
    ASSERT_NE(box, nullptr);
    box->setEditText("typed");
    box->showPopup();
    QStringList listed;
    for (int index = 0; index < box->count(); ++index)
        listed << box->itemText(index);
    box->hidePopup();
    EXPECT_EQ(listed, (QStringList{"beta", "gamma", "alpha"}));
    EXPECT_EQ(box->currentText(), "typed") << "the typed text stays";

    pane->SetCursor(TEXTPOS{0, 0});
    box->setEditText("gamma");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(pane->Selection(), (Selection{{0, 11}, {0, 16}}));
}

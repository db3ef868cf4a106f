// A pair opened from a folder comparison, edited and saved in its own tab: the program's own
// write raises no "is changed" question in any window kind, a later change by another program
// still does, and the folder comparison shows the saved file as it now is on disk.
#include "UiFixture.h"
#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "hex/SwiftHexEditBuffer.h"
#include "platform/FileSystem.h"
#include "store/session/FolderCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/app/CompareFrame.h"
#include "ui/folder/DetailsBar.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/SwiftTextEditView.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextEditFrame.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OwnSaveTest : public UiTest {
protected:
    fs::path Root() const { return fs::path(temp.Path()); }
    void SetUp() override
    {
        UiTest::SetUp();
        CFolderCompareSettings::Instance() = CFolderCompareSettings();
        CFileCompareSettings::Instance().m_externalTools.m_tools.clear();
        CAppSettings::Instance().m_fileWatch = true;
        CAppSettings::Instance().m_enableEmbeddedCompare = true;
        for (const char* side : {"left", "right"})
            WriteFile(Root() / side / "same.txt", "same\n");
    }

    CFolderCompareView* OpenFolders()
    {
        Start();
        return UiTest::OpenFolders((Root() / "left").string(), (Root() / "right").string());
    }

    static CFolderCompareItem* Item(CFolderCompareView* view, const std::string& name)
    {
        for (const auto& child : view->Document().GetRoot()->GetChildren())
            if (child->GetName() == name)
                return child.get();
        return nullptr;
    }

    // Opens the row `name` in a tab of its own and answers its view.
    template <class View> View* OpenRow(CFolderCompareView* folders, const std::string& name)
    {
        const QModelIndex index = folders->Model()->IndexOf(Item(folders, name));
        folders->Tree(0)->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The details bar shows the pair too, in a comparison of its own.
        folders->DetailsBar()->LoadPending();
        Idle();
        EXPECT_NE(folders->DetailsBar()->Embedded(), nullptr);
        EXPECT_TRUE(folders->OnCommand(ID_OPEN_SELECTED));
        auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
        auto* view = frame ? dynamic_cast<View*>(frame->View()) : nullptr;
        EXPECT_NE(view, nullptr);
        Window().resize(900, 500);
        Window().show();
        Idle();
        return view;
    }

    // Runs the event loop for `ms` milliseconds, or until the prompt is asked something.
    bool QuestionWithin(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (prompt.Asked().empty() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return !prompt.Asked().empty();
    }

    // The item's node on `side` holds the file's size and time as they are on disk.
    static void ExpectNodeMatchesDisk(const CFolderCompareItem& item, int side)
    {
        const std::string path = item.GetNode(side)->GetPath();
        FINDDATA data;
        ASSERT_TRUE(GetFindData(path, data)) << path;
        EXPECT_EQ(item.GetNode(side)->GetSize(), data.size) << path;
        EXPECT_EQ(item.GetNode(side)->GetLastWriteFileTime(), data.lastWriteTime) << path;
    }
};

TEST_F(OwnSaveTest, ATextPairSavedFromItsTabAsksNothingAndItsFolderRowFollowsTheDisk)
{
    for (const char* side : {"left", "right"})
        WriteFile(Root() / side / "notes.txt", "one\ntwo\n");
    CFolderCompareView* folders = OpenFolders();
    ASSERT_FALSE(Item(folders, "notes.txt")->IsDifferent());
    ASSERT_FALSE(folders->Document().GetRoot()->IsDifferent());
    auto* text = OpenRow<CTextCompareView>(folders, "notes.txt");
    ASSERT_NE(text, nullptr);

    // A line more on the left, saved: the left file is now longer and newer.
    CTextCompareObjectView* pane = text->Pane(0);
    pane->setFocus();
    pane->SetCursor(TEXTPOS{2, 0});
    QTest::keyClicks(pane, "three");
    QTest::keyClick(pane, Qt::Key_Return);
    Idle();
    ASSERT_TRUE(text->IsSideModified(0));
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    EXPECT_EQ(ReadAll(Root() / "left" / "notes.txt"), "one\ntwo\nthree\n");
    EXPECT_FALSE(QuestionWithin(1500)) << prompt.Asked()[0].text;
    WaitForRun(folders);

    CFolderCompareItem* item = Item(folders, "notes.txt");
    ASSERT_NE(item, nullptr);
    ExpectNodeMatchesDisk(*item, SIDE_LEFT);
    EXPECT_EQ(item->GetNode(SIDE_LEFT)->GetSize(), 14u);
    EXPECT_TRUE(item->IsDifferent());
    // The state above the pair follows.
    EXPECT_TRUE(folders->Document().GetRoot()->IsDifferent());
    const QModelIndex sizeCell = folders->Model()->IndexOf(item).siblingAtColumn(
        CFolderCompareModel::ColumnOf(SIDE_LEFT, CFolderCompareModel::SIZE));
    EXPECT_EQ(sizeCell.data().toString(), QStringLiteral("14"));
    // The folder window's own comparison of the pair shows the saved text, unasked.
    auto* embedded = qobject_cast<CTextCompareView*>(folders->DetailsBar()->Embedded());
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->Doc().GetSideBuffer(0).GetLineText(2), "three");

    // Another program writing the file after our save is still a change to ask about.
    prompt = CScriptedPrompt({PromptAnswer::No});
    std::ofstream(Root() / "left" / "notes.txt", std::ios::binary | std::ios::trunc) << "other\n";
    ASSERT_TRUE(QuestionWithin(5000));
    EXPECT_EQ(prompt.Asked()[0].text,
              (Root() / "left" / "notes.txt").string() + " is changed, reload it?");
}

TEST_F(OwnSaveTest, AHexPairSavedFromItsTabAsksNothingAndItsFolderRowFollowsTheDisk)
{
    for (const char* side : {"left", "right"})
        WriteFile(Root() / side / "data.bin", std::string("\0\1\2\3", 4));
    CFolderCompareView* folders = OpenFolders();
    ASSERT_FALSE(folders->Document().GetRoot()->IsDifferent());
    auto* hex = OpenRow<CHexCompareView>(folders, "data.bin");
    ASSERT_NE(hex, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([hex] { return !hex->IsComparing(); }));

    // One byte changed on the right, saved: the right file is now newer.
    CHexCompareObjectView& pane = *hex->Pane(1);
    pane.setFocus();
    pane.SetCaret(3);
    QTest::keyClicks(&pane, "04");
    Idle();
    ASSERT_TRUE(hex->IsSideModified(1));
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_RIGHT));
    EXPECT_EQ(ReadAll(Root() / "right" / "data.bin"), std::string("\0\1\2\4", 4));
    EXPECT_FALSE(QuestionWithin(1500)) << prompt.Asked()[0].text;
    WaitForRun(folders);
    ExpectNodeMatchesDisk(*Item(folders, "data.bin"), SIDE_RIGHT);
    EXPECT_TRUE(Item(folders, "data.bin")->IsDifferent());
    EXPECT_TRUE(folders->Document().GetRoot()->IsDifferent());

    // A later change by another program is read again (no unsaved edits: no question).
    std::ofstream(Root() / "right" / "data.bin", std::ios::binary | std::ios::trunc) << "xyz!!";
    EXPECT_TRUE(QTest::qWaitFor([&] { return hex->Pane(1)->Buffer().GetSize() == 5; }, 5000));
}

TEST_F(OwnSaveTest, ATextEditorsSaveIsReadAgainUnaskedWhereverThePairIsShown)
{
    for (const char* side : {"left", "right"})
        WriteFile(Root() / side / "notes.txt", "one\ntwo\n");
    CFolderCompareView* folders = OpenFolders();
    auto* text = OpenRow<CTextCompareView>(folders, "notes.txt");
    ASSERT_NE(text, nullptr);
    const std::string path = (Root() / "right" / "notes.txt").string();
    app->OpenTextEditor(path);
    Idle();
    auto* editor = qobject_cast<CTextEditFrame*>(Window().ActiveFrame());
    ASSERT_NE(editor, nullptr);
    editor->Pane()->SetCursor(TEXTPOS{0, 0});
    QTest::keyClicks(editor->Pane(), "zero ");
    Idle();
    ASSERT_TRUE(Window().Dispatch(ID_FILE_SAVE));
    EXPECT_EQ(ReadAll(path), "zero one\ntwo\n");
    EXPECT_FALSE(QuestionWithin(1500)) << prompt.Asked()[0].text;
    WaitForRun(folders);

    // The comparison tab and the folder window's own comparison read the file again.
    EXPECT_EQ(text->Doc().GetSideBuffer(1).GetLineText(0), "zero one");
    auto* embedded = qobject_cast<CTextCompareView*>(folders->DetailsBar()->Embedded());
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->Doc().GetSideBuffer(1).GetLineText(0), "zero one");
    CFolderCompareItem* item = Item(folders, "notes.txt");
    ExpectNodeMatchesDisk(*item, SIDE_RIGHT);
    EXPECT_TRUE(item->IsDifferent());

    // With unsaved edits in the tab, our save elsewhere is a change to ask about: reading
    // the file again would lose them.
    CTextCompareObjectView* pane = text->Pane(1);
    pane->setFocus();
    pane->SetCursor(TEXTPOS{1, 0});
    QTest::keyClicks(pane, "2 ");
    Idle();
    ASSERT_TRUE(text->IsSideModified(1));
    Window().ActivateFrame(editor);
    editor->Pane()->SetCursor(TEXTPOS{0, 0});
    QTest::keyClicks(editor->Pane(), "<");
    prompt = CScriptedPrompt({PromptAnswer::No});
    ASSERT_TRUE(Window().Dispatch(ID_FILE_SAVE));
    ASSERT_TRUE(QuestionWithin(5000));
    EXPECT_EQ(prompt.Asked()[0].text, path + " is changed, reload it?");
    EXPECT_EQ(text->Doc().GetSideBuffer(1).GetLineText(1), "2 two");
}

} // namespace

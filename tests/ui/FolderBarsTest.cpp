// The bars of the folder comparison window: the details bar with its two-row list and the
// embedded comparison of the current pair, the merge bar's copy arrows, and the commands that
// show and hide the bars.
#include "UiFixture.h"
#include "folder/FolderCompareItem.h"
#include "store/session/FolderCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/app/CompareFrame.h"
#include "ui/folder/DetailsBar.h"
#include "ui/folder/DetailsListModel.h"
#include "ui/folder/FileOperationDialog.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/folder/MergeBar.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextPathBar.h"
#include "ui/widgets/RecentPathBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Shown = CDetailsBar::Shown;

class FolderBarsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        CFolderCompareSettings::Instance() = CFolderCompareSettings();
        CAppSettings::Instance().m_enableEmbeddedCompare = true;
        CAppSettings::Instance().m_autoSaveModifiedEmbedded = false;
        for (const char* side : {"left", "right"}) {
            Write(side, "same.txt", "same\n");
            Write(side, "sub/nested.txt", "nested\n");
        }
        Write("left", "diff.txt", "one\n");
        Write("right", "diff.txt", "two, longer\n");
        Write("left", "only-left.txt", "left\n");
        Write("left", "data.bin", std::string("\0\1\2\3", 4));
        Write("right", "data.bin", std::string("\0\1\2\4\5", 5));
    }

    // A named pipe on both sides: nothing may wait for a writer to it.
    void MakePipes()
    {
        for (const char* side : {"left", "right"})
            ASSERT_EQ(mkfifo((Side(side) / "pipe").c_str(), 0600), 0);
    }

    void Write(const char* side, const char* name, const std::string& bytes)
    {
        const fs::path path = Side(side) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    fs::path Side(const char* side) const { return fs::path(temp.Path()) / side; }

    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    CFolderCompareView* Open()
    {
        return OpenFolders(Side("left").string(), Side("right").string());
    }

    static QModelIndex Row(const CFolderCompareView& view, const std::string& name)
    {
        const CFolderCompareModel& model = *view.Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (model.ItemAt(index)->GetName() == name)
                return index;
        }
        return {};
    }

    // Makes `name` the current row and lets the details bar load what it shows for it.
    static void MakeCurrent(CFolderCompareView& view, const std::string& name)
    {
        view.Tree(0)->selectionModel()->setCurrentIndex(
            Row(view, name), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view.DetailsBar()->LoadPending();
        Idle();
    }

    static std::string CurrentName(const CFolderCompareView& view)
    {
        const QModelIndex current = view.Tree(0)->selectionModel()->currentIndex();
        return current.isValid() ? view.Model()->ItemAt(current)->GetName() : std::string();
    }

    // Accepts the file operation's confirmation that the next command shows; counts it.
    static void AcceptNextConfirmation(int& shown)
    {
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog =
                    qobject_cast<CFileOperationDialog*>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->accept();
            }
        });
    }

    static QStringList ListRow(const CFolderCompareView& view, int side)
    {
        const QAbstractItemModel& list = *view.DetailsBar()->List()->model();
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells << list.index(side, column).data().toString();
        return cells;
    }
};

TEST_F(FolderBarsTest, TheDetailsListShowsBothNodesInTheCellsAndColoursOfTheirRows)
{
    CAppSettings::Instance().m_enableEmbeddedCompare = false;
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel& list = *view->DetailsBar()->List()->model();
    QStringList headers;
    for (int column = 0; column < list.columnCount(); ++column)
        headers << list.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Size", "Modified", "Ext", "Attr", "Version", "CRC",
                                    "Type", "Folder"}));

    MakeCurrent(*view, "diff.txt");
    EXPECT_EQ(view->DetailsBar()->ShownPage(), Shown::List);
    const QModelIndex row = Row(*view, "diff.txt");
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const QStringList cells = ListRow(*view, side);
        // The folder row's own cells, one for one, then the folder that holds the entry.
        for (int column = 0; column < CFolderCompareModel::SIDE_COLUMNS; ++column) {
            const QModelIndex cell = row.siblingAtColumn(
                CFolderCompareModel::ColumnOf(side, CFolderCompareModel::Column(column)));
            EXPECT_EQ(cells[column], cell.data().toString()) << column;
            EXPECT_EQ(list.index(side, column).data(Qt::ForegroundRole),
                      cell.data(Qt::ForegroundRole))
                << column;
            EXPECT_EQ(list.index(side, column).data(Qt::BackgroundRole),
                      cell.data(Qt::BackgroundRole))
                << column;
        }
        EXPECT_EQ(cells[0], "diff.txt");
        EXPECT_FALSE(cells[1].isEmpty());
        EXPECT_FALSE(cells[2].isEmpty());
        EXPECT_EQ(cells[3], "txt");
        EXPECT_EQ(cells[CDetailsListModel::FOLDER],
                  QString::fromStdString(Side(side == 0 ? "left" : "right").string()));
    }
    // The different pair's size cells are coloured, as in the trees.
    EXPECT_TRUE(list.index(0, 1).data(Qt::ForegroundRole).isValid());

    // A left-only entry: an empty right row, the folder only where the node is.
    MakeCurrent(*view, "only-left.txt");
    EXPECT_EQ(ListRow(*view, 0)[0], "only-left.txt");
    EXPECT_EQ(ListRow(*view, 0)[CDetailsListModel::FOLDER],
              QString::fromStdString(Side("left").string()));
    EXPECT_EQ(ListRow(*view, 1).join(""), "");
    EXPECT_TRUE(list.index(1, CDetailsListModel::FOLDER).data(Qt::BackgroundRole).isValid());

    // A folder pair names the folders that hold both.
    MakeCurrent(*view, "sub");
    EXPECT_EQ(ListRow(*view, 1)[0], "sub");
    EXPECT_EQ(ListRow(*view, 1)[CDetailsListModel::FOLDER],
              QString::fromStdString(Side("right").string()));
}

TEST_F(FolderBarsTest, AFilePairShowsEmbeddedAsTextOrHexAndEverythingElseAsTheList)
{
    struct CASE {
        const char* name;
        bool embedded;
        Shown shown;
        const char* leftLine; // the first line of the embedded text's left side
    };
    const CASE cases[] = {
        {"diff.txt", true, Shown::Text, "one"}, {"only-left.txt", true, Shown::Text, "left"},
        {"data.bin", true, Shown::Hex, ""},     {"sub", true, Shown::List, ""},
        {"diff.txt", false, Shown::List, ""},   {"data.bin", false, Shown::List, ""},
        {"pipe", true, Shown::List, ""},
    };
    MakePipes();
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    for (const CASE& test : cases) {
        SCOPED_TRACE(std::string(test.name) + (test.embedded ? " embedded" : " list"));
        CAppSettings::Instance().m_enableEmbeddedCompare = test.embedded;
        MakeCurrent(*view, "same.txt");
        MakeCurrent(*view, test.name);
        CDetailsBar& bar = *view->DetailsBar();
        EXPECT_EQ(bar.ShownPage(), test.shown);
        if (test.shown == Shown::Text) {
            auto* text = qobject_cast<CTextCompareView*>(bar.Embedded());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Doc().GetSidePath(0), (Side("left") / test.name).string());
            EXPECT_EQ(text->Doc().GetSideBuffer(0).GetLineText(0), test.leftLine);
        }
        if (test.shown == Shown::Hex) {
            ASSERT_NE(qobject_cast<CHexCompareView*>(bar.Embedded()), nullptr);
        }
    }
    // The trees keep the keyboard: loading a pane does not take the focus from them.
    CAppSettings::Instance().m_enableEmbeddedCompare = true;
    MakeCurrent(*view, "same.txt");
    view->Tree(0)->setFocus();
    QWidget* focus = QApplication::focusWidget();
    MakeCurrent(*view, "diff.txt");
    EXPECT_EQ(view->DetailsBar()->ShownPage(), Shown::Text);
    EXPECT_EQ(QApplication::focusWidget(), focus);

    // A side that can no longer be read shows the list, without a word: the cursor only
    // passed over it.
    MakeCurrent(*view, "same.txt");
    fs::remove(Side("left") / "diff.txt");
    fs::create_directory(Side("left") / "diff.txt");
    MakeCurrent(*view, "diff.txt");
    EXPECT_EQ(view->DetailsBar()->ShownPage(), Shown::List);
    EXPECT_EQ(ListRow(*view, 0)[0], "diff.txt");
    EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(FolderBarsTest, LeavingAnEditedEmbeddedPairAsksAndCancelKeepsTheRowAndTheEdits)
{
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    MakeCurrent(*view, "diff.txt");
    auto* text = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(text, nullptr);
    text->Pane(0)->setFocus();
    text->Pane(0)->SetCursor(TEXTPOS{0, 3});
    QTest::keyClicks(text->Pane(0), "!");
    ASSERT_TRUE(text->IsSideModified(0));

    prompt = CScriptedPrompt({PromptAnswer::Cancel});
    MakeCurrent(*view, "same.txt");
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(prompt.Asked()[0].text.find("diff.txt"), std::string::npos);
    EXPECT_EQ(CurrentName(*view), "diff.txt");
    EXPECT_EQ(view->DetailsBar()->Embedded(), text);
    EXPECT_TRUE(text->IsSideModified(0));

    // Closing the window asks too, and Cancel keeps it open.
    prompt = CScriptedPrompt({PromptAnswer::Cancel});
    EXPECT_FALSE(view->SaveModified(prompt, QString()));

    // No gives the edits up: the row moves and the file is as it was.
    prompt = CScriptedPrompt({PromptAnswer::No});
    MakeCurrent(*view, "same.txt");
    EXPECT_EQ(CurrentName(*view), "same.txt");
    EXPECT_EQ(Read(Side("left") / "diff.txt"), "one\n");

    // Yes saves them first.
    MakeCurrent(*view, "diff.txt");
    text = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(text, nullptr);
    text->Pane(1)->setFocus();
    text->Pane(1)->SetCursor(TEXTPOS{0, 0});
    QTest::keyClicks(text->Pane(1), ">");
    prompt = CScriptedPrompt({PromptAnswer::Yes});
    MakeCurrent(*view, "same.txt");
    EXPECT_EQ(CurrentName(*view), "same.txt");
    EXPECT_EQ(Read(Side("right") / "diff.txt"), ">two, longer\n");
    // A saved pair is compared again on the worker, and the window's commands wait for it.
    Idle();
    WaitForRun(view);

    // The window's save commands save the embedded pair; nothing is asked afterwards.
    MakeCurrent(*view, "diff.txt");
    text = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(IsEnabled(ID_SAVE_LEFT));
    text->Pane(0)->setFocus();
    text->Pane(0)->SetCursor(TEXTPOS{0, 0});
    QTest::keyClicks(text->Pane(0), "<");
    EXPECT_TRUE(IsEnabled(ID_SAVE_LEFT));
    ASSERT_TRUE(Window().Dispatch(ID_SAVE_LEFT));
    EXPECT_EQ(Read(Side("left") / "diff.txt"), "<one\n") << prompt.AskedTexts();
    Idle();
    WaitForRun(view);
    const size_t asked = prompt.Asked().size();
    MakeCurrent(*view, "same.txt");
    EXPECT_EQ(prompt.Asked().size(), asked);

    // A file operation on an edited pair asks about the edits first; Cancel copies nothing.
    MakeCurrent(*view, "diff.txt");
    text = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(text, nullptr);
    text->Pane(1)->setFocus();
    QTest::keyClicks(text->Pane(1), "#");
    int confirmed = 0;
    prompt = CScriptedPrompt({PromptAnswer::Cancel});
    AcceptNextConfirmation(confirmed);
    ASSERT_TRUE(view->OnCommand(ID_COPY_TO_RIGHT));
    WaitForRun(view);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(prompt.Asked().size(), 1u) << prompt.AskedTexts();
    EXPECT_EQ(Read(Side("right") / "diff.txt"), ">two, longer\n");
    EXPECT_TRUE(text->IsSideModified(1));
    // Given up, the edits no longer stand in the way, and the copy reaches the disk.
    prompt = CScriptedPrompt({PromptAnswer::No});
    AcceptNextConfirmation(confirmed);
    ASSERT_TRUE(view->OnCommand(ID_COPY_TO_RIGHT));
    WaitForRun(view);
    EXPECT_EQ(Read(Side("right") / "diff.txt"), "<one\n");
    EXPECT_TRUE(view->Model()->ItemAt(Row(*view, "diff.txt"))->IsIdentical());
}

TEST_F(FolderBarsTest, AMergeBarArrowCopiesThatOneItemAfterItsConfirmation)
{
    // The list only: the copied pair is not loaded into an embedded comparison meanwhile.
    CAppSettings::Instance().m_enableEmbeddedCompare = false;
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    CMergeBar& bar = *view->MergeBar();
    // Identical rows and a side without a file have no arrow.
    EXPECT_TRUE(bar.ArrowRect(Row(*view, "same.txt"), 0).isEmpty());
    EXPECT_TRUE(bar.ArrowRect(Row(*view, "only-left.txt"), 1).isEmpty());

    // Other rows selected: the arrow copies its own row's item only, and asks first even in
    // quick merge mode.
    MakeCurrent(*view, "data.bin");
    if (!CFolderCompareView::IsQuickMergeMode()) {
        ASSERT_TRUE(view->OnCommand(ID_QUICK_MERGE_MODE));
    }
    const QRect arrow = bar.ArrowRect(Row(*view, "only-left.txt"), 0);
    ASSERT_FALSE(arrow.isEmpty());
    int asked = 0;
    AcceptNextConfirmation(asked);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
    WaitForRun(view);
    ASSERT_TRUE(view->OnCommand(ID_QUICK_MERGE_MODE));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read(Side("right") / "only-left.txt"), "left\n");
    EXPECT_EQ(Read(Side("right") / "data.bin"), std::string("\0\1\2\4\5", 5));
    const QModelIndex copied = Row(*view, "only-left.txt");
    ASSERT_TRUE(copied.isValid());
    EXPECT_TRUE(view->Model()->ItemAt(copied)->IsIdentical());
    EXPECT_TRUE(bar.ArrowRect(copied, 0).isEmpty());

    // With Alt the cursor goes on to the next difference once the copy is done.
    const QRect back = bar.ArrowRect(Row(*view, "data.bin"), 1);
    ASSERT_FALSE(back.isEmpty());
    AcceptNextConfirmation(asked);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::AltModifier, back.center());
    WaitForRun(view);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Read(Side("left") / "data.bin"), std::string("\0\1\2\4\5", 5));
    EXPECT_TRUE(view->Model()->ItemAt(Row(*view, "data.bin"))->IsIdentical());
    EXPECT_EQ(CurrentName(*view), "diff.txt");
}

TEST_F(FolderBarsTest, TheEmbeddedTextComparisonKeepsItsBarsHiddenThroughTheBarCommands)
{
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    MakeCurrent(*view, "diff.txt");
    auto* text = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(text, nullptr);
    const auto hidden = [text] {
        return text->MapBar()->isHidden() && text->Details()->isHidden() &&
               text->PathBar(0)->isHidden() && text->PathBar(1)->isHidden();
    };
    EXPECT_TRUE(hidden());
    // Hidden and shown again: the folder window's merge bar comes back, the embedded
    // comparison's bars stay as the details bar set them, also while it has the focus.
    for (QWidget* focus :
         {static_cast<QWidget*>(view->Tree(0)), static_cast<QWidget*>(text->Pane(0))}) {
        focus->setFocus();
        SCOPED_TRACE(focus->metaObject()->className());
        Window().Dispatch(ID_SHOW_MERGE_BAR);
        EXPECT_TRUE(view->MergeBar()->isHidden());
        EXPECT_FALSE(text->MergeBar()->isHidden());
        ASSERT_TRUE(Window().Dispatch(ID_SHOW_MERGE_BAR));
        EXPECT_FALSE(view->MergeBar()->isHidden());
        EXPECT_TRUE(hidden());
    }
}

TEST_F(FolderBarsTest, CommandsGoToTheEmbeddedComparisonWhileItHasTheFocusThenToTheWindow)
{
    Write("left", "multi.txt", "a\nsame\nb\nsame2\nc\n");
    Write("right", "multi.txt", "x\nsame\nb\nsame2\ny\n");
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    MakeCurrent(*view, "multi.txt");
    auto* text = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(text, nullptr);
    CTextCompareObjectView* pane = text->Pane(0);
    pane->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pane);
    pane->SetCursor(TEXTPOS{0, 0});
    QTest::keyClicks(pane, "!");
    ASSERT_TRUE(text->IsSideModified(0));

    // In the tree the edit commands are not the window's: Ctrl+Z leaves the edit alone.
    view->Tree(0)->setFocus();
    EXPECT_FALSE(IsEnabled(ID_EDIT_UNDO));
    QTest::keyClick(view->Tree(0), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(text->IsSideModified(0));

    // In the pane they are the embedded comparison's, state and action.
    pane->setFocus();
    EXPECT_TRUE(IsEnabled(ID_EDIT_UNDO));
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(text->IsSideModified(0));
    EXPECT_EQ(text->Doc().GetSideBuffer(0).GetLineText(0), "a");

    // Next Difference moves the pane's caret to the second difference; the row stays.
    pane->SetCursor(TEXTPOS{1, 0});
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    EXPECT_EQ(pane->GetCursor().line, 4);
    EXPECT_EQ(CurrentName(*view), "multi.txt");

    // Copy to Right copies the section in the embedded pair, not the file: no file
    // operation is confirmed and the disk stays as it was.
    int confirmed = 0;
    AcceptNextConfirmation(confirmed);
    ASSERT_TRUE(Window().Dispatch(ID_COPY_TO_RIGHT));
    Idle();
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(text->Doc().GetSideBuffer(1).GetLineText(4), "c");
    EXPECT_EQ(Read(Side("right") / "multi.txt"), "x\nsame\nb\nsame2\ny\n");
    ASSERT_TRUE(Window().Dispatch(ID_EDIT_UNDO));
    EXPECT_FALSE(text->IsSideModified(1));

    // A command the embedded comparison does not know reaches the folder view.
    ASSERT_TRUE(Window().Dispatch(ID_SELECT_ALL_FILES));
    EXPECT_GT(view->SelectedItems().size(), 1u);
    // The display filter of the window's tool bar is the window's, though the text window
    // has commands of the same name.
    pane->setFocus();
    EXPECT_TRUE(IsChecked(ID_SHOW_ALL));
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_IDENTICAL));
    EXPECT_TRUE(view->Document().GetDisplayFilter().IsPresetChecked(DF_IDENTICAL));
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_ALL));
    EXPECT_TRUE(view->Document().GetDisplayFilter().IsPresetChecked(DF_ALL));

    // From the tree, Next Difference moves the rows.
    MakeCurrent(*view, "multi.txt");
    view->Tree(0)->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    EXPECT_NE(CurrentName(*view), "multi.txt");
    EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(FolderBarsTest, F9IsTheQuickMergeModeOfTheWindowItIsPressedIn)
{
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    MakeCurrent(*view, "diff.txt");
    auto* embedded = qobject_cast<CTextCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(embedded, nullptr);
    const bool folderMode = CFolderCompareView::IsQuickMergeMode();
    const bool textMode = CTextCompareSettings::Instance().m_quickMergeMode;

    // In the folder window, the embedded comparison's pane focused or not, F9 is the folder
    // comparison's quick merge mode, which the tool bar shows.
    for (QWidget* focus :
         {static_cast<QWidget*>(embedded->Pane(0)), static_cast<QWidget*>(view->Tree(0))}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F9);
        EXPECT_NE(CFolderCompareView::IsQuickMergeMode(), folderMode);
        EXPECT_TRUE(IsChecked(ID_QUICK_MERGE_MODE) != folderMode);
        EXPECT_EQ(embedded->Doc().GetQuickMergeMode(), textMode);
        QTest::keyClick(focus, Qt::Key_F9);
        EXPECT_EQ(CFolderCompareView::IsQuickMergeMode(), folderMode);
    }
    EXPECT_EQ(CTextCompareSettings::Instance().m_quickMergeMode, textMode);

    // In a text comparison window it is the text comparison's.
    CTextCompareView& text = OpenTextFiles("a\n", "b\n");
    text.Pane(1)->setFocus();
    QTest::keyClick(text.Pane(1), Qt::Key_F9);
    EXPECT_NE(text.Doc().GetQuickMergeMode(), textMode);
    EXPECT_NE(CTextCompareSettings::Instance().m_quickMergeMode, textMode);
    EXPECT_EQ(CFolderCompareView::IsQuickMergeMode(), folderMode);
    QTest::keyClick(text.Pane(1), Qt::Key_F9);
    EXPECT_EQ(CTextCompareSettings::Instance().m_quickMergeMode, textMode);
}

TEST_F(FolderBarsTest, TheEmbeddedHexComparisonTakesItsCommandsWhileItHasTheFocus)
{
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    MakeCurrent(*view, "data.bin");
    auto* hex = qobject_cast<CHexCompareView*>(view->DetailsBar()->Embedded());
    ASSERT_NE(hex, nullptr);
    // The rows name the files; a path typed there would leave them behind.
    EXPECT_TRUE(hex->PathBox(0)->isHidden() && hex->PathBox(1)->isHidden());
    hex->Pane(0)->setFocus();
    hex->Pane(0)->SetCaret(0);
    ASSERT_TRUE(Window().Dispatch(ID_NEXT_DIFFERENCE));
    EXPECT_EQ(hex->Pane(0)->Selection().start, 3u);
    EXPECT_EQ(CurrentName(*view), "data.bin");
}

TEST_F(FolderBarsTest, TheBarCommandsHideAndShowTheBarsAndTheNextWindowRemembers)
{
    struct CASE {
        CommandId command;
        const char* bar;
    };
    const CASE cases[] = {
        {ID_SHOW_DETAILS_BAR, "details"},
        {ID_SHOW_MERGE_BAR, "merge"},
        {ID_SHOW_PANE_PATH_BARS, "path"},
    };
    CFolderCompareView* view = Open();
    ASSERT_NE(view, nullptr);
    const auto shown = [](CFolderCompareView& each, const std::string& bar) {
        QWidget* widget = bar == "details" ? static_cast<QWidget*>(each.DetailsBar())
                          : bar == "merge" ? static_cast<QWidget*>(each.MergeBar())
                                           : static_cast<QWidget*>(each.PathBar(1));
        // Asked of the view: the path bar's line edit sits inside the box the command hides.
        return widget->isVisibleTo(&each);
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.bar);
        EXPECT_TRUE(shown(*view, test.bar));
        EXPECT_TRUE(IsChecked(test.command));
        ASSERT_TRUE(Window().Dispatch(test.command));
        EXPECT_FALSE(shown(*view, test.bar));
        EXPECT_FALSE(IsChecked(test.command));
    }
    const CCompareBarsSettings& bars = CFolderCompareSettings::Instance().m_bars;
    EXPECT_FALSE(bars.showDetailsBar || bars.showMergeBar || bars.showObjectControlBars);

    // Another pair of folders in a new window starts without them, and shows them again.
    Write("left", "other/a.txt", "a\n");
    Write("right", "other/a.txt", "b\n");
    CFolderCompareSession session;
    session.objects[0].path = Side("left") / "other";
    session.objects[1].path = Side("right") / "other";
    CCompareFrame* frame = app->OpenSessionWindow(session);
    auto* next = frame ? qobject_cast<CFolderCompareView*>(frame->View()) : nullptr;
    ASSERT_NE(next, nullptr);
    WaitForRun(next);
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.bar);
        EXPECT_FALSE(shown(*next, test.bar));
        ASSERT_TRUE(Window().Dispatch(test.command));
        EXPECT_TRUE(shown(*next, test.bar));
        EXPECT_TRUE(IsChecked(test.command));
    }
}

} // namespace

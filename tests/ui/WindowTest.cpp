// The main window with its comparison windows: routing sessions to tabs, titles, the shared
// commands, closing with unsaved changes, the bars and the Escape key.
#include "UiFixture.h"

#include "app/CommandLine.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SettingsStore.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/app/CompareFrame.h"
#include "ui/app/ComparisonView.h"
#include "ui/commands/CommandTable.h"
#include "ui/start/StartPageView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <filesystem>

namespace {

// A folder comparison session with only its two paths set and every other field at its default;
// the right path may be empty, as in CopyBothPathsWithAnEmptyRightPath.
CFolderCompareSession FolderSession(const std::string& left, const std::string& right)
{
    CFolderCompareSession session;
    session.objects[0].path = left;
    session.objects[1].path = right;
    return session;
}

// A comparison view whose right side holds unsaved changes.
class CModifiedView : public CComparisonView {
public:
    // Opens nothing and reports only the right side (index 1) as modified while the flag holds;
    // saving any side clears the single flag, so after one save neither side reads as modified.
    int OpenComparison(const CCompareSession&) override { return 0; }
    bool IsSideModified(int side) const override { return side == 1 && modified; }
    bool SaveSide(int) override
    {
        modified = false;
        return true;
    }
    // Starts true, so every view made by the registered factory is dirty from the moment it opens,
    // which puts the "* " marker before the right name.
    bool modified = true;
};

} // namespace

// Gives each test three empty folders, left, right and other, under its temporary folder, so
// sessions and save targets can point at folders that exist.
class WindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        std::filesystem::create_directories(temp / "left");
        std::filesystem::create_directories(temp / "right");
        std::filesystem::create_directories(temp / "other");
    }
};

// Each empty comparison takes the next two untitled numbers, one per side: the first becomes "New
// 1 : New 2" and the second "New 3 : New 4".
TEST_F(WindowTest, NewComparisonsTakeTwoUntitledNumbersEach)
{
    Start();
    ASSERT_TRUE(Window().Dispatch(ID_COMPARE_FOLDERS));
    ASSERT_TRUE(Window().Dispatch(ID_COMPARE_FOLDERS));
    EXPECT_EQ(TabTitles(), (QStringList{"New 1 : New 2", "New 3 : New 4"}));
}

TEST_F(WindowTest, AnEqualSessionActivatesItsOpenWindowFromEverySource)
{
    Start({temp / "left", temp / "right"});
    ASSERT_EQ(TabTitles(), QStringList{"left : right"});
    CCompareFrame* first = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    // The new text tab takes the focus away from `first`, so the checks below show that an equal
    // session activates it again instead of adding a tab.
    Window().Dispatch(ID_COMPARE_TEXT); // another tab becomes active

    // The command line again.
    CCommandLine commandLine;
    commandLine.ParseCommandLine({temp / "left", temp / "right"});
    // Still two tabs, the folders and the text one, and the folder tab is active again.
    app->OpenSession(*commandLine.BuildSession(), std::string());
    EXPECT_EQ(Window().Tabs()->count(), 2);
    EXPECT_EQ(Window().ActiveFrame(), first);

    // A comparison file holding the same session, under a name that is not UTF-8.
    const std::string file = temp / "same\xe9.cmp";
    // The hex tab opened next makes three tabs; loading the file must not add a fourth.
    ASSERT_EQ(CComparisonFileIO::Save(file, {&first->GetSession()}, -1), 0);
    Window().Dispatch(ID_COMPARE_HEX);
    app->OpenDocumentFile(file);
    EXPECT_EQ(Window().ActiveFrame(), first);
    EXPECT_EQ(Window().Tabs()->count(), 3);

    // A session with other methods is another comparison.
    CFolderCompareSession other;
    other.CopyFrom(first->GetSession());
    // XOR flips the CRC32 bit whatever its prior value, so the methods differ from `first` in
    // exactly that bit and a fourth tab opens.
    other.methods ^= FCM_CRC32;
    EXPECT_NE(app->OpenSessionWindow(other), first);
    EXPECT_EQ(Window().Tabs()->count(), 4);
}

TEST_F(WindowTest, CopyBothPathsWithAnEmptyRightPath)
{
    Start();
    // With the right path empty, copying both paths yields only the left path and its newline, and
    // the right-path command is disabled.
    CFolderCompareSession session = FolderSession(temp / "left", "");
    app->OpenSessionWindow(session);
    EXPECT_TRUE(Window().Dispatch(ID_COPY_BOTH_PATHS));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(temp / "left") + "\n");
    // The action states are read only after this refresh, which sets them from the active frame.
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_COPY_RIGHT_PATH)->isEnabled());
    EXPECT_TRUE(Window().Action(ID_COPY_LEFT_PATH)->isEnabled());
}

TEST_F(WindowTest, TitleHasMarkersAndTheToolTipBothFullPaths)
{
    Start();
    // From here on text comparisons open a CModifiedView, whose right side is dirty; the factory
    // parents it to the widget it is given.
    app->Views().Register(ST_TEXT_COMPARE, [](QWidget* parent) {
        auto* view = new CModifiedView;
        view->setParent(parent);
        return view;
    });
    CTextCompareSession session;
    session.objects[0].path = temp / "left/x.txt";
    session.objects[1].path = temp / "other/y.txt";
    CCompareFrame* frame = app->OpenSessionWindow(session);
    ASSERT_NE(frame, nullptr);
    // The marker goes before the modified side's name, in the title and before the right full path
    // in the tool tip, where the two paths are separated by a newline.
    EXPECT_EQ(frame->Title(), "x.txt : * y.txt");
    EXPECT_EQ(frame->ToolTip(), QString::fromStdString(temp / "left/x.txt") + "\n* " +
                                    QString::fromStdString(temp / "other/y.txt"));
    // The window's title is the document's: the desktop adds the program's name once.
    Idle();
    EXPECT_EQ(Window().windowTitle(), "x.txt : * y.txt");
}

TEST_F(WindowTest, CloseAllAsksAboutUnsavedChangesAndCancelKeepsTheTab)
{
    Start();
    app->Views().Register(ST_TEXT_COMPARE, [](QWidget* parent) {
        auto* view = new CModifiedView;
        view->setParent(parent);
        return view;
    });
    Window().Dispatch(ID_COMPARE_FOLDERS);
    Window().Dispatch(ID_COMPARE_TEXT);
    Window().Dispatch(ID_COMPARE_FOLDERS);
    // Tabs are folders (New 1 : New 2), text (New 3 : New 4, dirty) and folders (New 5 : New 6);
    // one Cancel answer stops closing at the dirty tab.
    prompt = CScriptedPrompt({PromptAnswer::Cancel});
    Window().Dispatch(ID_FILE_CLOSE_ALL);
    Idle();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].defaultAnswer, PromptAnswer::Cancel);
    // The first tab closed; the cancelled one and the one after it stay.
    EXPECT_EQ(TabTitles(), (QStringList{"New 3 : * New 4", "New 5 : New 6"}));

    // Yes lets the dirty view save its side, after which every tab closes.
    prompt = CScriptedPrompt({PromptAnswer::Yes});
    Window().Dispatch(ID_FILE_CLOSE_ALL);
    Idle();
    EXPECT_TRUE(TabTitles().isEmpty());
}

TEST_F(WindowTest, AClosedComparisonHeadsTheHistoryAndTheStartPageListsIt)
{
    // With the start page open there are three tabs: Start, left : right and left : other.
    Start({}, true);
    app->OpenSessionWindow(FolderSession(temp / "left", temp / "right"));
    app->OpenSessionWindow(FolderSession(temp / "left", temp / "other"));
    QTabWidget* tabs = Window().Tabs();
    ASSERT_EQ(tabs->count(), 3);
    // A double click on a tab closes it.
    QTabBar* bar = tabs->tabBar();
    // Index 1 is left : right; the last frame closed next is left : other, so history lists other
    // first and then right.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    Idle();
    ASSERT_EQ(tabs->count(), 2);
    app->MainFrame()->CloseFrame(Window().Frames().last());
    Idle();

    const CHistoryCompareRecordList& history = app->UserData().GetHistory();
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetAt(0).objects[1].path, temp / "other");
    EXPECT_EQ(history.GetAt(1).objects[1].path, temp / "right");

    CStartPageView* view = app->StartPage()->View();
    // Only rows with a parent are history entries; column 2 holds the right path.
    QStringList rows;
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        if ((*it)->parent())
            rows.append((*it)->text(2));
    EXPECT_EQ(rows, (QStringList{PathToQString(temp / "other"), PathToQString(temp / "right")}));

    // Activating a row reopens its comparison.
    QTreeWidgetItem* second = view->topLevelItem(0)->child(1);
    emit view->itemActivated(second, 0);
    Idle();
    EXPECT_EQ(TabTitles(), (QStringList{"Start", "left : right"}));
}

TEST_F(WindowTest, HidingTheStandardToolBarDisablesTheOtherShowCommands)
{
    Start();
    // The menu bar's show command is enabled while the standard toolbar is shown; hiding that
    // toolbar disables the menu bar and find toolbar commands, and find is unchecked.
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().Action(ID_VIEW_MENU_BAR)->isEnabled());
    Window().Dispatch(ID_VIEW_STANDARD_TOOLBAR);
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_VIEW_MENU_BAR)->isEnabled());
    EXPECT_FALSE(Window().Action(ID_VIEW_FIND_TOOLBAR)->isEnabled());
    EXPECT_FALSE(Window().Action(ID_VIEW_FIND_TOOLBAR)->isChecked());
    Window().Dispatch(ID_VIEW_STANDARD_TOOLBAR);
    // Showing the standard toolbar again and hiding the menu bar disables the standard toolbar's
    // command in turn.
    Window().Dispatch(ID_VIEW_MENU_BAR);
    Window().UpdateCommandStates();
    EXPECT_FALSE(Window().Action(ID_VIEW_STANDARD_TOOLBAR)->isEnabled());
    // A disabled command does nothing, so both can never be hidden.
    EXPECT_FALSE(Window().Dispatch(ID_VIEW_STANDARD_TOOLBAR));
}

TEST_F(WindowTest, TabKindsSwapTheToolBars)
{
    Start();
    // The text tab sits at index 0 and the folder tab, opened last, is active; only the active
    // kind's bars are visible.
    Window().Dispatch(ID_COMPARE_TEXT);
    Window().Dispatch(ID_COMPARE_FOLDERS);
    Idle();
    EXPECT_TRUE(Window().ControlBarOf(ST_FOLDER_COMPARE).standard->isVisible());
    EXPECT_FALSE(Window().ControlBarOf(ST_TEXT_COMPARE).standard->isVisible());
    Window().Tabs()->setCurrentIndex(0);
    Idle();
    EXPECT_TRUE(Window().ControlBarOf(ST_TEXT_COMPARE).standard->isVisible());
    EXPECT_TRUE(Window().ControlBarOf(ST_TEXT_COMPARE).find->isVisible());
    EXPECT_FALSE(Window().ControlBarOf(ST_FOLDER_COMPARE).standard->isVisible());
}

TEST_F(WindowTest, EscapeClosesOrLeavesFullScreenAsTheSettingSays)
{
    Start();
    Window().Dispatch(ID_COMPARE_FOLDERS);
    Window().Dispatch(ID_COMPARE_FOLDERS);
    // Two tabs in full screen: with the setting at its start value Escape closes the active tab
    // and keeps full screen.
    Window().SetFullScreen(true);
    QTest::keyClick(Window().Tabs(), Qt::Key_Escape);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 1);
    EXPECT_TRUE(Window().IsFullScreen());

    // With closing turned off, the same key leaves full screen and the tab count stays 1.
    CAppSettings::Instance().m_escToClose = false;
    QTest::keyClick(Window().Tabs(), Qt::Key_Escape);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 1);
    EXPECT_FALSE(Window().IsFullScreen());
}

TEST_F(WindowTest, CtrlCInTheFindBoxCopiesItsText)
{
    Start();
    Window().Dispatch(ID_COMPARE_FOLDERS);
    // The window must be active and the event loop idle for the line edit to take the focus that
    // routes Ctrl+C to it.
    Window().activateWindow();
    Idle();
    QLineEdit* find = Window().ControlBarOf(ST_FOLDER_COMPARE).findText;
    find->setFocus();
    find->setText("needle");
    find->selectAll();
    // Clearing first means the check passes only if the key press put the selected text on the
    // clipboard.
    QApplication::clipboard()->clear();
    QTest::keyClick(find, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "needle");
}

TEST_F(WindowTest, AMalformedComparisonFileShowsTheReadersErrorAndOpensNothing)
{
    Start();
    // The reader's error reaches the user as one prompt naming the file, the call returns null and
    // no tab opens.
    const std::string file = temp.WriteFile("broken.cmp", "<not a comparison");
    EXPECT_EQ(app->OpenComparisonFile(file), nullptr);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_NE(prompt.Asked()[0].text.find("broken.cmp"), std::string::npos);
    EXPECT_TRUE(TabTitles().isEmpty());
}

TEST_F(WindowTest, ASavedComparisonReopensIntoTheSameTabAndAFolderTargetShowsTheReason)
{
    Start();
    CCompareFrame* frame = app->OpenSessionWindow(FolderSession(temp / "left", temp / "right"));
    // A folder as the save target fails with one error prompt and leaves the folder in place.
    desktop.saveFile = QString::fromStdString(temp / "other");
    Window().Dispatch(ID_SAVE_COMPARISON);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(std::filesystem::is_directory(temp / "other"));

    desktop.saveFile = QString::fromStdString(temp / "saved.cmp");
    Window().Dispatch(ID_SAVE_COMPARISON);
    // A successful save records the file on the frame, so opening it again returns that frame
    // without a new tab.
    EXPECT_EQ(frame->ComparisonFile(), temp / "saved.cmp");
    EXPECT_EQ(app->OpenComparisonFile(temp / "saved.cmp"), frame);
    EXPECT_EQ(Window().Tabs()->count(), 1);
}

TEST_F(WindowTest, HelpGoesToTheUrlHandlerOrSaysItIsMissing)
{
    Start();
    // The missing help is reported in a prompt and no URL is opened.
    Window().Dispatch(ID_HELP_CONTENTS);
    // The test's program folder has no help beside it.
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].text, "Help file is missing!");
    // A build without a support address has no entry for it, and the command does nothing.
    EXPECT_FALSE(Window().Dispatch(ID_HELP_SUBMIT_QUESTIONS));
    EXPECT_TRUE(desktop.openedUrls.isEmpty());

    // With the help installed where the program folder says.
    std::filesystem::create_directories(temp / "help");
    temp.WriteFile("help/index.html", "<html></html>");
    temp.WriteFile("help/command_line.html", "<html></html>");
    // AppFolder points the help lookup at the temporary folder and is deleted right after, so only
    // this command sees it; the URL handler gets the page and no new prompt is shown.
    CSettingsStore::User().WriteString("", "AppFolder", temp.Path());
    Window().Dispatch(ID_HELP_COMMAND_LINE);
    CSettingsStore::User().DeleteValue("", "AppFolder");
    ASSERT_EQ(desktop.openedUrls.size(), 1);
    EXPECT_EQ(desktop.openedUrls[0].toLocalFile(),
              QString::fromStdString(temp / "help/command_line.html"));
    EXPECT_EQ(prompt.Asked().size(), 1u);
}

TEST(KeyboardShortcutsHelp, ListsEveryShortcutOfTheCommandTable)
{
    // Each command with a shortcut needs a row: for "Ctrl+A; Ctrl+B" and menu text "&Next" the
    // page must hold "<tr><td>Ctrl+A or Ctrl+B</td><td>Next</td>", with any '&' in the keys
    // written as "&amp;".
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/docs/help/keyboard_shortcuts.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    for (const COMMAND_INFO& info : CommandTable()) {
        // An empty shortcut string means the command has no shortcut and needs no row.
        if (!*info.shortcut)
            continue;
        // A command with several shortcuts lists them in one row.
        const QString keys = QString(info.shortcut).replace("; ", " or ").replace("&", "&amp;");
        const QString row =
            QString("<tr><td>%1</td><td>%2</td>").arg(keys, QString(info.menuText).remove('&'));
        EXPECT_TRUE(page.contains(row)) << info.menuText;
    }
}

TEST_F(WindowTest, ARecentComparisonFileThatNoLongerOpensLeavesTheList)
{
    Start();
    CFolderCompareSession session = FolderSession(temp / "left", temp / "right");
    const std::string file = temp / "recent.cmp";
    // Opening the saved file puts it at the head of the recent list; the frames are then closed
    // and the file removed so reopening it fails.
    ASSERT_EQ(CComparisonFileIO::Save(file, {&session}, -1), 0);
    ASSERT_NE(app->OpenComparisonFile(file), nullptr);
    ASSERT_EQ(app->RecentComparisonFiles()[0], file);
    Window().CloseAllFrames();
    std::filesystem::remove(file);

    QMenu* recent = nullptr;
    // The submenu is looked up by its text under the first menu of the menu bar.
    for (QAction* entry : Window().menuBar()->actions().first()->menu()->actions())
        if (entry->menu() && entry->text() == "Recent &Comparison Files")
            recent = entry->menu();
    ASSERT_NE(recent, nullptr);
    // Emitted as opening the menu would, before its entries are checked.
    emit recent->aboutToShow();
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_TRUE(recent->actions().first()->text().endsWith("recent.cmp"));
    // Triggering the vanished file gives one prompt, empties its place in the list and opens no
    // tab.
    recent->actions().first()->trigger();
    EXPECT_EQ(prompt.Asked().size(), 1u);
    EXPECT_TRUE(app->RecentComparisonFiles()[0].empty());
    EXPECT_TRUE(TabTitles().isEmpty());
}

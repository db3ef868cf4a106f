// What a Linux desktop user expects of the window: real icons on every tool bar, Ctrl+S,
// Ctrl+Q and Ctrl+Shift+Z, an Escape that never ends the program, menus that fit a small
// screen, and no menu entry or button that nothing handles.
#include "UiFixture.h"
#include "ui/merge/MergeFrame.h"

#include "store/settings/AppSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextFileTypes.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/CompareFrame.h"
#include "ui/commands/CommandIcons.h"
#include "ui/commands/CommandTable.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderCompareView.h"
#include "ui/folder/FolderTreeView.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/widgets/ControlBar.h"
#include "ui/widgets/ReadableColour.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string, because the iterator starts at its end.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every action of a menu and its submenus, with the path of titles that leads to it.
void CollectActions(QMenu* menu, const QString& path,
                    std::vector<std::pair<QString, QAction*>>& actions)
{
    // Menus that fill themselves lazily add their entries on this signal, so they are listed
    // complete.
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Titles build up as, for example, "&File > Recent > name", which the failure messages
        // print.
        const QString title = path + " > " + action->text();
        // A submenu's own action is not recorded; only the leaves it leads to are.
        if (action->menu())
            CollectActions(action->menu(), title, actions);
        else
            actions.emplace_back(title, action);
    }
}

// The window kinds with their menus and tool bars, each opened by `open`.
struct WINDOW_KIND {
    // The window kind value, printed in failure messages to name the window that failed.
    int kind;
    std::function<void()> open;
};

} // namespace

class DesktopHabitsTest : public UiTest {
protected:
    // Creates left and right folders holding a.txt with different contents, so the folder, hex and
    // merge kinds have a differing pair. Each `open` starts the application afresh, so callers
    // must call Close() between kinds.
    std::vector<WINDOW_KIND> Kinds()
    {
        std::filesystem::create_directories(temp / "left");
        std::filesystem::create_directories(temp / "right");
        temp.WriteFile("left/a.txt", "a\n");
        temp.WriteFile("right/a.txt", "b\n");
        return {
            {CAppletFrame::KIND_START_PAGE, [this] { Start({}, true); }},
            {ST_FOLDER_COMPARE, [this] { OpenFolders(temp / "left", temp / "right"); }},
            {ST_TEXT_COMPARE, [this] { OpenTextFiles("a\n", "b\n"); }},
            {ST_HEX_COMPARE,
             [this] {
                 // The hex kind is chosen on the command line; Idle lets the comparison settle
                 // before its menus are read.
                 Start({"-t:hex", temp / "left/a.txt", temp / "right/a.txt"});
                 Idle();
             }},
            {CMergeFrame::KIND_MERGE,
             [this] {
                 // The merge kind needs a third, base file and names its output file in the last
                 // argument.
                 temp.WriteFile("base.txt", "a\n");
                 Start({"-merge", temp / "left/a.txt", temp / "base.txt", temp / "right/a.txt",
                        "-output:" + (temp / "merged.txt")});
                 Idle();
             }},
        };
    }
    // The left pane of the active comparison takes the focus.
    void FocusFirstPane()
    {
        // Without a comparison frame, as on the start page, the method returns and no pane takes
        // the focus.
        auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
        QWidget* pane = nullptr;
        if (!frame)
            return;
        if (auto* folder = dynamic_cast<CFolderCompareView*>(frame->View()))
            pane = folder->Tree(0);
        else if (auto* text = dynamic_cast<CTextCompareView*>(frame->View()))
            pane = text->Pane(0);
        else if (auto* hex = dynamic_cast<CHexCompareView*>(frame->View()))
            pane = hex->Pane(0);
        // The active comparison must be one of the three view kinds tried above, or the test fails
        // here.
        ASSERT_NE(pane, nullptr);
        pane->setFocus();
        // Lets the focus change take effect before command states are read.
        Idle();
    }
    void Close()
    {
        // Hides the window and drops the application, then lets pending events run so the next
        // kind starts from nothing.
        Window().hide();
        app.reset();
        Idle();
    }
    // The menus of the active window and its two tool bars' actions.
    std::vector<std::pair<QString, QAction*>> Entries()
    {
        // Lets pending updates run first, so the menus and tool bars belong to the active kind.
        Idle();
        std::vector<std::pair<QString, QAction*>> entries;
        for (QAction* top : Window().menuBar()->actions())
            if (top->menu())
                CollectActions(top->menu(), top->text(), entries);
        // Only the control bar of the active kind is read; a missing standard or find bar
        // contributes no entries.
        const CControlBar& bar = Window().ControlBarOf(Window().ActiveKind());
        // Tool bar actions count only when they carry data, the command id; separators and plain
        // widgets are skipped.
        for (QToolBar* toolBar : {bar.standard, bar.find})
            for (QAction* action : toolBar ? toolBar->actions() : QList<QAction*>())
                if (!action->isSeparator() && action->data().isValid())
                    entries.emplace_back("tool bar > " + action->toolTip(), action);
        return entries;
    }
};

TEST_F(DesktopHabitsTest, EveryToolBarButtonShowsADrawnIconAndNoLetters)
{
    // Each button's icon is a picture at both scales; no command draws its letters any more.
    const QPalette dark(QColor(0x30, 0x30, 0x30));
    // Commands without a bundled icon name are skipped; every other one must render.
    for (const COMMAND_INFO& info : CommandTable()) {
        if (!*info.bundledIcon)
            continue;
        // Rendered against a dark palette, so a correctly drawn icon uses the palette's light text
        // colour.
        const QIcon icon = BundledIcon(info.bundledIcon, dark);
        ASSERT_FALSE(icon.isNull()) << info.bundledIcon;
        for (qreal scale : {1.0, 2.0}) {
            // A 16x16 pixmap at device scale 2.0 is 32 pixels wide, which the next check confirms.
            const QImage image = icon.pixmap(QSize(16, 16), scale).toImage();
            EXPECT_EQ(image.width(), int(16 * scale)) << info.bundledIcon;
            // Drawn in the palette's text colour, light on the dark palette.
            int lit = 0;
            // Each pixel that is more than half opaque counts as drawn and must be light, grey
            // above 128.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 128) {
                        ++lit;
                        EXPECT_GT(qGray(image.pixel(x, y)), 128) << info.bundledIcon;
                    }
            // At least 4 drawn pixels at scale 1 and 16 at scale 2, so a near-blank icon fails.
            EXPECT_GT(lit, 4 * scale * scale) << info.bundledIcon;
        }
    }
    // Every non-separator button of every default tool bar and find bar must name a command that
    // has a bundled icon.
    for (auto buttons : {DefaultToolBarButtons(), FolderToolBarButtons(), TextToolBarButtons(),
                         HexToolBarButtons(), EditorToolBarButtons(), FolderFindButtons(),
                         TextFindButtons(), HexFindButtons()})
        for (int id : buttons) {
            if (id != SEPARATOR) {
                const COMMAND_INFO& info = GetCommandInfo(CommandId(id));
                EXPECT_TRUE(*info.bundledIcon) << info.menuText;
            }
        }
    EXPECT_FALSE(ProgramIcon().isNull());
    // The window icon is only checked once an application has started.
    Start();
    EXPECT_FALSE(Window().windowIcon().isNull());
}

TEST_F(DesktopHabitsTest, CtrlSSavesTheModifiedSideOfATextComparison)
{
    // The two sides end up as left.txt and right.txt in the temporary folder, as the reads below
    // show.
    CTextCompareView& view = OpenTextFiles("one\n", "two\n");
    Window().show();
    // The window must be shown and active for the Ctrl shortcuts to reach it.
    QApplication::setActiveWindow(&Window());
    CTextCompareObjectView* right = view.Pane(1);
    right->setFocus();
    right->SetCursor(TEXTPOS{0, 3});
    QTest::keyClicks(right, "!");
    ASSERT_TRUE(view.IsSideModified(1));
    Idle();
    // Saves only the modified right side; the left file keeps its bytes.
    QTest::keyClick(right, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(view.IsSideModified(1));
    EXPECT_EQ(ReadFile(temp / "right.txt"), "two!\n");
    EXPECT_EQ(ReadFile(temp / "left.txt"), "one\n");

    // Ctrl+Shift+Z redoes beside Ctrl+Y.
    Idle();
    // Undo removes the "!" typed above; the redo shortcut then has to bring it back.
    QTest::keyClick(right, Qt::Key_Z, Qt::ControlModifier);
    Idle();
    ASSERT_EQ(AllText(view.Doc().GetSideBuffer(1)), "two\n");
    QTest::keyClick(right, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AllText(view.Doc().GetSideBuffer(1)), "two!\n");
}

TEST_F(DesktopHabitsTest, CtrlSSavesTheModifiedSideOfAHexComparison)
{
    // Two bytes per side, so one typed byte changes exactly one position.
    temp.WriteFile("left.bin", "AB");
    temp.WriteFile("right.bin", "CD");
    CHexCompareView* view = &StartHexComparison(temp / "left.bin", temp / "right.bin");
    Window().show();
    QApplication::setActiveWindow(&Window());
    view->Pane(0)->setFocus();
    Idle();
    // The hex digits 4 and 3 overwrite the first byte with 0x43, which is "C", so the left file
    // becomes "CB".
    QTest::keyClicks(view->Pane(0), "43");
    ASSERT_TRUE(view->IsSideModified(0));
    Idle();
    QTest::keyClick(view->Pane(0), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(view->IsSideModified(0));
    EXPECT_EQ(ReadFile(temp / "left.bin"), "CB");
    EXPECT_EQ(ReadFile(temp / "right.bin"), "CD");
}

TEST_F(DesktopHabitsTest, CtrlQWithAModifiedSideAsksSaveFilesFirst)
{
    CTextCompareView& view = OpenTextFiles("one\n", "two\n");
    Window().show();
    QApplication::setActiveWindow(&Window());
    view.Pane(0)->setFocus();
    QTest::keyClicks(view.Pane(0), "x");
    ASSERT_TRUE(view.IsSideModified(0));
    QString asked;
    // The single shot runs inside the modal dialog's own event loop. It records the title and
    // rejects, which cancels the quit; with no modal dialog, `asked` stays empty and the check
    // fails.
    QTimer::singleShot(0, [&asked] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = dialog->windowTitle();
            dialog->reject();
        }
    });
    // Ctrl+Q blocks here until the timer above rejects the dialog.
    QTest::keyClick(view.Pane(0), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(asked, "Save Files");
    // Cancelled: the window and its change stay.
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(view.IsSideModified(0));
}

TEST_F(DesktopHabitsTest, EscapeNeverEndsTheProgramNorClosesTheStartPageOrTheLastTab)
{
    // Escape-to-close is switched on, so the test shows that even then Escape never ends the
    // program.
    CAppSettings::Instance().m_escToClose = true;
    Start({}, true);
    Window().show();
    Idle();
    ASSERT_EQ(Window().Tabs()->count(), 1);
    // With the start page as the only tab, Escape must neither close it nor end the program.
    QTest::keyClick(Window().Tabs(), Qt::Key_Escape);
    Idle();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().Tabs()->count(), 1);

    // A comparison beside the start page closes on Escape; the start page then stays.
    Window().Dispatch(ID_COMPARE_FOLDERS);
    // The folder comparison opens in a second tab beside the start page.
    ASSERT_EQ(Window().Tabs()->count(), 2);
    QTest::keyClick(Window().Tabs(), Qt::Key_Escape);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 1);
    EXPECT_EQ(Window().ActiveFrame()->Kind(), CAppletFrame::KIND_START_PAGE);

    // Escape in the find box goes back to the window and closes nothing.
    Window().Dispatch(ID_COMPARE_FOLDERS);
    // The find box of the folder comparison's control bar.
    QLineEdit* find = Window().ControlBarOf(ST_FOLDER_COMPARE).findText;
    QApplication::setActiveWindow(&Window());
    find->setFocus();
    Idle();
    QTest::keyClick(find, Qt::Key_Escape);
    Idle();
    EXPECT_EQ(Window().Tabs()->count(), 2);
    // Escape only moved the focus out of the find box; both tabs remain.
    EXPECT_FALSE(find->hasFocus());
}

TEST_F(DesktopHabitsTest, EveryMenuFitsASmallScreen)
{
    // A 768-pixel screen less 100 pixels for panels and the menu bar: no menu may be taller than
    // 668.
    constexpr int SCREEN_HEIGHT = 768;
    for (const WINDOW_KIND& kind : Kinds()) {
        kind.open();
        Idle();
        std::vector<QMenu*> menus;
        for (QAction* top : Window().menuBar()->actions())
            if (top->menu())
                menus.push_back(top->menu());
        // An index loop, because submenus are appended to `menus` while it is walked; a range loop
        // would be invalidated by push_back.
        for (size_t index = 0; index < menus.size(); ++index) {
            QMenu* menu = menus[index];
            // Lazily filled menus must build their entries before their height is measured.
            emit menu->aboutToShow();
            EXPECT_LE(menu->sizeHint().height(), SCREEN_HEIGHT - 100)
                << kind.kind << " " << menu->title().toStdString();
            for (QAction* action : menu->actions())
                if (action->menu())
                    menus.push_back(action->menu());
        }
        // Each kind starts a new application, so the current one is closed first.
        Close();
    }
}

// A menu entry or button that no link of the command chain knows is a dead command. The
// window's first pane has the focus, as when the user works in it; the commands of a pane
// count as handled.
TEST_F(DesktopHabitsTest, EveryMenuEntryAndButtonOfEveryWindowKindIsHandled)
{
    for (const WINDOW_KIND& kind : Kinds()) {
        kind.open();
        Idle();
        ASSERT_TRUE(Window().ActiveFrame());
        Window().show();
        QApplication::setActiveWindow(&Window());
        FocusFirstPane();
        // An unhandled command id is reported once per kind, even if a menu and a tool bar both
        // show it.
        std::set<int> dead;
        for (const auto& [title, action] : Entries()) {
            // Actions without a command id are skipped.
            if (!action->data().isValid())
                continue; // built in place: the tab list, recent files
            const auto id = static_cast<CommandId>(action->data().toInt());
            // IsHandled is asked with the first pane focused, so commands handled by the pane
            // count.
            if (!Window().IsHandled(id) && dead.insert(id).second)
                ADD_FAILURE() << "window kind " << kind.kind << ": " << title.toStdString()
                              << " has no handler";
        }
        Close();
    }
}

TEST_F(DesktopHabitsTest, FolderColumnsFitTheirRowsOnFirstShow)
{
    // Forty characters.
    const std::string name = "react-dom-server.browser.development.mjs";
    for (const char* side : {"left", "right"}) {
        std::filesystem::create_directories(temp / side);
        temp.WriteFile(std::string(side) + "/" + name, "x");
        temp.WriteFile(std::string(side) + "/short", "x");
    }
    Start();
    Window().resize(1100, 640);
    Window().show();
    CFolderCompareView* view = OpenFolders(temp / "left", temp / "right");
    ASSERT_NE(view, nullptr);
    Idle();
    for (int side = 0; side < 2; ++side) {
        CFolderTreeView* tree = view->Tree(side);
        // The right tree's logical columns follow the left's, offset by SIDE_COLUMNS.
        const int logical = side * CFolderCompareModel::SIDE_COLUMNS + CFolderCompareModel::NAME;
        // The name column must be at least as wide as its content and as the long name drawn in
        // the tree's font.
        EXPECT_GE(tree->columnWidth(logical), tree->ContentWidth(logical));
        EXPECT_GE(tree->columnWidth(logical),
                  tree->fontMetrics().horizontalAdvance(QString::fromStdString(name)));
        // No row has a version or a CRC: those columns take only their headers' room.
        for (int column : {CFolderCompareModel::VERSION, CFolderCompareModel::CRC}) {
            const int empty = side * CFolderCompareModel::SIDE_COLUMNS + column;
            // A column with no values must not be wider than its header's size hint.
            EXPECT_LE(tree->columnWidth(empty), tree->header()->sectionSizeHint(empty));
        }
    }
    // The fitted width is the window's; the width kept for the next is the user's.
    EXPECT_LT(CFolderCompareSettings::Instance().m_columnWidths[0][0],
              view->Tree(0)->columnWidth(CFolderCompareModel::NAME));
}

TEST_F(DesktopHabitsTest, TheNameColumnWidensForTheNamesOfAnExpandedFolder)
{
    const std::string deep = "sub/inner/a-name-long-enough-to-be-cut-short-before.txt";
    for (const char* side : {"left", "right"}) {
        std::filesystem::create_directories(temp / (std::string(side) + "/sub/inner"));
        temp.WriteFile(std::string(side) + "/" + deep, "x");
    }
    Start();
    Window().resize(1100, 640);
    Window().show();
    CFolderCompareView* view = OpenFolders(temp / "left", temp / "right");
    ASSERT_NE(view, nullptr);
    Idle();
    CFolderTreeView* tree = view->Tree(0);
    // The width before expansion, when only "sub" shows at the top level.
    const int before = tree->columnWidth(CFolderCompareModel::NAME);
    // Expand All runs on the worker, so the width is read only after WaitForRun.
    ASSERT_TRUE(Window().Dispatch(ID_EXPAND_ALL));
    WaitForRun(view);
    // For example, a 900-pixel viewport caps the expected width at 600 when the names need more.
    EXPECT_GT(tree->columnWidth(CFolderCompareModel::NAME), before);
    // As wide as the names need, or two thirds of the pane.
    EXPECT_GE(
        tree->columnWidth(CFolderCompareModel::NAME),
        std::min(tree->ContentWidth(CFolderCompareModel::NAME), tree->viewport()->width() * 2 / 3));
}

TEST_F(DesktopHabitsTest, TheWordingIsTheOneALinuxUserReads)
{
    // The title names the comparison once; the desktop adds the program's name.
    std::filesystem::create_directories(temp / "left");
    std::filesystem::create_directories(temp / "right");
    OpenFolders(temp / "left", temp / "right");
    // The title is the two folder names joined by " : ", with no program name.
    EXPECT_EQ(Window().windowTitle(), "left : right");

    // The Help menu keeps what has a target in this build.
    QStringList help;
    // The Help menu is found by its text with mnemonic; if it is missing, the list stays empty and
    // the check below fails.
    for (QAction* top : Window().menuBar()->actions())
        if (top->text() == "&Help")
            for (QAction* entry : top->menu()->actions())
                if (!entry->isSeparator())
                    help.append(entry->text());
    EXPECT_EQ(help, (QStringList{"&Contents", "&Keyboard Shortcuts", "Command &Line",
                                 "&About Quorvane..."}));
}

TEST_F(DesktopHabitsTest, ATabCarriesTheDifferenceMarkerWhileItsComparisonDiffers)
{
    CTextCompareView& view = OpenTextFiles("same\n", "other\n");
    // Samples pixel (12, 12) of the tab icon at scale 1; the marker counts as drawn when that
    // pixel is mostly red and nearly opaque.
    const auto marked = [this] {
        const QImage icon = Window().Tabs()->tabIcon(0).pixmap(QSize(16, 16), 1.0).toImage();
        return QColor(icon.pixel(12, 12)).red() > 150 && qAlpha(icon.pixel(12, 12)) > 200;
    };
    Idle();
    EXPECT_TRUE(Window().ActiveFrame()->ShowsDifferences());
    EXPECT_TRUE(marked());
    // Copied across, the sides are equal: the marker goes.
    view.Pane(0)->setFocus();
    ASSERT_TRUE(Window().Dispatch(ID_COPY_ALL_TO_RIGHT));
    // Recompares at once, so the marker state is read after the copy, not before a delayed pass.
    view.RecompareNow();
    Idle();
    EXPECT_FALSE(Window().ActiveFrame()->ShowsDifferences());
    EXPECT_FALSE(marked());
}

TEST_F(DesktopHabitsTest, AFolderTabCarriesTheDifferenceMarker)
{
    for (const char* side : {"left", "right"})
        std::filesystem::create_directories(temp / side);
    temp.WriteFile("left/a.txt", "one");
    temp.WriteFile("right/a.txt", "other");
    CFolderCompareView* view = OpenFolders(temp / "left", temp / "right");
    ASSERT_NE(view, nullptr);
    Idle();
    EXPECT_TRUE(view->HasDifferences());
    EXPECT_TRUE(Window().ActiveFrame()->ShowsDifferences());
    const QImage icon = Window().Tabs()->tabIcon(0).pixmap(QSize(16, 16), 1.0).toImage();
    // Only the red channel is checked here; opacity is not.
    EXPECT_GT(QColor(icon.pixel(12, 12)).red(), 150);
}

TEST_F(DesktopHabitsTest, AHexTabCarriesTheDifferenceMarkerOnceItsPassFoundOne)
{
    // WriteFile returns the path it wrote, so the files can be passed straight in; "abc" and "abd"
    // differ only in their last byte.
    StartHexComparison(temp.WriteFile("left.bin", "abc"), temp.WriteFile("right.bin", "abd"));
    EXPECT_TRUE(Window().ActiveFrame()->ShowsDifferences());
    const QImage icon = Window()
                            .Tabs()
                            ->tabIcon(Window().Tabs()->currentIndex())
                            .pixmap(QSize(16, 16), 1.0)
                            .toImage();
    EXPECT_GT(QColor(icon.pixel(12, 12)).red(), 150);
}

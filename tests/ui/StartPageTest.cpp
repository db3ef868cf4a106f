// The start page: the history list's groups and columns, its commands (open, remove, find,
// the bars), re-listing after a comparison closes, and removals that outlast the exit.
#include "UiFixture.h"
#include "WidgetLookup.h"
#include "ui/widgets/FindBox.h"

#include "app/AppFolders.h"
#include "platform/LocalTime.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/SessionFlags.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/StartPageSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/start/StartPageFrame.h"
#include "ui/start/StartPageStatusBar.h"
#include "ui/start/StartPageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <ctime>
#include <filesystem>

namespace {

// One history entry for StartWith: session type, left path, and last comparison time in seconds
// since 1970, where 0 leads to the "Unknown" group.
struct RECORD {
    int type;
    std::string left;
    int64_t time;
};

// Folder and text types get their own session class; every other type becomes a hex session.
std::unique_ptr<CCompareSession> MakeRecord(const RECORD& record, const std::string& right)
{
    std::unique_ptr<CCompareSession> session;
    if (record.type == ST_FOLDER_COMPARE)
        session = std::make_unique<CFolderCompareSession>();
    else if (record.type == ST_TEXT_COMPARE)
        session = std::make_unique<CTextCompareSession>();
    else
        session = std::make_unique<CHexCompareSession>();
    session->objects[0].path = record.left;
    session->objects[1].path = right;
    // The time decides the record's age group on the start page.
    session->lastCompareTime = record.time;
    return session;
}

// Seconds since 1970 of noon on the local day `daysBack` days and `monthsBack` months ago.
int64_t LocalNoon(int daysBack, int monthsBack = 0)
{
    // Takes today's local date, then steps back by the given days and months.
    const time_t now = std::time(nullptr);
    struct tm today {};
    localtime_r(&now, &today);
    // For three days back on the 10th this asks for day 7. Near a month's start the day number
    // falls to zero or below. Adding 12 * 3600 moves from that midnight to noon.
    return LocalMidnight(today.tm_year + 1900, today.tm_mon + 1 - monthsBack,
                         today.tm_mday - daysBack) +
           12 * 3600;
}

class StartPageTest : public UiTest {
protected:
    void TearDown() override
    {
        // Start page settings go back to defaults after each test, since some tests change them
        // (the bars test turns both bars off).
        CStartPageSettings::Instance() = CStartPageSettings();
        UiTest::TearDown();
    }

    // Starts the program with the start page over a history file of these records.
    void StartWith(const std::vector<RECORD>& records)
    {
        // sessions owns the records; pointers is the form Save takes, so sessions must live until
        // Save returns.
        std::vector<std::unique_ptr<CCompareSession>> sessions;
        std::vector<const CCompareSession*> pointers;
        for (const RECORD& record : records) {
            // Every record gets the same right path, temp / "right".
            sessions.push_back(MakeRecord(record, temp / "right"));
            pointers.push_back(sessions.back().get());
        }
        // The data folder is made first because Save writes the history file into it.
        std::filesystem::create_directories(CAppFolders::GetDataFolder());
        ASSERT_EQ(CComparisonFileIO::Save(CAppFolders::GetHistoryPath(), pointers, -1), 0);
        // true starts the program on the start page.
        Start({}, true);
        ASSERT_NE(app->StartPage(), nullptr);
    }

    CStartPageView& View() { return *app->StartPage()->View(); }

    // The left paths of the rows, from the top.
    QStringList Lefts()
    {
        QStringList lefts;
        // RecordRows lists record rows only, skipping group titles; column 1 holds the left path.
        for (QTreeWidgetItem* row : View().RecordRows())
            lefts.append(row->text(1));
        return lefts;
    }
    QStringList HistoryLefts()
    {
        QStringList lefts;
        // Reads the application's in-memory history, so tests can check that the list and the
        // store agree.
        const CHistoryCompareRecordList& history = app->UserData().GetHistory();
        for (int index = 0; index < history.GetCount(); ++index)
            lefts.append(PathToQString(history.GetAt(index).objects[0].path));
        return lefts;
    }
    void Select(std::initializer_list<int> rows)
    {
        View().clearSelection();
        const QList<QTreeWidgetItem*> all = View().RecordRows();
        // Row numbers index RecordRows, so row 1 is the second record whatever group it falls in.
        for (int row : rows)
            all[row]->setSelected(true);
    }
    // The find box of the start page's own control bar.
    QLineEdit* FindBox() { return Window().ControlBarOf(CAppletFrame::KIND_START_PAGE).findText; }
};

TEST_F(StartPageTest, RecordsGroupByAgeUnderTitlesWithTheirDayAndShowTheirColumns)
{
    const int64_t now = std::time(nullptr);
    // Each record lands in a different group: today, yesterday, three days ago, a month back
    // (older), and time 0 (unknown).
    StartWith({{ST_TEXT_COMPARE, "/today", now},
               {ST_FOLDER_COMPARE, "/yesterday", LocalNoon(1)},
               {ST_HEX_COMPARE, "/three", LocalNoon(3)},
               {ST_TEXT_COMPARE, "/month", LocalNoon(0, 1)},
               {ST_FOLDER_COMPARE, "/never", 0}});
    CStartPageView& view = View();
    // Five group items, one per record.
    ASSERT_EQ(view.topLevelItemCount(), 5);
    const struct {
        int group;
        const char* prefix;
        int64_t day;
        const char* left;
    } expected[] = {
        {CHistoryCompareRecordList::GROUP_TODAY, "Today - ", now, "/today"},
        {CHistoryCompareRecordList::GROUP_TODAY + 1, "Yesterday - ", LocalNoon(1), "/yesterday"},
        {CHistoryCompareRecordList::GROUP_TODAY + 3, "3 days ago - ", LocalNoon(3), "/three"},
        {CHistoryCompareRecordList::GROUP_OLDER, "More than 6 days ago", 0, "/month"},
        {CHistoryCompareRecordList::GROUP_UNKNOWN, "Unknown", 0, "/never"},
    };
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(expected[index].prefix);
        QTreeWidgetItem* group = view.topLevelItem(index);
        const QString title = group->text(0);
        EXPECT_TRUE(title.startsWith(expected[index].prefix)) << title.toStdString();
        // Groups with a day show its weekday and ISO date. The older and unknown groups show only
        // their fixed text.
        if (expected[index].day != 0) {
            // The weekday in the user's language and the date of that day.
            const QDate date = QDateTime::fromSecsSinceEpoch(expected[index].day).date();
            EXPECT_EQ(title, expected[index].prefix + QLocale().toString(date, "dddd") + ' ' +
                                 date.toString("yyyy-MM-dd"));
        } else {
            EXPECT_EQ(title, expected[index].prefix);
        }
        // Group titles cannot be selected, so a selection only ever holds records.
        EXPECT_FALSE(group->flags() & Qt::ItemIsSelectable);
        ASSERT_EQ(group->childCount(), 1);
        EXPECT_EQ(group->child(0)->text(1), expected[index].left);
        EXPECT_EQ(group->child(0)->text(2), PathToQString(temp / "right"));
    }
    EXPECT_EQ(view.headerItem()->text(1), "Left");
    EXPECT_EQ(view.headerItem()->text(2), "Right");
    EXPECT_EQ(view.headerItem()->text(3), "Time");
    // Column 0 is fixed at 24, and the time column is at least 128 wide.
    EXPECT_EQ(view.columnWidth(0), 24);
    EXPECT_GE(view.columnWidth(3), 128);
    EXPECT_EQ(view.topLevelItem(1)->child(0)->text(3),
              QDateTime::fromSecsSinceEpoch(LocalNoon(1)).toString("yyyy-MM-dd HH:mm:ss"));
    // A record with time 0 shows an empty time cell.
    EXPECT_TRUE(view.topLevelItem(4)->child(0)->text(3).isEmpty());

    // Rows 2 and 5 go, by record, though the first removal moves the rows after it.
    Select({1, 4});
    EXPECT_TRUE(IsEnabled(ID_REMOVE_RECORDS));
    ASSERT_TRUE(Window().Dispatch(ID_REMOVE_RECORDS));
    // "/yesterday" and "/never" are gone.
    EXPECT_EQ(Lefts(), (QStringList{"/today", "/three", "/month"}));
    EXPECT_EQ(HistoryLefts(), Lefts());
    // The two groups left empty disappear, leaving 3.
    EXPECT_EQ(view.topLevelItemCount(), 3);
    EXPECT_EQ(app->StartPage()->PageStatusBar()->CountText(), "3 records");
}

TEST_F(StartPageTest, RemovingAllOfAKindKeepsTheOthersInOrderAndClearEmptiesTheList)
{
    const int64_t now = std::time(nullptr);
    StartWith({{ST_FOLDER_COMPARE, "/f1", now},
               {ST_TEXT_COMPARE, "/t1", now},
               {ST_HEX_COMPARE, "/h1", now},
               {ST_TEXT_COMPARE, "/t2", now},
               {ST_FOLDER_COMPARE, "/f2", now}});
    // Nothing selected: the commands on a selection are off, those on the list on.
    View().clearSelection();
    // Idle lets the command states update for the empty selection.
    Idle();
    EXPECT_FALSE(IsEnabled(ID_OPEN_RECORD));
    EXPECT_FALSE(IsEnabled(ID_REMOVE_RECORDS));
    for (CommandId id : {ID_REMOVE_ALL_FOLDER_RECORDS, ID_REMOVE_ALL_TEXT_RECORDS,
                         ID_REMOVE_ALL_HEX_RECORDS, ID_CLEAR_HISTORY, ID_SELECT_ALL_RECORDS})
        EXPECT_TRUE(IsEnabled(id)) << id;

    // Only "/t1" and "/t2" go; the folder and hex records keep their relative order.
    ASSERT_TRUE(Window().Dispatch(ID_REMOVE_ALL_TEXT_RECORDS));
    EXPECT_EQ(Lefts(), (QStringList{"/f1", "/h1", "/f2"}));
    EXPECT_EQ(HistoryLefts(), Lefts());
    ASSERT_TRUE(Window().Dispatch(ID_SELECT_ALL_RECORDS));
    // Select all covers the 3 remaining records and no group rows.
    EXPECT_EQ(View().SelectedRecords().size(), 3);
    ASSERT_TRUE(Window().Dispatch(ID_REMOVE_ALL_HEX_RECORDS));
    EXPECT_EQ(Lefts(), (QStringList{"/f1", "/f2"}));
    // The survivors stay selected.
    EXPECT_EQ(View().SelectedRecords().size(), 2);

    // Clearing empties both the list and the stored history.
    ASSERT_TRUE(Window().Dispatch(ID_CLEAR_HISTORY));
    EXPECT_TRUE(Lefts().isEmpty());
    EXPECT_EQ(app->UserData().GetHistory().GetCount(), 0);
    Idle();
    // With no records, the commands that work on the list turn off as well.
    for (CommandId id : {ID_CLEAR_HISTORY, ID_SELECT_ALL_RECORDS, ID_REMOVE_ALL_FOLDER_RECORDS})
        EXPECT_FALSE(IsEnabled(id)) << id;
}

TEST_F(StartPageTest, FindSearchesTheRowsAfterOrBeforeTheSelectedOne)
{
    const int64_t now = std::time(nullptr);
    // The case-sensitive match "alpha" fits rows 0 and 3 only; "/Alpha2" fails on its capital.
    StartWith({{ST_TEXT_COMPARE, "/alpha", now},
               {ST_TEXT_COMPARE, "/beta", now},
               {ST_TEXT_COMPARE, "/Alpha2", now},
               {ST_TEXT_COMPARE, "/alpha3", now}});
    ASSERT_NE(FindBox(), nullptr);
    // An empty search text disables the find commands.
    FindBox()->clear();
    Idle();
    EXPECT_FALSE(IsEnabled(ID_FIND_NEXT));
    FindBox()->setText("alpha");
    Idle();
    EXPECT_TRUE(IsEnabled(ID_FIND_NEXT));
    EXPECT_TRUE(IsEnabled(ID_FIND_PREVIOUS));

    // No selection: the search starts after the first row; case counts.
    View().clearSelection();
    // Starting after row 0: row 1 "/beta" has no match, row 2 "/Alpha2" fails on case, and row 3
    // "/alpha3" is selected.
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_EQ(View().SelectedRecords().size(), 1);
    EXPECT_EQ(View().RecordRows()[3]->isSelected(), true);
    // From the last row nothing follows: the selection stays.
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_TRUE(View().RecordRows()[3]->isSelected());
    EXPECT_EQ(View().SelectedRecords().size(), 1);
    // Going back from row 3: row 2 fails on case, row 1 has no match, and row 0 is selected.
    ASSERT_TRUE(Window().Dispatch(ID_FIND_PREVIOUS));
    EXPECT_TRUE(View().RecordRows()[0]->isSelected());
    EXPECT_EQ(View().SelectedRecords().size(), 1);
    // The right column and the time are searched too.
    FindBox()->setText(PathToQString(temp / "right"));
    // The right path is in every row's right column, so the search from row 0 lands on row 1.
    ASSERT_TRUE(Window().Dispatch(ID_FIND_NEXT));
    EXPECT_TRUE(View().RecordRows()[1]->isSelected());

    // What was searched, found or not, is offered again by the start page's and the folder
    // comparisons' find boxes, newest first.
    for (int kind : {CAppletFrame::KIND_START_PAGE, int(ST_FOLDER_COMPARE)}) {
        // The folder comparison bar is looked up by the session type cast to int.
        CFindBox* box = Window().ControlBarOf(kind).findBox;
        // Refresh reloads the box's items before they are read.
        box->Refresh();
        ASSERT_GE(box->count(), 2);
        EXPECT_EQ(box->itemText(0), PathToQString(temp / "right"));
        EXPECT_EQ(box->itemText(1), "alpha");
    }
}

TEST_F(StartPageTest, OpenActivatesAnEqualTabAndAClosedComparisonComesOnTop)
{
    const std::string left = temp / "left", right = temp / "right";
    std::filesystem::create_directories(left);
    std::filesystem::create_directories(right);
    std::filesystem::create_directories(temp / "other");
    const int64_t now = std::time(nullptr);
    // The "left" record is newer, so it is row 0.
    StartWith({{ST_FOLDER_COMPARE, left, now - 10}, {ST_FOLDER_COMPARE, temp / "other", now - 20}});
    Select({0});
    // Opening it adds a folder comparison tab next to the start page, making two tabs.
    ASSERT_TRUE(Window().Dispatch(ID_OPEN_RECORD));
    Idle();
    ASSERT_EQ(TabTitles().size(), 2);
    CAppletFrame* opened = Window().ActiveFrame();
    ASSERT_NE(opened, app->StartPage());

    // Opening the record again activates the open tab.
    Window().ActivateFrame(app->StartPage());
    // Opening the same record again finds the open tab, so no third tab appears.
    Select({0});
    ASSERT_TRUE(Window().Dispatch(ID_OPEN_RECORD));
    Idle();
    EXPECT_EQ(TabTitles().size(), 2);
    EXPECT_EQ(Window().ActiveFrame(), opened);

    // "Open Start Page" stays enabled and brings the open page back.
    EXPECT_TRUE(IsEnabled(ID_OPEN_START_PAGE));
    // The command only activates the existing start page and adds no tab.
    ASSERT_TRUE(Window().Dispatch(ID_OPEN_START_PAGE));
    EXPECT_EQ(Window().ActiveFrame(), app->StartPage());
    EXPECT_EQ(TabTitles().size(), 2);

    // A comparison closed meanwhile heads the list once the loop is idle; the selection stays.
    Select({1});
    // Opens a comparison with left temp / "other" and right the "left" folder. Once closed, it is
    // recorded, and its right path shows in row 0's right column.
    app->OpenSessionWindow(*MakeRecord({ST_FOLDER_COMPARE, temp / "other", 0}, left));
    Idle();
    ASSERT_EQ(TabTitles().size(), 3);
    Window().CloseFrame(Window().ActiveFrame());
    Idle();
    ASSERT_EQ(View().RecordRows().size(), 3);
    EXPECT_EQ(View().RecordRows()[0]->text(2), PathToQString(left));
    EXPECT_EQ(View().SelectedRecords().size(), 1);
    // The selection still holds a record whose left path is temp / "other", the one selected
    // before the list was refreshed.
    EXPECT_EQ(View().SelectedRecords()[0]->objects[0].path, temp / "other");
}

TEST_F(StartPageTest, TheContextMenuOffersTheListsCommandsWithOpenAsItsDefault)
{
    StartWith({{ST_TEXT_COMPARE, "/one", std::time(nullptr)},
               {ST_HEX_COMPARE, "/two", std::time(nullptr)}});
    // The window is shown so that visualItemRect has real geometry.
    Window().show();
    Idle();
    CStartPageView& view = View();
    QTreeWidgetItem* second = view.RecordRows()[1];
    QStringList items;
    QString defaultItem;
    bool removeEnabled = false;
    // Runs inside the popup's loop that sendEvent opens. If no popup is active it returns at once,
    // the lists stay empty, and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        EXPECT_EQ(menu->objectName(), "_StartPage");
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items.append(action->text());
        defaultItem = menu->defaultAction() ? menu->defaultAction()->text() : QString();
        // The command's state is read while the menu is still open.
        removeEnabled = Window().Action(ID_REMOVE_RECORDS)->isEnabled();
        menu->close();
    });
    // Aims at the centre of the second record's row, so the menu is for that row.
    const QPoint at = view.visualItemRect(second).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    EXPECT_EQ(items, (QStringList{"&Open", "&Remove", "Remove All &Folder Comparisons",
                                  "Remove All &Text Comparisons", "Remove All &Hex Comparisons",
                                  "&Clear History", "Select &All", "Comparison &Settings..."}));
    EXPECT_EQ(defaultItem, "&Open");
    // The row under the pointer is the one the commands act on.
    EXPECT_TRUE(removeEnabled);
    EXPECT_EQ(view.SelectedRecords(), QList<const CCompareSession*>{view.RecordOf(second)});
}

TEST_F(StartPageTest, TheBarsFollowTheStartPagesOwnSettings)
{
    // No records are needed to test the bars.
    StartWith({});
    CStartPageFrame* page = app->StartPage();
    Window().show();
    Idle();
    // Both bars start on, as the default settings give.
    EXPECT_TRUE(IsChecked(ID_VIEW_NAVIGATION_BAR));
    EXPECT_TRUE(IsChecked(ID_VIEW_STATUS_BAR));
    ASSERT_TRUE(Window().Dispatch(ID_VIEW_NAVIGATION_BAR));
    // Each toggle writes to the start page's own settings, which the next checks read.
    ASSERT_TRUE(Window().Dispatch(ID_VIEW_STATUS_BAR));
    Idle();
    EXPECT_FALSE(CStartPageSettings::Instance().m_showNavigateBar);
    EXPECT_FALSE(CStartPageSettings::Instance().m_showStatusBar);
    EXPECT_FALSE(IsChecked(ID_VIEW_NAVIGATION_BAR));
    EXPECT_FALSE(page->NavigationBar()->isVisible());
    EXPECT_FALSE(page->PageStatusBar()->isVisible());
    // The program's own status bar setting is not the start page's.
    EXPECT_TRUE(CAppSettings::Instance().m_showStatusBar);
    // Toggling again shows the page's status bar once more.
    ASSERT_TRUE(Window().Dispatch(ID_VIEW_STATUS_BAR));
    Idle();
    EXPECT_TRUE(page->PageStatusBar()->isVisible());
}

TEST_F(StartPageTest, ARemovedRecordStaysRemovedAfterExitWhileAnotherProcesssRecordStays)
{
    const int64_t now = std::time(nullptr);
    StartWith({{ST_TEXT_COMPARE, "/removed", now - 100}, {ST_TEXT_COMPARE, "/kept", now - 200}});
    // Another process started at the same time and records a comparison of its own.
    CHistoryCompareRecordList other;
    // Loaded before the removal, so this list still holds "/removed" in memory.
    ASSERT_EQ(other.Load(CAppFolders::GetHistoryPath(), 100), 0);
    const std::string a = temp.WriteFile("a.txt", "a"), b = temp.WriteFile("b.txt", "b");
    CTextCompareSession theirs;
    theirs.objects[0].path = a;
    theirs.objects[1].path = b;
    // Add with mask 0xFFFF returns 1 here, the count of records in this list that the checks
    // expect.
    ASSERT_EQ(other.Add(theirs, 0xFFFF, false), 1);

    Select({0});
    ASSERT_TRUE(Window().Dispatch(ID_REMOVE_RECORDS));
    ASSERT_EQ(Lefts(), QStringList{"/kept"});
    // The other list merges the file and saves while still holding "/removed". Yet the file read
    // after exit lacks it, so the removal outlasts that save, while "a" is kept.
    ASSERT_EQ(other.MergeFile(), 0);
    ASSERT_EQ(other.Save(), 0);
    // Shutdown writes this process's history, and the file is read back after it.
    app->Shutdown();

    CHistoryCompareRecordList after;
    ASSERT_EQ(after.Load(CAppFolders::GetHistoryPath(), 100), 0);
    ASSERT_EQ(after.GetCount(), 2);
    EXPECT_EQ(after.GetAt(0).objects[0].path, a);
    EXPECT_EQ(after.GetAt(1).objects[0].path, "/kept");
}

TEST_F(StartPageTest, ComparisonSettingsOfARecordReplaceItAndItsOldFormStaysOutAfterExit)
{
    const int64_t now = std::time(nullptr);
    StartWith({{ST_TEXT_COMPARE, "/first", now - 100}, {ST_TEXT_COMPARE, "/second", now - 200}});
    // Row 1 ("/second") is both selected and current before the command runs.
    Select({1});
    View().setCurrentItem(View().RecordRows()[1]);
    EXPECT_TRUE(IsEnabled(ID_COMPARISON_SETTINGS));

    QString title;
    QTimer::singleShot(0, [&title] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto* tabs = dialog->findChild<QTabWidget*>();
        // The first combo box on the first tab edits the left path.
        QComboBox* left = tabs->widget(0)->findChildren<QComboBox*>().at(0);
        left->setEditText("/renamed");
        tabs->setCurrentIndex(1);
        // The second tab holds the comparison rules; this turns on ignoring case.
        FindByText<QCheckBox>(tabs->widget(1), "Ignore c&haracter case")->setChecked(true);
        dialog->accept();
    });
    ASSERT_TRUE(Window().Dispatch(ID_COMPARISON_SETTINGS));
    // The title names the record's two file names, "second" and "right".
    EXPECT_EQ(title, "Text Comparison Settings - second : right");
    // The edited record stays in its place in the list, with its new left path.
    EXPECT_EQ(Lefts(), (QStringList{"/first", "/renamed"}));
    const CHistoryCompareRecordList& history = app->UserData().GetHistory();
    ASSERT_EQ(history.GetCount(), 2);
    // The stored record now carries the ignore-case rule bit.
    EXPECT_EQ(dynamic_cast<const CTextCompareSession&>(history.GetAt(1)).rules & TCR_IGNORE_CASE,
              TCR_IGNORE_CASE);

    // After exit the file holds the replaced record in place of the old "/second".
    app->Shutdown();
    CHistoryCompareRecordList after;
    ASSERT_EQ(after.Load(CAppFolders::GetHistoryPath(), 100), 0);
    QStringList lefts;
    for (int index = 0; index < after.GetCount(); ++index)
        lefts.append(PathToQString(after.GetAt(index).objects[0].path));
    EXPECT_EQ(lefts, (QStringList{"/first", "/renamed"}));
}

} // namespace

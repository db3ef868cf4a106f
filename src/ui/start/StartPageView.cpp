/*
 * Rebuilds a two-level tree from the history list: a bold group row for each age group that has
 * records, and under it one row per record, which keeps its record's address in the icon column.
 * Relist saves the selection and the current record as addresses before clearing, then restores
 * them by matching addresses as the rows are rebuilt. The commands live in a map built once in the
 * constructor. The context menu shows the main window's actions for those commands after
 * refreshing their states.
 */
#include "ui/start/StartPageView.h"

#include "store/persist/HistoryCompareRecordList.h"
#include "store/persist/SearchHistory.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/MainFrame.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QSet>

#include <ctime>
#include <map>

namespace {

// Each record row stores its record's address under this role in the icon column. Group rows store
// nothing, which is how RecordOf tells them apart.
constexpr int RECORD_ROLE = Qt::UserRole;
enum Column { COLUMN_ICON, COLUMN_LEFT, COLUMN_RIGHT, COLUMN_TIME, COLUMN_COUNT };
// These widths are in pixels. FitColumns may widen the time column past TIME_WIDTH but never makes
// it narrower.
constexpr int ICON_WIDTH = 24;
constexpr int TIME_WIDTH = 128;

// The list's context menu, with its default first.
constexpr CommandId CONTEXT_MENU[] = {ID_OPEN_RECORD,
                                      ID_REMOVE_RECORDS,
                                      ID_REMOVE_ALL_FOLDER_RECORDS,
                                      ID_REMOVE_ALL_TEXT_RECORDS,
                                      ID_REMOVE_ALL_HEX_RECORDS,
                                      ID_CLEAR_HISTORY,
                                      ID_SELECT_ALL_RECORDS,
                                      ID_COMPARISON_SETTINGS};

// Returns the icon for a record's comparison type. Theme icons fall back to the style's standard
// ones, and an unknown type gets an empty icon.
QIcon TypeIcon(const QStyle* style, int type)
{
    switch (type) {
    case ST_FOLDER_COMPARE:
        return style->standardIcon(QStyle::SP_DirIcon);
    case ST_TEXT_COMPARE:
        return QIcon::fromTheme("text-x-generic", style->standardIcon(QStyle::SP_FileIcon));
    case ST_HEX_COMPARE:
        return QIcon::fromTheme("application-octet-stream",
                                style->standardIcon(QStyle::SP_DriveHDIcon));
    default:
        return QIcon();
    }
}

} // namespace

// Only groups from GROUP_TODAY up to, but not including, GROUP_OLDER are reworded. Their day is
// now's date minus the group's distance from GROUP_TODAY, so GROUP_TODAY + 2 names the date two
// days before today.
QString CStartPageView::GroupTitle(int group, int64_t now)
{
    QString title = ToQString(CHistoryCompareRecordList::GetGroupTitle(group, now));
    if (group < CHistoryCompareRecordList::GROUP_TODAY ||
        group >= CHistoryCompareRecordList::GROUP_OLDER)
        return title;
    // The day in the user's language: "<weekday> <yyyy-MM-dd>" after the " - ".
    const QDate day = QDateTime::fromSecsSinceEpoch(now).date().addDays(
        -(group - CHistoryCompareRecordList::GROUP_TODAY));
    // The list's title is kept up to and including " - ", and the localized weekday and the
    // yyyy-MM-dd date are appended after it.
    const qsizetype dash = title.indexOf(" - ");
    return title.left(dash + 3) + QLocale().toString(day, "dddd") + ' ' +
           day.toString("yyyy-MM-dd");
}

CStartPageView::CStartPageView(CHistoryCompareRecordList& history, QWidget* parent)
    : QTreeWidget(parent), m_history(history)
{
    setObjectName("StartPageView");
    setColumnCount(COLUMN_COUNT);
    setHeaderLabels({QString(), tr("Left"), tr("Right"), tr("Time")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The group rows stand out by their bold title; the icon column needs all of its width.
    setIndentation(0);
    // The header does not size the columns; FitColumns does. The minimum section size is half the
    // icon width, so the header's minimum never holds the 24-pixel icon column wider.
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(ICON_WIDTH / 2);
    // Activating a group row emits nothing, because RecordOf returns null for it.
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (const CCompareSession* record = RecordOf(item))
            emit OpenRecord(*record);
    });
    BuildCommands();
    Relist();
}

// Reads back the address stored under RECORD_ROLE. A group row has none, so its empty variant
// gives null.
const CCompareSession* CStartPageView::RecordOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<const CCompareSession*>(
                      item->data(COLUMN_ICON, RECORD_ROLE).value<const void*>())
                : nullptr;
}

void CStartPageView::Relist()
{
    // These addresses are taken before clear() deletes the rows, and they are used only for
    // comparing against the rebuilt records' addresses.
    const QList<const CCompareSession*> selected = SelectedRecords();
    const CCompareSession* current = RecordOf(currentItem());
    clear();
    // One timestamp is used for the whole pass, so each record's group and each group's title
    // agree even if the clock moves on during the pass.
    const int64_t now = std::time(nullptr);
    std::map<int, QTreeWidgetItem*> groups;
    // Groups are created in enum order from GROUP_TODAY to GROUP_UNKNOWN, which is the order they
    // appear in. A group gets a row only when some record falls into it, found by scanning the
    // history once per group.
    for (int group = CHistoryCompareRecordList::GROUP_TODAY;
         group <= CHistoryCompareRecordList::GROUP_UNKNOWN; ++group) {
        bool used = false;
        for (int index = 0; index < m_history.GetCount() && !used; ++index)
            used = CHistoryCompareRecordList::GetAgeGroup(m_history.GetAt(index).lastCompareTime,
                                                          now) == group;
        if (!used)
            continue;
        auto* groupItem = new QTreeWidgetItem(this);
        groupItem->setText(COLUMN_ICON, GroupTitle(group, now));
        groupItem->setFirstColumnSpanned(true);
        QFont bold = font();
        bold.setBold(true);
        groupItem->setFont(COLUMN_ICON, bold);
        // The group row is enabled but not selectable, so it never joins a selection or
        // SelectedRecords.
        groupItem->setFlags(Qt::ItemIsEnabled);
        groups[group] = groupItem;
    }
    // Records keep the history's order within their group, and each goes under the row made above
    // for its age group.
    for (int index = 0; index < m_history.GetCount(); ++index) {
        const CCompareSession& session = m_history.GetAt(index);
        QTreeWidgetItem* groupItem =
            groups[CHistoryCompareRecordList::GetAgeGroup(session.lastCompareTime, now)];
        auto* row = new QTreeWidgetItem(groupItem);
        row->setData(COLUMN_ICON, RECORD_ROLE,
                     QVariant::fromValue(static_cast<const void*>(&session)));
        row->setIcon(COLUMN_ICON, TypeIcon(style(), session.type));
        row->setText(COLUMN_LEFT, PathToQString(session.objects[0].path));
        row->setText(COLUMN_RIGHT, PathToQString(session.objects[1].path));
        // A time of 0 leaves the Time cell empty.
        if (session.lastCompareTime != 0)
            row->setText(COLUMN_TIME, QDateTime::fromSecsSinceEpoch(session.lastCompareTime)
                                          .toString("yyyy-MM-dd HH:mm:ss"));
        row->setToolTip(COLUMN_LEFT, row->text(COLUMN_LEFT));
        row->setToolTip(COLUMN_RIGHT, row->text(COLUMN_RIGHT));
        if (selected.contains(&session))
            row->setSelected(true);
        if (&session == current)
            setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
    // The tree has no expand decorations, so groups could not be opened by hand and must all start
    // expanded.
    expandAll();
    FitColumns();
}

// Returns only the second level, top to bottom; group rows are left out.
QList<QTreeWidgetItem*> CStartPageView::RecordRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int group = 0; group < topLevelItemCount(); ++group) {
        QTreeWidgetItem* groupItem = topLevelItem(group);
        for (int child = 0; child < groupItem->childCount(); ++child)
            rows.append(groupItem->child(child));
    }
    return rows;
}

QList<const CCompareSession*> CStartPageView::SelectedRecords() const
{
    QList<const CCompareSession*> records;
    for (QTreeWidgetItem* row : RecordRows())
        if (row->isSelected())
            records.append(RecordOf(row));
    return records;
}

void CStartPageView::RemoveRecords(const QList<const CCompareSession*>& records)
{
    // By record, not by position: each removal moves the records after it.
    for (const CCompareSession* record : records)
        m_history.Remove(record);
    Relist();
}

// Addresses are collected first and removed afterwards, because removing while walking by index
// would skip the record after each removed one.
void CStartPageView::RemoveAllOfType(int type)
{
    QList<const CCompareSession*> records;
    for (int index = 0; index < m_history.GetCount(); ++index)
        if (m_history.GetAt(index).type == type)
            records.append(&m_history.GetAt(index));
    RemoveRecords(records);
}

bool CStartPageView::Find(const QString& text, bool forward)
{
    if (text.isEmpty())
        return false;
    const QList<QTreeWidgetItem*> rows = RecordRows();
    // The search starts from the first selected row, or from row 0 when nothing is selected. That
    // start row itself is never tested: the search steps away from it one row at a time and stops
    // at either end without wrapping.
    int current = 0;
    for (int index = 0; index < rows.size(); ++index) {
        if (rows[index]->isSelected()) {
            current = index;
            break;
        }
    }
    const int step = forward ? 1 : -1;
    for (int index = current + step; index >= 0 && index < rows.size(); index += step) {
        QTreeWidgetItem* row = rows[index];
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            // A match is a case-sensitive substring in any column. The icon column holds no text,
            // so it never matches.
            if (row->text(column).contains(text, Qt::CaseSensitive)) {
                // A hit replaces the selection with just that row and scrolls it into view.
                clearSelection();
                setCurrentItem(row);
                row->setSelected(true);
                scrollToItem(row);
                return true;
            }
        }
    }
    return false;
}

void CStartPageView::FindFromBox(bool forward)
{
    const QString text = FindText();
    Find(text, forward);
    // Found or not, the text joins the folder comparisons' recent finds, which the box lists.
    CSearchHistory::Instance().FolderFinds().Add(ToUtf8(text));
}

QString CStartPageView::FindText() const
{
    // The text is empty outside a CMainFrame, or when the start page's control bar has no find
    // box. An empty text keeps Find Next and Find Previous disabled.
    auto* main = qobject_cast<CMainFrame*>(window());
    const QLineEdit* box =
        main ? main->ControlBarOf(CAppletFrame::KIND_START_PAGE).findText : nullptr;
    return box ? box->text() : QString();
}

void CStartPageView::BuildCommands()
{
    // Three enabling tests are shared by the commands: a record is selected, the history is not
    // empty, or the find box holds text.
    const auto selection = [this] { return !SelectedRecords().isEmpty(); };
    const auto records = [this] { return m_history.GetCount() > 0; };
    const auto findText = [this] { return !FindText().isEmpty(); };
    m_commands
        .Add(ID_OPEN_RECORD, {.enabled = selection,
                              .run =
                                  [this] {
                                      // Each selected record is emitted in list order, so a
                                      // multiple selection opens several sessions.
                                      for (const CCompareSession* record : SelectedRecords())
                                          emit OpenRecord(*record);
                                  }})
        .Add(ID_REMOVE_RECORDS,
             {.enabled = selection, .run = [this] { RemoveRecords(SelectedRecords()); }})
        .Add(ID_REMOVE_ALL_FOLDER_RECORDS,
             {.enabled = records, .run = [this] { RemoveAllOfType(ST_FOLDER_COMPARE); }})
        .Add(ID_REMOVE_ALL_TEXT_RECORDS,
             {.enabled = records, .run = [this] { RemoveAllOfType(ST_TEXT_COMPARE); }})
        .Add(ID_REMOVE_ALL_HEX_RECORDS,
             {.enabled = records, .run = [this] { RemoveAllOfType(ST_HEX_COMPARE); }})
        .Add(ID_CLEAR_HISTORY, {.enabled = records,
                                .run =
                                    [this] {
                                        // The list is rebuilt because its rows hold addresses of
                                        // the records that Clear just dropped.
                                        m_history.Clear();
                                        Relist();
                                    }})
        .Add(ID_COMPARISON_SETTINGS,
             {.enabled = selection,
              .run =
                  [this] {
                      // The current row's record is preferred. It is null on a group row or when
                      // there is no current row, and then the first selected record is used
                      // instead, which the command's enabled test requires to exist.
                      const CCompareSession* current = RecordOf(currentItem());
                      emit SettingsRequested(current ? current : SelectedRecords().first());
                  }})
        .Add(ID_SELECT_ALL_RECORDS, {.enabled = records, .run = [this] { selectAll(); }})
        .Add(ID_FIND_NEXT, {.enabled = findText, .run = [this] { FindFromBox(true); }})
        .Add(ID_FIND_PREVIOUS, {.enabled = findText, .run = [this] { FindFromBox(false); }});
}

bool CStartPageView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    return m_commands.Query(id, state);
}

bool CStartPageView::OnCommand(CommandId id)
{
    return m_commands.Run(id);
}

// Every resize recomputes the widths, so Left and Right keep filling the view.
void CStartPageView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    FitColumns();
}

void CStartPageView::FitColumns()
{
    // The time keeps its width, widened when the font needs more to show it whole; Left and
    // Right share what the icon and the time leave.
    const int timeWidth =
        std::max(TIME_WIDTH, fontMetrics().horizontalAdvance("8888-88-88 88:88:88") +
                                 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    // For example, a 600-pixel viewport with a 128-pixel time column gives Left and Right (600 -
    // 24 - 128) / 2 = 224 each. A viewport that is too narrow gives 0, not a negative width.
    const int shared = std::max(0, (viewport()->width() - ICON_WIDTH - timeWidth) / 2);
    setColumnWidth(COLUMN_ICON, ICON_WIDTH);
    setColumnWidth(COLUMN_LEFT, shared);
    setColumnWidth(COLUMN_RIGHT, shared);
    setColumnWidth(COLUMN_TIME, timeWidth);
}

void CStartPageView::contextMenuEvent(QContextMenuEvent* event)
{
    auto* main = qobject_cast<CMainFrame*>(window());
    // Without a main window there are no actions to show, so no menu opens.
    if (!main)
        return;
    // Right-clicking an unselected record row makes it the only selection, so the commands act on
    // it. A row that is already selected keeps a multiple selection, and a group row or empty
    // space leaves the selection unchanged.
    if (QTreeWidgetItem* row = itemAt(viewport()->mapFromGlobal(event->globalPos()));
        row && RecordOf(row) && !row->isSelected()) {
        clearSelection();
        setCurrentItem(row);
        row->setSelected(true);
    }
    // The actions' enabled states are refreshed from the selection just set, before the menu shows
    // them.
    main->UpdateCommandStates();
    QMenu menu(this);
    menu.setObjectName("_StartPage");
    // Items follow CONTEXT_MENU in order, with Open as the bold default. Separators follow Open,
    // the last remove-all command, Clear and Select All.
    for (CommandId id : CONTEXT_MENU) {
        menu.addAction(main->Action(id));
        if (id == ID_OPEN_RECORD)
            menu.setDefaultAction(main->Action(id));
        if (id == ID_OPEN_RECORD || id == ID_REMOVE_ALL_HEX_RECORDS || id == ID_CLEAR_HISTORY ||
            id == ID_SELECT_ALL_RECORDS)
            menu.addSeparator();
    }
    menu.exec(event->globalPos());
}

/*
 * The program's main window. A tab widget holds one CAppletFrame per open window. For each window
 * kind there is a set of menus, a control bar and a tab menu, and these are switched when the
 * active tab's kind changes. Each entry of CommandTable becomes one QAction on this window. Its
 * trigger goes through Dispatch, which checks the command's state and routes it along the chain:
 * active frame, this window, then the application. Action states are refreshed lazily: requests
 * are merged into one zero-time timer, and each menu also refreshes as it opens.
 */
#include "ui/app/MainFrame.h"

#include "store/persist/SearchHistory.h"
#include "store/session/SessionFlags.h"
#include "store/settings/AppSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/app/WebAddresses.h"
#include "ui/commands/CommandIcons.h"
#include "ui/commands/CommandTable.h"
#include "ui/merge/MergeFrame.h"
#include "ui/widgets/FindBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <array>

namespace {

// The text an action shows when its command gives none of its own.
constexpr char kMenuText[] = "quorvaneMenuText";
// Whether a window's tab shows the difference marker.
constexpr char kMarked[] = "quorvaneMarked";

// The kinds CreateMenus builds in its loop; the text editor and merge kinds get their menus
// separately.
constexpr int KINDS[] = {CMainFrame::KIND_NONE, ST_FOLDER_COMPARE, ST_TEXT_COMPARE, ST_HEX_COMPARE};
// SetFullScreen subtracts half the button's width, so the exit button's centre sits this many
// pixels left of the screen's right edge.
constexpr int FULL_SCREEN_BAR_RIGHT = 60;
constexpr int FULL_SCREEN_BAR_TOP = 10;
// Tool bar icons and tab icons are this size, and the difference marker is placed relative to it.
constexpr int ICON_SIZE = 16;
// The dot on the icon of a tab whose comparison found differences.
const QColor DIFFERENCE_MARKER(0xd0, 0x45, 0x3a);
// clang-format off
// The layout of the text comparison window, in its View menu.
constexpr int TEXT_VIEW_ITEMS[] = {SEPARATOR, ID_SHOW_MAP_BAR, ID_SHOW_DETAILS_BAR,
                                   ID_SHOW_MERGE_BAR, ID_SHOW_PANE_PATH_BARS,
                                   ID_SHOW_PANE_STATUS_BARS, SEPARATOR, ID_TOGGLE_ORIENTATION,
                                   ID_SYNCHRONIZE_SCROLLING};
// The bars of the folder comparison window, in its View menu.
constexpr int FOLDER_VIEW_ITEMS[] = {SEPARATOR, ID_SHOW_DETAILS_BAR, ID_SHOW_MERGE_BAR,
                                     ID_SHOW_PANE_PATH_BARS};
// The bars of the hex comparison window, in its View menu.
// The merge window's tool bar and its menu of takes and moves.
constexpr int MERGE_TOOL_BAR[] = {ID_FILE_SAVE, SEPARATOR, ID_EDIT_UNDO, ID_EDIT_REDO, SEPARATOR,
                                  ID_MERGE_PREVIOUS_CONFLICT, ID_MERGE_NEXT_CONFLICT,
                                  ID_PREVIOUS_DIFFERENCE, ID_NEXT_DIFFERENCE, SEPARATOR,
                                  ID_MERGE_TAKE_LOCAL, ID_MERGE_TAKE_BASE, ID_MERGE_TAKE_REMOTE,
                                  ID_MERGE_TAKE_LOCAL_THEN_REMOTE, ID_MERGE_TAKE_REMOTE_THEN_LOCAL,
                                  SEPARATOR, ID_MERGE_SHOW_BASE};
// The Merge menu: the tool bar's navigation and take commands without save and undo, with Take
// Base after the combined takes.
constexpr int MERGE_ITEMS[] = {ID_MERGE_PREVIOUS_CONFLICT, ID_MERGE_NEXT_CONFLICT,
                               ID_PREVIOUS_DIFFERENCE, ID_NEXT_DIFFERENCE, SEPARATOR,
                               ID_MERGE_TAKE_LOCAL, ID_MERGE_TAKE_REMOTE,
                               ID_MERGE_TAKE_LOCAL_THEN_REMOTE, ID_MERGE_TAKE_REMOTE_THEN_LOCAL,
                               ID_MERGE_TAKE_BASE, SEPARATOR, ID_MERGE_SHOW_BASE};
// What the hex window adds to its View menu: its bars, then the address and character-area
// toggles.
constexpr int HEX_VIEW_ITEMS[] = {SEPARATOR,
                                  ID_SHOW_MAP_BAR,
                                  ID_SHOW_DETAILS_BAR,
                                  ID_SHOW_MERGE_BAR,
                                  ID_SHOW_PANE_PATH_BARS,
                                  ID_SHOW_PANE_STATUS_BARS,
                                  SEPARATOR,
                                  ID_HEX_DECIMAL_ADDRESSES,
                                  ID_HEX_CHARACTER_AREA};
// The hex panes' going to an offset and their bookmark, in the hex comparison's Edit menu.
constexpr int HEX_EDIT_ITEMS[] = {SEPARATOR, ID_TEXT_GO_TO, SEPARATOR, ID_EDIT_TOGGLE_BOOKMARK,
                                  ID_EDIT_NEXT_BOOKMARK, ID_EDIT_CLEAR_BOOKMARKS};
// The start page's commands on its history list, and its find buttons.
constexpr int START_PAGE_ITEMS[] = {
    ID_OPEN_RECORD, SEPARATOR, ID_REMOVE_RECORDS, ID_REMOVE_ALL_FOLDER_RECORDS,
    ID_REMOVE_ALL_TEXT_RECORDS, ID_REMOVE_ALL_HEX_RECORDS, ID_CLEAR_HISTORY, SEPARATOR,
    ID_SELECT_ALL_RECORDS, SEPARATOR, ID_COMPARISON_SETTINGS, SEPARATOR, ID_FIND_NEXT,
    ID_FIND_PREVIOUS};
// The find buttons of the default control bar, used by the start page and when no window is open.
constexpr int START_PAGE_FIND[] = {ID_FIND_NEXT, ID_FIND_PREVIOUS};
// clang-format on

// The control bar and menus of a window kind; the start page and nothing active share the
// default ones.
int BarKind(int kind)
{
    // The start page and any kind not listed map to KIND_NONE, so they share the default bar and
    // menus.
    switch (kind) {
    case ST_FOLDER_COMPARE:
    case ST_TEXT_COMPARE:
    case ST_HEX_COMPARE:
    case CAppletFrame::KIND_TEXT_EDITOR:
    case CMergeFrame::KIND_MERGE:
        return kind;
    default:
        return CMainFrame::KIND_NONE;
    }
}

// The icon of a window's tab, by the window's kind.
QIcon KindIcon(int kind, const QPalette& palette)
{
    // A kind with no icon gives a null icon, and TabIcon then adds no marker.
    switch (kind) {
    case ST_FOLDER_COMPARE:
        return ThemedIcon("folder", "folder", palette);
    case ST_TEXT_COMPARE:
    case CAppletFrame::KIND_TEXT_EDITOR:
        return ThemedIcon("text-x-generic", "text", palette);
    case ST_HEX_COMPARE:
        return BundledIcon("hex", palette);
    case CAppletFrame::KIND_START_PAGE:
        return ThemedIcon("go-home", "start-page", palette);
    default:
        return QIcon();
    }
}

// The tab's icon: its kind's, with the difference marker (a dot in the corner) when the
// comparison found differences.
QIcon TabIcon(const CAppletFrame& frame, const QPalette& palette)
{
    const QIcon kind = KindIcon(frame.Kind(), palette);
    // Windows without differences, and kinds without an icon, keep the plain icon.
    if (!frame.ShowsDifferences() || kind.isNull())
        return kind;
    QIcon marked;
    // Pixmaps are drawn at scale 1 and 2 so the dot stays sharp on high-density screens. Setting
    // the pixel ratio lets the painter use the 16-pixel logical coordinates.
    for (int scale : {1, 2}) {
        QPixmap pixmap = kind.pixmap(QSize(ICON_SIZE, ICON_SIZE), scale);
        pixmap.setDevicePixelRatio(scale);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(DIFFERENCE_MARKER);
        // A 6-pixel dot from (9,9) to (15,15), one pixel in from the bottom-right corner.
        painter.drawEllipse(QRectF(ICON_SIZE - 7, ICON_SIZE - 7, 6, 6));
        painter.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}

QString PlainMenuText(const char* menuText)
{
    // Removes the mnemonic markers: "&Save" becomes "Save".
    return QString::fromUtf8(menuText).remove('&');
}

// A rectangle that lies on no screen is moved onto the primary one.
QRect OntoAScreen(const QRect& rect)
{
    // Any overlap with a screen's available area, however small, keeps the rectangle as it is.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(rect))
            return rect;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect moved = rect;
    // The size is clipped to the primary screen's free area and the rectangle moves to its corner.
    // A 3000x2000 rectangle with a 1920x1040 area at the origin becomes 1920x1040 at (0,0).
    moved.setSize(rect.size().boundedTo(available.size()));
    moved.moveTopLeft(available.topLeft());
    return moved;
}

bool IsWayland()
{
    // True for any platform plugin whose name begins with "wayland".
    return QGuiApplication::platformName().startsWith("wayland");
}

} // namespace

CMainFrame::CMainFrame(CAppSettings& settings, ICommandTarget& application)
    : m_settings(settings), m_application(application), m_tabs(new QTabWidget(this))
{
    // Every window of the program, dialogs too, shows the program's icon.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(ProgramIcon());
    // Set after the application icon, which may have been set just above.
    setWindowIcon(QApplication::windowIcon());
    setAcceptDrops(true);
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(true);
    // A custom menu, so OnTabContextMenu can pick the menu by the tab that was clicked.
    m_tabs->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(m_tabs);
    // Actions come first, because the bars and menus look them up through Action.
    CreateActions();
    CreateControlBars();
    CreateMenus();

    // The arrow in the tab bar's corner opens the strip menu with the tab list and new-comparison
    // entries.
    auto* listButton = new QToolButton(m_tabs);
    listButton->setAutoRaise(true);
    listButton->setArrowType(Qt::DownArrow);
    listButton->setToolTip(tr("Tab List"));
    listButton->setPopupMode(QToolButton::InstantPopup);
    listButton->setMenu(StripMenu());
    m_tabs->setCornerWidget(listButton, Qt::TopRightCorner);

    connect(m_tabs, &QTabWidget::currentChanged, this, &CMainFrame::OnTabChanged);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this,
            [this](int index) { CloseFrame(static_cast<CAppletFrame*>(m_tabs->widget(index))); });
    connect(m_tabs->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        // A double click off any tab gives -1 and closes nothing.
        if (index >= 0)
            CloseFrame(static_cast<CAppletFrame*>(m_tabs->widget(index)));
    });
    connect(m_tabs->tabBar(), &QTabBar::customContextMenuRequested, this,
            &CMainFrame::OnTabContextMenu);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The last focused widget inside the tabs is remembered, so Escape from the find box can
        // return to it.
        if (now && m_tabs->isAncestorOf(now))
            m_contentFocus = now;
        // Which commands are available depends on focus, so every focus change schedules a state
        // update.
        ScheduleUpdate();
    });
    // An application-wide filter sees key presses before shortcuts do; eventFilter keeps only
    // those meant for this window.
    qApp->installEventFilter(this);

    statusBar()->setVisible(m_settings.m_showStatusBar);
    // The tab bar is hidden while no window is open. AddFrame shows it, and CloseFrame hides it
    // again after the last window closes.
    m_tabs->tabBar()->hide();
    SetActiveKind(KIND_NONE);
    ApplyBarSettings();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // Deletes the full-screen exit button, if there is one.
    delete m_fullScreen.bar;
}

void CMainFrame::CreateActions()
{
    for (const COMMAND_INFO& info : CommandTable()) {
        auto* action = new QAction(QString::fromUtf8(info.menuText), this);
        action->setData(static_cast<int>(info.id));
        // Keeps the table's text so UpdateCommandStates can go back to it after a command has
        // shown a text of its own.
        action->setProperty(kMenuText, action->text());
        action->setStatusTip(QString::fromUtf8(info.prompt));
        // With no tool tip in the table, the menu text without its "&" is used.
        action->setToolTip(*info.toolTip ? QString::fromUtf8(info.toolTip)
                                         : PlainMenuText(info.menuText));
        // An entry with no shortcut text gets no shortcut.
        if (*info.shortcut)
            action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(info.shortcut)));
        // Icons show on the tool bars only.
        action->setIconVisibleInMenu(false);
        // On the main window, so the shortcuts work while the menu bar is hidden.
        addAction(action);
        connect(action, &QAction::triggered, this, [this, id = info.id] { Dispatch(id); });
        m_actions[info.id] = action;
    }
    // These commands are toggles. UpdateCommandStates sets the checked state only on checkable
    // actions.
    for (CommandId id : {ID_VIEW_MENU_BAR,
                         ID_VIEW_STANDARD_TOOLBAR,
                         ID_VIEW_FIND_TOOLBAR,
                         ID_VIEW_STATUS_BAR,
                         ID_VIEW_NAVIGATION_BAR,
                         ID_VIEW_FULL_SCREEN,
                         ID_SHOW_ALL,
                         ID_SHOW_DIFFERENT_AND_ORPHANS,
                         ID_SHOW_IDENTICAL,
                         ID_SUPPRESS_FILTERS,
                         ID_SHOW_JUST_DIFFERENT,
                         ID_QUICK_MERGE_MODE,
                         ID_AUTO_RECOMPARE,
                         ID_LEFT_READ_ONLY,
                         ID_RIGHT_READ_ONLY,
                         ID_DETAIL_WORD,
                         ID_DETAIL_CHARACTER,
                         ID_HIGHLIGHT_LINE_DIFFERENCES,
                         ID_HIGHLIGHT_SYNTAX,
                         ID_SHOW_LINE_ENDINGS,
                         ID_SHOW_WHITESPACE,
                         ID_WRAP_LINES,
                         ID_SHOW_LINE_NUMBERS,
                         ID_SHOW_MARGIN,
                         ID_SHOW_CHANGE_MARKS,
                         ID_SYNCHRONIZE_SCROLLING,
                         ID_SHOW_MAP_BAR,
                         ID_SHOW_DETAILS_BAR,
                         ID_SHOW_MERGE_BAR,
                         ID_SHOW_PANE_PATH_BARS,
                         ID_SHOW_PANE_STATUS_BARS,
                         ID_SYNTAX_NONE,
                         ID_HEX_READ_ONLY,
                         ID_HEX_DECIMAL_ADDRESSES,
                         ID_HEX_CHARACTER_AREA})
        m_actions[id]->setCheckable(true);
    // The syntax menu needs ID_SYNTAX_NONE's action, which was created above.
    CreateSyntaxMenu();
    // The ignore options form one run of ids, and every one of them is a toggle.
    for (int id = ID_IGNORE_ALL_WHITESPACE; id <= ID_IGNORE_WHITESPACE; ++id)
        m_actions[id]->setCheckable(true);
    UpdateIcons();
    // FillTabListMenu refills this menu each time it opens.
    m_tabListMenu = new QMenu(tr("Tab List"), this);
    connect(m_tabListMenu, &QMenu::aboutToShow, this, [this] { FillTabListMenu(m_tabListMenu); });
}

void CMainFrame::CreateSyntaxMenu()
{
    m_syntaxMenu = new QMenu(tr("&Syntax Type"), this);
    m_syntaxMenu->addAction(Action(ID_SYNTAX_NONE));
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    // Only as many languages get items as there are ids after ID_SYNTAX_NONE. With 40 parsers and
    // a limit of 32, items go to indexes 1 to 31.
    const int count = std::min(factory.GetCount(), kSyntaxCommandCount);
    // The separator is added only when at least one language item follows.
    if (count > 1)
        m_syntaxMenu->addSeparator();
    // One item per language after the plain text the first item stands for.
    for (int index = 1; index < count; ++index) {
        // Index 1 is ID_SYNTAX_NONE + 1, and so on.
        const auto id = static_cast<CommandId>(ID_SYNTAX_NONE + index);
        auto* action =
            new QAction(QString::fromStdString(factory.GetByIndex(index)->Definition().name), this);
        action->setData(static_cast<int>(id));
        action->setProperty(kMenuText, action->text());
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
        m_actions[id] = action;
        m_syntaxMenu->addAction(action);
    }
}

void CMainFrame::UpdateIcons()
{
    // Command icons depend on the palette, so they are rebuilt here, and the tab icons are redrawn
    // with their markers.
    for (const COMMAND_INFO& info : CommandTable())
        m_actions[info.id]->setIcon(CommandIcon(info, palette()));
    for (int index = 0; index < m_tabs->count(); ++index)
        m_tabs->setTabIcon(index,
                           TabIcon(*static_cast<CAppletFrame*>(m_tabs->widget(index)), palette()));
}

void CMainFrame::changeEvent(QEvent* event)
{
    // Palette and style changes rebuild the icons before the base class handles the event.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        UpdateIcons();
    QMainWindow::changeEvent(event);
}

void CMainFrame::SetRecentFilesMenu(QMenu* menu)
{
    // The same menu goes into every Session and File menu, before the last item of each, which is
    // Exit.
    for (QMenu* session : m_sessionMenus)
        session->insertMenu(session->actions().constLast(), menu);
}

QAction* CMainFrame::Action(CommandId id) const
{
    // Every id must already have an action.
    return m_actions.at(id);
}

void CMainFrame::CreateControlBars()
{
    // The control bars look up their buttons' actions through this lambda.
    const auto action = [this](CommandId id) { return Action(id); };
    m_controlBars[KIND_NONE].Create(this, tr("Standard"), DefaultToolBarButtons(), START_PAGE_FIND,
                                    action);
    m_controlBars[ST_FOLDER_COMPARE].Create(this, tr("Folder Comparison"), FolderToolBarButtons(),
                                            FolderFindButtons(), action);
    m_controlBars[ST_TEXT_COMPARE].Create(this, tr("Text Comparison"), TextToolBarButtons(),
                                          TextFindButtons(), action);
    m_controlBars[ST_HEX_COMPARE].Create(this, tr("Hex Comparison"), HexToolBarButtons(),
                                         HexFindButtons(), action);
    m_controlBars[CAppletFrame::KIND_TEXT_EDITOR].Create(
        this, tr("Text Editor"), EditorToolBarButtons(), TextFindButtons(), action);
    // The merge bar has no find buttons.
    m_controlBars[CMergeFrame::KIND_MERGE].Create(this, tr("Merge"), MERGE_TOOL_BAR, {}, action);
    // Text comparisons and the editor share the text find history. Each callback reads the history
    // when it is called, so new entries appear.
    for (int kind : {int(ST_TEXT_COMPARE), CAppletFrame::KIND_TEXT_EDITOR})
        m_controlBars[kind].findBox->SetRecentStrings(
            [] { return CSearchHistory::Instance().TextFinds().GetEntries(); });
    // The default bar and the folder bar share the folder find history; the hex bar below has a
    // history of its own.
    for (int kind : {int(KIND_NONE), int(ST_FOLDER_COMPARE)})
        m_controlBars[kind].findBox->SetRecentStrings(
            [] { return CSearchHistory::Instance().FolderFinds().GetEntries(); });
    m_controlBars[ST_HEX_COMPARE].findBox->SetRecentStrings(
        [] { return CSearchHistory::Instance().HexFinds().GetEntries(); });
    for (auto& [kind, bar] : m_controlBars) {
        for (QToolBar* toolBar : {bar.standard, bar.find}) {
            // A control bar may lack one of its two tool bars.
            if (!toolBar)
                continue;
            toolBar->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
            // Qt's own tool bar menu is turned off; eventFilter shows this window's menu on a
            // right-button release.
            toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
            toolBar->installEventFilter(this);
        }
    }
}

void CMainFrame::AddItems(QMenu* menu, std::span<const int> commands)
{
    // SEPARATOR and ID_TAB_LIST are markers, not commands. The tab list becomes the shared
    // submenu.
    for (int id : commands) {
        if (id == SEPARATOR)
            menu->addSeparator();
        else if (id == ID_TAB_LIST)
            menu->addMenu(m_tabListMenu);
        else
            menu->addAction(Action(static_cast<CommandId>(id)));
    }
}

QMenu* CMainFrame::AddMenu(int kind, const QString& title, std::initializer_list<int> commands)
{
    auto* menu = new QMenu(title, this);
    AddItems(menu, commands);
    // Each menu refreshes the command states as it opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    // The menu bar shows a kind's menus in the order they were created.
    m_menus[kind].append(menu);
    return menu;
}

void CMainFrame::CreateMenus()
{
    for (int kind : KINDS) {
        const bool comparison = kind != KIND_NONE;
        // Comparison kinds also get Save Comparison, Generate Command Line and Save; the default
        // kind does not.
        if (comparison)
            m_sessionMenus << AddMenu(kind, tr("&Session"),
                                      {ID_NEW_COMPARISON, ID_COMPARE_FOLDERS, ID_COMPARE_TEXT,
                                       ID_COMPARE_HEX, ID_OPEN_COMPARISON_FILE, SEPARATOR,
                                       ID_SAVE_COMPARISON, ID_GENERATE_COMMAND_LINE, SEPARATOR,
                                       ID_FILE_CLOSE, ID_FILE_CLOSE_ALL, ID_CLOSE_ALL_BUT_THIS,
                                       ID_FILE_SAVE, ID_FILE_SAVE_ALL, SEPARATOR, ID_APP_EXIT});
        else
            m_sessionMenus << AddMenu(kind, tr("&Session"),
                                      {ID_NEW_COMPARISON, ID_COMPARE_FOLDERS, ID_COMPARE_TEXT,
                                       ID_COMPARE_HEX, ID_OPEN_COMPARISON_FILE, SEPARATOR,
                                       ID_FILE_CLOSE, ID_FILE_CLOSE_ALL, ID_CLOSE_ALL_BUT_THIS,
                                       ID_FILE_SAVE_ALL, SEPARATOR, ID_APP_EXIT});
        // The default kind gets no Edit menu.
        if (comparison) {
            QMenu* edit = AddMenu(kind, tr("&Edit"),
                                  {ID_EDIT_UNDO, ID_EDIT_REDO, SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
                                   ID_EDIT_PASTE, SEPARATOR, ID_COPY_LEFT_PATH, ID_COPY_RIGHT_PATH,
                                   ID_COPY_BOTH_PATHS, SEPARATOR, ID_FIND, ID_FIND_NEXT,
                                   ID_FIND_PREVIOUS, ID_HIGHLIGHT_ALL});
            if (kind == ST_TEXT_COMPARE)
                AddTextEditItems(edit);
            if (kind == ST_HEX_COMPARE)
                AddItems(edit, HEX_EDIT_ITEMS);
        }
        QMenu* view = AddMenu(kind, tr("&View"),
                              {ID_VIEW_MENU_BAR, ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_FIND_TOOLBAR,
                               ID_VIEW_STATUS_BAR, SEPARATOR, ID_VIEW_FULL_SCREEN});
        // Only the default kind has the navigation bar toggle and the History menu.
        if (kind == KIND_NONE) {
            AddItems(view, std::array{int(SEPARATOR), int(ID_VIEW_NAVIGATION_BAR)});
            AddItems(AddMenu(kind, tr("&History"), {}), START_PAGE_ITEMS);
        }
        if (kind == ST_TEXT_COMPARE)
            AddItems(view, TEXT_VIEW_ITEMS);
        if (kind == ST_HEX_COMPARE)
            AddItems(view, HEX_VIEW_ITEMS);
        if (kind == ST_FOLDER_COMPARE)
            AddItems(view, FOLDER_VIEW_ITEMS);
        if (kind == ST_FOLDER_COMPARE)
            AddFolderMenu(kind);
        else if (kind == ST_TEXT_COMPARE)
            AddTextMenu(kind);
        if (kind == ST_TEXT_COMPARE) {
            QMenu* options = AddMenu(kind, tr("&Options"),
                                     {ID_IGNORE_ALL_WHITESPACE,
                                      ID_IGNORE_WHITESPACE_DIFFERENCES,
                                      ID_IGNORE_TAB_EXPANSION,
                                      ID_IGNORE_LEADING_WHITESPACE,
                                      ID_IGNORE_TRAILING_WHITESPACE,
                                      ID_IGNORE_CASE,
                                      ID_IGNORE_LINE_ENDINGS,
                                      ID_IGNORE_BLANK_LINES,
                                      ID_IGNORE_COMMENTS,
                                      SEPARATOR,
                                      ID_SHOW_ALL,
                                      ID_SHOW_JUST_DIFFERENT,
                                      ID_SHOW_IDENTICAL,
                                      SEPARATOR,
                                      ID_HIGHLIGHT_LINE_DIFFERENCES,
                                      ID_DETAIL_WORD,
                                      ID_DETAIL_CHARACTER,
                                      ID_QUICK_MERGE_MODE,
                                      SEPARATOR,
                                      ID_SHOW_WHITESPACE,
                                      ID_SHOW_LINE_ENDINGS,
                                      ID_HIGHLIGHT_SYNTAX});
            // This is the same syntax menu object the editor's View menu uses.
            options->addMenu(m_syntaxMenu);
        } else if (kind == ST_HEX_COMPARE)
            AddHexMenu(kind);
        AddCommonMenus(kind);
    }
    // The editor and merge kinds are built outside the loop, since their menus differ from the
    // comparisons'.
    CreateEditorMenus();
    CreateMergeMenus();
    m_menuKind = 0; // none shown yet
}

QMenu* CMainFrame::AddSubmenu(QMenu* menu, const QString& title,
                              std::initializer_list<int> commands)
{
    QMenu* submenu = menu->addMenu(title);
    AddItems(submenu, commands);
    // Submenus open on their own, so they refresh the states themselves.
    connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    return submenu;
}

// Long menus keep their order, with a group between two separators as a submenu, so that none
// runs taller than a small screen.
void CMainFrame::AddFolderMenu(int kind)
{
    QMenu* menu = AddMenu(kind, tr("&Folder"),
                          {ID_FOLDER_COMPARE, ID_RELOAD, ID_FOLDER_STOP, ID_COMPARISON_SETTINGS,
                           ID_COMPARISON_REPORT, ID_COMPARE_SIDE_TO, SEPARATOR, ID_OPEN_SELECTED,
                           ID_OPEN_SELECTED_TEXT, ID_OPEN_SELECTED_HEX, ID_COMPARE_SELECTED_TO,
                           ID_RECOMPARE_SELECTED, ID_RELOAD_SELECTED, SEPARATOR,
                           ID_PREVIOUS_DIFFERENCE, ID_NEXT_DIFFERENCE});
    AddSubmenu(menu, tr("&Copy and Move"),
               {ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT, ID_COPY_TO_RIGHT_ADVANCE,
                ID_COPY_TO_LEFT_ADVANCE, ID_QUICK_MERGE_MODE, ID_MOVE_TO_RIGHT, ID_MOVE_TO_LEFT});
    AddSubmenu(menu, tr("File &Operations"),
               {ID_DELETE_SELECTED, ID_DELETE_BOTH, ID_COPY_TO_FOLDER, ID_RENAME, ID_SET_TIME,
                ID_SET_ATTRIBUTES, ID_NEW_FOLDER, ID_COMPARE_CONTENTS});
    // The synchronize commands stay at the top level, between separators.
    AddItems(menu,
             std::array{int(SEPARATOR), int(ID_SYNCHRONIZE_TO_RIGHT), int(ID_SYNCHRONIZE_TO_LEFT),
                        int(ID_CUSTOM_SYNCHRONIZATION), int(SEPARATOR)});
    AddSubmenu(menu, tr("&Display Filters"),
               {ID_SHOW_ALL, ID_SHOW_DIFFERENT_AND_ORPHANS, ID_SHOW_IDENTICAL,
                ID_MORE_DISPLAY_FILTERS, ID_SUPPRESS_FILTERS});
    AddSubmenu(menu, tr("S&election"),
               {ID_SELECT_ALL_FILES, ID_SELECT_ALL_DIFFERENT, ID_INVERT_SELECTION, ID_HIDE_SELECTED,
                ID_EXCLUDE_SELECTED, ID_SHOW_HIDDEN});
    AddSubmenu(menu, tr("&Navigation"),
               {ID_EXPAND_ALL, ID_COLLAPSE_ALL, ID_UP_ONE_LEVEL, ID_UP_ONE_LEVEL_LEFT,
                ID_UP_ONE_LEVEL_RIGHT, ID_SET_AS_BASE_FOLDER, ID_BROWSE_FOLDER, ID_SWAP_PANES});
}

void CMainFrame::AddTextMenu(int kind)
{
    QMenu* menu = AddMenu(kind, tr("&Text"),
                          {ID_RECOMPARE, ID_RELOAD, ID_AUTO_RECOMPARE, ID_COMPARISON_SETTINGS,
                           SEPARATOR, ID_SAVE_LEFT, ID_SAVE_RIGHT, ID_SAVE_BOTH, ID_SAVE_LEFT_AS,
                           ID_SAVE_RIGHT_AS, SEPARATOR});
    AddSubmenu(menu, tr("&Navigation"),
               {ID_FIRST_DIFFERENCE, ID_PREVIOUS_DIFFERENCE, ID_NEXT_DIFFERENCE, ID_LAST_DIFFERENCE,
                ID_NEXT_LINE_DIFFERENCE, ID_PREVIOUS_LINE_DIFFERENCE, ID_SELECT_LINE_DIFFERENCE,
                ID_SELECT_PREVIOUS_LINE_DIFFERENCE});
    // Top-level items between the submenus.
    AddItems(menu,
             std::array{int(ID_COPY_TO_RIGHT), int(ID_COPY_TO_LEFT), int(ID_COPY_ALL_TO_RIGHT),
                        int(ID_COPY_ALL_TO_LEFT), int(ID_TEXT_GO_TO), int(SEPARATOR)});
    AddSubmenu(menu, tr("&Sides"),
               {ID_LEFT_READ_ONLY, ID_RIGHT_READ_ONLY, ID_LINE_ENDINGS, ID_CHARACTER_ENCODING,
                ID_SWAP_PANES, ID_FILE_PROPERTIES, ID_CHANGE_PATH});
    AddSubmenu(menu, tr("&Go to Comparison"),
               {ID_GO_TO_SOURCE_HEADER, ID_GO_TO_HEX_COMPARISON, ID_GO_TO_FOLDER_COMPARISON});
    AddSubmenu(menu, tr("&View Options"),
               {ID_WRAP_LINES, ID_SHOW_LINE_NUMBERS, ID_SHOW_MARGIN, ID_SHOW_CHANGE_MARKS});
    AddItems(menu, std::array{int(SEPARATOR), int(ID_COMPARISON_REPORT), int(ID_EXPORT_HTML),
                              int(ID_EXPORT_PREVIEW), int(SEPARATOR)});
    AddSubmenu(menu, tr("&Print"),
               {ID_PRINT_BOTH, ID_PRINT_LEFT, ID_PRINT_RIGHT, ID_PRINT_PREVIEW_BOTH,
                ID_PRINT_PREVIEW_LEFT, ID_PRINT_PREVIEW_RIGHT});
}

void CMainFrame::AddHexMenu(int kind)
{
    QMenu* menu =
        AddMenu(kind, tr("&Hex"),
                {ID_RECOMPARE, ID_RELOAD, ID_AUTO_RECOMPARE, ID_COMPARISON_SETTINGS, SEPARATOR,
                 ID_SAVE_LEFT, ID_SAVE_RIGHT, ID_SAVE_BOTH, ID_SAVE_LEFT_AS, ID_SAVE_RIGHT_AS,
                 SEPARATOR, ID_FIRST_DIFFERENCE, ID_PREVIOUS_DIFFERENCE, ID_NEXT_DIFFERENCE,
                 ID_LAST_DIFFERENCE, ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT, SEPARATOR});
    AddSubmenu(menu, tr("&Sides"),
               {ID_HEX_READ_ONLY, ID_LEFT_READ_ONLY, ID_RIGHT_READ_ONLY, ID_FILE_PROPERTIES,
                ID_LEFT_PROPERTIES, ID_RIGHT_PROPERTIES, ID_CHANGE_PATH, ID_COMPARE_SIDE_TO});
    AddSubmenu(menu, tr("&Go to Comparison"),
               {ID_GO_TO_TEXT_COMPARISON, ID_GO_TO_FOLDER_COMPARISON});
    // A separator before the Print submenu.
    AddItems(menu, std::array{int(SEPARATOR)});
    AddSubmenu(menu, tr("&Print"),
               {ID_PRINT_BOTH, ID_PRINT_LEFT, ID_PRINT_RIGHT, ID_PRINT_PREVIEW_BOTH,
                ID_PRINT_PREVIEW_LEFT, ID_PRINT_PREVIEW_RIGHT});
}

// The editing commands of the text panes, at the end of a text window's Edit menu.
void CMainFrame::AddTextEditItems(QMenu* edit)
{
    edit->addSeparator();
    AddSubmenu(edit, tr("&Indent and Comment"),
               {ID_EDIT_INCREASE_INDENT, ID_EDIT_DECREASE_INDENT, ID_EDIT_COMMENT_SELECTION,
                ID_EDIT_UNCOMMENT_SELECTION});
    AddSubmenu(edit, tr("Change C&ase"),
               {ID_EDIT_LOWERCASE, ID_EDIT_UPPERCASE, ID_EDIT_INVERT_CASE, ID_EDIT_CAPITALIZE,
                ID_EDIT_SENTENCE_CASE});
    AddSubmenu(edit, tr("&Bookmarks"),
               {ID_EDIT_TOGGLE_BOOKMARK, ID_EDIT_NEXT_BOOKMARK, ID_EDIT_PREVIOUS_BOOKMARK,
                ID_EDIT_CLEAR_BOOKMARKS});
    AddItems(edit, std::array{int(SEPARATOR), int(ID_EDIT_MATCHING_BRACE), int(ID_EDIT_LAST_CHANGE),
                              int(SEPARATOR), int(ID_FIND_NEXT_SELECTED),
                              int(ID_FIND_PREVIOUS_SELECTED), int(ID_REPLACE)});
}

void CMainFrame::AddCommonMenus(int kind)
{
    // Each kind gets its own Tools, Window and Help menus, all built on the shared actions.
    AddMenu(kind, tr("&Tools"), {ID_SETTINGS});
    AddMenu(kind, tr("&Window"),
            {ID_OPEN_START_PAGE, SEPARATOR, ID_FILE_CLOSE_ALL, ID_CLOSE_ALL_BUT_THIS, SEPARATOR,
             ID_TAB_LIST});
    QMenu* help =
        AddMenu(kind, tr("&Help"),
                {ID_HELP_CONTENTS, ID_HELP_KEYBOARD_SHORTCUTS, ID_HELP_COMMAND_LINE, SEPARATOR});
    // The web entries only with the addresses a build gave them.
    bool web = false;
    for (CommandId id : {ID_HELP_CHECK_UPDATES, ID_HELP_HOME_PAGE, ID_HELP_SUBMIT_QUESTIONS}) {
        // An entry is added only when its web address is not empty.
        if (*WebAddressOf(id)) {
            help->addAction(Action(id));
            web = true;
        }
    }
    // The separator is added only when a web entry was.
    if (web)
        help->addSeparator();
    help->addAction(Action(ID_APP_ABOUT));
}

void CMainFrame::CreateEditorMenus()
{
    constexpr int kind = CAppletFrame::KIND_TEXT_EDITOR;
    // The editor's File menu is kept with the Session menus, so the recent files menu goes into it
    // too.
    m_sessionMenus << AddMenu(kind, tr("&File"),
                              {ID_NEW_COMPARISON,
                               ID_COMPARE_FOLDERS,
                               ID_COMPARE_TEXT,
                               ID_COMPARE_HEX,
                               ID_OPEN_COMPARISON_FILE,
                               SEPARATOR,
                               ID_FILE_SAVE,
                               ID_FILE_SAVE_AS,
                               ID_FILE_SAVE_ALL,
                               ID_RELOAD,
                               SEPARATOR,
                               ID_LINE_ENDINGS,
                               ID_CHARACTER_ENCODING,
                               SEPARATOR,
                               ID_EXPORT_HTML,
                               ID_EXPORT_PREVIEW,
                               ID_PRINT_BOTH,
                               ID_PRINT_PREVIEW_BOTH,
                               SEPARATOR,
                               ID_FILE_CLOSE,
                               ID_FILE_CLOSE_ALL,
                               ID_CLOSE_ALL_BUT_THIS,
                               SEPARATOR,
                               ID_APP_EXIT});
    QMenu* edit = AddMenu(kind, tr("&Edit"),
                          {ID_EDIT_UNDO, ID_EDIT_REDO, SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
                           ID_EDIT_PASTE, SEPARATOR, ID_FIND, ID_FIND_NEXT, ID_FIND_PREVIOUS,
                           ID_HIGHLIGHT_ALL, SEPARATOR, ID_TEXT_GO_TO, ID_GO_TO_SOURCE_HEADER});
    AddTextEditItems(edit);
    QMenu* view =
        AddMenu(kind, tr("&View"),
                {ID_VIEW_MENU_BAR, ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_FIND_TOOLBAR,
                 ID_VIEW_STATUS_BAR, SEPARATOR, ID_VIEW_FULL_SCREEN, SEPARATOR, ID_WRAP_LINES,
                 ID_SHOW_LINE_NUMBERS, ID_SHOW_MARGIN, ID_SHOW_CHANGE_MARKS, ID_SHOW_WHITESPACE,
                 ID_SHOW_LINE_ENDINGS, ID_HIGHLIGHT_SYNTAX});
    // The same syntax menu object as in the text comparison's Options menu.
    view->addMenu(m_syntaxMenu);
    AddCommonMenus(kind);
}

void CMainFrame::CreateMergeMenus()
{
    constexpr int kind = CMergeFrame::KIND_MERGE;
    m_sessionMenus << AddMenu(kind, tr("&File"),
                              {ID_NEW_COMPARISON, ID_COMPARE_FOLDERS, ID_COMPARE_TEXT,
                               ID_COMPARE_HEX, ID_OPEN_COMPARISON_FILE, SEPARATOR, ID_FILE_SAVE,
                               ID_FILE_SAVE_ALL, SEPARATOR, ID_FILE_CLOSE, ID_FILE_CLOSE_ALL,
                               ID_CLOSE_ALL_BUT_THIS, SEPARATOR, ID_APP_EXIT});
    AddMenu(kind, tr("&Edit"),
            {ID_EDIT_UNDO, ID_EDIT_REDO, SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE});
    AddMenu(kind, tr("&View"),
            {ID_VIEW_MENU_BAR, ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_STATUS_BAR, SEPARATOR,
             ID_VIEW_FULL_SCREEN});
    // The Merge menu is created empty and then filled from MERGE_ITEMS.
    AddItems(AddMenu(kind, tr("&Merge"), {}), MERGE_ITEMS);
    AddCommonMenus(kind);
}

void CMainFrame::ShowMenusOf(int kind)
{
    // If the same kind's menus are already shown, the bar is not rebuilt.
    if (kind == m_menuKind)
        return;
    // The menus are not deleted here; they are kept and added again the next time their kind is
    // shown.
    menuBar()->clear();
    for (QMenu* menu : m_menus[kind])
        menuBar()->addMenu(menu);
    m_menuKind = kind;
}

const CControlBar& CMainFrame::ControlBarOf(int kind) const
{
    // The start page and unknown kinds use the default bar.
    return m_controlBars.at(BarKind(kind));
}

void CMainFrame::SetActiveKind(int kind)
{
    kind = BarKind(kind);
    ShowMenusOf(kind);
    // The bars are left alone when the kind is unchanged and its standard bar's visibility already
    // matches the setting and the full-screen state. Moving between two text windows therefore
    // changes nothing.
    if (kind == m_activeKind && m_controlBars[kind].standard->isVisibleTo(this) ==
                                    (m_settings.m_showStandardToolBar && !m_fullScreen.active))
        return;
    // Every kind's bars are hidden before the active kind's are shown.
    for (auto& [barKind, bar] : m_controlBars)
        bar.Show(false, false);
    m_activeKind = kind;
    ApplyBarSettings();
}

void CMainFrame::ApplyBarSettings()
{
    // Full screen hides the menu bar, the standard bar and the main status bar.
    const bool bars = !m_fullScreen.active;
    menuBar()->setVisible(bars && m_settings.m_showMenuBar);
    m_controlBars[m_activeKind].Show(bars && m_settings.m_showStandardToolBar,
                                     m_settings.m_showFindToolBar);
    // The windows have status bars of their own; the main one stands in while none is open.
    statusBar()->setVisible(bars && m_settings.m_showStatusBar && m_tabs->count() == 0);
    // The windows' own status bars follow the setting only, whether or not the window is full
    // screen.
    for (CAppletFrame* frame : Frames())
        // The start page shows its status bar as its own setting says.
        if (frame->StatusBar() && frame->Kind() != CAppletFrame::KIND_START_PAGE)
            frame->StatusBar()->setVisible(m_settings.m_showStatusBar);
}

void CMainFrame::AddFrame(CAppletFrame* frame)
{
    // The marker state is recorded so UpdateTab redraws the icon only when it changes.
    frame->setProperty(kMarked, frame->ShowsDifferences());
    const int index = m_tabs->addTab(frame, TabIcon(*frame, palette()), frame->Title());
    m_tabs->setTabToolTip(index, frame->ToolTip());
    // Every title change of the frame updates its tab.
    connect(frame, &CAppletFrame::TitleChanged, this, [this, frame] { UpdateTab(frame); });
    m_tabs->tabBar()->show();
    ActivateFrame(frame);
    // Applied again because the main status bar hides now that a tab exists, and the new window's
    // status bar follows the setting.
    ApplyBarSettings();
}

void CMainFrame::ActivateFrame(CAppletFrame* frame)
{
    m_tabs->setCurrentWidget(frame);
    // Activating a window also brings the main window back from minimized and to the front.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

CAppletFrame* CMainFrame::ActiveFrame() const
{
    return static_cast<CAppletFrame*>(m_tabs->currentWidget());
}

QList<CAppletFrame*> CMainFrame::Frames() const
{
    QList<CAppletFrame*> frames;
    // The frames are returned in tab order.
    for (int index = 0; index < m_tabs->count(); ++index)
        frames.append(static_cast<CAppletFrame*>(m_tabs->widget(index)));
    return frames;
}

bool CMainFrame::CloseFrame(CAppletFrame* frame, bool askToSave)
{
    // closeEvent passes false after it has already asked every window.
    if (askToSave && !frame->SaveModified())
        return false;
    // Listeners hear of the close before the frame's own OnClosing runs and before it leaves the
    // tabs.
    emit FrameClosing(frame);
    frame->OnClosing();
    // Removing the tab does not delete the frame. It is hidden and deleted after the current
    // event, so a close started from the frame's own handler still returns safely.
    m_tabs->removeTab(m_tabs->indexOf(frame));
    frame->hide();
    frame->deleteLater();
    // After the last window closes, the tab bar hides and the main status bar may show again.
    if (m_tabs->count() == 0) {
        m_tabs->tabBar()->hide();
        ApplyBarSettings();
    }
    ScheduleUpdate();
    return true;
}

bool CMainFrame::CloseAllFrames(CAppletFrame* except)
{
    // Works on a copy of the list, so closing tabs does not disturb the loop. It stops at the
    // first window that refuses, and the windows closed before it stay closed.
    for (CAppletFrame* frame : Frames())
        if (frame != except && !CloseFrame(frame))
            return false;
    return true;
}

void CMainFrame::UpdateTab(CAppletFrame* frame)
{
    const int index = m_tabs->indexOf(frame);
    // A frame that is no longer a tab is ignored.
    if (index < 0)
        return;
    // Setting a tab's text lays the whole tab bar out again, even to the same text, and a
    // window announces its title after every edit.
    const QString title = frame->Title();
    if (m_tabs->tabText(index) != title)
        m_tabs->setTabText(index, title);
    // The tool tip is set every time.
    m_tabs->setTabToolTip(index, frame->ToolTip());
    // Only a change of the marker draws the icon anew, and lays the bar out again.
    if (const bool marked = frame->ShowsDifferences();
        frame->property(kMarked).toBool() != marked) {
        frame->setProperty(kMarked, marked);
        m_tabs->setTabIcon(index, TabIcon(*frame, palette()));
    }
    if (frame == ActiveFrame()) {
        UpdateCaption();
        // A window's change (a run that ended) may change what its commands can do.
        ScheduleUpdate();
    }
}

void CMainFrame::UpdateCaption()
{
    // The desktop adds the program's name after the title ("left : right — Quorvane"); with
    // no document the title is empty and it shows the name alone.
    const CAppletFrame* frame = ActiveFrame();
    setWindowTitle(frame ? frame->Title() : QString());
}

void CMainFrame::OnTabChanged()
{
    const CAppletFrame* frame = ActiveFrame();
    // With no tab left the index is -1, and the default kind's menus and bars come back.
    SetActiveKind(frame ? frame->Kind() : KIND_NONE);
    UpdateCaption();
    ScheduleUpdate();
}

void CMainFrame::FillTabListMenu(QMenu* menu) const
{
    // The menu is rebuilt each time it is filled.
    menu->clear();
    const QList<CAppletFrame*> frames = Frames();
    if (frames.isEmpty()) {
        // With no windows there is only a disabled placeholder entry.
        menu->addAction(tr("Tab List"))->setEnabled(false);
        return;
    }
    for (CAppletFrame* frame : frames) {
        QAction* entry = menu->addAction(frame->Title());
        entry->setCheckable(true);
        entry->setChecked(frame == ActiveFrame());
        // The method is const, so the casts give the connection a non-const context and target.
        connect(entry, &QAction::triggered, const_cast<CMainFrame*>(this),
                [this, frame = QPointer<CAppletFrame>(frame)] {
                    // The QPointer skips a window that was closed after the menu was filled.
                    if (frame)
                        const_cast<CMainFrame*>(this)->ActivateFrame(frame);
                });
    }
}

QMenu* CMainFrame::StripMenu()
{
    // The menu is built once, and its entries are rebuilt on every opening.
    if (m_stripMenu)
        return m_stripMenu;
    m_stripMenu = new QMenu(this);
    connect(m_stripMenu, &QMenu::aboutToShow, this, [this] {
        UpdateCommandStates();
        m_stripMenu->clear();
        // A temporary menu is filled by FillTabListMenu, and its entries are added to the strip
        // menu.
        auto* tabs = new QMenu(m_stripMenu);
        FillTabListMenu(tabs);
        m_stripMenu->addActions(tabs->actions());
        m_stripMenu->addSeparator();
        // These entries go through Dispatch, so the usual state check applies.
        m_stripMenu->addAction(tr("New &Folder Comparison..."),
                               [this] { Dispatch(ID_COMPARE_FOLDERS); });
        m_stripMenu->addAction(tr("New &Text Comparison..."),
                               [this] { Dispatch(ID_COMPARE_TEXT); });
        m_stripMenu->addAction(tr("New &Hex Comparison..."), [this] { Dispatch(ID_COMPARE_HEX); });
        m_stripMenu->addAction(tr("&Save All"), [this] { Dispatch(ID_FILE_SAVE_ALL); });
        m_stripMenu->addAction(tr("&Close All"), [this] { Dispatch(ID_FILE_CLOSE_ALL); });
    });
    return m_stripMenu;
}

QMenu* CMainFrame::TabMenu(int kind)
{
    // One cached menu per kind, built the first time it is asked for.
    if (QMenu* menu = m_tabMenus[kind])
        return menu;
    auto* menu = new QMenu(this);
    menu->addAction(Action(ID_FILE_CLOSE));
    // Close is the default entry, shown in bold.
    menu->setDefaultAction(Action(ID_FILE_CLOSE));
    menu->addAction(Action(ID_CLOSE_ALL_BUT_THIS));
    menu->addAction(Action(ID_FILE_CLOSE_ALL));
    // Folder and text tabs also get the path commands; text tabs also get the save commands.
    if (kind == ST_FOLDER_COMPARE || kind == ST_TEXT_COMPARE) {
        menu->addSeparator();
        if (kind == ST_TEXT_COMPARE) {
            menu->addAction(Action(ID_SAVE_BOTH));
            menu->addAction(Action(ID_SAVE_LEFT));
            menu->addAction(Action(ID_SAVE_RIGHT));
            menu->addSeparator();
        }
        menu->addAction(Action(ID_COPY_LEFT_PATH));
        menu->addAction(Action(ID_COPY_RIGHT_PATH));
        menu->addAction(Action(ID_COPY_BOTH_PATHS));
        menu->addSeparator();
        if (kind == ST_FOLDER_COMPARE) {
            menu->addAction(Action(ID_UP_ONE_LEVEL));
        } else {
            menu->addAction(Action(ID_GO_TO_SOURCE_HEADER));
            menu->addAction(Action(ID_GO_TO_FOLDER_COMPARISON));
        }
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    m_tabMenus[kind] = menu;
    return menu;
}

void CMainFrame::OnTabContextMenu(const QPoint& position)
{
    const int index = m_tabs->tabBar()->tabAt(position);
    const QPoint global = m_tabs->tabBar()->mapToGlobal(position);
    // A right click off any tab opens the strip menu.
    if (index < 0) {
        StripMenu()->popup(global);
        return;
    }
    // The clicked tab becomes current first, because the menu's shared actions act on the active
    // window.
    m_tabs->setCurrentIndex(index);
    const int kind = static_cast<CAppletFrame*>(m_tabs->widget(index))->Kind();
    (kind == ST_HEX_COMPARE ? StripMenu() : TabMenu(kind))->popup(global);
}

bool CMainFrame::Dispatch(CommandId id)
{
    COMMAND_STATE state;
    // A command that some link reports as disabled is dropped. A command no link knows still goes
    // on to be routed.
    if (QueryCommandAlongChain(id, state) && !state.enabled)
        return false;
    bool handled = false;
    // The active frame's route comes first. If it does not handle the command, this window and
    // then the application get it.
    if (CAppletFrame* frame = ActiveFrame(); frame && frame->RouteCommand(id))
        handled = true;
    else
        handled = OnCommand(id) || m_application.OnCommand(id);
    // What commands can do may change after any command, so the states are refreshed.
    ScheduleUpdate();
    return handled;
}

bool CMainFrame::QueryCommandAlongChain(CommandId id, COMMAND_STATE& state)
{
    // The same order as Dispatch; the first link that answers decides the state.
    if (CAppletFrame* frame = ActiveFrame(); frame && frame->QueryCommandChain(id, state))
        return true;
    return QueryCommand(id, state) || m_application.QueryCommand(id, state);
}

bool CMainFrame::IsHandled(CommandId id)
{
    COMMAND_STATE state;
    return QueryCommandAlongChain(id, state);
}

void CMainFrame::UpdateCommandStates()
{
    // The flag is cleared first, so an update requested during this run schedules another one.
    m_updatePending = false;
    for (const auto& [id, action] : m_actions) {
        COMMAND_STATE state;
        // A command no link of the chain handles is not available here.
        if (!QueryCommandAlongChain(static_cast<CommandId>(id), state))
            state.enabled = false;
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
        // A text given by the command wins; otherwise the table's text is restored.
        const QString text =
            state.text.isEmpty() ? action->property(kMenuText).toString() : state.text;
        // The text is set only when it differs, which avoids needless menu layout.
        if (action->text() != text)
            action->setText(text);
    }
}

void CMainFrame::ScheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    // The zero-time timer runs after the events already waiting, so many requests in one turn of
    // the event loop cause one update.
    QTimer::singleShot(0, this, &CMainFrame::UpdateCommandStates);
}

bool CMainFrame::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    const bool menuBarShown = m_settings.m_showMenuBar;
    const bool standardShown = m_settings.m_showStandardToolBar;
    switch (id) {
    case ID_VIEW_MENU_BAR:
        // The menu bar toggle is enabled only while the standard bar shows, and the standard bar
        // toggle only while the menu bar shows, so both cannot be hidden at once. With both shown,
        // both are enabled; after hiding the menu bar, the Standard toggle is disabled.
        state.enabled = standardShown;
        state.checked = menuBarShown;
        return true;
    case ID_VIEW_STANDARD_TOOLBAR:
        state.enabled = menuBarShown;
        state.checked = standardShown;
        return true;
    case ID_VIEW_FIND_TOOLBAR:
        // The find bar hangs on the standard bar: it can be toggled only while the standard bar
        // shows, and it is checked only when both settings are on.
        state.enabled = standardShown;
        state.checked = standardShown && m_settings.m_showFindToolBar;
        return true;
    case ID_VIEW_STATUS_BAR:
        state.checked = m_settings.m_showStatusBar;
        return true;
    case ID_VIEW_FULL_SCREEN:
        state.checked = m_fullScreen.active;
        return true;
    case ID_FILE_CLOSE:
    // Always handled; the enabled state is left as COMMAND_STATE sets it.
    case ID_TAB_LIST:
        return true;
    case ID_FILE_CLOSE_ALL:
    case ID_CLOSE_ALL_BUT_THIS:
        state.enabled = m_tabs->count() > 0;
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnCommand(CommandId id)
{
    switch (id) {
    case ID_VIEW_MENU_BAR:
        // The toggles break to ApplyBarSettings at the end; the other cases return before it.
        m_settings.m_showMenuBar = !m_settings.m_showMenuBar;
        break;
    case ID_VIEW_STANDARD_TOOLBAR:
        m_settings.m_showStandardToolBar = !m_settings.m_showStandardToolBar;
        break;
    case ID_VIEW_FIND_TOOLBAR:
        m_settings.m_showFindToolBar = !m_settings.m_showFindToolBar;
        break;
    case ID_VIEW_STATUS_BAR:
        m_settings.m_showStatusBar = !m_settings.m_showStatusBar;
        break;
    case ID_VIEW_FULL_SCREEN:
        // SetFullScreen applies the bars itself.
        SetFullScreen(!m_fullScreen.active);
        return true;
    case ID_FILE_CLOSE:
        if (CAppletFrame* frame = ActiveFrame())
            CloseFrame(frame);
        return true;
    case ID_FILE_CLOSE_ALL:
        CloseAllFrames();
        return true;
    case ID_CLOSE_ALL_BUT_THIS:
        // The active window is the one left open.
        CloseAllFrames(ActiveFrame());
        return true;
    default:
        return false;
    }
    ApplyBarSettings();
    return true;
}

void CMainFrame::ShowStatusText(const QString& text)
{
    // The main status bar is shown only while no window is open.
    statusBar()->showMessage(text);
}

void CMainFrame::ApplyPlacement()
{
    const CAppSettings& settings = m_settings;
    // All four values at -1 mean there is no saved rectangle, and the window opens maximized.
    const bool noRectangle = settings.m_windowPosX == -1 && settings.m_windowPosY == -1 &&
                             settings.m_windowSizeCX == -1 && settings.m_windowSizeCY == -1;
    if (!noRectangle) {
        const QRect rect = OntoAScreen(QRect(settings.m_windowPosX, settings.m_windowPosY,
                                             settings.m_windowSizeCX, settings.m_windowSizeCY));
        // Wayland does not let a window place itself: only the size is restored there.
        if (IsWayland())
            resize(rect.size());
        else
            setGeometry(rect);
    }
    if (settings.m_windowMaximized || noRectangle)
        showMaximized();
    else
        show();
    // Full screen is entered last, after the window is shown, so SetFullScreen records the shown
    // geometry and maximized state as the ones to return to.
    if (settings.m_windowFullScreen)
        SetFullScreen(true);
}

void CMainFrame::RecordPlacement()
{
    // A minimized window records nothing, and the earlier values stay.
    if (isMinimized())
        return;
    CAppSettings& settings = m_settings;
    settings.m_windowFullScreen = m_fullScreen.active;
    // In full screen, the geometry saved on entering is recorded. The next start then restores
    // that window and enters full screen again.
    const QRect rect = m_fullScreen.active ? m_fullScreen.normalGeometry : normalGeometry();
    settings.m_windowMaximized = m_fullScreen.active ? m_fullScreen.wasMaximized : isMaximized();
    // With an invalid rectangle, only the two flags are written.
    if (!rect.isValid())
        return;
    settings.m_windowPosX = rect.x();
    settings.m_windowPosY = rect.y();
    settings.m_windowSizeCX = rect.width();
    settings.m_windowSizeCY = rect.height();
}

void CMainFrame::SetFullScreen(bool fullScreen)
{
    // Asking for the current state does nothing.
    if (fullScreen == m_fullScreen.active)
        return;
    // Painting is off while the bars and the window state change together, so no half-changed
    // state is drawn.
    setUpdatesEnabled(false);
    if (fullScreen) {
        // Recorded before showFullScreen changes them.
        m_fullScreen.wasMaximized = isMaximized();
        m_fullScreen.normalGeometry = normalGeometry();
        // Set before ApplyBarSettings so the bars hide.
        m_fullScreen.active = true;
        ApplyBarSettings();
        showFullScreen();
        auto* bar = new QToolButton(this);
        // A frameless top-level tool window that stays on top of the full-screen window. Its
        // action is the full-screen toggle, so clicking it leaves full screen.
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        bar->setDefaultAction(Action(ID_VIEW_FULL_SCREEN));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->adjustSize();
        // On a 1920-pixel screen at x 0, right() is 1919. An 80-pixel button is placed at 1919 -
        // 60 - 40 = 1819, so its centre is at 1859, 10 pixels below the top.
        const QRect screen = this->screen()->geometry();
        bar->move(screen.right() - FULL_SCREEN_BAR_RIGHT - bar->width() / 2,
                  screen.top() + FULL_SCREEN_BAR_TOP);
        bar->show();
        m_fullScreen.bar = bar;
    } else {
        delete m_fullScreen.bar;
        m_fullScreen.bar = nullptr;
        m_fullScreen.active = false;
        ApplyBarSettings();
        if (m_fullScreen.wasMaximized) {
            showMaximized();
        } else {
            showNormal();
            // The geometry is restored only if a valid one was recorded.
            if (m_fullScreen.normalGeometry.isValid())
                setGeometry(m_fullScreen.normalGeometry);
        }
    }
    setUpdatesEnabled(true);
    // The full-screen action's check mark is refreshed.
    ScheduleUpdate();
}

bool CMainFrame::HandleEscape()
{
    // Leaving the find tool bar's box comes first: back to where the user was in the window.
    QWidget* focus = QApplication::focusWidget();
    // The find box counts anywhere among the focus widget's ancestors.
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (!qobject_cast<CFindBox*>(widget))
            continue;
        // Focus goes back to the last content widget; failing that, to the active window; failing
        // that, it is simply cleared.
        if (m_contentFocus)
            m_contentFocus->setFocus(Qt::OtherFocusReason);
        else if (CAppletFrame* frame = ActiveFrame())
            frame->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
        return true;
    }
    if (m_settings.m_escToClose) {
        // Never the start page nor the last window: Escape does not empty the window or end
        // the program. A comparison asks about its changes first, as any close does.
        CAppletFrame* frame = ActiveFrame();
        // The start page and the last tab are never closed by Escape. CloseFrame still asks about
        // unsaved changes.
        if (frame && frame->Kind() != CAppletFrame::KIND_START_PAGE && m_tabs->count() > 1) {
            CloseFrame(frame);
            return true;
        }
    }
    // Escape leaves full screen only when neither of the cases above applied.
    if (m_fullScreen.active) {
        SetFullScreen(false);
        return true;
    }
    // False lets the key go on to its normal handling.
    return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The watched object may not be a widget, and then the key is left alone.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Escape is ours before any shortcut, but only for this window, not its dialogs, and
        // not while a popup menu is open.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget &&
            widget->window() == this && !QApplication::activePopupWidget())
            return HandleEscape();
    }
    // A right-button release on a tool bar opens this window's bar menu.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        qobject_cast<QToolBar*>(watched)) {
        // The menu lives on the stack; exec blocks until it closes.
        QMenu menu;
        for (CommandId id :
             {ID_VIEW_MENU_BAR, ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_FIND_TOOLBAR, ID_VIEW_STATUS_BAR})
            menu.addAction(Action(id));
        // The bars of the active comparison window.
        menu.addSeparator();
        for (CommandId id : {ID_SHOW_MAP_BAR, ID_SHOW_DETAILS_BAR, ID_SHOW_MERGE_BAR,
                             ID_SHOW_PANE_PATH_BARS, ID_SHOW_PANE_STATUS_BARS})
            menu.addAction(Action(id));
        // The states are refreshed right away, so the check marks are current when the menu shows.
        UpdateCommandStates();
        menu.exec(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::event(QEvent* event)
{
    // Status tips go to the active window's status bar, and an empty tip restores the idle
    // message. With no window, the base class shows the tip on the main status bar.
    if (event->type() == QEvent::StatusTip) {
        CAppletFrame* frame = ActiveFrame();
        if (frame && frame->StatusBar()) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            frame->StatusBar()->SetStatusText(tip.isEmpty() ? CAppletStatusBar::IDLE_MESSAGE : tip,
                                              false);
            return true;
        }
    }
    return QMainWindow::event(event);
}

void CMainFrame::CloseWithoutQuestions()
{
    // The flag is set only while close() runs, which calls closeEvent synchronously.
    m_closingWithoutQuestions = true;
    close();
    m_closingWithoutQuestions = false;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Every window is asked before any closes; one refusal cancels the whole close and leaves all
    // windows open.
    for (CAppletFrame* frame : Frames()) {
        if (!m_closingWithoutQuestions && !frame->SaveModified()) {
            event->ignore();
            return;
        }
    }
    // All have agreed, so they close without being asked again.
    for (CAppletFrame* frame : Frames())
        CloseFrame(frame, false);
    // The placement is recorded after the windows have closed.
    RecordPlacement();
    // The exit button is a separate top-level window, so it is hidden here.
    if (m_fullScreen.bar)
        m_fullScreen.bar->hide();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag that carries URLs is accepted; URLs that are not local files are filtered out on
    // drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Only local files become paths. The signal is sent even when none remain.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    event->acceptProposedAction();
    emit FilesDropped(paths);
}

/*
 * Holds each window kind's button lists as static arrays, with SEPARATOR marking a divider, and
 * builds a kind's pair of tool bars from one list each. Create turns each id into a QAction
 * through the caller's lookup. When the find list is not empty, it also adds the search box with
 * its buttons. Both bars are left hidden, and Show then makes them visible, the find bar only
 * together with the standard one.
 */
#include "ui/widgets/ControlBar.h"

#include "ui/widgets/FindBox.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

namespace {

// Shared by the three comparison kinds: new comparisons, then reload and settings.
#define COMPARE_BUTTONS                                                                            \
    ID_COMPARE_FOLDERS, ID_COMPARE_TEXT, ID_COMPARE_HEX, ID_OPEN_COMPARISON_FILE, SEPARATOR,       \
        ID_RELOAD, ID_COMPARISON_SETTINGS, SEPARATOR, ID_SAVE_LEFT, ID_SAVE_RIGHT, ID_SAVE_BOTH,   \
        ID_FILE_SAVE_ALL, SEPARATOR, ID_EDIT_UNDO, ID_EDIT_REDO, SEPARATOR, ID_EDIT_CUT,           \
        ID_EDIT_COPY, ID_EDIT_PASTE, SEPARATOR, ID_PREVIOUS_DIFFERENCE, ID_NEXT_DIFFERENCE,        \
        ID_COPY_TO_RIGHT, ID_COPY_TO_LEFT

// The start page's list holds new comparisons, settings and help, with no editing or difference
// commands.
constexpr int DEFAULT_BUTTONS[] = {
    ID_COMPARE_FOLDERS, ID_COMPARE_TEXT,    ID_COMPARE_HEX, ID_OPEN_COMPARISON_FILE,
    SEPARATOR,          ID_OPEN_START_PAGE, SEPARATOR,      ID_SETTINGS,
    SEPARATOR,          ID_HELP_CONTENTS};

// The folder, text and hex lists all begin with the same shared block and add their own commands
// after it.
constexpr int FOLDER_BUTTONS[] = {COMPARE_BUTTONS,
                                  ID_COPY_TO_RIGHT_ADVANCE,
                                  ID_COPY_TO_LEFT_ADVANCE,
                                  ID_REMOVE_RECORDS,
                                  SEPARATOR,
                                  ID_SYNCHRONIZE_TO_RIGHT,
                                  ID_SYNCHRONIZE_TO_LEFT,
                                  ID_CUSTOM_SYNCHRONIZATION,
                                  SEPARATOR,
                                  ID_SELECT_ALL_FILES,
                                  ID_SELECT_ALL_DIFFERENT,
                                  SEPARATOR,
                                  ID_SHOW_ALL,
                                  ID_SHOW_DIFFERENT_AND_ORPHANS,
                                  ID_SHOW_IDENTICAL,
                                  ID_MORE_DISPLAY_FILTERS,
                                  SEPARATOR,
                                  ID_EXPAND_ALL,
                                  ID_COLLAPSE_ALL,
                                  ID_UP_ONE_LEVEL,
                                  SEPARATOR,
                                  ID_QUICK_MERGE_MODE};

constexpr int TEXT_BUTTONS[] = {COMPARE_BUTTONS,
                                ID_COPY_TO_RIGHT_ADVANCE,
                                ID_COPY_TO_LEFT_ADVANCE,
                                ID_DELETE_BLOCK,
                                SEPARATOR,
                                ID_COPY_ALL_TO_RIGHT,
                                ID_COPY_ALL_TO_LEFT,
                                SEPARATOR,
                                ID_SHOW_ALL,
                                ID_SHOW_JUST_DIFFERENT,
                                ID_SHOW_IDENTICAL,
                                SEPARATOR,
                                ID_GO_TO_SOURCE_HEADER,
                                ID_GO_TO_FOLDER_COMPARISON,
                                SEPARATOR,
                                ID_QUICK_MERGE_MODE};

constexpr int HEX_BUTTONS[] = {COMPARE_BUTTONS, SEPARATOR, ID_GO_TO_FOLDER_COMPARISON};

#undef COMPARE_BUTTONS

// The editor list has a single save button instead of the per-side ones, and no copy or difference
// buttons.
constexpr int EDITOR_BUTTONS[] = {
    ID_COMPARE_FOLDERS, ID_COMPARE_TEXT, ID_COMPARE_HEX, ID_OPEN_COMPARISON_FILE,
    SEPARATOR,          ID_RELOAD,       SEPARATOR,      ID_FILE_SAVE,
    ID_FILE_SAVE_ALL,   SEPARATOR,       ID_EDIT_UNDO,   ID_EDIT_REDO,
    SEPARATOR,          ID_EDIT_CUT,     ID_EDIT_COPY,   ID_EDIT_PASTE};

// The find lists differ only in their last button: folders search in files, text replaces, and hex
// has neither.
constexpr int FOLDER_FIND[] = {ID_FIND_NEXT, ID_FIND_PREVIOUS, ID_HIGHLIGHT_ALL, ID_FIND_IN_FILES};
constexpr int TEXT_FIND[] = {ID_FIND_NEXT, ID_FIND_PREVIOUS, ID_HIGHLIGHT_ALL, ID_REPLACE};
constexpr int HEX_FIND[] = {ID_FIND_NEXT, ID_FIND_PREVIOUS, ID_HIGHLIGHT_ALL};

} // namespace

// The spans view static arrays, so they stay valid for the whole run of the program.
std::span<const int> DefaultToolBarButtons()
{
    return DEFAULT_BUTTONS;
}
std::span<const int> FolderToolBarButtons()
{
    return FOLDER_BUTTONS;
}
std::span<const int> TextToolBarButtons()
{
    return TEXT_BUTTONS;
}
std::span<const int> HexToolBarButtons()
{
    return HEX_BUTTONS;
}
std::span<const int> EditorToolBarButtons()
{
    return EDITOR_BUTTONS;
}
std::span<const int> FolderFindButtons()
{
    return FOLDER_FIND;
}
std::span<const int> TextFindButtons()
{
    return TEXT_FIND;
}
std::span<const int> HexFindButtons()
{
    return HEX_FIND;
}

void CControlBar::Create(QMainWindow* window, const QString& name, std::span<const int> buttons,
                         std::span<const int> findButtons,
                         const std::function<QAction*(CommandId)>& action)
{
    // QMainWindow::saveState and restoreState match tool bars by object name, so each kind's bars
    // need distinct, stable names.
    standard = window->addToolBar(name);
    standard->setObjectName(name + "Standard");
    for (int id : buttons) {
        // SEPARATOR is 0, so no command id in a list may be 0.
        if (id == SEPARATOR) {
            standard->addSeparator();
            continue;
        }
        standard->addAction(action(static_cast<CommandId>(id)));
        // MenuButtonPopup makes the button's arrow open the action's menu while a click still
        // triggers the action. The lookup must return the same QAction for an id each time, or
        // widgetForAction finds no button.
        if (id == ID_MORE_DISPLAY_FILTERS)
            if (auto* button = qobject_cast<QToolButton*>(
                    standard->widgetForAction(action(ID_MORE_DISPLAY_FILTERS))))
                button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The bar is added hidden so that only the active kind's bars appear once Show runs.
    standard->hide();
    // Without find buttons no find bar is made and find stays null, which Show allows for.
    if (findButtons.empty())
        return;
    find = window->addToolBar(name + QObject::tr(" Find"));
    find->setObjectName(name + "Find");
    findBox = new CFindBox(find);
    findText = findBox->lineEdit();
    find->addWidget(findBox);
    for (int id : findButtons)
        find->addAction(action(static_cast<CommandId>(id)));
    // The ID_FIND_NEXT action is looked up once and captured. Because window is the context
    // object, the connection goes away together with the window.
    QObject::connect(findText, &QLineEdit::returnPressed, window,
                     [next = action(ID_FIND_NEXT)] { next->trigger(); });
    find->hide();
}

void CControlBar::Show(bool shown, bool findShown) const
{
    standard->setVisible(shown);
    // The find bar shows only together with the standard bar, so shown false hides both whatever
    // findShown says.
    if (find)
        find->setVisible(shown && findShown);
}

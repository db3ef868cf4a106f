// The tool bars of one kind of window: a standard tool bar with the kind's buttons and a
// find tool bar with a search box. The main window shows the pair of the active kind.
#pragma once

#include "ui/commands/CommandIds.h"

#include <QString>

#include <functional>
#include <span>

class CFindBox;
class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;

// The button lists: a command, or SEPARATOR.
constexpr int SEPARATOR = 0;

struct CControlBar {
    QToolBar* standard = nullptr;
    QToolBar* find = nullptr;
    // The search box, and the line edit of its typed text.
    CFindBox* findBox = nullptr;
    QLineEdit* findText = nullptr;

    // Adds both tool bars to `window`, hidden, with the buttons of `buttons` and `findButtons`
    // taken from `action`. Enter in the search box triggers the action of ID_FIND_NEXT; the
    // box lists no recent strings until given them (CFindBox::SetRecentStrings).
    void Create(QMainWindow* window, const QString& name, std::span<const int> buttons,
                std::span<const int> findButtons, const std::function<QAction*(CommandId)>& action);
    // Shows the bars as the settings say; `shown` false hides both.
    void Show(bool shown, bool findShown) const;
};

// The buttons of each kind's standard and find tool bars.
std::span<const int> DefaultToolBarButtons();
std::span<const int> FolderToolBarButtons();
std::span<const int> TextToolBarButtons();
std::span<const int> HexToolBarButtons();
// A text editor of its own; its find tool bar is the text comparison's.
std::span<const int> EditorToolBarButtons();
std::span<const int> FolderFindButtons();
std::span<const int> TextFindButtons();
std::span<const int> HexFindButtons();

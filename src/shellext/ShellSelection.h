// What a file-manager menu was opened on: the selected items, an item dragged onto a folder,
// or a click on a folder's background, checked against the selections the menus serve.
#pragma once

#include <string>
#include <vector>

// The request as a file manager states it. Paths may be relative to the current folder.
struct SHELL_MENU_REQUEST {
    std::vector<std::string> paths; // selected or dragged items, in selection order
    std::string dropTarget;         // the folder the item was dragged onto, else empty
    std::string backgroundFolder;   // the folder whose background was clicked, else empty
};

// The menu's options in the program's settings, "Integration\Shell".
struct SHELL_MENU_OPTIONS {
    bool cascaded = true;    // the items in a submenu of their own
    bool background = false; // serve clicks on a folder's background
    bool operator==(const SHELL_MENU_OPTIONS&) const = default;
};

// A served selection. Paths are absolute, so none of them can be read as a switch.
// secondPath is the one selected item, the second of two, the drop target or the clicked
// folder; firstPath is the first of two items or the dragged item.
struct CShellSelection {
    std::string firstPath;
    std::string secondPath;
    int itemCount = 0;
    bool folderMode = false; // the items are folders
    bool dropMode = false;   // the menu of an item dragged onto a folder

    bool operator==(const CShellSelection&) const = default;

    // Fills the selection from a request: one item, two files, two folders, one item dragged
    // onto a folder, or a background click when `options.background` is on. -1 for any other
    // request (three items, a file with a folder, two dragged items...), which gets no menu.
    int Initialize(const SHELL_MENU_REQUEST& request, const SHELL_MENU_OPTIONS& options);
};

// `path` made absolute against the current folder; "" stays "".
std::string MakeAbsolutePath(const std::string& path);

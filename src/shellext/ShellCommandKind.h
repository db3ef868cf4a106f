// The commands of the file-manager menus, numbered as the menus record them.
#pragma once

enum class ShellCommandKind {
    None = 0,        // a submenu, which runs nothing itself
    SelectLeft = 1,  // remember the selected item as the left file or folder
    CompareLeft = 2, // the remembered left item with the selected item
    CompareTo = 3,   // the selected item with one the user picks in the program
    Compare = 4,     // the two selected items
    CompareText = 5, // as CompareLeft (one item) or Compare (two items), as text
    CompareHex = 6,  // as CompareText, as bytes
    CompareDrop = 7, // the dragged item with the folder it was dropped on
    CompareDropText = 8,
    CompareDropHex = 9,
};

// The one table of the program's commands: for each number its menu text (with '&'), its
// status-bar prompt, its tool tip, its shortcut and its icon. Menus, tool bars and shortcuts
// are all made from it, and the keyboard-shortcut help is checked against it. The icon is the
// desktop theme's icon of a freedesktop name, or the program's own drawing where the theme
// lacks it (CommandIcons.h); a command with neither shows none.
#pragma once

#include "ui/commands/CommandIds.h"

#include <span>

struct COMMAND_INFO {
    CommandId id;
    const char* menuText;
    const char* prompt;
    const char* toolTip;     // empty: the menu text without '&'
    const char* shortcut;    // QKeySequence text, several parted by "; "; empty: none
    const char* themeIcon;   // freedesktop icon name; empty: none
    const char* bundledIcon; // drawing in resources/icons, without ".svg"; empty: none
};

std::span<const COMMAND_INFO> CommandTable();
// The entry of `id`; every CommandId has one.
const COMMAND_INFO& GetCommandInfo(CommandId id);

// The one table of the program's commands: for each number its menu text (with '&'), its
// status-bar prompt, its tool tip, its shortcut and its icon. Menus, tool bars and shortcuts
// are all made from it, and the keyboard-shortcut help is checked against it.
#pragma once

#include "ui/commands/CommandIds.h"

#include <QStyle>

#include <span>

struct COMMAND_INFO {
    CommandId id;
    const char* menuText;
    const char* prompt;
    const char* toolTip;         // empty: the menu text without '&'
    const char* shortcut;        // QKeySequence text; empty: none
    QStyle::StandardPixmap icon; // QStyle::SP_CustomBase: a drawn letter icon
    const char* iconLetters;     // for the drawn icon
};

std::span<const COMMAND_INFO> CommandTable();
// The entry of `id`; every CommandId has one.
const COMMAND_INFO& GetCommandInfo(CommandId id);

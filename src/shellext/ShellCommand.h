// Carrying out a chosen menu command: remembering the left item, or the arguments that start
// the program on the comparison. The arguments are a vector, handed to the program as they
// are; no shell ever reads them.
#pragma once

#include "LeftItemStore.h"
#include "ShellMenu.h"

#include <string>
#include <vector>

enum class ShellCommandResult {
    Ignored,    // the kind is not on the selection's menu, or needs a left item it lacks
    Remembered, // the left item was remembered; nothing is to be started
    Start,      // start the program with the arguments
    Failed,     // the left item could not be written
};

// Runs `kind` for `selection`, whose menu is `menu`. With Start, `arguments` holds the
// program's arguments: "-c", the paths, then "-t:text" or "-t:hex" for the text and hex
// commands. "Compare to..." passes the selected item alone: the program opens with that side
// filled and asks for the other.
ShellCommandResult RunShellCommand(ShellCommandKind kind, const CShellSelection& selection,
                                   const CShellMenu& menu, CLeftItemStore& leftItems,
                                   std::vector<std::string>& arguments);

// A built menu as text for people and scripts, or as JSON for file-manager extensions that
// build their menus at run time.
#pragma once

#include "ShellMenu.h"

#include <string>
#include <vector>

// One line per item: two blanks of indent per level, the text, a tab and the command number
// (0 for a submenu), and a tab and the help text where there is one.
std::string PrintShellMenuText(const std::vector<SHELL_MENU_ITEM>& items);
// An array of {"text", "kind", "image", "help", "items"} objects; bytes that are not ASCII
// pass unchanged, control characters are escaped.
std::string PrintShellMenuJson(const std::vector<SHELL_MENU_ITEM>& items);

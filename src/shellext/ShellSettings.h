// What the file-manager integration reads of the program's settings: the menu options and
// where the program is. It reads the registry file itself and links nothing of the program.
#pragma once

#include "ShellSelection.h"

#include <string>

class CRegistry;

// The program's settings root under HKEY_CURRENT_USER, as the program's settings store
// keeps it.
inline constexpr const char* kProgramSettingsKey = "Software\\Ostrinel\\Quorvane";
inline constexpr const char* kShellOptionsKey = "Software\\Ostrinel\\Quorvane\\Integration\\Shell";
inline constexpr const char* kProgramFileName = "quorvane";

// "Cascaded" (1 when missing or not a DWORD) and "Background" (0 when missing).
SHELL_MENU_OPTIONS ReadShellMenuOptions(const CRegistry& registry);

// The program to start: "AppFolder"/quorvane when the installation set the folder, else the
// program beside this tool's executable, else `quorvane` on $PATH. Empty when none is found,
// and then the menu commands start nothing.
std::string FindProgramPath(const CRegistry& registry);

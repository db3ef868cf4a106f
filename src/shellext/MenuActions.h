// The commands of the fixed menus that file managers read from files: each is a call of
// quorvane-shell, which decides at the click what "Compare" does for the selection.
#pragma once

#include <optional>
#include <string>

enum class MenuSelection { OneOrTwo, One, FilesOneOrTwo };

struct STATIC_ACTION {
    const char* id;      // part of the file or action name
    const char* name;    // the item's text
    const char* command; // the quorvane-shell run KIND
    MenuSelection selection;
};

inline constexpr STATIC_ACTION kStaticActions[] = {
    {"compare", "Compare", "compare", MenuSelection::OneOrTwo},
    {"text", "Compare in Text", "text", MenuSelection::FilesOneOrTwo},
    {"hex", "Compare in Hex", "hex", MenuSelection::FilesOneOrTwo},
    {"left", "Select Left File or Folder", "left", MenuSelection::One},
    {"compareto", "Compare to...", "compare-to", MenuSelection::One},
};

// Every file install writes carries this line; uninstall removes only what does.
inline constexpr const char* kMenuMark =
    "Written by quorvane-shell --register; removed by --unregister.";

// The whole contents of a file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// $XDG_CONFIG_HOME when it is absolute, else ~/.config; empty without a home.
std::string GetXdgConfigHome();

// The editing rules of the filter pages of the comparison settings, kept apart from the
// dialog: "Include All", "Exclude All Folders", sizes edited in whole kilobytes, and the
// entries of a preset menu.
#pragma once

#include "store/session/ComboFilters.h"

#include <cstdint>
#include <string>
#include <vector>

// Command identifier of the first entry of a preset menu; the others follow.
constexpr int PRESET_MENU_FIRST_ID = 40001;

// Both include lists "*", both exclude lists empty, every other filter field reset.
void IncludeAll(CComboFilters& filters);
// Folder include list empty and exclude list "*": every folder is excluded.
void ExcludeAllFolders(CFolderFilters& filters);

// A size bound as the page shows it (whole kilobytes) and as it is stored (bytes); an
// unchecked bound is 0.
uint64_t KilobytesToBytes(uint64_t kilobytes);
uint64_t BytesToKilobytes(uint64_t bytes);

struct PRESET_MENU_ENTRY {
    int id;
    std::string text;
    bool enabled;
};
// "Name (patterns)" per preset, numbered from PRESET_MENU_FIRST_ID; for an empty list the
// single disabled entry "No Preset Filters".
std::vector<PRESET_MENU_ENTRY> PresetMenuEntries(const std::vector<PRESET_FILE_FILTER>& presets);

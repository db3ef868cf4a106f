/*
 * Carries out the filter page's editing rules: resetting the filters to include everything,
 * excluding every folder, converting size bounds between kilobytes and bytes, and building the
 * preset menu entries.
 */
#include "FilterEditing.h"

void IncludeAll(CComboFilters& filters)
{
    // Reset runs first, so afterwards only the two name lists hold anything but their reset
    // values.
    filters.Reset();
    filters.files.name.include = "*";
    filters.files.name.exclude.clear();
    filters.folders.name.include = "*";
    filters.folders.name.exclude.clear();
}

void ExcludeAllFolders(CFolderFilters& filters)
{
    filters.name.include.clear();
    filters.name.exclude = "*";
}

uint64_t KilobytesToBytes(uint64_t kilobytes)
{
    return kilobytes * 1024;
}

uint64_t BytesToKilobytes(uint64_t bytes)
{
    // Integer division truncates, so a stored bound of 1500 bytes shows as 1 kilobyte.
    return bytes / 1024;
}

std::vector<PRESET_MENU_ENTRY> PresetMenuEntries(const std::vector<PRESET_FILE_FILTER>& presets)
{
    std::vector<PRESET_MENU_ENTRY> entries;
    // Each id comes from the count of entries added so far, so the first preset gets 40001 and the
    // second 40002.
    for (const PRESET_FILE_FILTER& preset : presets)
        entries.push_back({PRESET_MENU_FIRST_ID + static_cast<int>(entries.size()),
                           preset.name + " (" + preset.patterns + ")", true});
    if (entries.empty())
        entries.push_back({PRESET_MENU_FIRST_ID, "No Preset Filters", false});
    return entries;
}

// What new sessions start with: the defaults held by the comparison settings.
#pragma once

#include "ComboFilters.h"

#include <cstdint>
#include <string>

uint32_t GetDefaultFolderMethods();
const CComboFilters& GetDefaultFolderFilters();
uint32_t GetDefaultTextRules();
std::string GetDefaultLineFilter();
// Whether new folder comparisons scan the whole tree at once ("AutoScanFolders").
bool GetDefaultAutoScanFolders();

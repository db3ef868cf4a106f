// What new sessions start with: the defaults held by the comparison settings.
#pragma once

#include "ComboFilters.h"

#include <cstdint>
#include <string>

class CFolderCompareSession;
class CTextCompareSession;

uint32_t GetDefaultFolderMethods();
const CComboFilters& GetDefaultFolderFilters();
uint32_t GetDefaultTextRules();
std::string GetDefaultLineFilter();
// Whether new folder comparisons scan the whole tree at once ("AutoScanFolders").
bool GetDefaultAutoScanFolders();

// A comparison as the user starts it anew (a wizard, the settings' view of a new comparison):
// the session as constructed, plus the stored default filters and whole-tree scanning, or the
// stored line filter. Constructors take only the default methods and rules and leave filters
// reset and the line filter empty, so that a session read from a comparison file or the
// history holds only what was saved; whoever starts a new comparison fills these in here.
void ApplyStoredDefaults(CFolderCompareSession& session);
void ApplyStoredDefaults(CTextCompareSession& session);

// What the pages that edit a compare session show of its words and write back into them,
// kept apart from the dialogs: the new-comparison wizards, the "Comparison Settings" sheets
// and the settings dialog's default methods and rules share these rules.
//
// The content method a page shows is the last that the folder comparison runs of those set
// (CRC, then byte-by-byte, then text), so every page agrees with what the comparison does;
// a page's write-back keeps exactly the one shown.
#pragma once

#include "store/session/ComboFilters.h"
#include "store/session/CompareSession.h"

#include <cstdint>
#include <string>

// The two rows of an "Objects" page: each side's path and its "Compare as read-only" box.
struct OBJECTS_PAGE {
    std::string paths[2];
    bool readOnly[2] = {false, false};
};
OBJECTS_PAGE LoadObjectsPage(const CCompareSession& session);
// The texts become the paths; a checked box makes that side's flags exactly OBJ_READ_ONLY, an
// unchecked one clears only that bit.
void SaveObjectsPage(const OBJECTS_PAGE& page, CCompareSession& session);

enum class ContentMethod { Crc, Binary, Text };

// The boxes of a "Methods" page.
struct METHODS_PAGE {
    bool time = false;
    bool size = false;
    bool attributes = false;
    bool version = false;
    bool contents = false;
    ContentMethod content = ContentMethod::Binary; // enabled only while `contents` is checked
    bool autoScan = false;
};
METHODS_PAGE LoadMethodsPage(uint32_t methods, uint32_t options);
// The whole methods word of the checked boxes: with contents exactly one content method.
uint32_t MethodsWord(const METHODS_PAGE& page);
// The whole options word: 2 (scan all subfolders) or 0.
uint32_t OptionsWord(const METHODS_PAGE& page);

// The boxes of a "Rules" page and its line filter.
struct RULES_PAGE {
    bool allSpace = false;
    bool spaceDifferences = false;
    bool tabExpansion = false;
    bool leadingSpace = false;
    bool trailingSpace = false;
    bool blankLines = false;
    bool letterCase = false;
    bool lineEndings = false;
    bool comments = false;
    bool linesMatchingFilter = false;
    std::string lineFilter;
};
RULES_PAGE LoadRulesPage(uint32_t rules, const std::string& lineFilter);
// The rules word: all whitespace outranks whitespace differences, which outrank the tab,
// leading and trailing boxes; a box a stronger one disables adds nothing.
uint32_t RulesWord(const RULES_PAGE& page);

// Which whitespace boxes of a "Rules" page can be changed: all whitespace disables the other
// four, whitespace differences the tab, leading and trailing boxes.
struct RULES_ENABLING {
    bool spaceDifferences = true;
    bool tabExpansion = true;
    bool leadingSpace = true;
    bool trailingSpace = true;
};
RULES_ENABLING RulesEnabling(const RULES_PAGE& page);

// The four name patterns of a "Filters" page over the rest of the session's filter set, which
// the page keeps for its "More Filters" sheet.
struct FILTERS_PAGE {
    std::string fileInclude;
    std::string fileExclude;
    std::string folderInclude;
    std::string folderExclude;
    CComboFilters kept;
};
FILTERS_PAGE LoadFiltersPage(const CComboFilters& filters);
// The kept set with the four patterns written into it.
CComboFilters FiltersOfPage(const FILTERS_PAGE& page);

// What is wrong with a path typed into an "Objects" page row.
enum class TypedPathProblem { None, Relative, FileNotFolder, FolderNotFile };
// The path a row's text names: "~" and a leading "~/" stand for `home`; an empty text stays
// empty. A relative path is refused, and so is an existing file where a folder is wanted
// (`folder`) or an existing folder where a file is. A path that names nothing is taken.
TypedPathProblem ResolveTypedPath(const std::string& typed, bool folder, const std::string& home,
                                  std::string& resolved);

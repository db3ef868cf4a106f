/*
 * Converts between a compare session's words and objects and the boxes and texts of the pages that
 * edit them: each Load function reads bits or fields into a page struct, and the matching Word,
 * Save or Of function folds the page back. A round trip is not always exact, since write-back
 * keeps only one content method and only the strongest whitespace rule. The filters page carries
 * the whole filter set along, so what it does not edit comes back untouched.
 */
#include "ComparisonPages.h"

#include "platform/FileSystem.h"
#include "store/session/SessionFlags.h"

#include <sys/stat.h>

namespace {

// OptionsWord answers only this bit, so no other bit of the options word survives a trip through
// the page.
constexpr uint32_t AUTO_SCAN_OPTION = 2;

// Content methods in the order the folder comparison runs them; the last set one is shown.
constexpr struct {
    uint32_t bit;
    ContentMethod method;
} CONTENT_METHODS[] = {
    {FCM_CRC32, ContentMethod::Crc},
    {FCM_BINARY, ContentMethod::Binary},
    {FCM_TEXT, ContentMethod::Text},
};

uint32_t BitIf(bool checked, uint32_t bit)
{
    return checked ? bit : 0;
}

} // namespace

OBJECTS_PAGE LoadObjectsPage(const CCompareSession& session)
{
    OBJECTS_PAGE page;
    for (int side = 0; side < 2; ++side) {
        page.paths[side] = session.objects[side].path;
        page.readOnly[side] = (session.objects[side].flags & OBJ_READ_ONLY) != 0;
    }
    return page;
}

void SaveObjectsPage(const OBJECTS_PAGE& page, CCompareSession& session)
{
    for (int side = 0; side < 2; ++side) {
        SESSION_OBJECT& object = session.objects[side];
        object.path = page.paths[side];
        object.flags = page.readOnly[side] ? OBJ_READ_ONLY : object.flags & ~OBJ_READ_ONLY;
    }
}

METHODS_PAGE LoadMethodsPage(uint32_t methods, uint32_t options)
{
    METHODS_PAGE page;
    page.time = (methods & FCM_TIME) != 0;
    page.size = (methods & FCM_SIZE) != 0;
    page.attributes = (methods & FCM_ATTRIBUTES) != 0;
    page.version = (methods & FCM_VERSION) != 0;
    // Each set bit overwrites the choice, so with FCM_CRC32 and FCM_TEXT both set the page shows
    // Text; MethodsWord then writes back FCM_TEXT alone and the CRC bit is gone.
    for (const auto& content : CONTENT_METHODS) {
        if (methods & content.bit) {
            page.contents = true;
            page.content = content.method;
        }
    }
    page.autoScan = (options & AUTO_SCAN_OPTION) != 0;
    return page;
}

uint32_t MethodsWord(const METHODS_PAGE& page)
{
    uint32_t methods = BitIf(page.time, FCM_TIME) | BitIf(page.size, FCM_SIZE) |
                       BitIf(page.attributes, FCM_ATTRIBUTES) | BitIf(page.version, FCM_VERSION);
    if (page.contents) {
        // Exactly one table entry matches page.content, so a checked contents box yields one
        // content bit; an unchecked one yields none, whatever `content` still holds.
        for (const auto& content : CONTENT_METHODS)
            methods |= BitIf(content.method == page.content, content.bit);
    }
    return methods;
}

uint32_t OptionsWord(const METHODS_PAGE& page)
{
    return BitIf(page.autoScan, AUTO_SCAN_OPTION);
}

RULES_PAGE LoadRulesPage(uint32_t rules, const std::string& lineFilter)
{
    RULES_PAGE page;
    page.allSpace = (rules & TCR_IGNORE_ALL_SPACE) != 0;
    page.spaceDifferences = (rules & TCR_IGNORE_SPACE_DIFFERENCES) != 0;
    page.tabExpansion = (rules & TCR_IGNORE_TAB_EXPANSION) != 0;
    page.leadingSpace = (rules & TCR_IGNORE_LEADING_SPACE) != 0;
    page.trailingSpace = (rules & TCR_IGNORE_TRAILING_SPACE) != 0;
    page.blankLines = (rules & TCR_IGNORE_BLANK_LINES) != 0;
    page.letterCase = (rules & TCR_IGNORE_CASE) != 0;
    page.lineEndings = (rules & TCR_IGNORE_EOLS) != 0;
    page.comments = (rules & TCR_IGNORE_COMMENTS) != 0;
    page.linesMatchingFilter = (rules & TCR_IGNORE_LINES_MATCHING_FILTER) != 0;
    page.lineFilter = lineFilter;
    return page;
}

uint32_t RulesWord(const RULES_PAGE& page)
{
    uint32_t rules = 0;
    // The branches make the stronger rule exclusive: with allSpace and tabExpansion both checked,
    // rules is TCR_IGNORE_ALL_SPACE alone; the five boxes added below count in every case.
    if (page.allSpace)
        rules = TCR_IGNORE_ALL_SPACE;
    else if (page.spaceDifferences)
        rules = TCR_IGNORE_SPACE_DIFFERENCES;
    else
        rules = BitIf(page.tabExpansion, TCR_IGNORE_TAB_EXPANSION) |
                BitIf(page.leadingSpace, TCR_IGNORE_LEADING_SPACE) |
                BitIf(page.trailingSpace, TCR_IGNORE_TRAILING_SPACE);
    return rules | BitIf(page.blankLines, TCR_IGNORE_BLANK_LINES) |
           BitIf(page.letterCase, TCR_IGNORE_CASE) | BitIf(page.lineEndings, TCR_IGNORE_EOLS) |
           BitIf(page.comments, TCR_IGNORE_COMMENTS) |
           BitIf(page.linesMatchingFilter, TCR_IGNORE_LINES_MATCHING_FILTER);
}

RULES_ENABLING RulesEnabling(const RULES_PAGE& page)
{
    // With spaceDifferences checked, finerSpace is false and the tab, leading and trailing boxes
    // disable, while spaceDifferences itself stays enabled unless allSpace is checked.
    const bool finerSpace = !page.allSpace && !page.spaceDifferences;
    return {.spaceDifferences = !page.allSpace,
            .tabExpansion = finerSpace,
            .leadingSpace = finerSpace,
            .trailingSpace = finerSpace};
}

FILTERS_PAGE LoadFiltersPage(const CComboFilters& filters)
{
    return {.fileInclude = filters.files.name.include,
            .fileExclude = filters.files.name.exclude,
            .folderInclude = filters.folders.name.include,
            .folderExclude = filters.folders.name.exclude,
            .kept = filters};
}

CComboFilters FiltersOfPage(const FILTERS_PAGE& page)
{
    // Starting from the kept copy, which still holds the old patterns, lets every other part of
    // the set pass through unchanged; only the four patterns are overwritten.
    CComboFilters filters = page.kept;
    filters.files.name.include = page.fileInclude;
    filters.files.name.exclude = page.fileExclude;
    filters.folders.name.include = page.folderInclude;
    filters.folders.name.exclude = page.folderExclude;
    return filters;
}

TypedPathProblem ResolveTypedPath(const std::string& typed, bool folder, const std::string& home,
                                  std::string& resolved)
{
    resolved = typed;
    // Only an exact "~" and a "~/" prefix expand; "~name" stays as typed and is then refused as
    // relative. "~/src" becomes JoinPath of `home` and "src".
    if (typed == "~")
        resolved = home;
    else if (typed.starts_with("~/"))
        resolved = JoinPath(home, typed.substr(2));
    if (resolved.empty())
        return TypedPathProblem::None;
    if (resolved.front() != '/')
        return TypedPathProblem::Relative;
    struct stat status {};
    // A failing stat, as for a path naming nothing, is taken without a problem; stat follows
    // links, so a link to a folder counts as a folder.
    if (stat(resolved.c_str(), &status) != 0)
        return TypedPathProblem::None;
    const bool isFolder = S_ISDIR(status.st_mode);
    if (folder && !isFolder)
        return TypedPathProblem::FileNotFolder;
    if (!folder && isFolder)
        return TypedPathProblem::FolderNotFile;
    return TypedPathProblem::None;
}

/*
 * Holds the folder report's "Include Files" choices in one fixed table, and finds a choice by its
 * command-line name. Both functions answer views or pointers into that table, which lives for the
 * whole program.
 */
#include "ReportIncludeChoices.h"

#include "FolderCompareReport.h"

namespace {

// The table's order is the order ReportIncludeChoices hands out; each word is one of the display
// filter words.
constexpr REPORT_INCLUDE_CHOICE INCLUDE_CHOICES[] = {
    {"all", "All files", REPORT_INCLUDE_ALL},
    {"different", "Just different", REPORT_INCLUDE_DIFFERENT},
    {"identical", "Just identical", REPORT_INCLUDE_IDENTICAL},
    {"all-but-orphans", "All but orphans", REPORT_INCLUDE_ALL_BUT_ORPHANS},
    {"different-but-orphans", "Different but orphans", REPORT_INCLUDE_DIFFERENT_BUT_ORPHANS},
    {"orphans", "Just orphans", REPORT_INCLUDE_ORPHANS},
    {"left-newer", "Just left newer", REPORT_INCLUDE_LEFT_NEWER},
    {"right-newer", "Just right newer", REPORT_INCLUDE_RIGHT_NEWER},
    {"left-newer-and-orphans", "Just left newer and orphans",
     REPORT_INCLUDE_LEFT_NEWER_AND_ORPHANS},
    {"right-newer-and-orphans", "Just right newer and orphans",
     REPORT_INCLUDE_RIGHT_NEWER_AND_ORPHANS},
};

} // namespace

std::span<const REPORT_INCLUDE_CHOICE> ReportIncludeChoices()
{
    return INCLUDE_CHOICES;
}

const REPORT_INCLUDE_CHOICE* FindReportInclude(std::string_view name)
{
    // A linear search over ten entries whose names are all distinct, so at most one matches.
    for (const REPORT_INCLUDE_CHOICE& choice : INCLUDE_CHOICES)
        if (name == choice.name)
            return &choice;
    return nullptr;
}

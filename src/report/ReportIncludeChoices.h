// The "Include Files" choices of the folder report, in the order the report dialog lists
// them: the name the command line takes, the dialog's text and the include filter word.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct REPORT_INCLUDE_CHOICE {
    const char* name; // "all", "different", ...
    const char* text; // "All files", "Just different", ...
    uint32_t word;
};

std::span<const REPORT_INCLUDE_CHOICE> ReportIncludeChoices();
// The choice called `name` (exact, case-sensitive); null for none.
const REPORT_INCLUDE_CHOICE* FindReportInclude(std::string_view name);

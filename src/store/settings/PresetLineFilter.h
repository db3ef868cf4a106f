// A named line filter offered when a text comparison's line filter is edited.
#pragma once

#include <string>

struct PRESET_LINE_FILTER {
    std::string name;
    // A regular expression in the line filter's syntax.
    std::string expression;

    bool operator==(const PRESET_LINE_FILTER&) const = default;
};

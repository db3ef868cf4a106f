// The filters a folder comparison applies to folders: name patterns and excluded attributes.
#pragma once

#include "FilterParts.h"

// A new or reset filter includes every name and excludes no attribute.
class CFolderFilters {
public:
    void Reset() { *this = CFolderFilters(); }
    // Equal when every part is (pattern lists compared ignoring case, everything else exactly).
    bool operator==(const CFolderFilters&) const = default;
    // 0 when equal, else 1.
    int Compare(const CFolderFilters& other) const { return *this == other ? 0 : 1; }
    bool Equals(const CFolderFilters& other) const { return *this == other; }

    CNameFilter name;
    CAttributeFilter attributes;
};

// The filters a folder comparison applies to files: name patterns, last write time range,
// size range, excluded attributes and excluded file types.
#pragma once

#include "FilterParts.h"

// A new or reset filter includes every name and sets no bound and no mask. Matching files
// against it is the folder comparison's business (FilterMatching in the folder library).
class CFileFilters {
public:
    void Reset() { *this = CFileFilters(); }
    // Equal when every part is (pattern lists compared ignoring case, everything else exactly).
    bool operator==(const CFileFilters&) const = default;
    // 0 when equal, else 1.
    int Compare(const CFileFilters& other) const { return *this == other ? 0 : 1; }
    bool Equals(const CFileFilters& other) const { return *this == other; }

    CNameFilter name;
    CTimeFilter time;
    CSizeFilter size;
    CAttributeFilter attributes;
    CTypeFilter types;
};

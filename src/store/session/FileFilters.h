// The filters a folder comparison applies to files: name patterns, last write time range,
// size range, excluded attributes and excluded file types.
#pragma once

#include "FilterParts.h"

// A new or reset filter includes every name and sets no bound and no mask. Matching files
// against it is the folder comparison's business (FilterMatching in the folder library).
class CFileFilters {
public:
    virtual ~CFileFilters() = default;

    virtual void Reset() { *this = CFileFilters(); }
    // 0 when equal (pattern lists compared ignoring case, everything else exactly), else 1.
    virtual int Compare(const CFileFilters& other) const;
    bool Equals(const CFileFilters& other) const { return Compare(other) == 0; }

    CNameFilter name;
    CTimeFilter time;
    CSizeFilter size;
    CAttributeFilter attributes;
    CTypeFilter types;
};

// The filters a folder comparison applies to folders: name patterns and excluded attributes.
#pragma once

#include "FilterParts.h"

// A new or reset filter includes every name and excludes no attribute.
class CFolderFilters {
public:
    virtual ~CFolderFilters() = default;

    virtual void Reset() { *this = CFolderFilters(); }
    // 0 when equal (pattern lists compared ignoring case, everything else exactly), else 1.
    virtual int Compare(const CFolderFilters& other) const;
    bool Equals(const CFolderFilters& other) const { return Compare(other) == 0; }

    CNameFilter name;
    CAttributeFilter attributes;
};

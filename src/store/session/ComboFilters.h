// The complete filter set of a folder comparison: file filters followed by folder filters.
#pragma once

#include "FileFilters.h"
#include "FolderFilters.h"

class CComboFilters {
public:
    void Reset() { *this = CComboFilters(); }
    void CopyFrom(const CComboFilters& other) { *this = other; }
    bool operator==(const CComboFilters&) const = default;
    // 0 when both the file and the folder filters are equal, else 1.
    int Compare(const CComboFilters& other) const { return *this == other ? 0 : 1; }

    CFileFilters files;
    CFolderFilters folders;
};

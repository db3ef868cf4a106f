// A folder comparison session: two folders, the comparison methods, options and filters.
#pragma once

#include "ComboFilters.h"
#include "CompareSession.h"

// A new session takes the default methods of the folder comparison settings; its options are
// 0 and its filters reset (ApplyStoredDefaults adds the stored filters for a new comparison).
class CFolderCompareSession : public CCompareSession {
public:
    CFolderCompareSession();

    void CopyFrom(const CCompareSession& other) override;
    int Compare(const CCompareSession& other) const override;
    std::string GetCommandLine(bool fullPath, bool abbreviated) const override;

    uint32_t methods = 0;
    uint32_t options = 0;
    CComboFilters filters;
};

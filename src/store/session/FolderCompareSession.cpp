/*
 * A folder comparison session is built with type ST_FOLDER_COMPARE and the default folder methods.
 * It is copied member by member through CopyKeepingRecord. It is compared by the base test first,
 * then by its methods, options and filters.
 */
#include "FolderCompareSession.h"

#include "SessionDefaults.h"

#include <cassert>

// Filters start reset; see ApplyStoredDefaults.
CFolderCompareSession::CFolderCompareSession()
    : CCompareSession(ST_FOLDER_COMPARE), methods(GetDefaultFolderMethods())
{
}

void CFolderCompareSession::CopyFrom(const CCompareSession& other)
{
    // Copying from a session of another class trips the assert in debug builds; otherwise only the
    // base sides are copied.
    auto* folder = dynamic_cast<const CFolderCompareSession*>(&other);
    assert(folder && "CopyFrom needs a session of the same class");
    if (folder)
        CopyKeepingRecord(*this, *folder);
    else
        CCompareSession::CopyFrom(other);
}

int CFolderCompareSession::Compare(const CCompareSession& other) const
{
    // A base result of 1 or -1 is returned as is, so the cast below runs only after the base check
    // has required equal types.
    int result = CCompareSession::Compare(other);
    if (result != 0)
        return result;
    const auto& folder = static_cast<const CFolderCompareSession&>(other);
    bool same = methods == folder.methods && options == folder.options &&
                filters.Compare(folder.filters) == 0;
    return same ? 0 : 1;
}

/*
 * Resets and compares the file and folder filters together: Compare gives 0 only when both parts
 * compare equal, else 1.
 */
#include "ComboFilters.h"

void CComboFilters::Reset()
{
    files.Reset();
    folders.Reset();
}

int CComboFilters::Compare(const CComboFilters& other) const
{
    return files.Compare(other.files) == 0 && folders.Compare(other.folders) == 0 ? 0 : 1;
}

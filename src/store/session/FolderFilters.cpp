/*
 * Returns 0 only when both the name and the attribute parts of the two folder filters match,
 * otherwise 1.
 */
#include "FolderFilters.h"

int CFolderFilters::Compare(const CFolderFilters& other) const
{
    return name == other.name && attributes == other.attributes ? 0 : 1;
}

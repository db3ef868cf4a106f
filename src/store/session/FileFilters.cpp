/*
 * Compares the filter parts with their own equality: 0 when the name, time, size, attribute and
 * type filters all match, else 1.
 */
#include "FileFilters.h"

int CFileFilters::Compare(const CFileFilters& other) const
{
    bool equal = name == other.name && time == other.time && size == other.size &&
                 attributes == other.attributes && types == other.types;
    return equal ? 0 : 1;
}

/*
 * Defines equality for pattern lists and name filters: patterns compare with letter case folded
 * through EqualsFolded, while matchCase must be exactly equal.
 */
#include "FilterParts.h"

#include "platform/Utf8.h"

bool IsSamePatternList(const std::string& a, const std::string& b)
{
    return EqualsFolded(a, b);
}

bool CNameFilter::operator==(const CNameFilter& other) const
{
    return IsSamePatternList(include, other.include) && IsSamePatternList(exclude, other.exclude) &&
           matchCase == other.matchCase;
}

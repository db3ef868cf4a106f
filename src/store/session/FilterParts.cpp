#include "FilterParts.h"

#include <algorithm>
#include <cctype>

bool IsSamePatternList(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool CNameFilter::operator==(const CNameFilter& other) const
{
    return IsSamePatternList(include, other.include) && IsSamePatternList(exclude, other.exclude) &&
           matchCase == other.matchCase;
}

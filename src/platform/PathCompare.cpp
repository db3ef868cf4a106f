// Path equality and display order; see PathCompare.h for why they differ.
#include "PathCompare.h"

#include "Utf8.h"

bool IsSamePath(const std::string& a, const std::string& b)
{
    return a == b;
}

int ComparePathsForDisplay(const std::string& a, const std::string& b)
{
    if (int folded = CompareFolded(a, b); folded != 0)
        return folded;
    int exact = a.compare(b);
    return exact < 0 ? -1 : exact > 0 ? 1 : 0;
}

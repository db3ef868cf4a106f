// Path equality and display order; see PathCompare.h for why they differ.
#include "PathCompare.h"

namespace {

unsigned char FoldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

bool IsSamePath(const std::string& a, const std::string& b)
{
    return a == b;
}

int ComparePathsForDisplay(const std::string& a, const std::string& b)
{
    size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        unsigned char left = FoldAscii(static_cast<unsigned char>(a[i]));
        unsigned char right = FoldAscii(static_cast<unsigned char>(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    int exact = a.compare(b);
    return exact < 0 ? -1 : exact > 0 ? 1 : 0;
}

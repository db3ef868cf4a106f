// The text comparison colour schemes.
#include "FileCompareColors.h"

// false: this table keeps no bold flags. SetScheme sizes it to the 7 colours of the concise
// scheme.
CFileCompareColors::CFileCompareColors() : CColorTable("TextCompare\\Settings\\Colors", false)
{
    SetScheme(SCHEME_CONCISE);
}

std::vector<COLORREF> CFileCompareColors::GetSchemeColors(int scheme) const
{
    static const std::vector<COLORREF> kSchemes[] = {
        {SYSTEM_WINDOW, RGB(255, 224, 224), RGB(224, 255, 255), RGB(224, 224, 255),
         RGB(240, 240, 240), RGB(255, 192, 255), RGB(255, 0, 0)},
        {SYSTEM_WINDOW, RGB(166, 202, 240), RGB(255, 255, 255), RGB(192, 220, 192),
         RGB(240, 240, 240), RGB(255, 192, 255), RGB(255, 0, 0)},
    };
    // The index is not checked here. SetScheme asserts it, and FindScheme stays below
    // GetSchemeCount(), which is 2, the number of rows.
    return kSchemes[scheme];
}

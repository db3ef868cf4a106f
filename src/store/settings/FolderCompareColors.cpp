// The folder comparison colour schemes.
#include "FolderCompareColors.h"

// No bold flags. SetScheme fills the table from the concise scheme, so GetCount() is 11, equal to
// COLOR_COUNT.
CFolderCompareColors::CFolderCompareColors() : CColorTable("FolderCompare\\Settings\\Colors", false)
{
    SetScheme(SCHEME_CONCISE);
}

std::vector<COLORREF> CFolderCompareColors::GetSchemeColors(int scheme) const
{
    // Each row has 11 entries in Index order. Only index 0 is a system colour, replaced by the
    // current window colour when a scheme is applied.
    static const std::vector<COLORREF> kSchemes[] = {
        {SYSTEM_WINDOW, RGB(255, 255, 240), RGB(224, 255, 221), RGB(255, 224, 224), RGB(255, 0, 0),
         RGB(224, 255, 255), RGB(0, 0, 255), RGB(224, 224, 255), RGB(240, 240, 240),
         RGB(128, 128, 128), RGB(240, 240, 240)},
        {SYSTEM_WINDOW, RGB(255, 255, 240), RGB(255, 255, 255), RGB(166, 202, 240), RGB(255, 0, 0),
         RGB(255, 255, 255), RGB(0, 0, 255), RGB(192, 220, 192), RGB(240, 240, 240),
         RGB(128, 128, 128), RGB(240, 240, 240)},
    };
    // Not range-checked here. Callers in CColorTable keep the scheme below GetSchemeCount(), which
    // is 2.
    return kSchemes[scheme];
}

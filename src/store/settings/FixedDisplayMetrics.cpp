// Fixed display metrics for runs without a window system.
#include "FixedDisplayMetrics.h"

COLORREF CFixedDisplayMetrics::GetSystemColor(SystemColor color) const
{
    switch (color) {
    case SystemColor::Window:
        return RGB(255, 255, 255);
    case SystemColor::WindowText:
        return RGB(0, 0, 0);
    case SystemColor::Highlight:
        return RGB(51, 153, 255);
    case SystemColor::ScrollBar:
        return RGB(200, 200, 200);
    }
    // Reached only for a value outside the four enumerators, for example one cast from an integer,
    // since a switch on an enum class may fall through.
    return RGB(0, 0, 0);
}

CLogFont CFixedDisplayMetrics::GetDefaultInterfaceFont() const
{
    // -12 is what FontHeightFromPoints gives for 9 points at 96 DPI. 400 is the normal weight.
    return CLogFont{"Sans", -12, 400, false, 1};
}

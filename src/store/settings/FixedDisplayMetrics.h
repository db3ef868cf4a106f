// Display metrics with fixed values: a 1920 x 1080 screen at 96 DPI with a light desktop
// scheme. Used where there is no window system (tests, quorvane-cli), so that every
// default derived from the screen is the same on every machine.
#pragma once

#include "DisplayMetrics.h"

class CFixedDisplayMetrics : public IDisplayMetrics {
public:
    COLORREF GetSystemColor(SystemColor color) const override;
    int GetVerticalDpi() const override { return 96; }
    int GetScreenWidth() const override { return 1920; }
    int GetScreenHeight() const override { return 1080; }
    // "Sans", 9 points at 96 DPI, normal weight, default character set.
    CLogFont GetDefaultInterfaceFont() const override;
};

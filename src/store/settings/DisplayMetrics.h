// What the settings defaults need to know about the screen and the desktop: system colours,
// the screen's size and vertical DPI, and the default interface font. The core cannot ask
// the window system, so the UI installs an implementation before any settings object is
// made; tests and quorvane-cli use the fixed values of CFixedDisplayMetrics.
#pragma once

#include "Color.h"
#include "LogFont.h"

#include <memory>

enum class SystemColor { Window, WindowText, Highlight, ScrollBar };

class IDisplayMetrics {
public:
    virtual ~IDisplayMetrics() = default;
    virtual COLORREF GetSystemColor(SystemColor color) const = 0;
    // Vertical pixels per inch of the primary screen.
    virtual int GetVerticalDpi() const = 0;
    // Size of the primary screen in pixels.
    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;
    virtual CLogFont GetDefaultInterfaceFont() const = 0;
};

// The metrics in force: the installed ones, or CFixedDisplayMetrics when none was installed.
// Settings objects read them when they make their defaults, so install before making them.
const IDisplayMetrics& GetDisplayMetrics();
// Installs the metrics for the whole process; nullptr returns to the fixed values. Not
// thread-safe: call at start-up, before other threads exist.
void SetDisplayMetrics(std::shared_ptr<const IDisplayMetrics> metrics);

// A font height in logical units for a size in points on the current screen: minus
// points x vertical DPI / 72, rounded to the nearest integer.
int FontHeightFromPoints(int points);

// The screen and desktop as the settings defaults see them, read from Qt: the palette's
// colours, the primary screen's size and DPI, and the system's general font.
#pragma once

#include "store/settings/DisplayMetrics.h"

// Reads the values when made; install with SetDisplayMetrics before any settings object
// exists. Needs a QGuiApplication.
class CQtDisplayMetrics : public IDisplayMetrics {
public:
    CQtDisplayMetrics();

    COLORREF GetSystemColor(SystemColor color) const override;
    int GetVerticalDpi() const override { return m_dpi; }
    int GetScreenWidth() const override { return m_screenWidth; }
    int GetScreenHeight() const override { return m_screenHeight; }
    CLogFont GetDefaultInterfaceFont() const override { return m_font; }

private:
    COLORREF m_window;
    COLORREF m_windowText;
    COLORREF m_highlight;
    COLORREF m_scrollBar;
    int m_dpi = 96;
    int m_screenWidth = 1920;
    int m_screenHeight = 1080;
    CLogFont m_font;
};

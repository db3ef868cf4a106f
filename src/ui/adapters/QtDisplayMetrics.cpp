/*
 * Captures the palette's colours, the primary screen's size and DPI, and the general system font
 * once at construction. Every later query answers from these stored values, not from the live
 * desktop.
 */
#include "ui/adapters/QtDisplayMetrics.h"

#include "ui/adapters/QtConvert.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <cmath>

CQtDisplayMetrics::CQtDisplayMetrics()
{
    const QPalette palette = QGuiApplication::palette();
    m_window = ToColorRef(palette.color(QPalette::Base));
    m_windowText = ToColorRef(palette.color(QPalette::Text));
    m_highlight = ToColorRef(palette.color(QPalette::Highlight));
    // The scroll bar colour is taken from the palette's button colour.
    m_scrollBar = ToColorRef(palette.color(QPalette::Button));
    // Without a primary screen, the declared defaults for DPI and screen size stay.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Logical pixels and logical DPI: what a font of so many points takes on this screen.
        m_dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        m_screenWidth = screen->size().width();
        m_screenHeight = screen->size().height();
    }
    // The font is converted at the DPI just read, so its height matches this screen's point size.
    m_font = ToLogFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), m_dpi);
}

COLORREF CQtDisplayMetrics::GetSystemColor(SystemColor color) const
{
    switch (color) {
    case SystemColor::Window:
        return m_window;
    case SystemColor::WindowText:
        return m_windowText;
    case SystemColor::Highlight:
        return m_highlight;
    case SystemColor::ScrollBar:
        return m_scrollBar;
    }
    // Reached only for a value outside the enumeration, which answers the window colour.
    return m_window;
}

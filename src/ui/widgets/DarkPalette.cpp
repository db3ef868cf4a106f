/*
 * Builds a dark palette, starting from a default QPalette, out of a few fixed greys, a blue
 * selection colour and a light blue for links.
 */
#include "ui/widgets/DarkPalette.h"

#include <QColor>

QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(45, 45, 48), base(30, 30, 30), text(220, 220, 220);
    const QColor disabledText(128, 128, 128);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(110, 170, 240));
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    // The colours set above apply to every colour group, so the disabled text roles must be set
    // after them to take the mid grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

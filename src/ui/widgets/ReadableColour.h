// How the windows keep text readable on the colours they draw it on: brightness and contrast
// of two colours, whether a palette is dark, and a text colour made readable on a background.
#pragma once

#include <QColor>
#include <QPalette>

// Perceived brightness, 0 to 255.
int Luma(const QColor& color);
// The contrast ratio of two colours by their relative luminance, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// Whether the palette draws text light on a dark base.
bool IsDarkPalette(const QPalette& palette);

// A state colour stored for light windows (the background of a difference, an orphan, a
// filler line) as painted on the palette: itself on a light base; on a dark one toned down
// toward the base, so that `darkBlend` of it shows and no row stands out as a light stripe.
constexpr double kDarkStateBlend = 0.32;
QColor StateColourOn(const QColor& stored, const QPalette& palette,
                     double darkBlend = kDarkStateBlend);

// The colour itself when it reads well on the background, else the same hue made readable.
// In a light window (the stored colours' own) it is made dark on a light background and
// light on a dark one. In a dark window text is light: a colour too dark for the background
// it is drawn on (a dark blue keyword on a grey difference) is lightened until it reads, or
// up to white where the background is too light for any light colour to read well.
QColor ReadableOn(const QColor& text, const QColor& background, bool darkWindow);


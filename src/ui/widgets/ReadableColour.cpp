/*
 * Measures colours for legibility and derives the colours that are painted. Luma is a weighted
 * integer brightness used for the quick dark or light tests; ContrastRatio uses linearised
 * relative luminance. StateColourOn blends a stored colour toward a dark base, and ReadableOn
 * keeps a text colour's hue while moving its lightness until it reads on the background.
 */
#include "ui/widgets/ReadableColour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Relative luminance, 0 to 1, as contrast ratios count it.
double Luminance(const QColor& color)
{
    const auto linear = [](double channel) {
        // Undoes the sRGB gamma: small channel values are linear and the rest follow the 2.4 power
        // curve.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

int Luma(const QColor& color)
{
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double first = Luminance(a) + 0.05;
    const double second = Luminance(b) + 0.05;
    // Larger over smaller, so the order of the arguments does not matter: black on white gives
    // 1.05 / 0.05 = 21.
    return std::max(first, second) / std::min(first, second);
}

bool IsDarkPalette(const QPalette& palette)
{
    return Luma(palette.color(QPalette::Base)) < 128;
}

QColor StateColourOn(const QColor& stored, const QPalette& palette, double darkBlend)
{
    if (!IsDarkPalette(palette))
        return stored;
    const QColor base = palette.color(QPalette::Base);
    // With the default 0.32, a base channel of 0 and a stored channel of 200 give int(0 * 0.68 +
    // 200 * 0.32) = 64.
    const auto mix = [darkBlend](int a, int b) { return int(a * (1 - darkBlend) + b * darkBlend); };
    return QColor(mix(base.red(), stored.red()), mix(base.green(), stored.green()),
                  mix(base.blue(), stored.blue()));
}

QColor ReadableOn(const QColor& text, const QColor& background, bool darkWindow)
{
    const QColor hsl = text.toHsl();
    if (!darkWindow) {
        constexpr int kLeastContrast = 80;
        if (std::abs(Luma(text) - Luma(background)) >= kLeastContrast)
            return text;
        // In a light window the replacement is dark (lightness 40) on a light background and light
        // (200) on a dark one, with hue and saturation kept.
        const int lightness = Luma(background) >= 128 ? 40 : 200;
        return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
    }
    constexpr double kLeastRatio = 4.5;
    constexpr int kLighteningStep = 8;
    constexpr int kWhite = 255;
    if (ContrastRatio(text, background) >= kLeastRatio)
        return text;
    // Starts at mid lightness or above and climbs by 8. Once 255 is reached, that colour is
    // returned even if the ratio still falls short, so the loop always ends.
    for (int lightness = std::max(hsl.lightness(), 128);; lightness += kLighteningStep) {
        const QColor lighter =
            QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), std::min(lightness, kWhite));
        if (lightness >= kWhite || ContrastRatio(lighter, background) >= kLeastRatio)
            return lighter;
    }
}


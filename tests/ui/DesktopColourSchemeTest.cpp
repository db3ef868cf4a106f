/*
 * Checks that a dark colour preference darkens a light platform palette but leaves an already dark
 * one as it is, and that the light and no-preference choices keep either palette. It also checks
 * that CDesktopColourScheme applies the dark palette to the running application and then brings
 * back the platform's palette.
 */
#include "ui/adapters/DesktopColourScheme.h"
#include "ui/widgets/DarkPalette.h"
#include "ui/widgets/ReadableColour.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(DesktopColourSchemeTest, ADarkPreferenceDarkensOnlyALightPlatformPalette)
{
    const QPalette light(Qt::white);
    const QPalette platformDark = DarkPalette();
    // A plain white palette must come back dark under the dark preference.
    EXPECT_TRUE(IsDarkPalette(PaletteForScheme(ColourScheme::Dark, light)));
    // A palette that is already dark is returned equal to itself, not rebuilt.
    EXPECT_EQ(PaletteForScheme(ColourScheme::Dark, platformDark), platformDark);
    for (ColourScheme scheme : {ColourScheme::Light, ColourScheme::NoPreference}) {
        EXPECT_EQ(PaletteForScheme(scheme, light), light);
        EXPECT_EQ(PaletteForScheme(scheme, platformDark), platformDark);
    }
}

TEST(DesktopColourSchemeTest, TheApplicationFollowsThePreferenceBothWays)
{
    const QPalette platform = QApplication::palette();
    // The round trip below proves something only if the test application starts with a light
    // palette.
    ASSERT_FALSE(IsDarkPalette(platform));
    {
        CDesktopColourScheme scheme;
        scheme.Apply(ColourScheme::Dark);
        EXPECT_TRUE(IsDarkPalette(QApplication::palette()));
        scheme.Apply(ColourScheme::NoPreference);
        EXPECT_EQ(QApplication::palette(), platform);
    }
    // Puts the platform palette back after the block, so later tests in the same process start
    // light.
    QApplication::setPalette(platform);
}

} // namespace

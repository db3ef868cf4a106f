// The syntax colours of a comparison pane drawn on difference backgrounds: in a dark window
// each piece of text reads on the background it is drawn on, while a light window keeps the
// stored colours.
#include "UiFixture.h"

#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxKindColors.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"
#include "ui/widgets/DarkPalette.h"
#include "ui/widgets/ReadableColour.h"

namespace {

// The background a run is drawn on: the inline difference's where it lies in one.
QColor BackgroundOf(const PAINTED_LINE& line, const PAINTED_LINE::RUN& run, const QColor& base)
{
    for (auto [from, to] : line.inlineColumns)
        if (run.from >= from && run.to <= to)
            return line.inlineBackground;
    return line.background.isValid() ? line.background : base;
}

} // namespace

class TextPaneColoursTest : public UiTest {};

TEST_F(TextPaneColoursTest, KeywordsOnDifferencesReadInADarkWindowAndKeepTheirColourInALightOne)
{
    // "void" and "int" are keywords inside the inline difference and on the changed line.
    CTextCompareView& view =
        OpenTextFiles("int a;\nint f(int x);\n", "int a;\nvoid f(long x);\n", "c");
    CTextCompareObjectView& pane = *view.Pane(1);
    const QColor keyword = ToQColor(
        CSwiftTextEditSettings::Instance().GetColor(ColorIndexOfKind(SyntaxKind::Keyword)));

    const QPalette dark = DarkPalette();
    const PAINTED_LINE onDark = pane.PaintedLine(1, dark);
    ASSERT_FALSE(onDark.inlineColumns.empty());
    ASSERT_TRUE(onDark.background.isValid());
    for (const PAINTED_LINE::RUN& run : onDark.runs) {
        const QColor background = BackgroundOf(onDark, run, dark.color(QPalette::Base));
        // Lightened until it reads, or as far as white where the background is too light.
        const double enough = std::min(4.5, ContrastRatio(Qt::white, background));
        EXPECT_GE(ContrastRatio(run.color, background), enough - 0.01)
            << run.from << "-" << run.to << " " << run.color.name().toStdString() << " on "
            << background.name().toStdString();
    }

    // On the window's own background the keyword is lightened as little as reads: it keeps
    // its hue.
    const PAINTED_LINE same = pane.PaintedLine(0, dark);
    ASSERT_FALSE(same.runs.empty());
    const QColor lightened = same.runs.front().color; // "int"
    EXPECT_EQ(lightened.toHsl().hslHue(), keyword.toHsl().hslHue());
    EXPECT_NE(lightened.rgb(), keyword.rgb());
    EXPECT_GE(ContrastRatio(lightened, dark.color(QPalette::Base)), 4.5);

    const PAINTED_LINE onLight = pane.PaintedLine(1, pane.palette());
    ASSERT_FALSE(onLight.runs.empty());
    EXPECT_EQ(onLight.runs.front().color, keyword); // "void"
}

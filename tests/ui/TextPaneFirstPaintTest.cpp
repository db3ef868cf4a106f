// How a text comparison first shows its panes: from column 0, the text right of the margin
// whatever width the line numbers of a long file need, before any key is pressed.
#include "UiFixture.h"

#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareView.h"

#include <QScrollBar>

#include <string>

namespace {

// Lines wider than the pane, so that it could be scrolled sideways.
std::string NumberedLines(int count, const char* word)
{
    std::string text;
    for (int line = 1; line <= count; ++line)
        text += std::string(word) + " " + std::to_string(line) + " " + std::string(200, 'x') + "\n";
    return text;
}

} // namespace

class TextPaneFirstPaintTest : public UiTest {};

TEST_F(TextPaneFirstPaintTest, ALongPairOpensAtColumnZeroRightOfTheMargin)
{
    for (const int lines : {100, 10'000, 100'000}) {
        SCOPED_TRACE(lines);
        CTextCompareView& view =
            OpenTextFiles(NumberedLines(lines, "omega"), NumberedLines(lines, "omega"));
        for (int side = 0; side < 2; ++side) {
            CTextCompareObjectView* pane = view.Pane(side);
            EXPECT_EQ(pane->horizontalScrollBar()->value(), 0);
            // The first character's cell lies right of the margin's border.
            const QRect first = pane->CaretRect(TEXTPOS{0, 0});
            const int numbers = int(QString::number(lines).size());
            EXPECT_GT(first.left(), numbers * QFontMetricsF(pane->font()).horizontalAdvance('0'));
        }
        Window().CloseAllFrames();
        Idle();
    }
}

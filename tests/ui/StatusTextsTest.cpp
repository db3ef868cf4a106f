// The status texts of the text windows: the comparison window tells the sides' sizes and times
// beside its state, and in a narrow window every status text gives way, shortened in the
// middle so that its start and its end stay in view, rather than cut off at the edge.
#include "UiFixture.h"

#include "ui/adapters/QtConvert.h"
#include "ui/app/CompareFrame.h"
#include "ui/app/CompareStatusBar.h"
#include "ui/text/TextCompareView.h"
#include "ui/widgets/ElidedLabel.h"

#include <QLabel>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class StatusTextsTest : public UiTest {
protected:
    CCompareStatusBar& StatusBar()
    {
        auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
        EXPECT_NE(frame, nullptr);
        return *frame->CompareStatusBar();
    }
};

TEST_F(StatusTextsTest, TheComparisonWindowTellsTheSidesSizesAndWhichIsNewer)
{
    CTextCompareView& view = OpenTextFiles("a\n", "bbb\n");
    const std::string left = view.Doc().GetSidePath(0);
    fs::last_write_time(left,
                        fs::last_write_time(view.Doc().GetSidePath(1)) + std::chrono::hours(1));
    ASSERT_TRUE(Window().Dispatch(ID_RELOAD));
    Idle();
    const QStringList sides = StatusBar().SideTexts();
    ASSERT_EQ(sides.size(), 2);
    EXPECT_EQ(sides[0], "2 < 4");
    EXPECT_TRUE(sides[1].contains(" > ")) << ToUtf8(sides[1]);
}

TEST_F(StatusTextsTest, InANarrowWindowTheTextsKeepTheirStartAndEnd)
{
    // A long text: many lines ended by CR LF.
    std::string lines;
    for (int line = 0; line < 100000; ++line)
        lines += "one\r\n";
    CTextCompareView& view = OpenTextFiles(lines, "one\n2\n");
    Window().resize(360, 400);
    auto* pane = qobject_cast<CElidedLabel*>(view.PaneStatusBar(0));
    ASSERT_NE(pane, nullptr);
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(pane->text()) * 3 / 4);
    Idle();
    const QString shown = pane->ShownText();
    EXPECT_NE(shown, pane->text());
    EXPECT_TRUE(shown.startsWith("Ln: 1/100001") && shown.endsWith("INS") &&
                shown.contains(QChar(0x2026)))
        << ToUtf8(shown);
    // Wide enough, the whole text shows.
    pane->setMinimumWidth(0);
    pane->setMaximumWidth(QWIDGETSIZE_MAX);
    Window().resize(1400, 400);
    Idle();
    EXPECT_EQ(pane->ShownText(), pane->text());
}

} // namespace

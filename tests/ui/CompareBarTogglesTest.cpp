// The show commands of the comparison windows' bars: each hides and shows its bar, is checked
// while the bar shows, keeps the choice for the next window of its kind; the details bar's
// height is kept when the user drags it.
#include "UiFixture.h"

#include "store/settings/HexCompareSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/app/CompareFrame.h"
#include "ui/hex/HexCompareBars.h"
#include "ui/hex/HexCompareDetailsWnd.h"
#include "ui/hex/HexCompareView.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareView.h"
#include "ui/text/TextPathBar.h"

#include <QLabel>
#include <QSplitter>

#include <functional>
#include <ostream>

namespace {

// One row of the parameterized test: a name for output, the command that toggles the bar, the
// stored flag and a way to reach the bar's widgets.
struct BAR_CASE {
    const char* name;
    CommandId command;
    // A pointer to a member lets one test read the matching flag on whatever settings object's
    // bars it is applied to.
    bool CCompareBarsSettings::*stored;
    // The bar's widgets in a window.
    std::function<std::vector<QWidget*>(const CTextCompareView&)> widgets;
};

// Found by argument lookup, this makes the test framework print a row by its name instead of its
// bytes.
void PrintTo(const BAR_CASE& row, std::ostream* out)
{
    *out << row.name;
}

// Five bars; the path and status bars have one widget per pane, so both must agree.
const BAR_CASE kBars[] = {
    {"map bar", ID_SHOW_MAP_BAR, &CCompareBarsSettings::showMapBar,
     [](const CTextCompareView& view) { return std::vector<QWidget*>{view.MapBar()}; }},
    {"merge bar", ID_SHOW_MERGE_BAR, &CCompareBarsSettings::showMergeBar,
     [](const CTextCompareView& view) { return std::vector<QWidget*>{view.MergeBar()}; }},
    {"details bar", ID_SHOW_DETAILS_BAR, &CCompareBarsSettings::showDetailsBar,
     [](const CTextCompareView& view) { return std::vector<QWidget*>{view.Details()}; }},
    {"path bars", ID_SHOW_PANE_PATH_BARS, &CCompareBarsSettings::showObjectControlBars,
     [](const CTextCompareView& view) {
         return std::vector<QWidget*>{view.PathBar(0), view.PathBar(1)};
     }},
    {"status bars", ID_SHOW_PANE_STATUS_BARS, &CCompareBarsSettings::showObjectStatusBars,
     [](const CTextCompareView& view) {
         return std::vector<QWidget*>{view.PaneStatusBar(0), view.PaneStatusBar(1)};
     }},
};

} // namespace

// Adds the bar row as a parameter to the comparison fixture, which opens windows, dispatches
// commands and reports their checked state.
class CompareBarTogglesTest : public ComparisonSettingsTest,
                              public testing::WithParamInterface<BAR_CASE> {
protected:
    // Returns whether the first widget is visible and fails the test if any other widget of the
    // bar differs from it.
    bool Shown(const CTextCompareView& view)
    {
        const std::vector<QWidget*> widgets = GetParam().widgets(view);
        const bool shown = widgets.front()->isVisible();
        for (QWidget* widget : widgets)
            EXPECT_EQ(widget->isVisible(), shown);
        return shown;
    }
};

TEST_P(CompareBarTogglesTest, HidesAndShowsItsBarAndTheNextWindowStartsAsLeft)
{
    const BAR_CASE& bar = GetParam();
    // Every bar starts shown and its command checked in the first window.
    CTextCompareView& first = OpenTextFiles("a\nb\n", "a\nc\n");
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(IsChecked(bar.command));

    // Dispatch returns true once the command is handled; here it hides the bar.
    ASSERT_TRUE(Window().Dispatch(bar.command));
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(IsChecked(bar.command));
    // The hidden state is written to the text comparison's stored settings.
    EXPECT_FALSE(CTextCompareSettings::Instance().m_bars.*bar.stored);

    // A second window, opened on new files, must start with the bar as the user left it.
    CTextCompareSession session;
    session.objects[0].path = temp.WriteFile("third.txt", "x\n");
    session.objects[1].path = temp.WriteFile("fourth.txt", "y\n");
    CTextCompareView& next = OpenTextSession(session);
    EXPECT_FALSE(Shown(next));
    EXPECT_FALSE(IsChecked(bar.command));

    // Toggling again shows the bar and stores the shown state.
    ASSERT_TRUE(Window().Dispatch(bar.command));
    EXPECT_TRUE(Shown(next));
    EXPECT_TRUE(IsChecked(bar.command));
    EXPECT_TRUE(CTextCompareSettings::Instance().m_bars.*bar.stored);
}

// The name generator turns spaces into underscores, since test names may only hold letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Bars, CompareBarTogglesTest, testing::ValuesIn(kBars),
                         [](const testing::TestParamInfo<BAR_CASE>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

using DetailsBarHeightTest = ComparisonSettingsTest;

TEST_F(DetailsBarHeightTest, TheDetailsBarOpensAtItsStoredHeightAndKeepsADraggedOne)
{
    // The stored height is set before the window opens, so the bar must start at it.
    CTextCompareSettings::Instance().m_bars.detailsBarHeight = 90;
    CTextCompareView& view = OpenTextFiles("a\n", "b\n");
    Idle();
    EXPECT_EQ(view.Details()->height(), 90);
    // The details bar sits in a splitter below the view; its section is the second one.
    auto* splitter = qobject_cast<QSplitter*>(view.Details()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    // The two sections' sum is kept, so the bar gets 120 and the other section the rest.
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total - 120, 120});
    // setSizes does not emit splitterMoved, which is only sent for user drags, so the signal is
    // emitted here to act as a drag of the handle at index 1.
    emit splitter->splitterMoved(total - 120, 1);
    // The dragged height replaces the stored one.
    EXPECT_EQ(CTextCompareSettings::Instance().m_bars.detailsBarHeight, 120);
}

using HexBarTogglesTest = ComparisonSettingsTest;

TEST_F(HexBarTogglesTest, TheHexWindowTogglesItsOwnBarsWithTheSameCommands)
{
    // Starting with the hex type opens a hex comparison of two two-byte files.
    Start({"-t:hex", temp.WriteFile("left.bin", "AB"), temp.WriteFile("right.bin", "AC")});
    auto* frame = qobject_cast<CCompareFrame*>(Window().ActiveFrame());
    ASSERT_NE(frame, nullptr);
    // The frame's view must be a hex view for the checks on its bars below.
    auto* view = dynamic_cast<CHexCompareView*>(frame->View());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Details()->isVisible());
    EXPECT_TRUE(IsChecked(ID_SHOW_DETAILS_BAR));
    // The same command as in a text window hides the hex window's details bar.
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_DETAILS_BAR));
    EXPECT_FALSE(view->Details()->isVisible());
    EXPECT_FALSE(IsChecked(ID_SHOW_DETAILS_BAR));
    // The hex comparison's own setting; the text comparison's stays.
    EXPECT_FALSE(CHexCompareSettings::Instance().m_bars.showDetailsBar);
    // The text comparison's details setting is left unchanged.
    EXPECT_TRUE(CTextCompareSettings::Instance().m_bars.showDetailsBar);
    // The map bar is the hex window's own too.
    EXPECT_TRUE(view->MapBar()->isVisible());
    // Hiding the hex map bar is stored in the hex comparison's settings.
    ASSERT_TRUE(Window().Dispatch(ID_SHOW_MAP_BAR));
    EXPECT_FALSE(view->MapBar()->isVisible());
    EXPECT_FALSE(CHexCompareSettings::Instance().m_bars.showMapBar);
}

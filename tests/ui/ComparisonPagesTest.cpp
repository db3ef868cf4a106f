// The pages that edit a comparison's methods, rules and filters: what they load from the
// session, how their boxes enable each other, and what they write back.
#include "WidgetLookup.h"
#include "store/persist/RecentStringList.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/SessionFlags.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/sheets/ComparisonFileFiltersPage.h"
#include "ui/sheets/ComparisonMethodsPage.h"
#include "ui/sheets/ComparisonTextRulesPage.h"
#include "ui/sheets/FiltersSheet.h"
#include "ui/sheets/PresetButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// With contents ticked, FCM_BINARY shows as the enabled hex choice. Unticking contents disables
// the hex and CRC choices, and Save keeps only FCM_TIME of TYPE | TIME | BINARY | CRC32, with
// options going from 3 to 2. Ticking contents again with text chosen adds FCM_TEXT.
TEST(ComparisonMethodsPageTest, ContentChoiceFollowsItsBoxAndOnlyShownMethodsSurvive)
{
    CFolderCompareSession session;
    session.methods = FCM_TYPE | FCM_TIME | FCM_BINARY | FCM_CRC32;
    session.options = 3;
    CComparisonMethodsPage page(session);

    auto* hex = FindByText<QRadioButton>(&page, "Compare in &hex (byte-by-byte)");
    EXPECT_TRUE(FindByText<QCheckBox>(&page, "Compare file &contents")->isChecked());
    EXPECT_TRUE(hex->isChecked());
    EXPECT_TRUE(hex->isEnabled());
    EXPECT_TRUE(FindByText<QCheckBox>(&page, "A&utomatically scan all subfolders")->isChecked());

    FindByText<QCheckBox>(&page, "Compare file &contents")->setChecked(false);
    EXPECT_FALSE(hex->isEnabled());
    EXPECT_FALSE(FindByText<QRadioButton>(&page, "Compare C&RC")->isEnabled());
    page.Save();
    // FCM_TYPE, FCM_BINARY and FCM_CRC32 are all gone: with contents off, no content method is
    // written.
    EXPECT_EQ(session.methods, FCM_TIME);
    EXPECT_EQ(session.options, 2u);

    FindByText<QCheckBox>(&page, "Compare file &contents")->setChecked(true);
    FindByText<QRadioButton>(&page, "Compare in &text")->setChecked(true);
    page.Save();
    EXPECT_EQ(session.methods, FCM_TIME | FCM_TEXT);
}

// A fresh text session, a recent-filter list stored under its own key, and one preset line filter
// named "Comments".
class ComparisonTextRulesPageTest : public testing::Test {
protected:
    CTextCompareSession m_session;
    CRecentStringList m_recent{"TextCompare\\Recent\\Filters"};
    std::vector<PRESET_LINE_FILTER> m_presets{{"Comments", "^\\s*#"}};
};

// Whitespace differences implies leading whitespace, so the leading box shows ticked but disabled,
// and Save drops TCR_IGNORE_LEADING_SPACE as covered. "All whitespace" in turn disables the
// differences box and replaces it on Save. With both stronger boxes unticked, leading is enabled
// again.
TEST_F(ComparisonTextRulesPageTest, WhitespaceBoxesDisableTheFinerOnesAndTheStrongestIsKept)
{
    m_session.rules = TCR_IGNORE_SPACE_DIFFERENCES | TCR_IGNORE_LEADING_SPACE | TCR_IGNORE_CASE;
    CComparisonTextRulesPage page(m_session, m_recent, m_presets);
    auto* leading = FindByText<QCheckBox>(&page, "Ignore &leading whitespace");
    auto* differences = FindByText<QCheckBox>(&page, "Ignore &whitespace differences");
    EXPECT_TRUE(leading->isChecked());
    EXPECT_FALSE(leading->isEnabled());
    EXPECT_TRUE(differences->isEnabled());

    page.Save();
    EXPECT_EQ(m_session.rules, TCR_IGNORE_SPACE_DIFFERENCES | TCR_IGNORE_CASE);

    FindByText<QCheckBox>(&page, "Ignore &all whitespace")->setChecked(true);
    EXPECT_FALSE(differences->isEnabled());
    page.Save();
    EXPECT_EQ(m_session.rules, TCR_IGNORE_ALL_SPACE | TCR_IGNORE_CASE);

    FindByText<QCheckBox>(&page, "Ignore &all whitespace")->setChecked(false);
    differences->setChecked(false);
    EXPECT_TRUE(leading->isEnabled());
}

// The filter box lists only the recent entry, not the presets. A preset chosen from the button's
// menu fills the box; an unbalanced pattern is reported by LineFilterProblem. Save stores the
// text, and RememberLineFilter puts it in front of the recent list.
TEST_F(ComparisonTextRulesPageTest, LineFilterComesFromPresetsIsCheckedAndRemembered)
{
    m_recent.Add("^//");
    m_session.rules = TCR_IGNORE_LINES_MATCHING_FILTER;
    CComparisonTextRulesPage page(m_session, m_recent, m_presets);
    auto* filter = page.findChild<QComboBox*>();
    EXPECT_EQ(filter->count(), 1);
    EXPECT_EQ(filter->itemText(0), "^//");

    QMenu* menu = page.findChild<CPresetButton*>()->MakeMenu(&page);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Comments (^\\s*#)");
    menu->actions()[0]->trigger();
    EXPECT_EQ(filter->currentText(), "^\\s*#");
    // An empty problem text means the pattern was accepted.
    EXPECT_TRUE(page.LineFilterProblem().isEmpty());

    filter->setEditText("([a-z");
    EXPECT_FALSE(page.LineFilterProblem().isEmpty());

    filter->setEditText("^--");
    page.Save();
    // Called after Save; the new pattern goes to the front, giving {"^--", "^//"}.
    page.RememberLineFilter();
    EXPECT_EQ(m_session.lineFilter, "^--");
    EXPECT_EQ(m_recent.GetEntries(), (std::vector<std::string>{"^--", "^//"}));
}

class ComparisonFileFiltersPageTest : public testing::Test {
protected:
    // Files include "*.c" and exclude "*.o", with the largest size at 8192; folders include "*"
    // and exclude ".git".
    ComparisonFileFiltersPageTest()
    {
        m_session.filters.files.name = {.include = "*.c", .exclude = "*.o"};
        m_session.filters.files.size.largest = 8192;
        m_session.filters.folders.name = {.include = "*", .exclude = ".git"};
    }

    // Builds the page's four pattern histories from the fixture's lists, in member order a, b, c,
    // d.
    FILTER_PATTERN_LISTS Lists() { return {m_lists[0], m_lists[1], m_lists[2], m_lists[3]}; }

    CFolderCompareSession m_session;
    CRecentStringList m_lists[4] = {CRecentStringList("a"), CRecentStringList("b"),
                                    CRecentStringList("c"), CRecentStringList("d")};
    CFolderCompareSettings m_settings;
};

// "&Include:" and "&Exclude:" are the file rows, while "I&nclude:" and "E&xclude:" are the folder
// rows. Saving a new file exclude keeps the largest-size limit, which the page doesn't show.
TEST_F(ComparisonFileFiltersPageTest, PatternsAreWrittenOverTheKeptSet)
{
    CComparisonFileFiltersPage page(m_session, Lists(), m_settings);
    EXPECT_EQ(FieldOfLabel<QComboBox>(&page, "&Include:")->currentText(), "*.c");
    EXPECT_EQ(FieldOfLabel<QComboBox>(&page, "E&xclude:")->currentText(), ".git");
    FieldOfLabel<QComboBox>(&page, "&Exclude:")->setEditText("*.o;*.a");
    page.Save();
    EXPECT_EQ(m_session.filters.files.name.exclude, "*.o;*.a");
    EXPECT_EQ(m_session.filters.files.size.largest, 8192u);
}

// "Exclude All Folders" clears the folder include, sets the folder exclude to "*" and leaves the
// file include alone. "Include All" resets the filters to a default CComboFilters. A smallest size
// of 3 set in "More Filters" comes back as 3 * 1024, so the spin box counts KiB.
TEST_F(ComparisonFileFiltersPageTest, IncludeAllExcludeAllFoldersAndMoreFilters)
{
    CComparisonFileFiltersPage page(m_session, Lists(), m_settings);
    FindByText<QPushButton>(&page, "Exclude A&ll Folders")->click();
    EXPECT_EQ(FieldOfLabel<QComboBox>(&page, "I&nclude:")->currentText(), "");
    EXPECT_EQ(FieldOfLabel<QComboBox>(&page, "E&xclude:")->currentText(), "*");
    EXPECT_EQ(FieldOfLabel<QComboBox>(&page, "&Include:")->currentText(), "*.c");

    FindByText<QPushButton>(&page, "Include &All")->click();
    EXPECT_EQ(page.Filters(), CComboFilters());

    // This zero timer fires inside the modal filters sheet's loop, which the "More Filters" click
    // below starts.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CFiltersSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        FindByText<QCheckBox>(sheet, "&Smallest:")->setChecked(true);
        sheet->findChildren<QSpinBox*>().at(0)->setValue(3);
        sheet->accept();
    });
    FindByText<QPushButton>(&page, "&More Filters...")->click();
    EXPECT_EQ(page.Filters().files.size.smallest, 3u * 1024);
    // After "Include All", the file include row shows "*".
    EXPECT_EQ(FieldOfLabel<QComboBox>(&page, "&Include:")->currentText(), "*");
}

// WasShown stays false until the page is actually shown, which is what lets a sheet skip writing
// back unseen pages.
TEST_F(ComparisonFileFiltersPageTest, APageCountsAsShownOnlyOnceItWasOnScreen)
{
    CComparisonFileFiltersPage page(m_session, Lists(), m_settings);
    EXPECT_FALSE(page.WasShown());
    page.show();
    EXPECT_TRUE(page.WasShown());
}

} // namespace

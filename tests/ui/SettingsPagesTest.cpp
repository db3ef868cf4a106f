// The settings pages' own rules: the hex row raised to its group, line-difference choices kept
// while disabled, and the lists of tools and presets with their entry dialogs.
#include "ScriptedSettingsChoosers.h"
#include "UiFixture.h"
#include "WidgetLookup.h"
#include "app/ComparisonPages.h"
#include "store/persist/FilterHistory.h"
#include "store/persist/RecentStringList.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FixedDisplayMetrics.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/settings/EntryDialog.h"
#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsChoosers.h"
#include "ui/settings/SettingsColorsPage.h"
#include "ui/settings/SettingsFileComparePage.h"
#include "ui/settings/SettingsFolderCompareFiltersPage.h"
#include "ui/settings/SettingsHexEditPage.h"
#include "ui/settings/SettingsPresetPages.h"
#include "ui/settings/SettingsTextComparePage.h"
#include "ui/settings/SettingsTextCompareRulesPage.h"
#include "ui/settings/SettingsTextEditPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fills the next entry dialog with `values` (Browse pressed first when asked) and accepts it.
void FillNextEntry(const QStringList& values, const QString& browse = QString())
{
    // Queued before the click that opens the dialog, the lambda runs inside the dialog's own event
    // loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, [values, browse] {
        auto* dialog = qobject_cast<CEntryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!browse.isEmpty())
            FindByText<QPushButton>(dialog, browse)->click();
        // Value i goes to the i-th line edit in findChildren order. A null QString leaves its
        // field alone, for example a command filled by Browse. An empty "" clears the field.
        const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
        for (int index = 0; index < values.size(); ++index)
            if (!values[index].isNull())
                fields[index]->setText(values[index]);
        dialog->accept();
    });
}

// Presses "&Add..." on `page`, fills the entry dialog with `values` and presses OK. When the
// dialog refuses them, returns its message and cancels it; empty when they were taken.
QString RefusalOfNewEntry(QWidget* page, const QStringList& values)
{
    QString message;
    // Queued before the click, it runs once the entry dialog is the active modal widget.
    QTimer::singleShot(0, [&message, values] {
        auto* dialog = qobject_cast<CEntryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
        for (int index = 0; index < values.size(); ++index)
            fields[index]->setText(values[index]);
        // Queued before accept, so it runs in the loop of a message box that accept opens when it
        // refuses the values. It keeps the box's text and closes the box.
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
            }
        });
        dialog->accept();
        // Still visible means accept was refused. Cancelling closes the dialog so the click below
        // can return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // The click returns only after the entry dialog closes, and by then both lambdas have run and
    // filled `message`.
    FindByText<QPushButton>(page, "&Add...")->click();
    return message;
}

TEST(SettingsEntryChecksTest, EntriesThatCouldNeverWorkAreRefusedWithTheirReason)
{
    CFileCompareSettings tools;
    tools.m_externalTools.m_tools.clear();
    CScriptedDesktop desktop;
    CSettingsFileComparePage toolPage(tools, desktop);
    // Arguments with a quote that is never closed are refused with that reason, and no row is
    // added.
    EXPECT_TRUE(RefusalOfNewEntry(&toolPage, {"Merge", ".txt", "/usr/bin/merge", "\"%1 %2"})
                    .contains("quote that is not closed"));
    EXPECT_EQ(toolPage.findChild<QTreeWidget*>()->topLevelItemCount(), 0);
    EXPECT_EQ(RefusalOfNewEntry(&toolPage, {"Merge", ".txt", "/usr/bin/merge", "\"%1\" %2"}), "");
    EXPECT_EQ(toolPage.findChild<QTreeWidget*>()->topLevelItemCount(), 1);

    CTextCompareSettings text;
    text.m_presetLineFilters.clear();
    CSettingsTextComparePresetsPage presetPage(text);
    // A group opened but never closed does not compile, so the preset is refused. The same group
    // with its close is taken.
    EXPECT_TRUE(RefusalOfNewEntry(&presetPage, {"Broken", "a\\("})
                    .contains("is not a valid regular expression"));
    EXPECT_EQ(RefusalOfNewEntry(&presetPage, {"Group", "a\\(b\\)"}), "");
    presetPage.Save();
    ASSERT_EQ(text.m_presetLineFilters.size(), 1u);
    EXPECT_EQ(text.m_presetLineFilters[0].expression, "a\\(b\\)");
}

TEST(SettingsHexEditPageTest, RowsHoldAtLeastOneGroup)
{
    CSwiftHexEditSettings settings;
    CScriptedSettingsChoosers choosers;
    CSettingsHexEditPage page(settings, choosers);
    const QList<CIntegerField*> fields = page.findChildren<CIntegerField*>();
    // The first field is the row size and the second the group size. A group of 16 in a row of 8
    // raises the row to 16 on Save.
    fields[0]->setText("8");
    fields[1]->setText("16");
    page.Save();
    EXPECT_EQ(settings.m_rowSize, 16);
    EXPECT_EQ(settings.m_groupSize, 16);
    fields[0]->setText("3");
    // Row sizes below 4 are reported with the field's range, 4 to 1024.
    EXPECT_EQ(fields[0]->Problem(), "Please enter an integer between 4 and 1024.");
}

TEST(SettingsTextComparePageTest, DisabledOrUnchosenChoicesKeepTheirStoredValues)
{
    CTextCompareSettings settings;
    settings.m_detailLevel = CTextCompareSettings::DETAIL_WORD;
    settings.m_wordBreak = CTextCompareSettings::WORDBREAK_CUSTOM;
    settings.m_customWordBreak = "-+";
    CSettingsTextComparePage page(settings);
    auto* character = FindByText<QRadioButton>(&page, "&Character Level");
    auto* customBreak = page.findChild<QLineEdit*>();
    EXPECT_TRUE(customBreak->isEnabled());

    // Choosing character level and then unchecking the highlight box disables the level choice.
    // The disabled choice keeps the stored word level rather than the character level clicked.
    character->setChecked(true);
    FindByText<QCheckBox>(&page, "Highlight &line differences with different colors")
        ->setChecked(false);
    EXPECT_FALSE(character->isEnabled());
    FindByText<QRadioButton>(&page, "Whitespace and &punctuation")->setChecked(true);
    EXPECT_FALSE(customBreak->isEnabled());
    // The custom field is disabled once punctuation is chosen, so this text is not stored and "-+"
    // stays.
    customBreak->setText("ignored");
    page.Save();

    EXPECT_FALSE(settings.m_highlightLineDifferences);
    EXPECT_EQ(settings.m_detailLevel, CTextCompareSettings::DETAIL_WORD);
    EXPECT_EQ(settings.m_wordBreak, CTextCompareSettings::WORDBREAK_PUNCTUATION);
    EXPECT_EQ(settings.m_customWordBreak, "-+");
}

TEST(SettingsFileComparePageTest, ToolsAreTakenOnlyWhole)
{
    CFileCompareSettings settings;
    settings.m_externalTools.m_tools.clear();
    CScriptedDesktop desktop;
    // The path the desktop gives back when Browse asks for a file.
    desktop.openFiles = {"/usr/bin/imgdiff"};
    CSettingsFileComparePage page(settings, desktop);
    auto* list = page.findChild<QTreeWidget*>();
    auto* edit = FindByText<QPushButton>(&page, "&Edit...");
    // Edit stays disabled while the list has nothing selected.
    EXPECT_FALSE(edit->isEnabled());

    // The command is left null so that only Browse fills it.
    FillNextEntry({"Images", ".png", QString(), "%1 %2"}, "&Browse...");
    FindByText<QPushButton>(&page, "&Add...")->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), ".png");
    EXPECT_TRUE(edit->isEnabled());

    // An entry with an empty command is not taken, so the list still holds one row.
    FillNextEntry({"No command", ".txt", "", "%1 %2"});
    FindByText<QPushButton>(&page, "&Add...")->click();
    EXPECT_EQ(list->topLevelItemCount(), 1);

    page.Save();
    ASSERT_EQ(settings.m_externalTools.m_tools.size(), 1u);
    EXPECT_EQ(settings.m_externalTools.m_tools[0].m_command, "/usr/bin/imgdiff");
    EXPECT_EQ(settings.m_externalTools.m_tools[0].m_arguments, "%1 %2");

    // Delete removes the selected row, and Save then stores an empty list.
    list->topLevelItem(0)->setSelected(true);
    FindByText<QPushButton>(&page, "&Delete")->click();
    page.Save();
    EXPECT_TRUE(settings.m_externalTools.m_tools.empty());
}

TEST(SettingsPresetPagesTest, FolderPresetsShowOneListAtATimeAndStoreAllFour)
{
    CFolderCompareSettings settings;
    settings.m_fileIncludePresets = {{"C", "*.c"}};
    settings.m_folderExcludePresets = {{"Git", ".git"}};
    CSettingsFolderComparePresetsPage page(settings);
    auto* choice = page.findChild<QComboBox*>();
    // One list per pattern kind. Index 3 is the folder exclusion list, as the stored results show.
    ASSERT_EQ(choice->count(), 4);
    choice->setCurrentIndex(3);

    // A preset without a filter is not taken; one without a name is.
    FillNextEntry({"Nothing", ""});
    FindByText<QPushButton>(&page, "&Add...")->click();
    FillNextEntry({"", "build"});
    // Each list has its own Add button, but only the current list's button is visible, so only
    // that one is pressed. The earlier lookup may find another list's button, but an entry with no
    // filter is not taken either way.
    for (QPushButton* add : page.findChildren<QPushButton*>())
        if (add->text() == "&Add..." && add->isVisibleTo(&page))
            add->click();
    page.Save();

    // The file list shown earlier is stored unchanged alongside the changed folder list.
    EXPECT_EQ(settings.m_fileIncludePresets, (std::vector<PRESET_FILE_FILTER>{{"C", "*.c"}}));
    EXPECT_EQ(settings.m_folderExcludePresets,
              (std::vector<PRESET_FILE_FILTER>{{"Git", ".git"}, {"", "build"}}));
}

class CHighDpiMetrics : public CFixedDisplayMetrics {
public:
    // 144 dpi, so pixel heights turn into points at a factor of 72/144.
    int GetVerticalDpi() const override { return 144; }
};

TEST(SettingsFontRowTest, SamplesShowPointsOfTheScreenAndTheChosenFontIsStoredAsChosen)
{
    // The metrics are swapped in for this test only and reset to none before the checks that
    // follow.
    SetDisplayMetrics(std::make_shared<CHighDpiMetrics>());
    CSwiftHexEditSettings settings;
    settings.m_ansiFont = {.faceName = "Mono", .height = -24};
    CScriptedSettingsChoosers choosers;
    const CLogFont missing{.faceName = "No Such Face", .height = -30, .weight = 700};
    choosers.fonts = {missing};
    {
        CSettingsHexEditPage page(settings, choosers);
        auto* row = page.findChild<CFontRow*>();
        // A height of -24 px at 144 dpi is 24*72/144 = 12 pt.
        EXPECT_EQ(row->Sample()->text(), "Mono, 12");
        FindByText<QPushButton>(&page, "&Font...")->click();
        // A height of -30 px is 15 pt. The face is shown as chosen even though it is not
        // installed, and Save stores the chosen font unchanged.
        EXPECT_EQ(row->Sample()->text(), "No Such Face, 15");
        page.Save();
    }
    SetDisplayMetrics(nullptr);
    EXPECT_EQ(settings.m_ansiFont, missing);
    // The chooser was asked once, for monospaced fonts only.
    EXPECT_EQ(choosers.monospacedAsked, std::vector<bool>{true});
}

TEST(SettingsTextEditPageTest, TabsTakeOneToSixtyFourColumnsAndAnUnlistedCodePageIsKept)
{
    CSwiftTextEditSettings settings;
    // The test expects this code page to come through Save unchanged.
    settings.m_defaultCodePage = 99999;
    settings.m_insertTabs = true;
    CScriptedSettingsChoosers choosers;
    CSettingsTextEditPage page(settings, choosers);
    CIntegerField* tabSize = page.findChild<CIntegerField*>();
    // 0 and 65 lie outside 1 to 64, and the field reports that range.
    for (const char* refused : {"0", "65"}) {
        tabSize->setText(refused);
        EXPECT_EQ(tabSize->Problem(), "Please enter an integer between 1 and 64.") << refused;
    }
    tabSize->setText("8");
    // Choosing spaces clears m_insertTabs on Save.
    FindByText<QRadioButton>(&page, "&Insert spaces")->setChecked(true);
    page.Save();
    EXPECT_EQ(settings.m_tabSize, 8);
    EXPECT_FALSE(settings.m_insertTabs);
    EXPECT_EQ(settings.m_defaultCodePage, 99999);
}

TEST(SettingsColorsPageTest, AChosenSchemeStaysNamedUntilTheColoursNoLongerMatchOnOpening)
{
    CFolderCompareSettings settings;
    settings.SetScheme(CFolderCompareColors::SCHEME_CONCISE);
    CFolderCompareSettings detailed;
    detailed.SetScheme(CFolderCompareColors::SCHEME_DETAILED);
    CScriptedSettingsChoosers choosers;
    // The chooser answers RGB(1, 2, 3) once; any later request counts as cancelled.
    choosers.colors = {RGB(1, 2, 3)};
    const COLOR_PAGE_FORM form{
        .rows = {{.label = "Identical:", .textCaption = "Identical", .fixed = true},
                 {.label = "Different:",
                  .background = CFolderCompareColors::BACKGROUND_DIFFERENT,
                  .text = CFolderCompareColors::TEXT_DIFFERENT,
                  .textCaption = "Different"},
                 {.label = "Inserted:", .background = CFolderCompareColors::BACKGROUND_INSERTED}},
        .schemes = {"Concise Style (Default)", "Detailed Style"}};
    const auto makePage = [&] {
        return std::make_unique<CSettingsColorsPage>(
            settings, std::make_unique<CFolderCompareColors>(settings), form, choosers);
    };
    {
        auto page = makePage();
        EXPECT_EQ(page->Schemes()->currentIndex(), 0);
        const QList<CColorButton*> buttons = page->findChildren<CColorButton*>();
        // Five buttons in all. The fixed "Identical:" row's button comes first and is disabled,
        // the third button is the background of "Different:" and the fifth is the background of
        // "Inserted:".
        ASSERT_EQ(buttons.size(), 5);
        EXPECT_FALSE(buttons[0]->isEnabled());
        page->Schemes()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's
        // choice would send it. This loads the detailed scheme's colours.
        emit page->Schemes()->activated(1);
        EXPECT_EQ(buttons[4]->Color(),
                  detailed.GetColor(CFolderCompareColors::BACKGROUND_INSERTED));
        buttons[2]->click(); // the background of "Different:"
        // Changing one colour leaves the combo on the scheme chosen.
        EXPECT_EQ(page->Schemes()->currentIndex(), 1);
        page->Save();
    }
    EXPECT_EQ(settings.GetColor(CFolderCompareColors::BACKGROUND_DIFFERENT), RGB(1, 2, 3));
    EXPECT_EQ(settings.GetColor(CFolderCompareColors::BACKGROUND_INSERTED),
              detailed.GetColor(CFolderCompareColors::BACKGROUND_INSERTED));
    // Opened again, the stored colours match neither scheme, so no scheme is selected.
    EXPECT_EQ(makePage()->Schemes()->currentIndex(), -1);
}

TEST(SettingsDefaultsPagesTest, TheLineFilterIsKeptOnlyWhileItsBoxIsCheckedAndMustCompile)
{
    CTextCompareSettings settings;
    settings.m_defaultLineFilter = "^//";
    // With no rules set, the line filter box starts unchecked.
    settings.m_defaultRules = 0;
    CRecentStringList recent("LineFilters");
    CSettingsTextCompareRulesPage page(settings, recent);
    auto* filter = page.findChild<QComboBox*>();
    // Text typed while the box is unchecked is neither stored nor added to the recent list.
    filter->setEditText("ignored");
    page.Save();
    EXPECT_EQ(settings.m_defaultLineFilter, "^//") << "box unchecked";
    EXPECT_TRUE(recent.GetEntries().empty());

    FindByText<QCheckBox>(&page, "&Ignore lines matching the line filter (regular expression):")
        ->setChecked(true);
    filter->setEditText("a\\(");
    // The page reports a filter that does not compile, and a valid one clears the report.
    EXPECT_TRUE(page.Problem().contains("is not a valid regular expression"));
    filter->setEditText("^#");
    EXPECT_EQ(page.Problem(), "");
    page.Save();
    EXPECT_EQ(settings.m_defaultLineFilter, "^#");
    // The saved filter is also added to the recent list.
    EXPECT_EQ(recent.GetEntries(), std::vector<std::string>{"^#"});
}

TEST(SettingsDefaultsPagesTest, TheDefaultFiltersTakeTheFourPatterns)
{
    CFolderCompareSettings settings;
    CFilterHistory& history = CFilterHistory::Instance();
    CSettingsFolderCompareFiltersPage page(settings, history);
    // One combo per pattern kind. The first takes the files to include and the fourth the folders
    // to exclude, as the stored fields show.
    const QList<QComboBox*> patterns = page.findChildren<QComboBox*>();
    ASSERT_EQ(patterns.size(), 4);
    patterns[0]->setEditText("*.cpp;*.h");
    patterns[3]->setEditText("build");
    page.Save();
    // The four patterns are stored together in one value, which LoadFiltersPage splits back into
    // fields.
    const FILTERS_PAGE stored = LoadFiltersPage(settings.m_defaultFilters);
    EXPECT_EQ(stored.fileInclude, "*.cpp;*.h");
    EXPECT_EQ(stored.folderExclude, "build");
}

} // namespace

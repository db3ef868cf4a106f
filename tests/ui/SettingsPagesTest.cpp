// The settings pages' own rules: the hex row raised to its group, line-difference choices kept
// while disabled, and the lists of tools and presets with their entry dialogs.
#include "UiFixture.h"
#include "WidgetLookup.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SwiftHexEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "ui/settings/EntryDialog.h"
#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsFileComparePage.h"
#include "ui/settings/SettingsHexEditPage.h"
#include "ui/settings/SettingsPresetPages.h"
#include "ui/settings/SettingsTextComparePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fills the next entry dialog with `values` (Browse pressed first when asked) and accepts it.
void FillNextEntry(const QStringList& values, const QString& browse = QString())
{
    QTimer::singleShot(0, [values, browse] {
        auto* dialog = qobject_cast<CEntryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!browse.isEmpty())
            FindByText<QPushButton>(dialog, browse)->click();
        const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
        for (int index = 0; index < values.size(); ++index)
            if (!values[index].isNull())
                fields[index]->setText(values[index]);
        dialog->accept();
    });
}

TEST(SettingsHexEditPageTest, RowsHoldAtLeastOneGroup)
{
    CSwiftHexEditSettings settings;
    CSettingsHexEditPage page(settings);
    const QList<CIntegerField*> fields = page.findChildren<CIntegerField*>();
    fields[0]->setText("8");
    fields[1]->setText("16");
    page.Save();
    EXPECT_EQ(settings.m_rowSize, 16);
    EXPECT_EQ(settings.m_groupSize, 16);
    fields[0]->setText("3");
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

    character->setChecked(true);
    FindByText<QCheckBox>(&page, "Highlight &line differences with different colors")
        ->setChecked(false);
    EXPECT_FALSE(character->isEnabled());
    FindByText<QRadioButton>(&page, "Whitespace and &punctuation")->setChecked(true);
    EXPECT_FALSE(customBreak->isEnabled());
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
    desktop.openFiles = {"/usr/bin/imgdiff"};
    CSettingsFileComparePage page(settings, desktop);
    auto* list = page.findChild<QTreeWidget*>();
    auto* edit = FindByText<QPushButton>(&page, "&Edit...");
    EXPECT_FALSE(edit->isEnabled());

    FillNextEntry({"Images", ".png", QString(), "%1 %2"}, "&Browse...");
    FindByText<QPushButton>(&page, "&Add...")->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), ".png");
    EXPECT_TRUE(edit->isEnabled());

    FillNextEntry({"No command", ".txt", "", "%1 %2"});
    FindByText<QPushButton>(&page, "&Add...")->click();
    EXPECT_EQ(list->topLevelItemCount(), 1);

    page.Save();
    ASSERT_EQ(settings.m_externalTools.m_tools.size(), 1u);
    EXPECT_EQ(settings.m_externalTools.m_tools[0].m_command, "/usr/bin/imgdiff");
    EXPECT_EQ(settings.m_externalTools.m_tools[0].m_arguments, "%1 %2");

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
    ASSERT_EQ(choice->count(), 4);
    choice->setCurrentIndex(3);

    // A preset without a filter is not taken; one without a name is.
    FillNextEntry({"Nothing", ""});
    FindByText<QPushButton>(&page, "&Add...")->click();
    FillNextEntry({"", "build"});
    for (QPushButton* add : page.findChildren<QPushButton*>())
        if (add->text() == "&Add..." && add->isVisibleTo(&page))
            add->click();
    page.Save();

    EXPECT_EQ(settings.m_fileIncludePresets, (std::vector<PRESET_FILE_FILTER>{{"C", "*.c"}}));
    EXPECT_EQ(settings.m_folderExcludePresets,
              (std::vector<PRESET_FILE_FILTER>{{"Git", ".git"}, {"", "build"}}));
}

} // namespace

// The "Filters" sheet: every filter field loads from the set, a round trip through OK keeps
// what no box shows, bounds are whole kilobytes and local days with their own boxes, and the
// preset buttons put a preset's patterns into their field.
#include "ui/sheets/FiltersSheet.h"
#include "WidgetLookup.h"
#include "platform/LocalTime.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/sheets/PresetButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Attribute bits used by the set below; ticking the Read-only box adds bit 0x1, as the edit test
// expects.
constexpr uint32_t HIDDEN = 0x2;
constexpr uint32_t SYSTEM = 0x4;

// Page 0 is the files tab and page 1 the folders tab; the sheet is assumed to hold one tab widget.
QWidget* Tab(const CFiltersSheet& sheet, int index)
{
    return sheet.findChild<QTabWidget*>()->widget(index);
}

// Buttons are taken in findChildren order: row 0 fills the include field and row 1 the exclude
// field. `at` fails when the row is out of range.
CPresetButton* PresetButton(QWidget* page, int row)
{
    return page->findChildren<CPresetButton*>().at(row);
}

class FiltersSheetTest : public testing::Test {
protected:
    // Returns a fresh copy of the set on each call, so tests can compare against an untouched
    // value.
    CComboFilters LoadedSet() const
    {
        CComboFilters filters;
        filters.files.name = {.include = "*.c;*.h", .exclude = "*.o"};
        // 2048 bytes appear as 2 in the kilobyte spin box.
        filters.files.size.smallest = 2048;
        // Local midnight, so the date edit shows 15 January without a time zone shift.
        filters.files.time.earliest = LocalMidnight(2026, 1, 15);
        filters.files.attributes.excludedAttributes = HIDDEN;
        // Directories have no box on the sheet; this bit checks that it survives a round trip.
        filters.files.types.excludedTypes = CTypeFilter::FTF_BINARY | CTypeFilter::FTF_DIRECTORY;
        filters.folders.name = {.include = "*", .exclude = ".git"};
        filters.folders.attributes.excludedAttributes = SYSTEM;
        return filters;
    }

    // Supplies the preset lists that the preset buttons read.
    CFolderCompareSettings m_settings;
};

TEST_F(FiltersSheetTest, ShowsEveryFieldOfTheSet)
{
    CFiltersSheet sheet(LoadedSet(), m_settings);
    QWidget* files = Tab(sheet, 0);
    EXPECT_EQ(FieldOfLabel<QLineEdit>(files, "&Include:")->text(), "*.c;*.h");
    EXPECT_EQ(FieldOfLabel<QLineEdit>(files, "&Exclude:")->text(), "*.o");
    EXPECT_TRUE(FindByText<QCheckBox>(files, "&Smallest:")->isChecked());
    EXPECT_FALSE(FindByText<QCheckBox>(files, "&Largest:")->isChecked());
    const QList<QSpinBox*> sizes = files->findChildren<QSpinBox*>();
    ASSERT_EQ(sizes.size(), 2);
    // Smallest is set: 2048 / 1024 = 2.
    EXPECT_EQ(sizes[0]->value(), 2);
    // Largest is unset, so its spin box is disabled.
    EXPECT_FALSE(sizes[1]->isEnabled());
    EXPECT_EQ(files->findChildren<QDateEdit*>().at(0)->date(), QDate(2026, 1, 15));
    EXPECT_TRUE(FindByText<QCheckBox>(files, "&Hidden")->isChecked());
    EXPECT_TRUE(FindByText<QCheckBox>(files, "&Binary files")->isChecked());
    EXPECT_FALSE(FindByText<QCheckBox>(files, "Te&xt files")->isChecked());
    QWidget* folders = Tab(sheet, 1);
    EXPECT_EQ(FieldOfLabel<QLineEdit>(folders, "&Exclude:")->text(), ".git");
    EXPECT_TRUE(FindByText<QCheckBox>(folders, "S&ystem")->isChecked());
}

TEST_F(FiltersSheetTest, UntouchedSheetGivesBackTheSameSet)
{
    CFiltersSheet sheet(LoadedSet(), m_settings);
    // With no box touched, every field, including those without a box, comes back equal.
    EXPECT_EQ(sheet.Filters(), LoadedSet());
}

TEST_F(FiltersSheetTest, EditedFieldsAreStoredAsBytesDaysAndBitsAndHiddenBitsStay)
{
    CFiltersSheet sheet(LoadedSet(), m_settings);
    QWidget* files = Tab(sheet, 0);
    FieldOfLabel<QLineEdit>(files, "&Exclude:")->setText("*.o;*.tmp");
    FindByText<QCheckBox>(files, "&Smallest:")->setChecked(false);
    FindByText<QCheckBox>(files, "&Largest:")->setChecked(true);
    // The largest bound is typed in kilobytes: 10 becomes 10 * 1024 bytes.
    files->findChildren<QSpinBox*>().at(1)->setValue(10);
    FindByText<QCheckBox>(files, "Modified t&o:")->setChecked(true);
    // The second date edit is the latest bound; the earliest, loaded from the set, is kept.
    files->findChildren<QDateEdit*>().at(1)->setDate(QDate(2026, 3, 1));
    FindByText<QCheckBox>(files, "&Binary files")->setChecked(false);
    FindByText<QCheckBox>(files, "Te&xt files")->setChecked(true);
    FindByText<QCheckBox>(Tab(sheet, 1), "&Read-only")->setChecked(true);

    const CComboFilters after = sheet.Filters();
    EXPECT_EQ(after.files.name.exclude, "*.o;*.tmp");
    // An unticked bound is stored as 0.
    EXPECT_EQ(after.files.size.smallest, 0u);
    EXPECT_EQ(after.files.size.largest, 10u * 1024);
    EXPECT_EQ(after.files.time.earliest, LocalMidnight(2026, 1, 15));
    EXPECT_EQ(after.files.time.latest, LocalMidnight(2026, 3, 1));
    // The directory type has no box: it passes through as it was.
    EXPECT_EQ(after.files.types.excludedTypes, CTypeFilter::FTF_TEXT | CTypeFilter::FTF_DIRECTORY);
    // The system bit from the loaded set stays, and the read-only tick adds 0x1.
    EXPECT_EQ(after.folders.attributes.excludedAttributes, SYSTEM | 0x1u);
}

TEST_F(FiltersSheetTest, PresetMenuAndPickDialogFillTheirField)
{
    // Two include presets and no exclude presets, so the two buttons build different menus.
    m_settings.m_fileIncludePresets = {{"C Files", "*.c;*.h"}, {"Web Files", "*.html;*.css"}};
    m_settings.m_fileExcludePresets.clear();
    CFiltersSheet sheet(LoadedSet(), m_settings);
    QWidget* files = Tab(sheet, 0);

    // The menu has one entry per preset, shown as "name (patterns)"; triggering one writes its
    // patterns into the field.
    QMenu* menu = PresetButton(files, 0)->MakeMenu(&sheet);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "Web Files (*.html;*.css)");
    menu->actions()[1]->trigger();
    EXPECT_EQ(FieldOfLabel<QLineEdit>(files, "&Include:")->text(), "*.html;*.css");

    // With no presets, the menu holds one disabled placeholder entry.
    QMenu* empty = PresetButton(files, 1)->MakeMenu(&sheet);
    ASSERT_EQ(empty->actions().size(), 1);
    EXPECT_EQ(empty->actions()[0]->text(), "No Preset Filters");
    EXPECT_FALSE(empty->actions()[0]->isEnabled());

    QString title;
    // Runs inside the modal pick dialog: it selects the first preset, "C Files", and accepts.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QTreeWidget*>();
        list->setCurrentItem(list->topLevelItem(0));
        dialog->accept();
    });
    // A click opens the pick dialog rather than the menu, and blocks until the timer accepts it.
    PresetButton(files, 0)->click();
    EXPECT_EQ(title, "Select Filter");
    EXPECT_EQ(FieldOfLabel<QLineEdit>(files, "&Include:")->text(), "*.c;*.h");
}

} // namespace

/*
 * Edits the hex editor settings: backing up, the number of columns and its grouping, uppercase
 * hex, and a font row limited to fixed-width faces. The fields accept 4 to 1024 columns and groups
 * of 2 to 1024. Save also enforces a group of at least 2 and a column count of at least 4 that is
 * never smaller than the group.
 */
#include "ui/settings/SettingsHexEditPage.h"

#include "store/settings/SwiftHexEditSettings.h"
#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsChoosers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FEWEST_COLUMNS = 4;
constexpr int SMALLEST_GROUP = 2;
constexpr int MOST_COLUMNS = 1024;

} // namespace

CSettingsHexEditPage::CSettingsHexEditPage(CSwiftHexEditSettings& settings,
                                           ISettingsChoosers& choosers, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_backup(AddBox(tr("&Backup original file before editing"), settings.m_backupFile)),
      m_rowSize(AddIntegerField(settings.m_rowSize, FEWEST_COLUMNS, MOST_COLUMNS)),
      m_groupSize(AddIntegerField(settings.m_groupSize, SMALLEST_GROUP, MOST_COLUMNS)),
      m_uppercase(AddBox(tr("Show hex in uppercase"), settings.m_showUppercase)),
      m_font(new CFontRow(settings.m_ansiFont, true, choosers, this))
{
    auto* numbers = new QFormLayout;
    numbers->addRow(tr("&Number of columns:"), m_rowSize);
    numbers->addRow(tr("&Column grouping:"), m_groupSize);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_backup);
    layout->addLayout(numbers);
    layout->addWidget(m_uppercase);
    layout->addWidget(m_font);
    layout->addStretch();
}

void CSettingsHexEditPage::Save()
{
    // The group is clamped before the row size so the row size can be checked against it.
    const int group = std::max(m_groupSize->Value(), SMALLEST_GROUP);
    m_settings.m_backupFile = m_backup->isChecked();
    m_settings.m_groupSize = group;
    // A row is never narrower than one group. For example, 8 columns with a group of 16 store 16
    // columns, and 2 columns with a group of 2 store 4.
    m_settings.m_rowSize = std::max({m_rowSize->Value(), FEWEST_COLUMNS, group});
    m_settings.m_showUppercase = m_uppercase->isChecked();
    m_settings.m_ansiFont = m_font->Font();
}

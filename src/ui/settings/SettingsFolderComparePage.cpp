/*
 * Edits three folder-comparison settings: a checkbox for shell commands, an integer field for the
 * time difference to ignore from 0 to INT_MAX, and a font row that offers all faces rather than
 * fixed-width ones only. The widgets are built in the initializer list through the CSettingsPage
 * helpers and laid out in the constructor body. Save copies each one back to the settings.
 */
#include "ui/settings/SettingsFolderComparePage.h"

#include "store/settings/FolderCompareSettings.h"
#include "ui/settings/IntegerField.h"
#include "ui/settings/SettingsChoosers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <climits>

CSettingsFolderComparePage::CSettingsFolderComparePage(CFolderCompareSettings& settings,
                                                       ISettingsChoosers& choosers, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_shellCommands(AddBox(tr("Include &shell commands in the context menu of comparison view"),
                             settings.m_showShellCommands)),
      m_smallTime(AddIntegerField(settings.m_smallTimeToIgnore, 0, INT_MAX)),
      m_font(new CFontRow(settings.m_font, false, choosers, this))
{
    auto* label = new QLabel(tr("&Ignore time differences less than:"), this);
    // The label's "&I" mnemonic moves focus to the number field.
    label->setBuddy(m_smallTime);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(label);
    timeRow->addWidget(m_smallTime);
    timeRow->addWidget(new QLabel(tr("seconds"), this));
    timeRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_shellCommands);
    layout->addLayout(timeRow);
    layout->addWidget(m_font);
    layout->addStretch();
}

void CSettingsFolderComparePage::Save()
{
    m_settings.m_showShellCommands = m_shellCommands->isChecked();
    m_settings.m_smallTimeToIgnore = m_smallTime->Value();
    // Either the initial font or the one last chosen through the row's button.
    m_settings.m_font = m_font->Font();
}

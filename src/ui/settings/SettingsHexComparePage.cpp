/*
 * Shows the single auto-recompare setting of hex comparisons as a checkbox, and Save copies its
 * state back to the settings.
 */
#include "ui/settings/SettingsHexComparePage.h"

#include "store/settings/HexCompareSettings.h"

#include <QCheckBox>
#include <QVBoxLayout>

CSettingsHexComparePage::CSettingsHexComparePage(CHexCompareSettings& settings, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_autoRecompare(
          AddBox(tr("&Automatically recompare after editing operations"), settings.m_autoRecompare))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_autoRecompare);
    layout->addStretch();
}

void CSettingsHexComparePage::Save()
{
    m_settings.m_autoRecompare = m_autoRecompare->isChecked();
}

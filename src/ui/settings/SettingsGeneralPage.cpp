/*
 * Maps CAppSettings to checkboxes and two integer fields, each capped at MOST_LIST_ENTRIES. The
 * history mask is the one setting not stored as it is shown: its box is checked only when the mask
 * equals FOLDER_COMPARISONS_ONLY exactly. Save writes every control back in one pass.
 */
#include "ui/settings/SettingsGeneralPage.h"

#include "store/settings/AppSettings.h"
#include "ui/settings/IntegerField.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// The upper bound of both the recent-list size and the AutoPick pair count.
constexpr int MOST_LIST_ENTRIES = 1000;
// The history mask of "Save folder comparisons only": folder and project comparisons.
constexpr uint32_t FOLDER_COMPARISONS_ONLY = 3;
// The mask written when the folder-only box is unchecked.
constexpr uint32_t EVERY_COMPARISON = 0xFFFF;

} // namespace

CSettingsGeneralPage::CSettingsGeneralPage(CAppSettings& settings, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_showStartPage(AddBox(tr("Show &start page"), settings.m_showStartPage)),
      m_loadLastFolder(
          AddBox(tr("Load &last folder comparison"), settings.m_loadLastFolderComparison)),
      m_loadLastFile(AddBox(tr("Load last &file comparison"), settings.m_loadLastFileComparison)),
      m_maxComparisons(AddIntegerField(settings.m_maxComparisons, 0, MOST_LIST_ENTRIES)),
      m_folderComparisonsOnly(AddBox(tr("&Save folder comparisons only"),
                                     settings.m_historyMask == FOLDER_COMPARISONS_ONLY)),
      m_noDuplicatePairs(
          AddBox(tr("&No duplicate file/folder pairs"), settings.m_noDuplicatePairs)),
      m_autoPick(AddBox(tr("Enable Auto&Pick"), settings.m_autoPick)),
      m_maxPairs(AddIntegerField(settings.m_maxPairs, 0, MOST_LIST_ENTRIES))
{
    auto* layout = new QVBoxLayout(this);
    // Each number field follows its group of boxes in a row with its unit text.
    for (QCheckBox* box : {m_showStartPage, m_loadLastFolder, m_loadLastFile})
        layout->addWidget(box);
    layout->addLayout(NumberRow(m_maxComparisons, tr("items saved to recently used lists")));
    for (QCheckBox* box : {m_folderComparisonsOnly, m_noDuplicatePairs, m_autoPick})
        layout->addWidget(box);
    layout->addLayout(NumberRow(m_maxPairs, tr("pairs saved for AutoPick")));
    layout->addStretch();
}

void CSettingsGeneralPage::Save()
{
    m_settings.m_showStartPage = m_showStartPage->isChecked();
    m_settings.m_loadLastFolderComparison = m_loadLastFolder->isChecked();
    m_settings.m_loadLastFileComparison = m_loadLastFile->isChecked();
    m_settings.m_maxComparisons = m_maxComparisons->Value();
    // Any other stored mask shows the box unchecked and is written back as EVERY_COMPARISON. For
    // example, a mask of 1 is saved as 0xFFFF.
    m_settings.m_historyMask =
        m_folderComparisonsOnly->isChecked() ? FOLDER_COMPARISONS_ONLY : EVERY_COMPARISON;
    m_settings.m_noDuplicatePairs = m_noDuplicatePairs->isChecked();
    m_settings.m_autoPick = m_autoPick->isChecked();
    m_settings.m_maxPairs = m_maxPairs->Value();
}

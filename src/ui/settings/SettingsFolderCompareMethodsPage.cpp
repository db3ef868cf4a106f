/*
 * Shows the default methods of new folder comparisons in CMethodBoxes. The automatic-scan flag is
 * stored as a separate bool but travels into LoadMethodsPage packed into an options word as
 * AUTO_SCAN_OPTION, or as 0 when off. Save reads the boxes once and splits them back into a
 * methods word and the auto-scan flag.
 */
#include "ui/settings/SettingsFolderCompareMethodsPage.h"

#include "store/settings/FolderCompareSettings.h"
#include "ui/sheets/MethodBoxes.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The automatic scan as the options word of a session carries it.
constexpr uint32_t AUTO_SCAN_OPTION = 2;

} // namespace

CSettingsFolderCompareMethodsPage::CSettingsFolderCompareMethodsPage(
    CFolderCompareSettings& settings, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_boxes(new CMethodBoxes(
          LoadMethodsPage(settings.m_defaultMethods,
                          settings.m_autoScanFolders ? AUTO_SCAN_OPTION : 0),
          {.time = tr("Compare file last modified date/&time"),
           .autoScan = tr("&Automatically scan all subfolders"),
           .contentOrder = {ContentMethod::Crc, ContentMethod::Binary, ContentMethod::Text}},
          this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Default Folder Methods:"), this));
    layout->addWidget(m_boxes);
    layout->addStretch();
}

void CSettingsFolderCompareMethodsPage::Save()
{
    // The methods word and the flag are both taken from this single reading of the boxes.
    const METHODS_PAGE shown = m_boxes->Shown();
    m_settings.m_defaultMethods = MethodsWord(shown);
    m_settings.m_autoScanFolders = shown.autoScan;
}

/*
 * Reuses the comparison filter page for the default filters of new folder comparisons. The
 * embedded page edits m_defaults, a private session holding a copy of the stored defaults, and
 * gets the four pattern histories. Save must have the embedded page write its fields into that
 * session first, and then copies the session's filters into the settings.
 */
#include "ui/settings/SettingsFolderCompareFiltersPage.h"

#include "store/persist/FilterHistory.h"
#include "store/session/FolderCompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/sheets/ComparisonFileFiltersPage.h"

#include <QLabel>
#include <QVBoxLayout>

CSettingsFolderCompareFiltersPage::CSettingsFolderCompareFiltersPage(
    CFolderCompareSettings& settings, CFilterHistory& history, QWidget* parent)
    : CSettingsPage(parent), m_settings(settings),
      m_defaults(std::make_unique<CFolderCompareSession>())
{
    // A copy, so edits reach the settings only through Save.
    m_defaults->filters = settings.m_defaultFilters;
    m_page = new CComparisonFileFiltersPage(*m_defaults,
                                            {history.FileIncludes(), history.FileExcludes(),
                                             history.FolderIncludes(), history.FolderExcludes()},
                                            settings, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Default File Filters:"), this));
    layout->addWidget(m_page, 1);
}

CSettingsFolderCompareFiltersPage::~CSettingsFolderCompareFiltersPage() = default;

void CSettingsFolderCompareFiltersPage::Save()
{
    // Must come first, or the old default filters would be stored.
    m_page->Save();
    m_settings.m_defaultFilters = m_defaults->filters;
}

/*
 * Reads the defaults for new sessions from the folder and text comparison settings singletons, and
 * gives a newly started session the stored filters, whole-tree scanning or the stored line filter.
 */
#include "SessionDefaults.h"

#include "FolderCompareSession.h"
#include "TextCompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/TextCompareSettings.h"

uint32_t GetDefaultFolderMethods()
{
    return CFolderCompareSettings::Instance().m_defaultMethods;
}

const CComboFilters& GetDefaultFolderFilters()
{
    return CFolderCompareSettings::Instance().m_defaultFilters;
}

uint32_t GetDefaultTextRules()
{
    return CTextCompareSettings::Instance().m_defaultRules;
}

std::string GetDefaultLineFilter()
{
    return CTextCompareSettings::Instance().m_defaultLineFilter;
}

bool GetDefaultAutoScanFolders()
{
    return CFolderCompareSettings::Instance().m_autoScanFolders;
}

void ApplyStoredDefaults(CFolderCompareSession& session)
{
    session.filters.CopyFrom(GetDefaultFolderFilters());
    // The filters are replaced as a whole, but scanning is only ever added, so an options bit that
    // is already set stays set when the stored default is off.
    if (GetDefaultAutoScanFolders())
        session.options |= FCO_AUTO_SCAN_SUBFOLDERS;
}

void ApplyStoredDefaults(CTextCompareSession& session)
{
    session.lineFilter = GetDefaultLineFilter();
}

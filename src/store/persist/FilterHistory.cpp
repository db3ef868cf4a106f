/*
 * Holds one program-wide set of five recent-pattern lists, each bound to its own settings section
 * when the object is built. Load resizes every list to the given count and then reads it from the
 * store, and Save writes each list back. All five lists are handled in the same fixed order.
 */
#include "store/persist/FilterHistory.h"

#include "store/persist/RecentListSections.h"

CFilterHistory& CFilterHistory::Instance()
{
    // A function-local static, so it is built on the first call and the same object is returned
    // after that.
    static CFilterHistory history;
    return history;
}

CFilterHistory::CFilterHistory()
    : m_fileIncludes(RECENT_FILE_INCLUDE_FILTERS), m_fileExcludes(RECENT_FILE_EXCLUDE_FILTERS),
      m_folderIncludes(RECENT_FOLDER_INCLUDE_FILTERS),
      m_folderExcludes(RECENT_FOLDER_EXCLUDE_FILTERS), m_lineFilters(RECENT_LINE_FILTERS)
{
}

void CFilterHistory::Load(const CSettingsStore& store, int maxEntries)
{
    for (CRecentStringList* list :
         {&m_fileIncludes, &m_fileExcludes, &m_folderIncludes, &m_folderExcludes, &m_lineFilters}) {
        list->SetSize(maxEntries);
        list->Read(store);
    }
}

void CFilterHistory::Save(CSettingsStore& store) const
{
    for (const CRecentStringList* list :
         {&m_fileIncludes, &m_fileExcludes, &m_folderIncludes, &m_folderExcludes, &m_lineFilters})
        list->Write(store);
}

// The filter patterns and line filters typed lately, shared by every page that edits them:
// the four pattern lists of folder filters (file and folder, include and exclude) and the line
// filters of text comparisons. Read at start-up and written back at exit with the other
// settings.
#pragma once

#include "store/persist/RecentStringList.h"

class CSettingsStore;

// One thread only: the user-interface thread.
class CFilterHistory {
public:
    static CFilterHistory& Instance();

    CRecentStringList& FileIncludes() { return m_fileIncludes; }
    CRecentStringList& FileExcludes() { return m_fileExcludes; }
    CRecentStringList& FolderIncludes() { return m_folderIncludes; }
    CRecentStringList& FolderExcludes() { return m_folderExcludes; }
    CRecentStringList& LineFilters() { return m_lineFilters; }
    // Sizes the lists by `maxEntries` ("MaxMRU") and reads them.
    void Load(const CSettingsStore& store, int maxEntries);
    void Save(CSettingsStore& store) const;

private:
    CFilterHistory();

    CRecentStringList m_fileIncludes;
    CRecentStringList m_fileExcludes;
    CRecentStringList m_folderIncludes;
    CRecentStringList m_folderExcludes;
    CRecentStringList m_lineFilters;
};

// The texts searched for lately, shared by every window of a kind: the text panes' find and
// replace strings, the hex panes' find strings, and the folder comparisons' (and the start
// page's) find strings. Read at start-up and written back at exit with the other settings.
#pragma once

#include "store/persist/RecentStringList.h"

class CSettingsStore;

// One thread only: the user-interface thread.
class CSearchHistory {
public:
    static CSearchHistory& Instance();

    CRecentStringList& TextFinds() { return m_textFinds; }
    CRecentStringList& TextReplaces() { return m_textReplaces; }
    CRecentStringList& HexFinds() { return m_hexFinds; }
    CRecentStringList& FolderFinds() { return m_folderFinds; }
    // Sizes the folder list by `maxEntries` ("MaxMRU"; the editors' lists keep 20) and reads
    // every list.
    void Load(const CSettingsStore& store, int maxEntries);
    void Save(CSettingsStore& store) const;

private:
    CSearchHistory();

    CRecentStringList m_textFinds;
    CRecentStringList m_textReplaces;
    CRecentStringList m_hexFinds;
    CRecentStringList m_folderFinds;
};

// The recent find and replace strings of the text panes, shared by all of them, and the
// recent searches of the hex panes, read at start-up and written back at exit with the other
// settings.
#pragma once

#include "store/persist/RecentStringList.h"

class CSettingsStore;

// One thread only: the user-interface thread.
class CTextSearchHistory {
public:
    static CTextSearchHistory& Instance();

    CRecentStringList& FindStrings() { return m_find; }
    CRecentStringList& ReplaceStrings() { return m_replace; }
    CRecentStringList& HexFindStrings() { return m_hexFind; }
    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

private:
    CTextSearchHistory();

    CRecentStringList m_find;
    CRecentStringList m_replace;
    CRecentStringList m_hexFind;
};

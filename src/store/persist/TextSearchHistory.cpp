/*
 * Holds a process-wide find, replace and hex find list, each of EDITOR_RECENT_LIST_SIZE entries,
 * behind a static created on first use. Load reads the three sections and Save writes them. The
 * sections are the same ones CSearchHistory uses for its editor lists.
 */
#include "store/persist/TextSearchHistory.h"

#include "store/persist/RecentListSections.h"

CTextSearchHistory& CTextSearchHistory::Instance()
{
    static CTextSearchHistory history;
    return history;
}

CTextSearchHistory::CTextSearchHistory()
    : m_find(RECENT_TEXTEDIT_FIND, EDITOR_RECENT_LIST_SIZE),
      m_replace(RECENT_TEXTEDIT_REPLACE, EDITOR_RECENT_LIST_SIZE),
      m_hexFind(RECENT_HEXEDIT_FIND, EDITOR_RECENT_LIST_SIZE)
{
}

void CTextSearchHistory::Load(const CSettingsStore& store)
{
    m_find.Read(store);
    m_replace.Read(store);
    m_hexFind.Read(store);
}

void CTextSearchHistory::Save(CSettingsStore& store) const
{
    m_find.Write(store);
    m_replace.Write(store);
    m_hexFind.Write(store);
}

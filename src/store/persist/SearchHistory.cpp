/*
 * Holds one process-wide set of four recent string lists behind a static created on first use. The
 * three editor lists get EDITOR_RECENT_LIST_SIZE at construction. Only the folder find list takes
 * the caller's size in Load, before each list reads its section, and Save writes all four back.
 */
#include "store/persist/SearchHistory.h"

#include "store/persist/RecentListSections.h"

CSearchHistory& CSearchHistory::Instance()
{
    static CSearchHistory history;
    return history;
}

CSearchHistory::CSearchHistory()
    : m_textFinds(RECENT_TEXTEDIT_FIND, EDITOR_RECENT_LIST_SIZE),
      m_textReplaces(RECENT_TEXTEDIT_REPLACE, EDITOR_RECENT_LIST_SIZE),
      m_hexFinds(RECENT_HEXEDIT_FIND, EDITOR_RECENT_LIST_SIZE), m_folderFinds(RECENT_FOLDER_FIND)
{
}

void CSearchHistory::Load(const CSettingsStore& store, int maxEntries)
{
    // The size must be set before Read, because Read fetches entries only up to the list's size.
    m_folderFinds.SetSize(maxEntries);
    for (CRecentStringList* list : {&m_textFinds, &m_textReplaces, &m_hexFinds, &m_folderFinds})
        list->Read(store);
}

void CSearchHistory::Save(CSettingsStore& store) const
{
    for (const CRecentStringList* list :
         {&m_textFinds, &m_textReplaces, &m_hexFinds, &m_folderFinds})
        list->Write(store);
}

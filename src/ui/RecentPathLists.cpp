/*
 * Keeps one recent-folders list for each side in a single shared instance, read from and written
 * to the settings store.
 */
#include "RecentPathLists.h"

#include "store/persist/RecentListSections.h"

namespace {

constexpr const char* FOLDER_ENTRY = "Folder%d";
// Until the settings are read.
constexpr int DEFAULT_SIZE = 20;

} // namespace

CRecentPathLists& CRecentPathLists::Instance()
{
    // A function-local static, built on the first call.
    static CRecentPathLists lists;
    return lists;
}

CRecentPathLists::CRecentPathLists()
    : m_folders{{RECENT_FOLDERS[0], FOLDER_ENTRY, DEFAULT_SIZE},
                {RECENT_FOLDERS[1], FOLDER_ENTRY, DEFAULT_SIZE}}
{
}

void CRecentPathLists::Load(const CSettingsStore& store, int maxEntries)
{
    for (int side = 0; side < 2; ++side) {
        // Each list is rebuilt so that maxEntries applies before its entries are read.
        m_folders[side] = CRecentFileList(RECENT_FOLDERS[side], FOLDER_ENTRY, maxEntries);
        m_folders[side].Read(store);
    }
}

void CRecentPathLists::Save(CSettingsStore& store) const
{
    for (const CRecentFileList& list : m_folders)
        list.Write(store);
}

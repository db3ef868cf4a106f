/*
 * Owns the process-wide recent lists of folders, text files and hex files, one list per side for
 * each kind, behind a function-local static created on first use. The constructor gives each list
 * its section from the RecentListSections arrays, an entry pattern and a size of 20. Load then
 * replaces all six lists with fresh ones sized by the caller and reads them, and Save writes all
 * six back.
 */
#include "store/persist/RecentPathLists.h"

#include "store/persist/RecentListSections.h"

namespace {

// Text and hex file lists share FILE_ENTRY; the three kinds are kept apart by their sections, not
// by their entry patterns.
constexpr const char* FOLDER_ENTRY = "Folder%d";
constexpr const char* FILE_ENTRY = "File%d";
// Until the settings are read.
constexpr int DEFAULT_SIZE = 20;

// Each list is rebuilt before reading, so the size passed to Load replaces the constructor's
// DEFAULT_SIZE, and whatever the old list object held is discarded.
void ReadSides(CRecentFileList (&lists)[2], const char* const (&sections)[2], const char* entry,
               const CSettingsStore& store, int size)
{
    for (int side = 0; side < 2; ++side) {
        lists[side] = CRecentFileList(sections[side], entry, size);
        lists[side].Read(store);
    }
}

} // namespace

CRecentPathLists& CRecentPathLists::Instance()
{
    static CRecentPathLists lists;
    return lists;
}

CRecentPathLists::CRecentPathLists()
    : m_folders{{RECENT_FOLDERS[0], FOLDER_ENTRY, DEFAULT_SIZE},
                {RECENT_FOLDERS[1], FOLDER_ENTRY, DEFAULT_SIZE}},
      m_textFiles{{RECENT_TEXT_FILES[0], FILE_ENTRY, DEFAULT_SIZE},
                  {RECENT_TEXT_FILES[1], FILE_ENTRY, DEFAULT_SIZE}},
      m_hexFiles{{RECENT_HEX_FILES[0], FILE_ENTRY, DEFAULT_SIZE},
                 {RECENT_HEX_FILES[1], FILE_ENTRY, DEFAULT_SIZE}}
{
}

void CRecentPathLists::Load(const CSettingsStore& store, int maxEntries)
{
    // Index 0 of each section array goes to side 0 (left) and index 1 to side 1 (right).
    ReadSides(m_folders, RECENT_FOLDERS, FOLDER_ENTRY, store, maxEntries);
    ReadSides(m_textFiles, RECENT_TEXT_FILES, FILE_ENTRY, store, maxEntries);
    ReadSides(m_hexFiles, RECENT_HEX_FILES, FILE_ENTRY, store, maxEntries);
}

void CRecentPathLists::Save(CSettingsStore& store) const
{
    for (int side = 0; side < 2; ++side) {
        m_folders[side].Write(store);
        m_textFiles[side].Write(store);
        m_hexFiles[side].Write(store);
    }
}

// The recently compared folders, text files and hex files of each side, shared by every comparison
// window of the process: read once at start-up and written back at exit with the other
// settings.
#pragma once

#include "store/persist/RecentFileList.h"

class CSettingsStore;

// One thread only: the user-interface thread.
class CRecentPathLists {
public:
    static CRecentPathLists& Instance();

    // The folders compared on `side` (0 left, 1 right), newest first.
    CRecentFileList& Folders(int side) { return m_folders[side]; }
    // The files compared as text on `side`.
    CRecentFileList& TextFiles(int side) { return m_textFiles[side]; }
    // The files compared as bytes on `side`.
    CRecentFileList& HexFiles(int side) { return m_hexFiles[side]; }
    // Sizes the lists by `maxEntries` ("MaxMRU") and reads them.
    void Load(const CSettingsStore& store, int maxEntries);
    void Save(CSettingsStore& store) const;

private:
    CRecentPathLists();

    CRecentFileList m_folders[2];
    CRecentFileList m_textFiles[2];
    CRecentFileList m_hexFiles[2];
};

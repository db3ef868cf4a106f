// The user's data kept beside the settings: the comparison history ("CompareHistory") and
// the recent folder pairs ("UserData"), read once at start-up and written once at exit.
#pragma once

#include "HistoryCompareRecordList.h"
#include "RecentPathPairList.h"

#include <functional>
#include <string>

class CAppSettings;

// Holds the history; the recent folder pairs belong to the folder comparison, which passes
// its list in. The file paths come from the application folders. UI thread only.
class CUserData {
public:
    CUserData(std::string userDataPath, std::string historyPath);

    // Reads the history (not when "MaxComparisons" is 0), then appends the recent folder
    // pairs. Missing, unreadable or malformed files are silent: the lists start empty.
    void Load(const CAppSettings& settings, CRecentPathPairList& folderPairs);
    // Writes the history cut to its maximum (when it was loaded), then the pairs cut to the
    // list's maximum. A file there that the program cannot read is kept aside as "<name>.bad"
    // first. 0, or -1 when a file could not be written; its previous contents are then intact.
    int Save(const CRecentPathPairList& folderPairs) const;
    // Adds the session of a closing comparison to the history as the settings allow and,
    // when the history changed, calls the handler (the start page re-lists it). 1 when the
    // history changed, else 0.
    int RecordComparison(const CCompareSession& session, const CAppSettings& settings);
    void SetHistoryChangedHandler(std::function<void()> handler)
    {
        m_historyChanged = std::move(handler);
    }

    CHistoryCompareRecordList& GetHistory() { return m_history; }
    const CHistoryCompareRecordList& GetHistory() const { return m_history; }

private:
    std::string m_userDataPath;
    std::string m_historyPath;
    CHistoryCompareRecordList m_history;
    std::function<void()> m_historyChanged;
};

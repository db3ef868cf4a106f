/*
 * Ties the comparison history and the recent folder pairs to their two files. Load reads both, and
 * Save writes both and reports failure if either write failed. RecordComparison adds a closing
 * session to the history and calls the handler set with SetHistoryChangedHandler.
 */
#include "UserData.h"

#include "store/settings/AppSettings.h"
#include "UserDataFileIO.h"
#include "store/internal/XmlFile.h"

CUserData::CUserData(std::string userDataPath, std::string historyPath)
    : m_userDataPath(std::move(userDataPath)), m_historyPath(std::move(historyPath))
{
}

void CUserData::Load(const CAppSettings& settings, CRecentPathPairList& folderPairs)
{
    if (settings.m_maxComparisons != 0)
        m_history.Load(m_historyPath, settings.m_maxComparisons);
    CUserDataFileIO::Read(m_userDataPath, folderPairs);
}

int CUserData::Save(const CRecentPathPairList& folderPairs) const
{
    // A history that was never loaded ("MaxComparisons" 0) has no file and writes none.
    int history = m_history.GetFilePath().empty() ? 0 : m_history.Save();
    // When the existing file cannot be set aside, the pairs are not written and Save returns -1.
    int pairs = KeepUnreadableFileAside(m_userDataPath, "UserData", CUserDataFileIO::FILE_VERSION);
    if (pairs == 0)
        pairs = CUserDataFileIO::Write(m_userDataPath, folderPairs);
    // The pairs are written even after a failed history write; the result is -1 if either part
    // failed.
    return history == 0 && pairs == 0 ? 0 : -1;
}

int CUserData::RecordComparison(const CCompareSession& session, const CAppSettings& settings)
{
    int changed = m_history.Add(session, settings.m_historyMask, settings.m_noDuplicatePairs);
    // The handler is optional; an empty std::function is never called.
    if (changed && m_historyChanged)
        m_historyChanged();
    return changed;
}

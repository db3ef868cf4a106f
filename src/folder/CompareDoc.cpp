/*
 * Implements what all comparison documents share over the session a derived document supplies:
 * side paths and read-only flags come from the session's two objects, file watches are held by id
 * with 0 meaning none, buffer changes reach views as HINT_STATUS, and titles join both sides.
 * Methods that read the session do nothing, or return empty or false, when there is none.
 */
#include "CompareDoc.h"

#include "FileWatchService.h"
#include "platform/FileSystem.h"
#include "store/settings/AppSettings.h"

#include <atomic>

namespace {

// Untitled sides are numbered across all documents of the process: "New 1 : New 2", then
// "New 3 : New 4".
std::atomic<int> g_nextUntitledNumber{1};

} // namespace

CCompareDoc::~CCompareDoc()
{
    // Run from the base destructor, these calls reach CCompareDoc::StopWatch, never an override.
    StopWatch(0);
    StopWatch(1);
}

bool CCompareDoc::IsSideReadOnly(int side) const
{
    const CCompareSession* session = GetSession();
    return session && (session->objects[side].flags & OBJ_READ_ONLY) != 0;
}

std::string CCompareDoc::GetSidePath(int side) const
{
    const CCompareSession* session = GetSession();
    return session ? session->objects[side].path : std::string();
}

void CCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    CCompareSession* session = GetSession();
    if (!session)
        return;
    uint32_t& flags = session->objects[side].flags;
    flags = readOnly ? OBJ_READ_ONLY : flags & ~OBJ_READ_ONLY;
}

void CCompareDoc::StartWatch(int side)
{
    const CCompareSession* session = GetSession();
    // A nonzero id means the side is already watched, so a repeated call adds no second watch.
    if (!session || session->type == ST_FOLDER_COMPARE || !m_watchTarget || m_watchIds[side] != 0 ||
        !CAppSettings::Instance().m_fileWatch)
        return;
    const std::string& path = session->objects[side].path;
    FINDDATA data;
    // A path that does not exist now gets no watch, and its id stays 0.
    if (path.empty() || !GetFindData(path, data))
        return;
    m_watchIds[side] = CFileWatchService::Instance().AddWatch(path, m_watchTarget);
    if (m_watchIds[side] != 0)
        CFileWatchService::Instance().SetWatchValue(m_watchIds[side], 0);
}

void CCompareDoc::StopWatch(int side)
{
    if (m_watchIds[side] == 0)
        return;
    CFileWatchService::Instance().RemoveWatch(m_watchIds[side]);
    m_watchIds[side] = 0;
}

int CCompareDoc::OpenComparison(const CCompareSession& session)
{
    if (m_host && session.HasPath(0) && session.HasPath(1))
        m_host->AddRecentPair(session.type, session.objects[0].path, session.objects[1].path);
    return 0;
}

void CCompareDoc::UpdateStatus(bool notify, int)
{
    const CCompareBuffer* buffer = GetCompareBuffer();
    if (!buffer)
        return;
    // Both values are remembered even when notify is false, so a later notifying call with no
    // further change sends nothing.
    const bool changed = buffer->GetPhase() != m_lastPhase || buffer->GetResult() != m_lastResult;
    m_lastPhase = buffer->GetPhase();
    m_lastResult = buffer->GetResult();
    if (changed && notify)
        UpdateAllViews(nullptr, HINT_STATUS, nullptr);
}

std::string CCompareDoc::GetTitle(bool fullPaths, bool modifiedMarkers, const char* separator) const
{
    // Numbers are drawn on the first title request for both sides at once, even sides with a path:
    // the first document takes 1 and 2.
    for (int& number : m_untitledNumbers)
        if (number == -1)
            number = g_nextUntitledNumber++;
    const CCompareSession* session = GetSession();
    if (!session)
        return std::string();
    std::string sides[2];
    for (int side = 0; side < 2; ++side) {
        const std::string& path = session->objects[side].path;
        if (path.empty())
            sides[side] = "New " + std::to_string(m_untitledNumbers[side]);
        else
            sides[side] = fullPaths ? path : GetPathName(path);
        if (modifiedMarkers && IsSideModified(side))
            sides[side] = "* " + sides[side];
    }
    return sides[0] + (separator ? separator : " : ") + sides[1];
}

void CCompareDoc::ReplaceSidePath(int side, const std::string& path, bool addToRecent)
{
    CCompareSession* session = GetSession();
    if (!session)
        return;
    // The old file's watch goes before the path changes; StartWatch afterwards checks the new path
    // exists.
    StopWatch(side);
    session->objects[side].path = path;
    FINDDATA data;
    if (addToRecent && m_host && !path.empty() && GetFindData(path, data))
        m_host->AddRecentPath(session->type, side, path);
    UpdateAllViews(nullptr, HINT_TITLE, nullptr);
    StartWatch(side);
}

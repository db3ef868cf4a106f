/*
 * Holds the two root folders and the root pair item of one folder comparison, together with the
 * phase and result. BuildRoot clears everything and rebuilds from a session; ComputeResult derives
 * the overall result from the root; SwapSides exchanges the folders and tells the root item to
 * follow.
 */
#include "FolderCompareBuffer.h"

#include "platform/PathCompare.h"
#include "store/session/FolderCompareSession.h"

void CFolderCompareBuffer::Clear()
{
    m_root.reset();
    for (auto& folder : m_folders)
        folder.reset();
    m_phase = PHASE_NOT_COMPARED;
    m_result = RESULT_UNKNOWN;
}

int CFolderCompareBuffer::BuildRoot(const CFolderCompareSession& session)
{
    Clear();
    // The buffer now points at the given session, even if a later step fails.
    m_session = &session;
    std::unique_ptr<CFolder> folders[2];
    for (int side = 0; side < 2; ++side) {
        const std::string& path = session.objects[side].path;
        FINDDATA data;
        // A side with an empty or nonexistent path stays null, leaving that side missing.
        if (path.empty() || !GetFindData(path, data))
            continue;
        folders[side] = CFolder::CreateRootFolder(path);
        // An existing path that is not a folder fails here. The buffer was already cleared, and
        // the roots read so far are discarded.
        if (!folders[side])
            return -1;
    }
    if (!folders[SIDE_LEFT] && !folders[SIDE_RIGHT])
        return 0;
    for (int side = 0; side < 2; ++side)
        m_folders[side] = std::move(folders[side]);
    m_root = std::make_unique<CFolderCompareItem>(m_folders[SIDE_LEFT].get(),
                                                  m_folders[SIDE_RIGHT].get());
    m_root->SetExpandable(true);
    return 0;
}

int CFolderCompareBuffer::ComputeResult()
{
    // If both roots are the same path, the result is RESULT_SAME, whatever the item comparison
    // found.
    if (!m_root)
        m_result = RESULT_UNKNOWN;
    else if (m_root->HasBothSides() &&
             IsSamePath(m_folders[SIDE_LEFT]->GetPath(), m_folders[SIDE_RIGHT]->GetPath()))
        m_result = RESULT_SAME;
    else
        m_result = m_root->result;
    return m_result;
}

bool CFolderCompareBuffer::IsSideReadOnly(int side) const
{
    // Without a session, no side is read-only.
    return m_session && (m_session->objects[side].flags & OBJ_READ_ONLY) != 0;
}

void CFolderCompareBuffer::SwapSides()
{
    std::swap(m_folders[SIDE_LEFT], m_folders[SIDE_RIGHT]);
    if (m_root)
        m_root->SwapSides();
}

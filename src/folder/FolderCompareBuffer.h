// The comparison buffer of a folder comparison: the root item with the two root folders it
// pairs, and the overall result of the comparison.
#pragma once

#include "CompareBuffer.h"
#include "Folder.h"
#include "FolderCompareItem.h"

#include <memory>

class CFolderCompareSession;

// Owns the root item and both root folders (which own their trees). The session is the
// document's copy and is not owned.
class CFolderCompareBuffer : public CCompareBuffer {
public:
    explicit CFolderCompareBuffer(const CFolderCompareSession* session = nullptr)
        : m_session(session)
    {
    }

    // Replaces the trees by the session's two folders. A side whose path does not exist
    // stays missing; a path that exists but is no folder fails (-1) and leaves the buffer
    // empty. With no side at all the buffer stays empty (0).
    int BuildRoot(const CFolderCompareSession& session);
    void Clear();
    // 110 when both roots are the same folder, else the root item's result.
    int ComputeResult();
    bool HasSide(int side) const { return m_root && m_root->HasSide(side); }
    bool IsSideReadOnly(int side) const;

    CFolderCompareItem* GetRoot() const { return m_root.get(); }
    const CFolderCompareSession* GetSession() const { return m_session; }
    // Exchanges the root folders; the items follow.
    void SwapSides();

private:
    const CFolderCompareSession* m_session = nullptr;
    std::unique_ptr<CFolder> m_folders[2];
    std::unique_ptr<CFolderCompareItem> m_root;
};

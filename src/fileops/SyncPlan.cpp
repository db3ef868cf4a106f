#include "SyncPlan.h"

#include <cstdio>

std::string GetSyncChoiceText(SyncType type)
{
    switch (type) {
    case SyncType::UpdateRight:
        return "&Update Target on Right";
    case SyncType::UpdateLeft:
        return "U&pdate Target on Left";
    case SyncType::Bidirectional:
        return "&Bidirectional Update";
    case SyncType::MirrorRight:
        return "&Mirror Left to Right";
    case SyncType::MirrorLeft:
        return "M&irror Right to Left";
    }
    return std::string();
}

std::string GetSyncDescription(SyncType type)
{
    switch (type) {
    case SyncType::UpdateRight:
        return "Copy newer and orphan files/folders from left to right.\nOrphans on right will "
               "not be deleted. Newer files on right will not be replaced.";
    case SyncType::UpdateLeft:
        return "Copy newer and orphan files/folders from right to left.\nOrphans on left will "
               "not be deleted. Newer files on left will not be replaced.";
    case SyncType::Bidirectional:
        return "Replace older files with newer ones and copy orphan files/folders both ways.";
    case SyncType::MirrorRight:
        return "Replace all different files on right, delete any orphans on right, copy any "
               "orphans on left.";
    case SyncType::MirrorLeft:
        return "Replace all different files on left, delete any orphans on left, copy any "
               "orphans on right.";
    }
    return std::string();
}

std::string GetSyncTitle(bool project)
{
    return project ? "Synchronize Projects" : "Synchronize Folders";
}

namespace {

// Whether anything below `item` differs or is not known yet. A folder pair's own result
// speaks only of the files directly in it, so the folders below are looked into.
bool MayDiffer(const CFolderCompareItem& item)
{
    for (const auto& child : item.GetChildren()) {
        if (child->IsDots() || child->IsExcluded() || child->IsSame())
            continue;
        if (!child->IsIdentical() || child->HasChildren() == 1 || MayDiffer(*child))
            return true;
    }
    return false;
}

} // namespace

bool CanSynchronizeTo(const CFolderCompareDoc& doc, int targetSide)
{
    const CFolderCompareItem* root = doc.GetRoot();
    return root && !doc.IsSideReadOnly(targetSide) &&
           (root->result != RESULT_IDENTICAL || MayDiffer(*root));
}

SyncAction GetListAction(SyncType type, int side)
{
    switch (type) {
    case SyncType::UpdateRight:
        return side == SIDE_LEFT ? SyncAction::CopyToRight : SyncAction::None;
    case SyncType::UpdateLeft:
        return side == SIDE_LEFT ? SyncAction::None : SyncAction::CopyToLeft;
    case SyncType::Bidirectional:
        return side == SIDE_LEFT ? SyncAction::CopyToRight : SyncAction::CopyToLeft;
    case SyncType::MirrorRight:
        return side == SIDE_LEFT ? SyncAction::CopyToRight : SyncAction::DeleteRight;
    case SyncType::MirrorLeft:
        return side == SIDE_LEFT ? SyncAction::DeleteLeft : SyncAction::CopyToLeft;
    }
    return SyncAction::None;
}

int CSyncPlan::Compute(CFolderCompareItem& root, SyncType type, const SyncRowTest& isRow,
                       bool project, const CProgress& progress)
{
    m_type = type;
    m_root = &root;
    m_isRow = isRow;
    m_lists[SIDE_LEFT].clear();
    m_lists[SIDE_RIGHT].clear();
    std::vector<CFolderCompareItem*> candidates;
    CollectCandidates(root, candidates);
    progress.SetRange(candidates.size());
    uint64_t position = 0;
    for (CFolderCompareItem* item : candidates) {
        if (progress.StopRequested())
            return TASK_STOPPED;
        Plan(*item, project);
        progress.SetPosition(++position);
    }
    return 0;
}

void CSyncPlan::CollectCandidates(CFolderCompareItem& item, std::vector<CFolderCompareItem*>& found)
{
    // Files only: folders follow as the parents of what is copied, and "." and ".." (which
    // stand for other folders) are never entries.
    for (const auto& child : item.GetChildren()) {
        if (child->IsDots() || !m_isRow(*child))
            continue;
        CollectCandidates(*child, found);
        if (child->IsFile() && child->IsDifferent())
            found.push_back(child.get());
    }
}

void CSyncPlan::Plan(CFolderCompareItem& item, bool project)
{
    const bool hasLeft = item.SideExists(SIDE_LEFT);
    const bool hasRight = item.SideExists(SIDE_RIGHT);
    if (project && !(hasLeft && hasRight))
        return;
    int direction = 0;
    if (hasLeft && hasRight) {
        const uint64_t left = item.GetNode(SIDE_LEFT)->GetLastWriteFileTime();
        const uint64_t right = item.GetNode(SIDE_RIGHT)->GetLastWriteFileTime();
        direction = left > right ? 1 : (left < right ? -1 : 0);
    }
    const auto add = [this, &item](int side) { m_lists[side].push_back({&item, true}); };
    switch (m_type) {
    case SyncType::UpdateRight:
        if (hasLeft && (!hasRight || direction > 0))
            add(SIDE_LEFT);
        break;
    case SyncType::UpdateLeft:
        if (hasRight && (!hasLeft || direction < 0))
            add(SIDE_RIGHT);
        break;
    case SyncType::Bidirectional:
        if (hasLeft && (!hasRight || direction > 0))
            add(SIDE_LEFT);
        else if (hasRight && (!hasLeft || direction < 0))
            add(SIDE_RIGHT);
        break;
    case SyncType::MirrorRight:
        add(hasLeft ? SIDE_LEFT : SIDE_RIGHT);
        break;
    case SyncType::MirrorLeft:
        add(hasRight ? SIDE_RIGHT : SIDE_LEFT);
        break;
    }
}

int CSyncPlan::CheckedCount(int side) const
{
    int count = 0;
    for (const SYNC_ENTRY& entry : m_lists[side])
        count += entry.checked;
    return count;
}

std::string CSyncPlan::CountText(int side) const
{
    const char* format = nullptr;
    switch (GetListAction(m_type, side)) {
    case SyncAction::CopyToRight:
        format = "Copy to Right: %d Files";
        break;
    case SyncAction::CopyToLeft:
        format = "Copy to Left: %d Files";
        break;
    case SyncAction::DeleteLeft:
        format = "Delete on Left: %d Files";
        break;
    case SyncAction::DeleteRight:
        format = "Delete on Right: %d Files";
        break;
    case SyncAction::None:
        return std::string();
    }
    char text[64];
    std::snprintf(text, sizeof text, format, CheckedCount(side));
    return text;
}

std::string CSyncPlan::EntryText(const CFolderCompareItem& item)
{
    return "./" + item.GetRelativePath();
}

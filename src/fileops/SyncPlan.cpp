/*
 * Plans a folder synchronization. Compute first walks the comparison tree for candidates:
 * differing files, differing links, and folders that a source file replaces; it skips unreadable
 * folders and notes each one. Plan then puts each candidate on the list of the side it is copied
 * from or deleted on, according to the sync type. CheckedCount and CountText report the checked
 * entries of a list, using the action GetListAction gives that list.
 */
#include "SyncPlan.h"

#include "ItemExecutor.h"
#include "platform/FileTree.h"

#include <cstdio>
#include <unordered_set>

// Returns the dialog label for each sync type; a value outside the enum gives an empty string.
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
    // Returns true at the first child that differs, whose HasChildren answers 1, or that holds
    // such a child deeper down. Dots, excluded and same children end the search along their
    // branch.
    for (const auto& child : item.GetChildren()) {
        if (child->IsDots() || child->IsExcluded() || child->IsSame())
            continue;
        if (!child->IsIdentical() || child->HasChildren() == 1 || MayDiffer(*child))
            return true;
    }
    return false;
}

// Whether a pair of links points to one place, so the link entry has nothing to do.
bool IsSameLink(const CFolderCompareItem& item)
{
    const CFolderItem* left = item.GetNode(SIDE_LEFT);
    const CFolderItem* right = item.GetNode(SIDE_RIGHT);
    if (!left || !right || !IsLinkNode(*left) || !IsLinkNode(*right))
        return false;
    std::string leftTarget;
    std::string rightTarget;
    // If a link target cannot be read on either side, the pair counts as differing, so the link
    // stays a candidate.
    return ReadLinkTarget(left->GetPath(), 0, leftTarget) &&
           ReadLinkTarget(right->GetPath(), 0, rightTarget) && leftTarget == rightTarget;
}

// Whether copying the `sourceSide` entry would take the place of a real folder: only a
// mirror may, as it deletes what the source does not have.
bool ReplacesRealFolder(const CFolderCompareItem& item, int sourceSide)
{
    // A link to a folder on the target side does not count here, because it is replaced as an
    // entry.
    const CFolderItem* target = item.GetNode(1 - sourceSide);
    return target && target->AsFolder() && !IsLinkNode(*target);
}

int ListingError(const CFolderCompareItem& item, int side)
{
    const CFolderItem* node = item.GetNode(side);
    const CFolder* folder = node ? node->AsFolder() : nullptr;
    return folder ? folder->GetListingError() : 0;
}

} // namespace

bool IsLinkEntry(const CFolderCompareItem& item)
{
    // A link on either side makes the whole item a link entry, even when the other side is a real
    // folder or a file.
    for (int side : {SIDE_LEFT, SIDE_RIGHT})
        if (const CFolderItem* node = item.GetNode(side); node && IsLinkNode(*node))
            return true;
    return false;
}

bool IsUnlisted(const CFolderCompareItem& item)
{
    return ListingError(item, SIDE_LEFT) != 0 || ListingError(item, SIDE_RIGHT) != 0;
}

bool CanSynchronizeTo(const CFolderCompareDoc& doc, int targetSide)
{
    const CFolderCompareItem* root = doc.GetRoot();
    // Synchronizing is offered only when the target side is writable and either the root differs
    // or something below an identical root may still differ.
    return root && !doc.IsSideReadOnly(targetSide) &&
           (root->result != RESULT_IDENTICAL || MayDiffer(*root));
}

SyncAction GetListAction(SyncType type, int side)
{
    // A side's list holds the entries copied from that side. In a mirror, the target's list holds
    // its orphans, which are deleted there: MirrorRight gives the right list DeleteRight.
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

// Plans in two passes: the whole walk runs first, so the progress range is known before any item
// is planned.
int CSyncPlan::Compute(CFolderCompareItem& root, SyncType type, const SyncRowTest& isRow,
                       bool project, const CProgress& progress)
{
    m_type = type;
    m_root = &root;
    m_isRow = isRow;
    m_lists[SIDE_LEFT].clear();
    m_lists[SIDE_RIGHT].clear();
    m_skipped.clear();
    std::vector<CFolderCompareItem*> candidates;
    // An unreadable root leaves both lists empty, with only its notes in m_skipped.
    if (!SkipUnlisted(root))
        CollectCandidates(root, candidates);
    progress.SetRange(candidates.size());
    uint64_t position = 0;
    for (CFolderCompareItem* item : candidates) {
        // A stop leaves the lists holding only the items planned so far.
        if (progress.StopRequested())
            return TASK_STOPPED;
        Plan(*item, project);
        progress.SetPosition(++position);
    }
    return 0;
}

bool CSyncPlan::IsMirror() const
{
    return m_type == SyncType::MirrorRight || m_type == SyncType::MirrorLeft;
}

void CSyncPlan::CollectCandidates(CFolderCompareItem& item, std::vector<CFolderCompareItem*>& found)
{
    // Files only: folders follow as the parents of what is copied, and "." and ".." (which
    // stand for other folders) are never entries. A link is an entry whatever it points to.
    const int source = m_type == SyncType::MirrorLeft ? SIDE_RIGHT : SIDE_LEFT;
    const int target = 1 - source;
    // Only a mirror fills sourceFiles, with the names of the source files in this folder, so that
    // a target folder with one of those names is found to be in a file's way.
    std::unordered_set<std::string> sourceFiles;
    if (IsMirror())
        for (const auto& child : item.GetChildren())
            if (child->IsFile() && child->HasSide(source) && m_isRow(*child))
                sourceFiles.insert(child->GetNode(source)->GetName());
    for (const auto& child : item.GetChildren()) {
        if (child->IsDots() || !m_isRow(*child))
            continue;
        // A link is taken without looking below it. It is left out when both links point to the
        // same place, or when a mirror would have to replace a real target folder that holds an
        // unreadable folder.
        if (IsLinkEntry(*child)) {
            if (!IsSameLink(*child) && !(IsMirror() && SkipUnlistedBelow(*child, target)))
                found.push_back(child.get());
            continue;
        }
        // A folder that is unreadable on either side is skipped together with everything below it.
        if (SkipUnlisted(*child))
            continue;
        // Example in a mirror to the right: file a on the left and folder a on the right are two
        // items. The folder item goes in whole, and Plan lists it for deletion on the right
        // because it has no left side.
        if (child->IsDirectory() && !child->HasSide(source) && child->HasSide(target) &&
            sourceFiles.count(child->GetNode(target)->GetName()) != 0) {
            // A file of the source takes this folder's place: it goes whole.
            if (!SkipUnlistedBelow(*child, target))
                found.push_back(child.get());
            continue;
        }
        // A folder is walked for its contents but is not itself a candidate; a file is a candidate
        // only when it differs.
        CollectCandidates(*child, found);
        if (child->IsFile() && child->IsDifferent())
            found.push_back(child.get());
    }
}

bool CSyncPlan::SkipUnlisted(const CFolderCompareItem& item)
{
    // Both sides are checked before the ||, so a folder that is unreadable on both sides gets a
    // note for each side.
    const bool left = SkipUnlisted(item, SIDE_LEFT);
    return SkipUnlisted(item, SIDE_RIGHT) || left;
}

bool CSyncPlan::SkipUnlisted(const CFolderCompareItem& item, int side)
{
    const int error = ListingError(item, side);
    if (error == 0)
        return false;
    m_skipped.push_back({EntryText(item),
                         FileErrorMessage("read the folder", item.GetNode(side)->GetPath(), error) +
                             " Nothing in it is synchronized."});
    return true;
}

bool CSyncPlan::SkipUnlistedBelow(const CFolderCompareItem& item, int side)
{
    // A link goes as the link itself, whatever could be read through it.
    const CFolderItem* node = item.GetNode(side);
    if (!node || IsLinkNode(*node))
        return false;
    bool skipped = SkipUnlisted(item, side);
    // The recursive call comes before the ||, so every unreadable folder at any depth is noted,
    // not only the first.
    for (const auto& child : item.GetChildren())
        if (!child->IsDots())
            skipped = SkipUnlistedBelow(*child, side) || skipped;
    return skipped;
}

void CSyncPlan::Plan(CFolderCompareItem& item, bool project)
{
    const bool hasLeft = item.SideExists(SIDE_LEFT);
    const bool hasRight = item.SideExists(SIDE_RIGHT);
    // A project synchronizes only entries present on both sides, so orphans are neither copied nor
    // deleted.
    if (project && !(hasLeft && hasRight))
        return;
    int direction = 0;
    if (hasLeft && hasRight) {
        const uint64_t left = item.GetNode(SIDE_LEFT)->GetLastWriteFileTime();
        const uint64_t right = item.GetNode(SIDE_RIGHT)->GetLastWriteFileTime();
        // direction is 1 when the left is newer, -1 when the right is newer, and 0 for equal times
        // or an orphan; in the update types, equal times copy nothing.
        direction = left > right ? 1 : (left < right ? -1 : 0);
    }
    const auto add = [this, &item](int side) { m_lists[side].push_back({&item, true}); };
    switch (m_type) {
    case SyncType::UpdateRight:
        if (hasLeft && (!hasRight || direction > 0) && !ReplacesRealFolder(item, SIDE_LEFT))
            add(SIDE_LEFT);
        break;
    case SyncType::UpdateLeft:
        if (hasRight && (!hasLeft || direction < 0) && !ReplacesRealFolder(item, SIDE_RIGHT))
            add(SIDE_RIGHT);
        break;
    case SyncType::Bidirectional:
        // If the left is newer but would replace a real folder on the right, nothing is added,
        // because the else branch is not tried.
        if (hasLeft && (!hasRight || direction > 0)) {
            if (!ReplacesRealFolder(item, SIDE_LEFT))
                add(SIDE_LEFT);
        } else if (hasRight && (!hasLeft || direction < 0) &&
                   !ReplacesRealFolder(item, SIDE_RIGHT)) {
            add(SIDE_RIGHT);
        }
        break;
    case SyncType::MirrorRight:
        // A mirror lists every candidate: an entry present on the source is copied from it, and an
        // orphan of the target goes on the target's list to be deleted.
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
    // For example, a Bidirectional right list with 3 checked entries reads "Copy to Left: 3
    // Files"; a side with no action gives an empty string.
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
    // Names an entry in a skipped note as "./" followed by its path relative to the comparison.
    return "./" + item.GetRelativePath();
}

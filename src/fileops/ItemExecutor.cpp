/*
 * Carries out file operations on single items of a folder comparison and then brings the
 * comparison tree back in line with the disk. Most operations reject the root and dots items and,
 * on a side they change, anything below a symbolic link; they act on disk through the item's nodes
 * and then adjust the tree: Adopt mirrors a source node onto the target side, DropSide, Prune and
 * Release take away what is gone, Resync rescans after a partial failure, and CompareAgain
 * compares again. Counts above are updated and the context's observer is told of each change.
 * Folders made by copies are recorded so that KeepFolderTimes, which the caller runs after the
 * last item, gives them their source times.
 */
#include "ItemExecutor.h"

#include "platform/FileSystem.h"
#include "platform/FileTree.h"
#include "platform/ShellFileOperation.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace {

// Tests the side's bit in a mask, so a mask of 3 holds both sides.
bool InMask(int sideMask, int side)
{
    return (sideMask & SideMaskOf(side)) != 0;
}

bool EntryExists(const std::string& path)
{
    // lstat, so a link that points nowhere still exists.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Makes the folder `path` with the mode of the folder `source`; a folder already there will do.
int MakeFolderLike(const CFolderItem& source, const std::string& path)
{
    struct stat st {};
    // Keeps the source's permission and special bits; 0777 when the source can't be read.
    const mode_t mode = stat(source.GetPath().c_str(), &st) == 0 ? (st.st_mode & 07777) : 0777;
    if (mkdir(path.c_str(), mode) == 0) {
        chmod(path.c_str(), mode); // the umask may have narrowed it; the folder is there
        return 0;
    }
    // An existing folder of that name counts as made; an existing file does not.
    return errno == EEXIST && IsExistingFolder(path) ? 0 : -1;
}

// MakeFolderLike, saying why through the prompt when the folder cannot be made (a file of the
// same name in its way, say), as a failed shell operation does.
int MakeFolderOrSay(const CFolderItem& source, const std::string& path,
                    const ITEM_OPERATION_CONTEXT& context)
{
    if (MakeFolderLike(source, path) == 0)
        return 0;
    // Saved at once, before building the message can change it.
    const int error = errno;
    if (!(context.flags & FOF_NOERRORUI))
        ShowError(context.prompt, FileErrorMessage("create the folder", path, error));
    return -1;
}

// Whether the entry on disk is still what the node says: there, and a folder exactly when
// the node is one (a file replaced by a folder since the comparison is not copied as that).
bool IsStillOnDisk(const CFolderItem& node)
{
    struct stat st {};
    // stat follows links, so a link to a folder matches a folder node. Example: a file node whose
    // path now holds a folder gives false, and copy and move then return -1.
    if (stat(node.GetPath().c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) == node.IsFolder();
    return !node.IsFolder() && EntryExists(node.GetPath()); // a link that points nowhere
}

// A regular file, or a link to one: what the content methods read.
bool IsRegularFile(const CFolderItem& node)
{
    struct stat st {};
    return stat(node.GetPath().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The children as they are now, so the list may change while they are visited.
std::vector<CFolderCompareItem*> ChildrenOf(const CFolderCompareItem& item)
{
    // A copy of the pointers: removing or adopting children during the visit would otherwise
    // change the list being walked.
    std::vector<CFolderCompareItem*> children;
    children.reserve(item.GetChildren().size());
    for (const auto& child : item.GetChildren())
        children.push_back(child.get());
    return children;
}

// The item changed: the folders above take its change into their counts (by the change
// alone, so many operations in one folder cost each no more than the depth).
void UpdateParent(CFolderCompareItem& item)
{
    item.UpdateAbove();
}

} // namespace

bool IsLinkNode(const CFolderItem& node)
{
    return node.HasAttribute(FILE_ATTRIBUTE_REPARSE_POINT);
}

// Finds the nearest link among the ancestors on this side, stopping before the root; the item
// itself is not tested.
const CFolderItem* LinkAbove(const CFolderCompareItem& item, int side)
{
    // The roots are where the user pointed the comparison, links or not.
    for (const CFolderCompareItem* up = item.GetParent(); up && up->GetParent();
         up = up->GetParent())
        if (const CFolderItem* node = up->GetNode(side); node && IsLinkNode(*node))
            return node;
    return nullptr;
}

bool CItemExecutor::RefusedBelowLink(const CFolderCompareItem& item, int side,
                                     const std::string& action, const std::string& path)
{
    const CFolderItem* link = LinkAbove(item, side);
    return link && Refuse(action, path, *link);
}

bool CItemExecutor::Refuse(const std::string& action, const std::string& path,
                           const CFolderItem& link)
{
    // Always returns true, after the message unless FOF_NOERRORUI is set, so callers use it as the
    // refusal itself.
    if (!(m_context.flags & FOF_NOERRORUI))
        ShowError(m_context.prompt, "Cannot " + action + " \"" + path +
                                        "\": it lies inside the symbolic link \"" + link.GetPath() +
                                        "\", and nothing is changed through a link.");
    return true;
}

bool CItemExecutor::RefusedBelowLink(const CFolderCompareItem& item, int side,
                                     const std::string& action)
{
    // A side without a node is never refused.
    const CFolderItem* node = item.GetNode(side);
    return node && RefusedBelowLink(item, side, action, node->GetPath());
}

bool IsPlainName(const std::string& name)
{
    // Example: "a" passes; "a/b", "." and ".." fail.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool IsOperableItem(const CFolderCompareItem& item)
{
    // The root item and the dots item are never acted on.
    return item.GetParent() != nullptr && !item.IsDots();
}

int CItemExecutor::Copy(CFolderCompareItem& item, int sourceSide, CopyMode mode)
{
    // The order matters: the source node is dereferenced only after SideExists. Only the target
    // side is checked against links here, since copying only reads the source.
    if (!IsOperableItem(item) || !item.SideExists(sourceSide) ||
        !IsStillOnDisk(*item.GetNode(sourceSide)) || RefusedAsTarget(item, sourceSide, "copy"))
        return -1;
    return CopyEntry(item, sourceSide, mode);
}

int CItemExecutor::MakeParentOnTarget(CFolderCompareItem& item, int sourceSide)
{
    CFolderCompareItem* parent = item.GetParent();
    // Example: copying left a/b/c.txt where the right has neither a nor b copies b as an empty
    // folder, which first makes a the same way, so the chain is made from the top down.
    if (!parent || parent->HasSide(1 - sourceSide))
        return 0;
    return Copy(*parent, sourceSide, CopyMode::EmptyFolder);
}

int CItemExecutor::CopyEntry(CFolderCompareItem& item, int sourceSide, CopyMode mode)
{
    const int targetSide = 1 - sourceSide;
    if (MakeParentOnTarget(item, sourceSide) != 0)
        return -1;
    const std::string destination = item.GetDestinationFolder(sourceSide);
    if (destination.empty())
        return -1;
    CFolderItem& source = *item.GetNode(sourceSide);
    const bool folder = item.IsDirectory();
    // An empty-folder copy of a pair already present on the target leaves it as it is.
    if (folder && mode == CopyMode::EmptyFolder) {
        if (item.HasSide(targetSide))
            return 0;
        if (MakeFolderOrSay(source, JoinPath(destination, source.GetName()), m_context) != 0)
            return -1;
    } else if (source.CopyTo(destination, m_context.flags, m_context.prompt) != 0) {
        // A failed folder copy may have left part of the folder on disk, so it is rescanned.
        if (folder)
            Resync(item, sourceSide);
        return -1;
    }
    if (IsLinkNode(source) && m_context.compare) {
        // A link copied as a link may point elsewhere from its new place (a relative one
        // does): what it shows there is read from the disk, not assumed.
        Resync(item, sourceSide);
        return 0;
    }
    if (Adopt(item, sourceSide, mode) != 0)
        return -1;
    if (folder && mode == CopyMode::EmptyFolder)
        NoteFolderWritten(item, sourceSide); // made now, filled later
    UpdateParent(item);
    // Descendants are reported only for a whole folder copy.
    if (m_context.observer)
        m_context.observer->OnNodesChanged(item, folder && mode == CopyMode::Whole);
    return 0;
}

void CItemExecutor::NoteFolderWritten(const CFolderCompareItem& folder, int sourceSide)
{
    const CFolderItem* left = folder.GetNode(SIDE_LEFT);
    const CFolderItem* right = folder.GetNode(SIDE_RIGHT);
    // Only pairs of real folders are recorded, never links.
    if (!left || !right || !left->IsFolder() || !right->IsFolder() || IsLinkNode(*left) ||
        IsLinkNode(*right))
        return;
    // The source side's bit is or-ed in: a folder written from both sides ends with both bits and
    // is skipped when times are restored.
    m_writtenFolders[{left->GetPath(), right->GetPath()}] |= 1 << sourceSide;
}

int CItemExecutor::KeepFolderTimes(std::vector<std::string>* failures)
{
    // Setting a folder's time changes nothing in the folder above it: any order will do.
    int status = 0;
    for (const auto& [paths, sides] : m_writtenFolders) {
        // With side 0 left and 1 right, value 1 means left was the source and 2 right; 3, both,
        // names no source.
        if (sides != (1 << SIDE_LEFT) && sides != (1 << SIDE_RIGHT))
            continue;
        const int sourceSide = sides == (1 << SIDE_LEFT) ? SIDE_LEFT : SIDE_RIGHT;
        const std::string& source = sourceSide == SIDE_LEFT ? paths.first : paths.second;
        const std::string& target = sourceSide == SIDE_LEFT ? paths.second : paths.first;
        struct stat st {};
        if (lstat(source.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue; // gone or replaced since: nothing to keep
        struct stat targetStat {};
        // Access and modification times, set without following a link at the target.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (lstat(target.c_str(), &targetStat) == 0 && S_ISDIR(targetStat.st_mode) &&
            utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        const int error = errno;
        status = -1;
        std::string message = FileErrorMessage("set the time of the folder", target, error);
        // Messages go to the caller's list when one is given, else to the prompt.
        if (failures)
            failures->push_back(std::move(message));
        else if (!(m_context.flags & FOF_NOERRORUI))
            ShowError(m_context.prompt, message);
    }
    // Cleared whatever happened, so the next run records afresh.
    m_writtenFolders.clear();
    return status;
}

bool CItemExecutor::RefusedAsTarget(const CFolderCompareItem& item, int sourceSide,
                                    const std::string& action)
{
    const int targetSide = 1 - sourceSide;
    const CFolderItem* target = item.GetNode(targetSide);
    const std::string destination = item.GetDestinationFolder(sourceSide);
    // The message names the existing target, or where the copy would land when the target side has
    // no node.
    return RefusedBelowLink(item, targetSide, action + " to",
                            target ? target->GetPath()
                                   : JoinPath(destination, item.GetNode(sourceSide)->GetName()));
}

int CItemExecutor::Adopt(CFolderCompareItem& item, int sourceSide, CopyMode mode)
{
    const int targetSide = 1 - sourceSide;
    const CFolderItem* source = item.GetNode(sourceSide);
    if (!source)
        return -1;
    CFolderCompareItem* parent = item.GetParent();
    // The parent is adopted first, as an empty folder, so that a target folder node exists to take
    // the clone.
    if (parent && !parent->HasSide(targetSide) &&
        Adopt(*parent, sourceSide, CopyMode::EmptyFolder) != 0)
        return -1;
    if (CFolderItem* target = item.GetNode(targetSide)) {
        // An existing target node takes the source's information in place.
        target->CopyInfoFrom(*source);
    } else {
        // The clone goes into the parent's target folder; without one, nothing can hold it.
        CFolder* folder = parent ? parent->GetNode(targetSide)->AsFolder() : nullptr;
        if (!folder)
            return -1;
        std::unique_ptr<CFolderItem> copy = source->Clone();
        CFolderItem* node = copy.get();
        folder->AddChild(std::move(copy));
        item.SetNode(targetSide, node);
        if (node->AsFolder())
            node->Refresh();
    }
    // Differences found before the copy no longer hold.
    item.differingMethods = 0;
    if (!item.IsFolderPair() && !IsRegularFile(*source) && m_context.compare) {
        // A link that points nowhere or a special file: only a comparison says what the
        // content methods make of it.
        item.CompareItem(*m_context.compare);
        return 0;
    }
    if (!item.IsFolderPair()) {
        // A copy keeps bytes, mode and times: the pair is identical in every respect.
        item.evaluatedMethods |= FCM_BINARY | FCM_TEXT;
        item.timeRelation = item.sizeRelation = RESULT_IDENTICAL;
        item.unreadableReason.clear();
        item.ComputeState();
        return 0;
    }
    // Children with a source node follow the folder; a child's failure does not fail the folder.
    if (mode == CopyMode::Whole)
        for (CFolderCompareItem* child : ChildrenOf(item))
            if (child->HasSide(sourceSide))
                Adopt(*child, sourceSide, CopyMode::Whole);
    item.UpdateState();
    return 0;
}

void CItemExecutor::DropSide(CFolderCompareItem& item, int side)
{
    CFolderItem* node = item.GetNode(side);
    if (!node)
        return;
    // Children go first, so a folder loses its node after what it held.
    for (CFolderCompareItem* child : ChildrenOf(item))
        DropSide(*child, side);
    if (!node->Remove())
        return; // a root node belongs to the comparison buffer
    item.SetNode(side, nullptr);
    item.differingMethods = 0;
    item.ComputeState();
}

void CItemExecutor::Prune(CFolderCompareItem& item)
{
    // Items left with no side at all are released; the others are searched below.
    for (CFolderCompareItem* child : ChildrenOf(item)) {
        if (child->HasSide(SIDE_LEFT) || child->HasSide(SIDE_RIGHT))
            Prune(*child);
        else
            Release(*child);
    }
}

void CItemExecutor::Release(CFolderCompareItem& item)
{
    // The observer hears of the item before its children and before it is freed, so it can drop
    // the pointer in time.
    if (m_context.observer)
        m_context.observer->OnItemRemoving(item);
    for (CFolderCompareItem* child : ChildrenOf(item))
        Release(*child);
    item.RemoveFromParent();
}

void CItemExecutor::Resync(CFolderCompareItem& item, int sourceSide)
{
    // A partly copied folder may have appeared on the target side.
    const int targetSide = 1 - sourceSide;
    // When the target side shows up on disk, it is adopted so that the rescan covers both sides.
    if (!item.HasSide(targetSide) && item.HasSide(sourceSide)) {
        const std::string destination = item.GetDestinationFolder(sourceSide);
        if (!destination.empty() &&
            EntryExists(JoinPath(destination, item.GetNode(sourceSide)->GetName())))
            Adopt(item, sourceSide, CopyMode::EmptyFolder);
    }
    if (m_context.compare) {
        // The listing is read again: the items below are replaced.
        if (m_context.observer)
            for (CFolderCompareItem* child : ChildrenOf(item))
                m_context.observer->OnItemRemoving(*child);
        item.RefreshOne(*m_context.compare, true, ListingMode::Rescan, ResetMode::Reset);
    }
    UpdateParent(item);
    if (m_context.observer)
        m_context.observer->OnNodesChanged(item, true);
}

int CItemExecutor::Move(CFolderCompareItem& item, int sourceSide)
{
    // Unlike copy, the source side is checked against links too, since a move changes it.
    if (!IsOperableItem(item) || !item.SideExists(sourceSide) ||
        !IsStillOnDisk(*item.GetNode(sourceSide)) || RefusedBelowLink(item, sourceSide, "move") ||
        RefusedAsTarget(item, sourceSide, "move"))
        return -1;
    if (MakeParentOnTarget(item, sourceSide) != 0)
        return -1;
    const std::string destination = item.GetDestinationFolder(sourceSide);
    if (destination.empty())
        return -1;
    const bool folder = item.IsDirectory();
    if (item.GetNode(sourceSide)->MoveTo(destination, m_context.flags, m_context.prompt) != 0) {
        if (folder)
            Resync(item, sourceSide);
        return -1;
    }
    // Adopt must read the source nodes before DropSide removes them; Prune then releases items
    // left with neither side.
    if (Adopt(item, sourceSide, CopyMode::Whole) != 0)
        return -1;
    DropSide(item, sourceSide);
    Prune(item);
    UpdateParent(item);
    if (m_context.observer)
        m_context.observer->OnNodesChanged(item, folder);
    return 0;
}

int CItemExecutor::Delete(CFolderCompareItem& item, int sideMask)
{
    if (!IsOperableItem(item))
        return -1;
    bool deleted[2] = {false, false};
    bool folderFailed = false;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        CFolderItem* node = item.GetNode(side);
        // Sides outside the mask, without a node or below a link are left alone.
        if (!InMask(sideMask, side) || !node || RefusedBelowLink(item, side, "delete"))
            continue;
        deleted[side] = node->Delete(m_context.flags, m_context.prompt) == 0;
        // A folder deleted for good may have lost part of what it held.
        folderFailed |= !deleted[side] && node->AsFolder() != nullptr;
    }
    // Nodes go only from sides whose delete succeeded.
    for (int side : {SIDE_LEFT, SIDE_RIGHT})
        if (deleted[side])
            DropSide(item, side);
    Prune(item);
    if (item.HasSide(SIDE_LEFT) || item.HasSide(SIDE_RIGHT)) {
        // A failed folder delete is followed by a rescan of what remains.
        if (folderFailed)
            Resync(item, SIDE_LEFT);
        UpdateParent(item);
        if (m_context.observer)
            m_context.observer->OnNodesChanged(item, item.IsDirectory());
    } else {
        Release(item); // the folders above drop what it counted
    }
    // One side deleted is enough: with mask 3, left deleted and right failing, the item keeps its
    // right node and this returns 0.
    return deleted[SIDE_LEFT] || deleted[SIDE_RIGHT] ? 0 : -1;
}

int CItemExecutor::CopyToFolder(const CFolderCompareItem& item, int sourceSide,
                                const std::string& folder)
{
    // Only the disk changes; the tree and the observer are not touched.
    if (!IsOperableItem(item) || !item.SideExists(sourceSide) || folder.empty())
        return -1;
    return item.GetNode(sourceSide)->CopyTo(folder, m_context.flags, m_context.prompt) == 0 ? 0
                                                                                            : -1;
}

int CItemExecutor::Rename(CFolderCompareItem& item, int sideMask, const std::string& newName)
{
    if (!IsOperableItem(item) || !IsPlainName(newName))
        return -1;
    int renamed = 0;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        CFolderItem* node = item.GetNode(side);
        if (!InMask(sideMask, side) || !node || RefusedBelowLink(item, side, "rename"))
            continue;
        // Renamed within its own folder; the node takes the new name only on success.
        if (node->Rename(JoinPath(node->GetFolder(), newName), m_context.flags, m_context.prompt) ==
            0) {
            node->SetName(newName);
            ++renamed;
        }
    }
    if (renamed == 0)
        return -1;
    if (m_context.observer) {
        // Only when both sides were renamed is the item itself reported; one side alone is
        // reported through its parent.
        if (renamed == 2)
            m_context.observer->OnNodesChanged(item, false);
        else
            m_context.observer->OnPartlyRenamed(*item.GetParent());
    }
    return 0;
}

int CItemExecutor::SetTime(CFolderCompareItem& item, int side, bool copyFromOther, time_t time)
{
    CFolderItem* node = item.GetNode(side);
    if (!IsOperableItem(item) || !node || RefusedBelowLink(item, side, "set the time of"))
        return -1;
    if (copyFromOther) {
        const CFolderItem* other = item.GetNode(1 - side);
        // The exact time, so that the two sides compare equal to the last digit.
        if (!other || ::SetLastWriteTime(node->GetPath(), other->GetLastWriteFileTime()) != 0)
            return -1;
        node->Refresh();
    } else if (node->SetLastWriteTime(time) != 0) {
        return -1;
    }
    if (m_context.observer)
        m_context.observer->OnTimeOrAttributesChanged(item);
    CompareAgain(item);
    return 0;
}

int CItemExecutor::SetAttributes(CFolderCompareItem& item, int sideMask, uint32_t clearMask,
                                 uint32_t setMask)
{
    if (!IsOperableItem(item))
        return -1;
    int changed = 0;
    // Counts the sides whose change took; a request that leaves read-only as it was counts as
    // none.
    for (int side : {SIDE_LEFT, SIDE_RIGHT})
        if (InMask(sideMask, side) && item.GetNode(side) &&
            !RefusedBelowLink(item, side, "set the attributes of"))
            changed += ReadOnlyChange(item, side, clearMask, setMask) == 0;
    if (changed == 0)
        return -1;
    if (m_context.observer)
        m_context.observer->OnTimeOrAttributesChanged(item);
    CompareAgain(item);
    return 0;
}

int CItemExecutor::ReadOnlyChange(CFolderCompareItem& item, int side, uint32_t clearMask,
                                  uint32_t setMask)
{
    // Hidden and archive follow from the name and the kind of entry on Linux: only the
    // read-only bit is ever changed.
    CFolderItem& node = *item.GetNode(side);
    const uint32_t current = node.GetAttributes();
    const uint32_t wanted = (current & ~clearMask) | setMask;
    // Example: setting read-only on a file that has it already returns -1.
    if ((wanted & FILE_ATTRIBUTE_READONLY) == (current & FILE_ATTRIBUTE_READONLY))
        return -1;
    return node.SetAttributes(wanted);
}

void CItemExecutor::CompareAgain(CFolderCompareItem& item)
{
    // Without a comparison context only the counts above are updated.
    if (m_context.compare)
        item.CompareItem(*m_context.compare);
    UpdateParent(item);
}

int CItemExecutor::NewFolder(CFolderCompareItem& target, int sideMask, const std::string& name)
{
    // The target may be the root, since only the dots item and non-folder pairs are rejected.
    if (target.IsDots() || !target.IsFolderPair() || !IsPlainName(name))
        return -1;
    CFolderItem* made[2] = {nullptr, nullptr};
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        CFolder* folder = target.GetNode(side) ? target.GetNode(side)->AsFolder() : nullptr;
        if (!InMask(sideMask, side) || !folder || RefusedInLink(target, side, name) ||
            folder->CreateSubfolder(name) != 0)
            continue;
        const std::string path = JoinPath(folder->GetPath(), name);
        FINDDATA data;
        // The new folder's entry is read back from disk before it gets a node.
        if (GetFindData(path, data))
            made[side] = folder->AddFolder(path, data);
    }
    // Fails only when neither side got a folder.
    if (!made[SIDE_LEFT] && !made[SIDE_RIGHT])
        return -1;
    CFolderCompareItem* child = nullptr;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        if (!made[side])
            continue;
        // A child item found for the new folder takes the node; otherwise a new item is made with
        // the node on its side.
        child = target.FindChildByFolder(side, *made[side], true);
        if (child)
            child->SetNode(side, made[side]);
        else
            child = target.NewChild(side == SIDE_LEFT ? made[side] : nullptr,
                                    side == SIDE_RIGHT ? made[side] : nullptr);
    }
    // A folder just made is empty: compared already.
    child->phase = PHASE_COMPARED;
    child->evaluatedMethods |= FCM_CHILDREN;
    child->differentFiles = 0;
    child->ComputeState();
    child->UpdateAbove();
    if (m_context.observer) {
        m_context.observer->OnChildAdded(target);
        m_context.observer->OnFolderAdded(target);
    }
    return 0;
}

bool CItemExecutor::RefusedInLink(const CFolderCompareItem& folder, int side,
                                  const std::string& name)
{
    const CFolderItem* node = folder.GetNode(side);
    const std::string path = JoinPath(node->GetPath(), name);
    // A link as the target folder itself is refused unless it is the root, where the user pointed
    // the comparison.
    if (IsLinkNode(*node) && folder.GetParent())
        return Refuse("create the folder", path, *node);
    return RefusedBelowLink(folder, side, "create the folder", path);
}

int CItemExecutor::CompareContents(CFolderCompareItem& item, uint32_t method)
{
    // Needs both sides and a comparison context; the method bits go to RecompareContents.
    if (!IsOperableItem(item) || !item.BothSidesExist() || !m_context.compare)
        return -1;
    if (item.RecompareContents(method, *m_context.compare) != 0)
        return -1;
    item.ComputeState();
    UpdateParent(item);
    if (m_context.observer)
        m_context.observer->OnNodesChanged(item, false);
    return 0;
}

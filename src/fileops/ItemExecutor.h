// The file operations on one comparison item: each acts on the disk through the item's nodes
// and then brings the item, its nodes and the states above it in line with what it did, so
// the comparison shows the new state of the disks without a rescan.
#pragma once

#include "ItemObserver.h"
#include "folder/FolderCompareContext.h"
#include "folder/FolderCompareItem.h"
#include "platform/Prompt.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Side masks of the operations that may act on both sides.
constexpr int SIDE_MASK_LEFT = 1;
constexpr int SIDE_MASK_RIGHT = 2;
constexpr int SIDE_MASK_BOTH = 3;

// The mask of one side (SIDE_LEFT or SIDE_RIGHT).
constexpr int SideMaskOf(int side)
{
    return side == SIDE_LEFT ? SIDE_MASK_LEFT : SIDE_MASK_RIGHT;
}

// How a folder is copied: as an empty folder, or with everything in it.
enum class CopyMode { EmptyFolder, Whole };

// What the executors work with; nothing is owned. `compare` (the document's session and
// method settings) is needed by set time, set attributes and compare contents.
struct ITEM_OPERATION_CONTEXT {
    int flags = 0; // FOF_ bits of platform/ShellFileOperation.h
    IPrompt* prompt = nullptr;
    IItemObserver* observer = nullptr;
    const FOLDER_COMPARE_CONTEXT* compare = nullptr;
};

// Every operation answers 0 on success and -1 on failure; a failure on one side still
// updates the side that succeeded. None acts on the root item, on a "." or ".." item (that
// would act on a folder it does not stand for), on a side without a node, or on a side that
// lies inside a symbolic link (a link is copied, moved and deleted as the link itself). An item
// removed from the comparison is announced to the observer before it is freed.
class CItemExecutor {
public:
    explicit CItemExecutor(const ITEM_OPERATION_CONTEXT& context) : m_context(context) {}

    // Copies the item's `sourceSide` entry into the other side, making the missing folders
    // above it first.
    int Copy(CFolderCompareItem& item, int sourceSide, CopyMode mode);
    int Move(CFolderCompareItem& item, int sourceSide);
    int Delete(CFolderCompareItem& item, int sideMask);
    // Copies the `sourceSide` entry into `folder`, made first when missing; the comparison
    // does not change.
    int CopyToFolder(const CFolderCompareItem& item, int sourceSide, const std::string& folder);
    // The item keeps both nodes under their names, even when they now differ.
    int Rename(CFolderCompareItem& item, int sideMask, const std::string& newName);
    // Sets the last write time of `side` to `time` (local time as seconds since 1970), or to
    // the other side's time with `copyFromOther`.
    int SetTime(CFolderCompareItem& item, int side, bool copyFromOther, time_t time);
    // Linux keeps only read-only of the attribute bits: the others are left as they are.
    int SetAttributes(CFolderCompareItem& item, int sideMask, uint32_t clearMask, uint32_t setMask);
    // Makes the folder `name` in the folder item `target` on the sides of the mask.
    int NewFolder(CFolderCompareItem& target, int sideMask, const std::string& name);
    // Runs one content method (FCM_BINARY, FCM_TEXT, FCM_CRC32) on the pair, or on each file
    // pair below a folder pair.
    int CompareContents(CFolderCompareItem& item, uint32_t method);

    // Folder times, kept as a copy keeps them: the folders the executor made, and those a
    // caller notes as written, take the time of their source folder once everything in them
    // has been written (KeepFolderTimes, at the end of a batch), since every entry made or
    // removed in a folder moves its time. A folder pair written from both sides keeps its own
    // times. Links are never noted.
    void NoteFolderWritten(const CFolderCompareItem& folder, int sourceSide);
    // 0, or -1 when a time could not be set: each such folder is named in a message that goes
    // to `failures` when given, else through the prompt.
    int KeepFolderTimes(std::vector<std::string>* failures = nullptr);

private:
    int CopyEntry(CFolderCompareItem& item, int sourceSide, CopyMode mode);
    int MakeParentOnTarget(CFolderCompareItem& item, int sourceSide);
    // The item now has a copy of its `sourceSide` node on the other side: take it in.
    int Adopt(CFolderCompareItem& item, int sourceSide, CopyMode mode);
    void DropSide(CFolderCompareItem& item, int side);
    // Frees the children (at any depth) that have no node left on either side.
    void Prune(CFolderCompareItem& item);
    void Release(CFolderCompareItem& item);
    // After an operation on a folder that failed part way: reads the item's sides and what
    // lies below them from the disk again, so the item shows what the disk now holds.
    void Resync(CFolderCompareItem& item, int sourceSide);
    void CompareAgain(CFolderCompareItem& item);
    void NodesChanged(CFolderCompareItem& item);
    int ReadOnlyChange(CFolderCompareItem& item, int side, uint32_t clearMask, uint32_t setMask);
    // Whether `side` of the item lies inside a symbolic link of the comparison: then the
    // operation is refused, with a message naming the link, as it would act in the link's
    // target instead of the tree.
    bool RefusedBelowLink(const CFolderCompareItem& item, int side, const std::string& action,
                          const std::string& path);
    bool RefusedBelowLink(const CFolderCompareItem& item, int side, const std::string& action);
    // Says that `action` on `path` is refused as it lies inside `link`; true.
    bool Refuse(const std::string& action, const std::string& path, const CFolderItem& link);
    // The same for the side a copy or move of the item's `sourceSide` entry would write.
    bool RefusedAsTarget(const CFolderCompareItem& item, int sourceSide, const std::string& action);
    // The same for a new entry `name` in the folder item `folder`, which may be a link itself.
    bool RefusedInLink(const CFolderCompareItem& folder, int side, const std::string& name);

    const ITEM_OPERATION_CONTEXT& m_context;
    // The paths of folder pairs (left, right) to set, with the source sides they were written
    // from (bit 1 << side).
    std::map<std::pair<std::string, std::string>, int> m_writtenFolders;
};

// A symbolic link (to a folder, a file or nothing): an entry of its own, never a way into
// what it points to.
bool IsLinkNode(const CFolderItem& node);
// The nearest node on `side` above the item (the root excluded) that is a symbolic link;
// null when the item's side lies in its own tree.
const CFolderItem* LinkAbove(const CFolderCompareItem& item, int side);
// Whether an operation may act on the item at all: not the root, not "." or "..".
bool IsOperableItem(const CFolderCompareItem& item);
// A name an entry may be given in a folder: not empty, not "." or "..", no '/'.
bool IsPlainName(const std::string& name);

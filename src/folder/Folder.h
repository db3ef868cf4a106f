// A folder node of the comparison tree: its children are listed from the disk on demand, one
// level at a time or the whole tree, and put in tree order (folders first, then files, each
// by name as people read it) by Sort before they are paired. File operations use the child
// operations to keep the tree in step with the disk; those that add or remove a child take
// constant time and leave the order to the next Sort.
#pragma once

#include "FolderItem.h"
#include "platform/Progress.h"
#include "platform/UniqueFd.h"

#include <functional>
#include <memory>
#include <vector>

using CFolderItemPtrArray = std::vector<std::unique_ptr<CFolderItem>>;

// Children are owned; indices are 0-based, -1 means not there. A folder's identity (device
// and inode of what it stands for, links followed) keeps listings out of link loops: a folder
// that is already one of its own ancestors is listed as a folder but never listed itself.
// Every listed folder but "/" holds a child folder ".." that is never listed in turn.
class CFolder : public CFolderItem {
public:
    ~CFolder() override;

    // A root with its full path read from the disk, or null when the path is no folder.
    static std::unique_ptr<CFolder> CreateRootFolder(const std::string& path);
    // Tree order of two nodes: folders before files, then names ignoring ASCII case with ties
    // broken by the bytes; 0 only for nodes of the same kind and the same name (a pair).
    static int CompareTreeOrder(const CFolderItem& a, const CFolderItem& b);

    CFolder* AsFolder() override { return this; }
    const CFolder* AsFolder() const override { return this; }

    // 2 when a child is not excluded, else 0.
    int GetContentState() const;
    int CountChildren(bool all) const;
    const CFolderItemPtrArray& GetChildren() const { return m_children; }

    // Lists the folder on disk and offers each entry (not "." or "..") to `accept` until it
    // takes one; whether one was taken. False too for a folder that cannot be listed, which
    // then keeps the reason (GetListingError): it is not known to hold nothing.
    bool HasMatchingEntry(const std::function<bool(const FINDDATA&)>& accept) const;
    // Replaces the children by the folder's entries as the disk has them, in no particular
    // order, without folders when `filesOnly`, and without the program's own leftovers
    // (temporary files, the Trash folders of a mount root). False, with the children left
    // alone, for a node that is no folder or is "." or ".."; false with no children for a
    // folder that is one of its ancestors. A folder that cannot be read keeps the reason
    // (GetListingError) and whatever entries were read before the failure (true).
    // `folderFd`, when given, receives the folder opened for the listing (or nothing when it
    // could not be opened), so that its entries can be reached by name without opening it again.
    bool Scan(bool filesOnly, CUniqueFd* folderFd = nullptr);
    // The errno of a listing that failed since the folder was last listed whole by Scan, 0
    // when there was none (or no listing yet). A folder whose listing failed is not known to
    // be empty: nothing may be deleted or overwritten on the strength of its children.
    int GetListingError() const { return m_listingError; }
    // Scans this folder and every folder below it (never ".." nor a link back up), applies
    // the filters when given and enters no folder they exclude, and sorts each level. The
    // number of folders that were listed, or TASK_STOPPED when `progress`'s stop flag was
    // set: the folders listed so far are whole, the others have no children yet. Links are
    // followed, so a tree of linked folders can list far more folders than it holds: the
    // progress gets the count and the folder being listed.
    int ScanTree(const CComboFilters* filters, const CProgress& progress = {});
    void Sort();

    void DeleteChildren();
    // Takes the node, makes this folder its parent; its index (the last).
    int AddChild(std::unique_ptr<CFolderItem> node);
    int IndexOfChild(const CFolderItem* node) const;
    // Hands the node back to the caller (no parent any more), or null when it is no child.
    // The last child takes its place.
    std::unique_ptr<CFolderItem> RemoveChild(const CFolderItem* node);
    bool DeleteChild(const CFolderItem* node);
    // A new relative child named by the last component of `path`, filled from `data`.
    CFolderItem* AddFile(const std::string& path, const FINDDATA& data);
    CFolder* AddFolder(const std::string& path, const FINDDATA& data);

protected:
    std::unique_ptr<CFolderItem> MakeEmpty() const override;

private:
    bool IsOwnAncestor() const;
    void ReadIdentity(int folderFd);
    void AddParentEntry(int folderFd);

    CFolderItemPtrArray m_children;
    // Set by any listing that fails, HasMatchingEntry's too; cleared only by Scan, which
    // replaces the children that a failed listing left incomplete.
    mutable int m_listingError = 0;
    // Read again whenever the folder is listed, so a clone (which stands for another folder
    // on disk and starts at 0) gets its own.
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    // Whether the identity and the find data came from the parent's listing and the folder
    // has not been listed since: its first listing then asks the disk for neither again.
    bool m_fromParentListing = false;
};

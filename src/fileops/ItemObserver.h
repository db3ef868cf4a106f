// What a file operation tells the folder view about the comparison items it changes, so the
// rows follow the items without a rescan. The folder view implements it.
#pragma once

class CFolderCompareItem;

// The calls come from the thread that runs the operation, one at a time, while it changes the
// items. An implementation on another thread must have handled each call (updated its rows)
// before it returns: the operation goes on changing, adding and freeing items right after.
class IItemObserver {
public:
    virtual ~IItemObserver() = default;
    // A child item was added to `item` (a new folder).
    virtual void OnChildAdded(CFolderCompareItem& item) = 0;
    // `item` is about to be removed from the comparison and freed.
    virtual void OnItemRemoving(CFolderCompareItem& item) = 0;
    // The nodes and the state of `item` changed; with `descendants` those of every item
    // below it too.
    virtual void OnNodesChanged(CFolderCompareItem& item, bool descendants) = 0;
    // The time or the attributes of `item` changed.
    virtual void OnTimeOrAttributesChanged(CFolderCompareItem& item) = 0;
    // A child of `parent` was renamed on one side only, so it now stands under two names.
    virtual void OnPartlyRenamed(CFolderCompareItem& parent) = 0;
    // A new folder was added below `parent`.
    virtual void OnFolderAdded(CFolderCompareItem& parent) = 0;
};

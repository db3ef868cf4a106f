// What a file operation on the worker reports about the comparison items it changes, kept so
// that the folder view can list again just the folders whose rows changed once the run has
// handed the items back to the window.
#pragma once

#include "fileops/ItemObserver.h"

#include <unordered_set>
#include <vector>

// Called on the worker while the model is frozen (it never follows an item then), so a call
// has done all the view needs once it has noted the item; nothing else reads the notes until
// the run has ended.
class CItemChanges : public IItemObserver {
public:
    void OnChildAdded(CFolderCompareItem& item) override { m_parents.insert(&item); }
    void OnItemRemoving(CFolderCompareItem& item) override;
    void OnNodesChanged(CFolderCompareItem& item, bool descendants) override;
    void OnTimeOrAttributesChanged(CFolderCompareItem&) override {}
    void OnPartlyRenamed(CFolderCompareItem& parent) override { m_parents.insert(&parent); }
    void OnFolderAdded(CFolderCompareItem& parent) override { m_parents.insert(&parent); }

    // The folders whose rows must be listed again: none freed, none below another of them.
    // Forgets the notes.
    std::vector<CFolderCompareItem*> TakeParents();

private:
    void NoteRemoved(const CFolderCompareItem& item);

    std::unordered_set<CFolderCompareItem*> m_parents;
    std::unordered_set<const CFolderCompareItem*> m_removed;
};

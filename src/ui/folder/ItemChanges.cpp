#include "ui/folder/ItemChanges.h"

#include "folder/FolderCompareItem.h"

void CItemChanges::OnItemRemoving(CFolderCompareItem& item)
{
    if (CFolderCompareItem* parent = item.GetParent())
        m_parents.insert(parent);
    NoteRemoved(item);
}

void CItemChanges::OnNodesChanged(CFolderCompareItem& item, bool descendants)
{
    // A folder changed with what it holds may have gained or lost rows below it.
    if (descendants)
        m_parents.insert(&item);
}

void CItemChanges::NoteRemoved(const CFolderCompareItem& item)
{
    m_removed.insert(&item);
    for (const auto& child : item.GetChildren())
        NoteRemoved(*child);
}

std::vector<CFolderCompareItem*> CItemChanges::TakeParents()
{
    std::vector<CFolderCompareItem*> parents;
    for (CFolderCompareItem* parent : m_parents) {
        if (m_removed.count(parent))
            continue;
        bool below = false;
        for (const CFolderCompareItem* up = parent->GetParent(); up && !below; up = up->GetParent())
            below = m_parents.count(const_cast<CFolderCompareItem*>(up)) != 0;
        if (!below)
            parents.push_back(parent);
    }
    m_parents.clear();
    m_removed.clear();
    return parents;
}

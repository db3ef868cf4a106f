// A node of the in-memory tree that mirrors one side of a folder comparison: a file (or, as
// the base of CFolder, any entry). A node below a folder keeps only its own name and builds
// its full path from its parents.
#pragma once

#include "FileObject.h"

#include <memory>
#include <string>

class CComboFilters;
class CFolder;

// Status bit: the current filter excludes the node.
constexpr uint32_t FIS_EXCLUDED = 0x200000;

// A node is owned by its parent's children (or, for a root, by whoever made it); the parent
// pointer does not own. Not thread-safe.
class CFolderItem : public CFileObject {
public:
    CFolderItem() = default;
    CFolderItem(const CFolderItem&) = delete;
    CFolderItem& operator=(const CFolderItem&) = delete;

    // A new node of the same class holding this node's information under its name alone:
    // relative, no parent, no children.
    virtual std::unique_ptr<CFolderItem> Clone() const;
    // Removes the node from its parent's children and deletes it; the node is gone after a
    // true result. A root has no parent to remove it from: false, and its owner deletes it.
    bool Remove();
    // This node as a folder, or null for a file.
    virtual CFolder* AsFolder() { return nullptr; }
    virtual const CFolder* AsFolder() const { return nullptr; }
    // The tree node itself, wherever it was reached from (a folder, a clone, a taken child).
    CFolderItem* GetNode() { return this; }
    const CFolderItem* GetNode() const { return this; }
    bool IsExcluded() const { return HasStatus(FIS_EXCLUDED); }
    // Sets FIS_EXCLUDED to what the filters say of this node and returns it.
    bool ApplyFilter(const CComboFilters& filters);
    // Takes over the other node's information (name, size, times, attributes, version, type,
    // CRC), keeping this node's place in the tree.
    void CopyInfoFrom(const CFolderItem& other);

    // A relative node with a parent: the parent's path, '/' unless that path already ends
    // in one, then the name. Otherwise the stored path.
    std::string GetPath() const override;
    std::string GetName() const override;
    // After a rename on disk: the node takes the new name, keeping its place in the tree.
    void SetName(const std::string& name);

    CFolder* GetParent() const { return m_parent; }
    bool IsRelative() const { return m_relative; }

protected:
    friend class CFolder;
    // A root holds its full path; a node made for a folder's children holds its name.
    void SetPlace(const std::string& pathOrName, bool relative);
    virtual std::unique_ptr<CFolderItem> MakeEmpty() const;

    CFolder* m_parent = nullptr;
    bool m_relative = false;
    // The node's place among its parent's children, kept by the parent.
    uint32_t m_index = 0;
};

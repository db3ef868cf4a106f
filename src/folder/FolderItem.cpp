/*
 * Implements the tree node's naming, cloning and filter status. A relative node with a parent
 * stores only its name in m_path, and GetPath joins the names of its ancestors up to the first
 * node that is absolute or has no parent. Any other node keeps its whole path in m_path.
 */
#include "FolderItem.h"

#include "FilterMatching.h"
#include "Folder.h"

#include <vector>

std::unique_ptr<CFolderItem> CFolderItem::Clone() const
{
    // MakeEmpty is virtual, so each class clones to its own class; the copy is made relative
    // before CopyInfoFrom so that it takes the other node's name rather than its path.
    std::unique_ptr<CFolderItem> copy = MakeEmpty();
    copy->m_relative = true;
    copy->CopyInfoFrom(*this);
    return copy;
}

std::unique_ptr<CFolderItem> CFolderItem::MakeEmpty() const
{
    return std::make_unique<CFolderItem>();
}

bool CFolderItem::Remove()
{
    return m_parent && m_parent->DeleteChild(this);
}

bool CFolderItem::ApplyFilter(const CComboFilters& filters)
{
    SetStatus(FIS_EXCLUDED, ::IsExcluded(filters, *this));
    return IsExcluded();
}

void CFolderItem::CopyInfoFrom(const CFolderItem& other)
{
    CFileInfoEx::CopyFrom(other);
    // A relative node stores only the name; an absolute one keeps its own path.
    if (m_relative)
        m_path = other.GetName();
}

std::string CFolderItem::GetPath() const
{
    if (!m_parent || !m_relative)
        return m_path;
    // Built in one string from the top down: a deep tree's paths are long, and copying them
    // once per level would cost the square of the depth.
    std::vector<const CFolderItem*> chain;
    const CFolderItem* top = this;
    // The walk stops at the first node without a parent or not relative, whose stored path starts
    // the result: root "/data" with children "a" then "b" gives "/data/a/b".
    for (; top->m_parent && top->m_relative; top = top->m_parent)
        chain.push_back(top);
    // Each level adds its name plus one separator, so the reserve covers the whole result.
    size_t length = top->m_path.size();
    for (const CFolderItem* node : chain)
        length += node->m_path.size() + 1;
    std::string path;
    path.reserve(length);
    path = top->m_path;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
        if (path.empty() || path.back() != '/')
            path += '/';
        path += (*node)->m_path;
    }
    return path;
}

std::string CFolderItem::GetName() const
{
    return m_parent && m_relative ? m_path : CFileObject::GetName();
}

void CFolderItem::SetName(const std::string& name)
{
    if (m_relative && m_parent) {
        m_path = name;
        return;
    }
    // Otherwise only the part after the last '/' is replaced: "/x/old" with "new" becomes
    // "/x/new".
    const size_t slash = m_path.rfind('/');
    m_path = slash == std::string::npos ? name : m_path.substr(0, slash + 1) + name;
}

void CFolderItem::SetPlace(const std::string& pathOrName, bool relative)
{
    m_path = pathOrName;
    m_relative = relative;
}

/*
 * Builds and maintains the on-disk tree of a comparison side. CreateRootFolder makes a root. Scan
 * lists one folder into unordered children, and ScanTree walks the tree with an explicit stack,
 * sorting each level as it goes. Each child's m_index mirrors its slot in m_children; AddChild,
 * RemoveChild and Sort keep the two in step, so IndexOfChild answers in constant time. The device
 * and inode identity is taken from the parent's listing or from the folder's open descriptor, and
 * it lets Scan refuse to list a folder that is already one of its own ancestors.
 */
#include "Folder.h"

#include "FilterMatching.h"
#include "platform/PathCompare.h"

#include <algorithm>
#include <cassert>
#include <cerrno>

CFolder::~CFolder() = default;

std::unique_ptr<CFolder> CFolder::CreateRootFolder(const std::string& path)
{
    // Trailing slashes are stripped but a lone "/" is kept: "/a/b//" becomes "/a/b", and "//"
    // becomes "/".
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    FINDDATA data;
    if (trimmed.empty() || !GetFindData(trimmed, data) ||
        !(data.attributes & FILE_ATTRIBUTE_DIRECTORY))
        return nullptr;
    auto root = std::make_unique<CFolder>();
    root->ReadFromPath(trimmed);
    // m_fromParentListing stays false, so the root's first Scan reads its identity from the disk
    // again.
    root->m_device = data.device;
    root->m_inode = data.inode;
    return root;
}

int CFolder::CompareTreeOrder(const CFolderItem& a, const CFolderItem& b)
{
    // Any folder sorts before any file, whatever the names are.
    if (a.IsFolder() != b.IsFolder())
        return a.IsFolder() ? -1 : 1;
    // Children of a folder hold just their names; sorting large folders should not build
    // two strings per comparison.
    if (a.m_parent && a.m_relative && b.m_parent && b.m_relative)
        return ComparePathsForDisplay(a.m_path, b.m_path);
    return ComparePathsForDisplay(a.GetName(), b.GetName());
}

std::unique_ptr<CFolderItem> CFolder::MakeEmpty() const
{
    return std::make_unique<CFolder>();
}

int CFolder::GetContentState() const
{
    // Excluded children do not count, so a folder that is unlisted or fully excluded gives 0.
    return CountChildren(false) > 0 ? 2 : 0;
}

int CFolder::CountChildren(bool all) const
{
    if (all)
        return static_cast<int>(m_children.size());
    return static_cast<int>(std::count_if(m_children.begin(), m_children.end(),
                                          [](const auto& child) { return !child->IsExcluded(); }));
}

bool CFolder::HasMatchingEntry(const std::function<bool(const FINDDATA&)>& accept) const
{
    std::vector<FINDDATA> entries;
    if (!IsFolder() || !Exists())
        return false;
    if (ListFolder(GetPath(), entries) != 0) {
        // The error is recorded even though the method is const, because the field is mutable. The
        // folder's children are left untouched.
        m_listingError = errno;
        return false;
    }
    // The program's own leftovers are removed before `accept` sees any entry, so they can never be
    // the match.
    RemoveOwnLeftovers(GetPath(), entries);
    return std::any_of(entries.begin(), entries.end(), accept);
}

bool CFolder::IsOwnAncestor() const
{
    // An identity of 0/0 was never read. Skipping the check keeps such a folder from matching
    // other folders whose identity is also unread.
    if (m_device == 0 && m_inode == 0)
        return false;
    // A link that leads back up the tree has the same device and inode as the ancestor it points
    // to.
    for (const CFolder* up = GetParent(); up; up = up->GetParent())
        if (up->m_device == m_device && up->m_inode == m_inode)
            return true;
    return false;
}

void CFolder::ReadIdentity(int folderFd)
{
    // Read again unless the parent's listing has just read it: a folder listed earlier may
    // have been replaced since, and a clone stands for another folder.
    if (m_fromParentListing)
        return;
    FINDDATA self;
    // With an open descriptor the folder reads itself as "."; without one it is looked up by its
    // full path.
    if (folderFd >= 0 ? GetFindDataAt(folderFd, ".", self) : GetFindData(GetPath(), self)) {
        m_device = self.device;
        m_inode = self.inode;
    }
}

void CFolder::AddParentEntry(int folderFd)
{
    const std::string path = JoinPath(GetPath(), "..");
    FINDDATA data;
    const CFolder* parent = GetParent();
    // The parent's data is only reused when the folder was entered by its own name. When it was
    // entered through a link, ".." on disk is the target's parent, so the disk is asked instead.
    if (folderFd >= 0 && m_fromParentListing && parent &&
        !HasAttribute(FILE_ATTRIBUTE_REPARSE_POINT)) {
        // Entered by its own name (no link) and not listed since its parent was: ".." is that
        // parent, as read then.
        data.attributes = parent->GetAttributes() & ~FILE_ATTRIBUTE_REPARSE_POINT;
        data.creationTime = parent->GetCreationFileTime();
        data.lastAccessTime = parent->GetLastAccessFileTime();
        data.lastWriteTime = parent->GetLastWriteFileTime();
        data.device = parent->m_device;
        data.inode = parent->m_inode;
    } else if (folderFd >= 0 ? !GetFindDataAt(folderFd, "..", data) : !GetFindData(path, data)) {
        // If ".." cannot be read, it is simply left out of the children.
        return;
    }
    AddFolder(path, data);
}

bool CFolder::Scan(bool filesOnly, CUniqueFd* folderFd)
{
    const std::string path = GetPath();
    // "/" skips the folder and dots checks and never gets a ".." child.
    const bool isRoot = path == "/";
    if (!isRoot && (!IsFolder() || IsDots()))
        return false;
    // The children are deleted before the ancestor check, so a folder that is its own ancestor
    // ends up with no children.
    DeleteChildren();
    m_listingError = 0;
    // One descriptor serves the folder's identity, its ".." and every entry, which are read
    // by name relative to it: once per entry, and at any depth.
    CUniqueFd fd(OpenFolder(path));
    // errno is captured right away, before any later call can overwrite it.
    const int openError = fd.IsValid() ? 0 : errno;
    ReadIdentity(fd.Get());
    const bool ownAncestor = IsOwnAncestor();
    if (!ownAncestor && !isRoot && !filesOnly)
        AddParentEntry(fd.Get());
    // This is cleared only after ReadIdentity and AddParentEntry have used the parent's data, so
    // the next Scan asks the disk.
    m_fromParentListing = false;
    if (ownAncestor)
        return false;
    std::vector<FINDDATA> entries;
    // When the folder could not be opened, the open error becomes the listing error and no entries
    // are read.
    m_listingError = openError;
    if (fd.IsValid() && ListFolderAt(fd.Get(), entries) != 0)
        m_listingError = errno;
    RemoveOwnLeftovers(path, entries);
    for (const FINDDATA& entry : entries) {
        const bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder && filesOnly)
            continue;
        const std::string entryPath = JoinPath(path, entry.name);
        if (isFolder)
            AddFolder(entryPath, entry);
        else
            AddFile(entryPath, entry);
    }
    // The descriptor is handed out only on a successful listing; with no `folderFd`, it closes
    // when Scan returns.
    if (folderFd)
        *folderFd = std::move(fd);
    return true;
}

int CFolder::ScanTree(const CComboFilters* filters, const CProgress& progress)
{
    int listed = 0;
    // The explicit stack pops from the back, so each level's last sorted subfolder is listed first
    // and deep trees cost no recursion.
    std::vector<CFolder*> pending{this};
    while (!pending.empty()) {
        if (progress.StopRequested())
            return TASK_STOPPED;
        CFolder* folder = pending.back();
        pending.pop_back();
        progress.SetText(folder->GetPath());
        // Ancestor loops, ".." and non-folders return false and are not counted.
        if (!folder->Scan(false))
            continue;
        progress.SetPosition(uint64_t(++listed));
        // Each level is sorted before its children are filtered and pushed.
        folder->Sort();
        for (const auto& child : folder->m_children) {
            // Filters are applied to every child, files too, and a subfolder they exclude is never
            // listed.
            const bool excluded = filters && child->ApplyFilter(*filters);
            CFolder* subfolder = child->AsFolder();
            // ".." is never pushed, so the walk never climbs.
            if (subfolder && !excluded && !subfolder->IsDots())
                pending.push_back(subfolder);
        }
    }
    return listed;
}

void CFolder::Sort()
{
    const auto before = [](const auto& a, const auto& b) { return CompareTreeOrder(*a, *b) < 0; };
    // A folder paired again without being listed anew is in order already.
    if (std::is_sorted(m_children.begin(), m_children.end(), before))
        return;
    // The is_sorted pass costs one linear scan and skips both the sort and the renumbering.
    std::sort(m_children.begin(), m_children.end(), before);
    // Sorting moved the children, so every index is rewritten to match its new slot.
    for (size_t index = 0; index < m_children.size(); ++index)
        m_children[index]->m_index = uint32_t(index);
}

void CFolder::DeleteChildren()
{
    // The children are moved out first; clear() then puts the moved-from vector into a known empty
    // state.
    CFolderItemPtrArray children = std::move(m_children);
    m_children.clear();
    // Freed outside the array, so a child's destructor never sees half a folder.
    children.clear();
}

int CFolder::AddChild(std::unique_ptr<CFolderItem> node)
{
    // The assert is compiled out of release builds, where a node that already has a parent is not
    // checked.
    assert(node && !node->m_parent && "a node joins one folder at a time");
    node->m_parent = this;
    // The index is set before push_back, so it equals the slot the node lands in.
    node->m_index = uint32_t(m_children.size());
    m_children.push_back(std::move(node));
    return static_cast<int>(m_children.size()) - 1;
}

int CFolder::IndexOfChild(const CFolderItem* node) const
{
    // This checks the parent, the range and the slot's pointer, so a node whose index went stale
    // gives -1 rather than another child's slot.
    if (!node || node->m_parent != this || node->m_index >= m_children.size() ||
        m_children[node->m_index].get() != node)
        return -1;
    return static_cast<int>(node->m_index);
}

std::unique_ptr<CFolderItem> CFolder::RemoveChild(const CFolderItem* node)
{
    const int index = IndexOfChild(node);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CFolderItem> removed = std::move(m_children[index]);
    // The last child takes the place: removing many children of a large folder costs each
    // no more than one, and Sort puts them in order again before they are paired.
    if (size_t(index) + 1 < m_children.size()) {
        // For example, with children [a,b,c], removing a leaves [c,b], and c gets index 0.
        m_children[index] = std::move(m_children.back());
        m_children[index]->m_index = uint32_t(index);
    }
    m_children.pop_back();
    // Clearing the parent lets the returned node pass AddChild's check when it joins another
    // folder.
    removed->m_parent = nullptr;
    return removed;
}

bool CFolder::DeleteChild(const CFolderItem* node)
{
    return RemoveChild(node) != nullptr;
}

CFolderItem* CFolder::AddFile(const std::string& path, const FINDDATA& data)
{
    auto file = std::make_unique<CFolderItem>();
    file->SetFromFindData(data);
    file->SetPlace(GetPathName(path), true);
    CFolderItem* added = file.get();
    AddChild(std::move(file));
    return added;
}

CFolder* CFolder::AddFolder(const std::string& path, const FINDDATA& data)
{
    auto folder = std::make_unique<CFolder>();
    folder->SetFromFindData(data);
    folder->SetPlace(GetPathName(path), true);
    folder->m_device = data.device;
    folder->m_inode = data.inode;
    // Marks the folder so that its next Scan trusts this identity and builds ".." from this
    // parent's data.
    folder->m_fromParentListing = true;
    CFolder* added = folder.get();
    AddChild(std::move(folder));
    return added;
}

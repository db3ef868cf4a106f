/*
 * Builds the rows and per-side counts once, in the constructor, from the operation's items. The
 * caption and the active sides are read from the operation on each call, so they follow later
 * changes to its kind or side.
 */
#include "ConfirmationList.h"

#include <cstdio>

namespace {

// The path of `node` below the node of the same side of the comparison's root.
std::string RelativeEntry(const CFolderCompareItem& item, int side)
{
    // Walks up to the item without a parent, whose node on this side is the base folder.
    const CFolderCompareItem* root = &item;
    while (root->GetParent())
        root = root->GetParent();
    const std::string path = item.GetNode(side)->GetPath();
    const CFolderItem* rootNode = root->GetNode(side);
    std::string base = rootNode ? rootNode->GetPath() : std::string();
    // The trailing slash keeps a sibling such as /p/ab from being taken as lying below /p/a; with
    // base /p/a, the path /p/a/docs/x.txt becomes ./docs/x.txt.
    if (!base.empty() && base.back() != '/')
        base += '/';
    if (path.compare(0, base.size(), base) == 0)
        return "./" + path.substr(base.size());
    return path;
}

} // namespace

CConfirmationList::CConfirmationList(const CFileOperation& operation, bool folderComparison)
    : m_operation(operation)
{
    for (const CFolderCompareItem* item : operation.GetItems()) {
        CONFIRMATION_ROW row;
        for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
            const CFolderItem* node = item->GetNode(side);
            if (!node)
                continue;
            row.entries[side] = folderComparison ? RelativeEntry(*item, side) : node->GetPath();
            // Counted by the node's kind on each side; a side without a node adds to neither
            // count.
            ++(node->IsFolder() ? m_folders : m_files)[side];
        }
        m_rows.push_back(row);
    }
}

std::string CConfirmationList::GetCaption() const
{
    switch (m_operation.GetKind()) {
    case FileOperationKind::Copy:
        return "Copy selected files, folders";
    case FileOperationKind::Move:
        return "Move selected files, folders";
    case FileOperationKind::Delete:
        return "Delete selected files, folders";
    case FileOperationKind::Other:
        break;
    }
    return std::string();
}

std::string CConfirmationList::CountText(int side) const
{
    char text[64];
    std::snprintf(text, sizeof text, "%d File(s), %d Folder(s)", m_files[side], m_folders[side]);
    return text;
}

bool IsAcceptableNewName(const std::string& name, const std::string& oldName)
{
    return IsPlainName(name) && name != oldName;
}

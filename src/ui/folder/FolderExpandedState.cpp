/*
 * Keeps which folders a tree shows expanded, and its current row, as relative paths, so they
 * outlive the rows they were read from. Remember reads them from one tree, walking the model from
 * `root` through expanded folders only; Restore walks a model whose rows were rebuilt, expands the
 * matching folders in both trees and makes the matching row current. Forget clears both, so a
 * later Restore changes nothing.
 */
#include "ui/folder/FolderExpandedState.h"

#include "folder/FolderCompareItem.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/FolderCompareModel.h"
#include "ui/folder/FolderTreeView.h"

#include <QItemSelectionModel>

#include <vector>

namespace {

QString RelativePathOf(const CFolderCompareItem& item)
{
    return PathToQString(item.GetRelativePath());
}

} // namespace

void CFolderExpandedState::Remember(const CFolderCompareModel& model,
                                    const CFolderCompareItem* root, const QTreeView& tree)
{
    m_expandedPaths.clear();
    // Depth-first walk with an explicit stack, starting at the invisible root; only expanded rows
    // are pushed, so collapsed folders are never descended into.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        // The invisible root index has no item of its own, so `root` stands in for it.
        const CFolderCompareItem* parentItem = parent.isValid() ? model.ItemAt(parent) : root;
        const auto& rows = model.RowsOf(parentItem);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (tree.isExpanded(index)) {
                m_expandedPaths.insert(RelativePathOf(*rows[row]));
                pending.push_back(index);
            }
        }
    }
    // With no current item, the remembered current path is cleared.
    const CFolderCompareItem* current = model.ItemAt(tree.selectionModel()->currentIndex());
    m_currentPath = current ? RelativePathOf(*current) : QString();
}

void CFolderExpandedState::Restore(const CFolderCompareModel& model,
                                   CFolderTreeView* const (&trees)[2],
                                   const QModelIndex& parent) const
{
    const int count = model.rowCount(parent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString path = RelativePathOf(*model.ItemAt(index));
        // Only rows visited are tested, so the current row is found again only if every folder
        // above it was remembered as expanded.
        if (path == m_currentPath)
            trees[0]->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
        if (!model.hasChildren(index) || !m_expandedPaths.contains(path))
            continue;
        // Both trees are expanded explicitly before descending, so their rows stay in step.
        for (CFolderTreeView* tree : trees)
            tree->setExpanded(index, true);
        Restore(model, trees, index);
    }
}

void CFolderExpandedState::Forget()
{
    m_expandedPaths.clear();
    m_currentPath.clear();
}

// The folders a folder comparison window shows expanded and its current row, remembered by
// relative path across a run that rebuilds the rows and put back on the rows built anew.
#pragma once

#include <QModelIndex>
#include <QSet>
#include <QString>

class CFolderCompareItem;
class CFolderCompareModel;
class CFolderTreeView;
class QTreeView;

// UI thread only; holds paths, never items, so it outlives the items it was read from.
class CFolderExpandedState {
public:
    // Reads which folders below `root` `tree` shows expanded, and its current row.
    void Remember(const CFolderCompareModel& model, const CFolderCompareItem* root,
                  const QTreeView& tree);
    // Expands in both trees the rows below `parent` that were expanded, and makes the
    // remembered row current again.
    void Restore(const CFolderCompareModel& model, CFolderTreeView* const (&trees)[2],
                 const QModelIndex& parent = QModelIndex()) const;
    void Forget();

private:
    QSet<QString> m_expandedPaths;
    QString m_currentPath;
};

// The plan of a synchronisation: from the compared items, the files to copy or delete on each
// side under one of the five rules, as two lists whose entries the user may uncheck, with
// their counts. The wizard's prepare page and quorvane-cli sync compute and show it.
#pragma once

#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "platform/Progress.h"

#include <functional>
#include <string>
#include <vector>

enum class SyncType {
    UpdateRight = 0,
    UpdateLeft = 1,
    Bidirectional = 2,
    MirrorRight = 3,
    MirrorLeft = 4
};

// What the entries of one list ask for.
enum class SyncAction { None, CopyToRight, CopyToLeft, DeleteLeft, DeleteRight };

// "&Update Target on Right", ... and the description under it ('\n' between its lines).
std::string GetSyncChoiceText(SyncType type);
std::string GetSyncDescription(SyncType type);
// "Synchronize Projects" or "Synchronize Folders": the title of every page of the wizard.
std::string GetSyncTitle(bool project);
// Whether "Synchronize to Right..." (target side right) or "Synchronize to Left..." may start:
// the target side is not read-only and the comparison does not find the sides identical, in
// the folders below the top level too (a folder not listed yet counts as differing).
bool CanSynchronizeTo(const CFolderCompareDoc& doc, int targetSide);
// The action of the left list (entries of left files) and of the right list.
SyncAction GetListAction(SyncType type, int side);

struct SYNC_ENTRY {
    CFolderCompareItem* item = nullptr; // not owned
    bool checked = true;
};

// Which items are rows of the comparison's view; only rows are planned.
using SyncRowTest = std::function<bool(const CFolderCompareItem&)>;

class CSyncPlan {
public:
    // Fills both lists from the rows below `root`. A project comparison leaves one-sided
    // files out. 0, or TASK_STOPPED when the stop flag ended it (the lists hold what was
    // planned so far).
    int Compute(CFolderCompareItem& root, SyncType type, const SyncRowTest& isRow, bool project,
                const CProgress& progress = {});

    SyncType GetType() const { return m_type; }
    CFolderCompareItem* GetRoot() const { return m_root; }
    const SyncRowTest& RowTest() const { return m_isRow; }
    std::vector<SYNC_ENTRY>& List(int side) { return m_lists[side]; }
    const std::vector<SYNC_ENTRY>& List(int side) const { return m_lists[side]; }
    int CheckedCount(int side) const;
    // "Copy to Right: %d Files", ... for the checked entries; "" for a list the type leaves
    // empty.
    std::string CountText(int side) const;
    // The entry's path below its side's root: "./docs/a.txt".
    static std::string EntryText(const CFolderCompareItem& item);

private:
    void CollectCandidates(CFolderCompareItem& item, std::vector<CFolderCompareItem*>& found);
    void Plan(CFolderCompareItem& item, bool project);

    SyncType m_type = SyncType::UpdateRight;
    CFolderCompareItem* m_root = nullptr;
    SyncRowTest m_isRow;
    std::vector<SYNC_ENTRY> m_lists[2];
};

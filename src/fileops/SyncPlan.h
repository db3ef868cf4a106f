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

// Whether a node of the item is a symbolic link: the item is one entry of a plan.
bool IsLinkEntry(const CFolderCompareItem& item);
// Whether a folder of the item could not be listed on either side.
bool IsUnlisted(const CFolderCompareItem& item);

struct SYNC_ENTRY {
    CFolderCompareItem* item = nullptr; // not owned
    bool checked = true;
};

// A folder the plan leaves alone, with everything below it, because it could not be listed
// on one side: what it holds is not known, so nothing in it may be deleted or replaced.
struct SYNC_SKIPPED {
    std::string entry;   // as EntryText shows it: "./docs"
    std::string message; // the reason, naming the folder's path
};

// Which items are rows of the comparison's view; only rows are planned.
using SyncRowTest = std::function<bool(const CFolderCompareItem&)>;

// The entries are the files that differ, plus entries that stand for a whole tree:
// - a symbolic link (on either side) is one entry, never entered: the link itself is copied
//   or deleted, and a pair of links with the same target has nothing to do;
// - in a mirror, a folder of the target whose name a file of the source takes is deleted
//   whole, so that the file can take its place.
// A folder that could not be listed on either side is skipped with everything below it.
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
    // The folders left out because they could not be listed, in tree order.
    const std::vector<SYNC_SKIPPED>& Skipped() const { return m_skipped; }

private:
    void CollectCandidates(CFolderCompareItem& item, std::vector<CFolderCompareItem*>& found);
    void Plan(CFolderCompareItem& item, bool project);
    bool IsMirror() const;
    // Records the sides of the item whose listing failed; whether there was one.
    bool SkipUnlisted(const CFolderCompareItem& item);
    bool SkipUnlisted(const CFolderCompareItem& item, int side);
    // The same for `side` of the item and every folder below it that is no link.
    bool SkipUnlistedBelow(const CFolderCompareItem& item, int side);

    SyncType m_type = SyncType::UpdateRight;
    CFolderCompareItem* m_root = nullptr;
    SyncRowTest m_isRow;
    std::vector<SYNC_ENTRY> m_lists[2];
    std::vector<SYNC_SKIPPED> m_skipped;
};

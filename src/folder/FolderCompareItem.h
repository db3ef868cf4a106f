// One pair of a folder comparison: the left and the right tree node with the same name in the
// same relative folder (or one of them alone), its comparison state, and its child pairs. The
// pairing of two listed folders, the comparison of a pair and of a whole tree, the filtering
// of children and the summary counters live here.
#pragma once

#include "Folder.h"
#include "FolderCompareContext.h"
#include "FolderCompareItemState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFolderCompareItem;
using CFolderCompareItemPtrArray = std::vector<std::unique_ptr<CFolderCompareItem>>;

// Item flags.
constexpr uint32_t FCI_EXPANDABLE = 0x1; // a folder not yet listed with an entry to show
constexpr uint32_t FCI_HIDDEN = 0x10;    // hidden by the user
constexpr uint32_t FCI_EXCLUDED = 0x20;  // excluded by the filters

// Files of one side, for the status bar: present, present only there, newer there.
struct SIDE_COUNTS {
    int files = 0;
    int orphans = 0;
    int newer = 0;
    bool operator==(const SIDE_COUNTS&) const = default;
};

// Files of the whole comparison: different or one-sided (unreadable ones included), one-sided
// per side, newer per side, and those a content method could not read; and the folders that
// could not be listed, and those whose children have not been compared yet.
struct ALL_COUNTS {
    int differences = 0;
    int rightOnly = 0;
    int leftOnly = 0;
    int leftNewer = 0;
    int rightNewer = 0;
    int unreadable = 0;
    int unlistedFolders = 0;
    int uncomparedFolders = 0;
    bool operator==(const ALL_COUNTS&) const = default;
};

// An item owns its children; its nodes belong to the folder trees (the root item's to the
// comparison buffer) and are never deleted by it. Side 0 is the left. Not thread-safe: a run
// on a worker owns the tree until it has finished. Operations that run a comparison answer 0,
// -1 on failure, or TASK_STOPPED when the stop flag was raised: then every pair not reached
// is "Unknown" and no folder above it is marked as compared.
class CFolderCompareItem : public CFolderCompareItemState {
public:
    CFolderCompareItem(CFolderItem* left, CFolderItem* right);
    ~CFolderCompareItem() override;
    CFolderCompareItem(const CFolderCompareItem&) = delete;
    CFolderCompareItem& operator=(const CFolderCompareItem&) = delete;

    // Removes the item from its parent's children and deletes it.
    void RemoveFromParent();

    // Every present side is a folder (a one-sided folder is a folder pair too).
    bool IsFolderPair() const;
    bool IsDirectory() const;
    bool IsFile() const { return !IsDirectory(); }
    // "." or "..": paired like any folder, never listed or counted.
    bool IsDots() const;
    // 2 with children, 1 when expandable, else 0.
    int HasChildren() const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    const CFolderCompareItemPtrArray& GetChildren() const { return m_children; }
    CFolderCompareItem* GetParent() const { return m_parent; }

    bool HasSide(int side) const { return m_nodes[side] != nullptr; }
    bool HasBothSides() const { return HasSide(SIDE_LEFT) && HasSide(SIDE_RIGHT); }
    bool SideExists(int side) const { return HasSide(side) && m_nodes[side]->Exists(); }
    bool BothSidesExist() const { return SideExists(SIDE_LEFT) && SideExists(SIDE_RIGHT); }
    CFolderItem* GetNode(int side) const { return m_nodes[side]; }
    // For file operations that keep the item in step with the disk: the node (owned by its
    // folder tree, or null) that now stands for this item on `side`.
    void SetNode(int side, CFolderItem* node) { m_nodes[side] = node; }
    // 4 for a directory; with both sides the left type unless it is text, then the right's.
    int GetPairType() const;
    int ReadPairType();
    std::string GetName() const;
    // The path below the roots, '/'-separated ("" for the root item).
    std::string GetRelativePath() const;

    uint32_t GetFlags() const { return m_flags; }
    bool IsExcluded() const { return (m_flags & FCI_EXCLUDED) != 0; }
    bool IsHidden() const { return (m_flags & FCI_HIDDEN) != 0; }
    bool IsExpandable() const { return (m_flags & FCI_EXPANDABLE) != 0; }
    // Also marks both nodes.
    void SetExcluded(bool excluded);
    void SetHidden(bool hidden);
    void SetExpandable(bool expandable);
    // Clears the hidden flag of every item below, recursively.
    void ClearHiddenOfChildren();

    // The errno of the failed listing of this item's folder on `side`; 0 when it was listed
    // whole, is not listed yet, or is no folder.
    int GetListingError(int side) const;
    // The result from phase, sides, the differing methods and the folders that could not be
    // listed: a folder pair that could not be listed whole, here or below, is an error. A
    // folder pair counts its children again (the folders not listed or not compared below).
    void ComputeState();
    // After a change below: recounts the children, computes the state, and brings every item
    // above in line (UpdateAbove).
    void UpdateState();
    // After this item's state changed: each item above adjusts its counts by this item's
    // change alone and computes its state again, so the cost is the depth, not the number of
    // siblings.
    void UpdateAbove();
    // Compares this pair by the session's methods; an excluded pair is left alone.
    int CompareItem(const FOLDER_COMPARE_CONTEXT& context);
    // Lists both folders from the disk (their children and the items built on them go);
    // each stays open in `folders` for the comparison of its entries.
    void ScanSides(CUniqueFd (&folders)[2]);
    // Pairs the listed children of both folders by name, in tree order.
    void BuildChildren();
    void ApplyFiltersToChildren(const CComboFilters& filters, const CProgress& progress);
    static bool FilterChild(CFolderCompareItem& child, const CComboFilters& filters);
    // `folders`: the sides' folders when they are open already; those that are not are opened.
    int CompareChildren(const FOLDER_COMPARE_CONTEXT& context, CUniqueFd (&folders)[2]);
    int CompareRecursive(const FOLDER_COMPARE_CONTEXT& context, CompareDepth depth,
                         ListingMode listing, ResetMode reset);
    // Reads both nodes from the disk again.
    void Refresh();
    // Compares this item again (and what lies below it when `recurse`), then updates the
    // states above it. With Rescan the nodes are read and the folders listed again.
    int RefreshOne(const FOLDER_COMPARE_CONTEXT& context, bool recurse, ListingMode listing,
                   ResetMode reset);
    // Runs one content method (FCM_BINARY, FCM_TEXT, FCM_CRC32) on this file pair, or on
    // every file below this folder pair that is not excluded; -1 for another method.
    int RecompareContents(uint32_t method, const FOLDER_COMPARE_CONTEXT& context);
    // Sets the expandable flag of a folder pair one of whose folders holds an entry on disk
    // that the filters accept.
    void UpdateExpandable(const CComboFilters& filters);

    CFolderCompareItem* AddChild(std::unique_ptr<CFolderCompareItem> item);
    CFolderCompareItem* NewChild(CFolderItem* left, CFolderItem* right);
    // The child whose node on the other side of `side` pairs with `folder` (tree order).
    CFolderCompareItem* FindChildByFolder(int side, const CFolderItem& folder,
                                          bool foldersOnly) const;

    void CountSide(int side, SIDE_COUNTS& counts, bool recursive) const;
    void CountAll(ALL_COUNTS& counts, bool recursive) const;

    // The folder on the other side of `sourceSide` where a copy of this item's source node
    // belongs; "" when no folder on that side stands for it (the root item).
    std::string GetDestinationFolder(int sourceSide) const;

    // Exchanges left and right here and below: nodes, one-sided results and relations.
    void SwapSides();

private:
    void SetStoppedState();
    void CompareFolderPair(CFolderCompareItemState& next, const FOLDER_COMPARE_CONTEXT& context);
    // What an item adds to its parent's counts.
    struct CHILD_TALLY {
        int differentFiles = 0;
        int unlistedFolders = 0;
        int uncomparedFolders = 0;
        bool operator==(const CHILD_TALLY&) const = default;
        void Add(const CHILD_TALLY& other, int sign)
        {
            differentFiles += sign * other.differentFiles;
            unlistedFolders += sign * other.unlistedFolders;
            uncomparedFolders += sign * other.uncomparedFolders;
        }
    };
    CHILD_TALLY CurrentTally() const;
    // Sums the children's tallies afresh.
    void RecountChildren();
    // Counts the children again and takes the different files count from them.
    void RecountDifferentFiles();
    // The different files count and its bit from the children's sum.
    void ApplyDifferentFiles();
    // The result from the state and the children's sum, without visiting the children.
    void ComputeResult();
    // Whether this folder pair's own children have not been compared yet.
    bool IsUncomparedFolder() const;
    // "Cannot read the folder ..." for a side whose listing failed, else "".
    std::string ListingErrorText() const;
    int OrphanResult() const;
    // Whether subtrees may be compared on several threads at once.
    static bool CanShareWork(const FOLDER_COMPARE_CONTEXT& context);
    // CompareRecursive of every child; with two or more folder pairs below, these subtrees go
    // whole to the context's workers (the other children have nothing below them).
    int CompareSubtrees(const FOLDER_COMPARE_CONTEXT& context, ListingMode listing,
                        ResetMode reset);
    bool IsOnePath() const;
    // Whether a folder of this pair has been listed.
    bool IsListed() const;
    void DeleteChildren();

    uint32_t m_flags = 0;
    CFolderItem* m_nodes[2] = {nullptr, nullptr};
    CFolderCompareItem* m_parent = nullptr;
    CFolderCompareItemPtrArray m_children;
    // What this item last added to its parent's counts, and the sum of what the children
    // added to this item's: a change adjusts the parent by the difference.
    CHILD_TALLY m_tally;
    CHILD_TALLY m_childSum;
};

/*
 * Keeps one row of a folder comparison: a pair of left and right nodes (either may be null), its
 * children as owned items, and the state a comparison leaves on it. CompareRecursive drives a run:
 * ScanSides lists both folders, BuildChildren merges the two sorted listings into pairs,
 * ApplyFiltersToChildren marks exclusions, CompareChildren compares each child through
 * CompareItem, and CompareSubtrees descends, on worker threads when allowed. Each child's m_tally
 * records what it last added to its parent's m_childSum, so UpdateAbove can carry a change to the
 * root by swapping one tally per level. The children must be recounted before ComputeResult, which
 * reads m_childSum.
 */
#include "FolderCompareItem.h"

#include "ContentCompare.h"
#include "FileType.h"
#include "FilterMatching.h"
#include "FolderCompareMethods.h"
#include "internal/WorkerPool.h"
#include "platform/PathCompare.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <thread>
#include <utility>

namespace {

// True for any relation from RESULT_LEFT_GREATER up to 399 inclusive; the counters use it only to
// decide whether to compare the two write times, and those times then pick the newer side.
bool IsNewerResult(int relation)
{
    return relation >= RESULT_LEFT_GREATER && relation <= 399;
}

// Mirrors only the four directional results; every other result is kept, so applying this twice
// gives back the original value.
int SwappedRelation(int relation)
{
    switch (relation) {
    case RESULT_LEFT_GREATER:
        return RESULT_RIGHT_GREATER;
    case RESULT_RIGHT_GREATER:
        return RESULT_LEFT_GREATER;
    case RESULT_LEFT_ONLY:
        return RESULT_RIGHT_ONLY;
    case RESULT_RIGHT_ONLY:
        return RESULT_LEFT_ONLY;
    default:
        return relation;
    }
}

} // namespace

// A null side marks an orphan; the nodes are not owned by the item.
CFolderCompareItem::CFolderCompareItem(CFolderItem* left, CFolderItem* right) : m_nodes{left, right}
{
}

CFolderCompareItem::~CFolderCompareItem() = default;

// Moving the owning pointer into `self` keeps this item alive until the function returns, so
// m_tally can still be subtracted after the erase. Without a parent, or when the parent does not
// hold it, nothing happens.
void CFolderCompareItem::RemoveFromParent()
{
    CFolderCompareItem* parent = m_parent;
    if (!parent)
        return;
    const auto found = std::find_if(parent->m_children.begin(), parent->m_children.end(),
                                    [this](const auto& child) { return child.get() == this; });
    if (found == parent->m_children.end())
        return;
    const std::unique_ptr<CFolderCompareItem> self = std::move(*found); // deletes this item
    parent->m_children.erase(found);
    // What this item added to the counts above goes with it.
    parent->m_childSum.Add(m_tally, -1);
    parent->ApplyDifferentFiles();
    parent->ComputeResult();
    parent->UpdateAbove();
}

// True when at least one side is present and every present side is a folder, so a folder that
// exists on one side only also counts.
bool CFolderCompareItem::IsFolderPair() const
{
    if (!HasSide(SIDE_LEFT) && !HasSide(SIDE_RIGHT))
        return false;
    for (const CFolderItem* node : m_nodes)
        if (node && (!node->AsFolder() || !node->IsFolder()))
            return false;
    return true;
}

// Only the left node is checked when it exists, so a name that is a folder on the left and a file
// on the right counts as a directory without being a folder pair.
bool CFolderCompareItem::IsDirectory() const
{
    const CFolderItem* node = m_nodes[SIDE_LEFT] ? m_nodes[SIDE_LEFT] : m_nodes[SIDE_RIGHT];
    return node && node->IsFolder();
}

bool CFolderCompareItem::IsDots() const
{
    const std::string name = GetName();
    return name == "." || name == "..";
}

// 2 when children are built, 1 when none are but the folder can be expanded, 0 otherwise; callers
// mostly test against 0.
int CFolderCompareItem::HasChildren() const
{
    if (!m_children.empty())
        return 2;
    return IsExpandable() ? 1 : 0;
}

// With both sides the left type wins unless it is text, in which case the right type is taken, so
// a text file paired with another type reports the other type; folders report 4 and an empty pair
// 0.
int CFolderCompareItem::GetPairType() const
{
    if (IsDirectory())
        return 4;
    if (HasBothSides()) {
        const int left = m_nodes[SIDE_LEFT]->GetFileType();
        return left == FILE_TYPE_TEXT ? m_nodes[SIDE_RIGHT]->GetFileType() : left;
    }
    for (const CFolderItem* node : m_nodes)
        if (node)
            return node->GetFileType();
    return 0;
}

// Reads the types of file nodes only, then answers as GetPairType; FilterChild calls it only when
// types are excluded.
int CFolderCompareItem::ReadPairType()
{
    for (CFolderItem* node : m_nodes)
        if (node && !node->IsFolder())
            node->ReadFileType(false);
    return GetPairType();
}

std::string CFolderCompareItem::GetName() const
{
    for (const CFolderItem* node : m_nodes)
        if (node)
            return node->GetName();
    return std::string();
}

// The root gives an empty path and its children just their names; for example root, then "src",
// then "a.c" gives "src/a.c".
std::string CFolderCompareItem::GetRelativePath() const
{
    if (!m_parent)
        return std::string();
    const std::string above = m_parent->GetRelativePath();
    return above.empty() ? GetName() : above + '/' + GetName();
}

// The mark is also set on every present node, so the side items carry FIS_EXCLUDED too.
void CFolderCompareItem::SetExcluded(bool excluded)
{
    m_flags = excluded ? m_flags | FCI_EXCLUDED : m_flags & ~FCI_EXCLUDED;
    for (CFolderItem* node : m_nodes)
        if (node)
            node->SetStatus(FIS_EXCLUDED, excluded);
}

void CFolderCompareItem::SetHidden(bool hidden)
{
    m_flags = hidden ? m_flags | FCI_HIDDEN : m_flags & ~FCI_HIDDEN;
}

void CFolderCompareItem::SetExpandable(bool expandable)
{
    m_flags = expandable ? m_flags | FCI_EXPANDABLE : m_flags & ~FCI_EXPANDABLE;
}

// Clears the whole subtree below this item, but not the item itself.
void CFolderCompareItem::ClearHiddenOfChildren()
{
    for (const auto& child : m_children) {
        child->SetHidden(false);
        child->ClearHiddenOfChildren();
    }
}

// A left node is checked first; neither side existing gives RESULT_NEITHER_SIDE.
int CFolderCompareItem::OrphanResult() const
{
    if (SideExists(SIDE_LEFT))
        return RESULT_LEFT_ONLY;
    return SideExists(SIDE_RIGHT) ? RESULT_RIGHT_ONLY : RESULT_NEITHER_SIDE;
}

// The walk always ends at the root, and a root missing a side is never one path.
bool CFolderCompareItem::IsOnePath() const
{
    // Below two different roots every path differs too, so only the roots are compared.
    if (m_parent)
        return m_parent->IsOnePath();
    return HasBothSides() &&
           IsSamePath(m_nodes[SIDE_LEFT]->GetPath(), m_nodes[SIDE_RIGHT]->GetPath());
}

// 0 for a missing side or a side that is not a folder.
int CFolderCompareItem::GetListingError(int side) const
{
    const CFolder* folder = m_nodes[side] ? m_nodes[side]->AsFolder() : nullptr;
    return folder && folder->IsFolder() ? folder->GetListingError() : 0;
}

// The left side's error wins; an empty text means both listings worked, and ComputeResult stores
// it as unreadableReason.
std::string CFolderCompareItem::ListingErrorText() const
{
    for (int side = 0; side < 2; ++side)
        if (const int error = GetListingError(side))
            return ListingErrorReason(m_nodes[side]->GetPath(), error);
    return std::string();
}

bool CFolderCompareItem::IsUncomparedFolder() const
{
    // A folder compared with itself is the same all the way down.
    return IsFolderPair() && !IsDots() && !(evaluatedMethods & FCM_CHILDREN) && !IsOnePath();
}

// This is what the item adds to its parent's sum: nothing when excluded, one different file for a
// file that differs or cannot be read, and a folder's own totals, which the dots entries never
// pass up.
CFolderCompareItem::CHILD_TALLY CFolderCompareItem::CurrentTally() const
{
    CHILD_TALLY tally;
    if (IsExcluded())
        return tally;
    tally.differentFiles = IsFile() && (IsDifferent() || IsUnreadable()) ? 1 : 0;
    if (!IsDots()) {
        tally.unlistedFolders = unlistedFolders;
        tally.uncomparedFolders = uncomparedFolders;
    }
    return tally;
}

// Rebuilds the sum from zero and stores each child's tally, so a later UpdateAbove subtracts
// exactly what was added here.
void CFolderCompareItem::RecountChildren()
{
    m_childSum = CHILD_TALLY();
    for (const auto& child : m_children) {
        child->m_tally = child->CurrentTally();
        m_childSum.Add(child->m_tally, 1);
    }
}

// Only folder pairs recount, since only they sum children; the result is always recomputed.
void CFolderCompareItem::ComputeState()
{
    if (IsFolderPair())
        RecountChildren();
    ComputeResult();
}

void CFolderCompareItem::ComputeResult()
{
    // A folder's only reason to be unreadable is a listing that failed, here or below.
    if (IsFolderPair()) {
        unreadableReason = ListingErrorText();
        // The folder's own failure plus those below; for example, a failed listing here with two
        // failed listings below gives 3.
        unlistedFolders = (IsUnreadable() ? 1 : 0) + m_childSum.unlistedFolders;
        uncomparedFolders = (IsUncomparedFolder() ? 1 : 0) + m_childSum.uncomparedFolders;
    }
    // The checks run in order: not compared gives unknown, then orphans, then folders with a
    // failed listing here or below (RESULT_ERROR even without differing files), then one path,
    // then FCM_CHILDREN for folders, then a file's differing methods.
    if (phase != PHASE_COMPARED)
        result = RESULT_UNKNOWN;
    else if (!BothSidesExist())
        result = OrphanResult();
    else if (IsFolderPair() && unlistedFolders > 0)
        result = RESULT_ERROR;
    else if (IsOnePath())
        result = RESULT_SAME;
    else if (IsFolderPair())
        result = (differingMethods & FCM_CHILDREN) ? RESULT_DIFFERENT : RESULT_IDENTICAL;
    else if (differingMethods != 0)
        result = RESULT_DIFFERENT;
    else
        result = IsUnreadable() ? RESULT_ERROR : RESULT_IDENTICAL;
}

// The FCM_CHILDREN difference bit is changed only once the children have been evaluated; before
// that only the file count is taken.
void CFolderCompareItem::ApplyDifferentFiles()
{
    differentFiles = m_childSum.differentFiles;
    if (evaluatedMethods & FCM_CHILDREN)
        differingMethods =
            differentFiles > 0 ? differingMethods | FCM_CHILDREN : differingMethods & ~FCM_CHILDREN;
}

void CFolderCompareItem::RecountDifferentFiles()
{
    RecountChildren();
    ApplyDifferentFiles();
}

// A folder without built children keeps its FCM_CHILDREN bits, such as those CompareFolderPair
// settled, instead of having them cleared by an empty sum.
void CFolderCompareItem::UpdateState()
{
    RecountChildren();
    if (!m_children.empty())
        ApplyDifferentFiles();
    ComputeResult();
    UpdateAbove();
}

// Each level replaces the item's old tally in the parent's sum with its current one, so siblings
// are never recounted; the parent's own tally is renewed in the next pass, after its fields were
// recomputed.
void CFolderCompareItem::UpdateAbove()
{
    for (CFolderCompareItem* item = this; item->m_parent; item = item->m_parent) {
        CFolderCompareItem& parent = *item->m_parent;
        const CHILD_TALLY now = item->CurrentTally();
        parent.m_childSum.Add(item->m_tally, -1);
        parent.m_childSum.Add(now, 1);
        item->m_tally = now;
        parent.ApplyDifferentFiles();
        parent.ComputeResult();
    }
}

// When the whole tree is listed, every folder but the dots entries is expandable because it will
// be listed anyway; otherwise its side listings are checked against the filters. A folder that has
// no children and cannot expand is settled at once as evaluated with no differing files.
void CFolderCompareItem::CompareFolderPair(CFolderCompareItemState& next,
                                           const FOLDER_COMPARE_CONTEXT& context)
{
    if (context.listingWholeTree)
        SetExpandable(!IsDots()); // settled once the folder has been listed
    else if (context.session)
        UpdateExpandable(context.session->filters);
    if (m_children.empty() && !IsExpandable()) {
        next.evaluatedMethods |= FCM_CHILDREN;
        next.differingMethods &= ~FCM_CHILDREN;
        next.differentFiles = 0;
    }
}

// Works on a copy and commits it only on success, so a stopped comparison leaves the item as it
// was; an excluded item is left untouched and answers 0.
int CFolderCompareItem::CompareItem(const FOLDER_COMPARE_CONTEXT& context)
{
    if (IsExcluded())
        return 0;
    CFolderCompareItemState next = *this;
    next.unreadableReason.clear();
    // Folders keep their evaluated bits, FCM_CHILDREN included, so their listing state survives a
    // recompare.
    if (IsFile()) {
        // A file pair is compared from scratch under the session's methods.
        next.evaluatedMethods = next.differingMethods = 0;
        next.timeRelation = next.sizeRelation = next.versionRelation = RESULT_UNKNOWN;
    }
    // Orphan files and files on one path get no method run; ComputeResult then gives them an
    // orphan or same result.
    if (!BothSidesExist() || IsOnePath()) {
        // One-sided folders are listed like folder pairs, so that what a new or removed
        // folder holds can be seen and copied.
        if (IsFolderPair())
            CompareFolderPair(next, context);
    } else if (IsFolderPair()) {
        CompareFolderPair(next, context);
    } else if (CFolderCompareMethods::Apply(next, *m_nodes[SIDE_LEFT], *m_nodes[SIDE_RIGHT],
                                            context) == TASK_STOPPED) {
        return TASK_STOPPED;
    }
    next.phase = PHASE_COMPARED;
    // Only the CFolderCompareItemState base of this item is overwritten by the copy.
    static_cast<CFolderCompareItemState&>(*this) = next;
    ComputeState();
    // Counted for every item that reaches here: files, folders and orphans alike.
    context.CountCompared();
    return 0;
}

// Moving the list into a local destroys the children when the function returns; the clear leaves
// the moved-from vector surely empty.
void CFolderCompareItem::DeleteChildren()
{
    CFolderCompareItemPtrArray children = std::move(m_children);
    m_children.clear();
    m_childSum = CHILD_TALLY();
}

bool CFolderCompareItem::IsListed() const
{
    // A listed folder holds at least its ".." entry.
    for (const CFolderItem* node : m_nodes)
        if (node && node->AsFolder() && !node->AsFolder()->GetChildren().empty())
            return true;
    return false;
}

// The children go first because they point into the side folders' child lists. Scan may leave an
// open folder descriptor in folders[side], which CompareChildren reuses instead of opening the
// folder again.
void CFolderCompareItem::ScanSides(CUniqueFd (&folders)[2])
{
    DeleteChildren();
    if (!IsFolderPair())
        return;
    for (int side = 0; side < 2; ++side)
        if (m_nodes[side])
            m_nodes[side]->AsFolder()->Scan(false, &folders[side]);
}

// Merges the two sorted listings like a sort merge: for example left [a, c] and right [b, c] give
// (a, none), (none, b) and (c, c). Sort must order the entries as CompareTreeOrder does, or equal
// names would not meet. A missing side uses an empty static list.
void CFolderCompareItem::BuildChildren()
{
    DeleteChildren();
    if (!IsFolderPair())
        return;
    static const CFolderItemPtrArray none;
    const CFolderItemPtrArray* lists[2];
    for (int side = 0; side < 2; ++side) {
        CFolder* folder = m_nodes[side] ? m_nodes[side]->AsFolder() : nullptr;
        if (folder)
            folder->Sort();
        lists[side] = folder ? &folder->GetChildren() : &none;
    }
    const CFolderItemPtrArray& left = *lists[SIDE_LEFT];
    const CFolderItemPtrArray& right = *lists[SIDE_RIGHT];
    m_children.reserve(std::max(left.size(), right.size()));
    size_t l = 0, r = 0;
    while (l < left.size() || r < right.size()) {
        // Once one list is used up, the rest of the other become orphans.
        const int order = l == left.size()    ? 1
                          : r == right.size() ? -1
                                              : CFolder::CompareTreeOrder(*left[l], *right[r]);
        CFolderItem* leftNode = order <= 0 ? left[l++].get() : nullptr;
        CFolderItem* rightNode = order >= 0 ? right[r++].get() : nullptr;
        NewChild(leftNode, rightNode);
    }
}

// A true answer from ApplyFilter marks a node as filtered out, so the pair is excluded only when
// every present node is; one side passing keeps the pair.
bool CFolderCompareItem::FilterChild(CFolderCompareItem& child, const CComboFilters& filters)
{
    if (filters.files.types.excludedTypes != 0)
        child.ReadPairType();
    bool excluded = true;
    for (CFolderItem* node : child.m_nodes)
        if (node && !node->ApplyFilter(filters))
            excluded = false;
    return excluded;
}

// Old marks are cleared first so that changed filters can bring items back. Only items with
// HasChildren() of 0 can be excluded here; a stop leaves the remaining children with their earlier
// marks.
void CFolderCompareItem::ApplyFiltersToChildren(const CComboFilters& filters,
                                                const CProgress& progress)
{
    for (const auto& child : m_children) {
        if (progress.StopRequested())
            return;
        child->SetExcluded(false);
        if (child->HasChildren() == 0 && FilterChild(*child, filters))
            child->SetExcluded(true);
    }
}

// Clearing FCM_CHILDREN makes the next CompareRecursive list and compare this folder again.
void CFolderCompareItem::SetStoppedState()
{
    phase = PHASE_NOT_COMPARED;
    result = RESULT_UNKNOWN;
    evaluatedMethods &= ~FCM_CHILDREN;
}

// Needs a worker pool as well.
bool CFolderCompareItem::CanShareWork(const FOLDER_COMPARE_CONTEXT& context)
{
    // The text comparer is not made for several threads.
    return context.workers && !(context.textComparer && (context.Methods() & FCM_TEXT));
}

// Without sharing, or with fewer than two subtrees, every child is recursed in order on this
// thread; with sharing, the files and dots entries are recursed in the loop first and the subtrees
// afterwards.
int CFolderCompareItem::CompareSubtrees(const FOLDER_COMPARE_CONTEXT& context, ListingMode listing,
                                        ResetMode reset)
{
    const auto isSubtree = [](const auto& child) {
        return child->IsFolderPair() && !child->IsDots();
    };
    const bool shared = CanShareWork(context) &&
                        std::count_if(m_children.begin(), m_children.end(), isSubtree) >= 2;
    std::vector<CFolderCompareItem*> subtrees;
    for (const auto& child : m_children) {
        if (shared && isSubtree(child))
            subtrees.push_back(child.get());
        else if (child->CompareRecursive(context, CompareDepth::WholeTree, listing, reset) ==
                 TASK_STOPPED)
            return TASK_STOPPED;
    }
    if (subtrees.empty())
        return 0;
    // Each subtree is listed and compared whole by one thread; the trees below are disjoint,
    // and this item is settled only once all of them have ended. The caller's thread keeps
    // the progress sink (and takes the first subtree), the helpers share the stop flag only.
    FOLDER_COMPARE_CONTEXT callerContext = context;
    // Without workers the nested levels never share again, so only one level spreads over the
    // pool.
    callerContext.workers = nullptr;
    FOLDER_COMPARE_CONTEXT helperContext = callerContext;
    // The helpers get no progress sink, only the stop flag, so progress is reported from one
    // thread.
    helperContext.progress = CProgress(nullptr, context.progress.StopFlag());
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> stopped{false};
    // Once any subtree stops, the remaining indices are skipped through `stopped`; the thread's
    // identity picks which context it uses.
    context.workers->ForEach(subtrees.size(), [&](size_t index) {
        const FOLDER_COMPARE_CONTEXT& own =
            std::this_thread::get_id() == caller ? callerContext : helperContext;
        if (stopped.load(std::memory_order_relaxed) ||
            subtrees[index]->CompareRecursive(own, CompareDepth::WholeTree, listing, reset) ==
                TASK_STOPPED)
            stopped = true;
    });
    return stopped ? TASK_STOPPED : 0;
}

// Each side folder is opened once here when ScanSides left none open, and its descriptor goes to
// the children through folderFds. On a stop this folder becomes not compared while the children
// already done keep their results. The result itself is left to CompareRecursive's ComputeResult.
int CFolderCompareItem::CompareChildren(const FOLDER_COMPARE_CONTEXT& context,
                                        CUniqueFd (&folders)[2])
{
    const CProgress& progress = context.progress;
    progress.SetRange(m_children.size());
    progress.SetText("Comparing folders: " + GetName());
    // The children's files are opened by name in their open folders, not by whole paths.
    FOLDER_COMPARE_CONTEXT childContext = context;
    for (int side = 0; side < 2; ++side) {
        if (m_nodes[side] && m_nodes[side]->AsFolder()) {
            if (!folders[side].IsValid())
                folders[side].Reset(OpenFolder(m_nodes[side]->GetPath(), false));
            childContext.folderFds[side] = folders[side].Get();
        }
    }
    uint64_t done = 0;
    for (const auto& child : m_children) {
        if (context.Stopped() || child->CompareItem(childContext) == TASK_STOPPED) {
            SetStoppedState();
            return TASK_STOPPED;
        }
        progress.SetPosition(++done);
    }
    evaluatedMethods |= FCM_CHILDREN;
    RecountDifferentFiles();
    phase = PHASE_COMPARED;
    return 0;
}

int CFolderCompareItem::CompareRecursive(const FOLDER_COMPARE_CONTEXT& context, CompareDepth depth,
                                         ListingMode listing, ResetMode reset)
{
    // Reset forces the folder to be listed and compared again.
    if (reset == ResetMode::Reset)
        evaluatedMethods &= ~FCM_CHILDREN;
    // A folder whose children were already evaluated skips listing and goes straight to its
    // subtrees.
    if (!(evaluatedMethods & FCM_CHILDREN)) {
        // A file, or a folder that cannot expand, has nothing to list.
        if (HasChildren() == 0)
            return 0;
        if (context.Stopped()) {
            SetStoppedState();
            return TASK_STOPPED;
        }
        // A folder a stopped run never reached is listed now, even when the listings are
        // otherwise reused.
        // The folders stay open only while their own entries are compared: a deep tree
        // holds no descriptor per level.
        CUniqueFd folders[2];
        // Reuse lists a folder only when neither side holds entries yet; the descriptors close at
        // the end of this block, before the subtrees run.
        if (listing == ListingMode::Rescan || !IsListed())
            ScanSides(folders);
        BuildChildren();
        if (context.session)
            ApplyFiltersToChildren(context.session->filters, context.progress);
        if (CompareChildren(context, folders) == TASK_STOPPED)
            return TASK_STOPPED;
        // A folder that turned out empty stops being expandable.
        if (m_children.empty())
            SetExpandable(false);
    }
    // A depth other than WholeTree stops after one level.
    if (depth == CompareDepth::WholeTree &&
        CompareSubtrees(context, listing, reset) == TASK_STOPPED) {
        SetStoppedState();
        return TASK_STOPPED;
    }
    // A folder whose listing failed may have no children at all, and must still say so.
    if (!m_children.empty() || IsFolderPair()) {
        RecountDifferentFiles();
        ComputeResult();
    }
    return 0;
}

void CFolderCompareItem::Refresh()
{
    for (CFolderItem* node : m_nodes)
        if (node)
            node->Refresh();
}

// Reset clears every method so the item is compared again; with Reuse an item that already has
// evaluated methods keeps its result, and one never compared (no bits) is compared. Rescan
// refreshes the nodes first. The final UpdateAbove carries the change to the root.
int CFolderCompareItem::RefreshOne(const FOLDER_COMPARE_CONTEXT& context, bool recurse,
                                   ListingMode listing, ResetMode reset)
{
    if (reset == ResetMode::Reset)
        evaluatedMethods = 0;
    if (evaluatedMethods == 0) {
        if (listing == ListingMode::Rescan)
            Refresh();
        if (CompareItem(context) == TASK_STOPPED)
            return TASK_STOPPED;
    }
    if (recurse && (HasChildren() != 0 || IsFolderPair()) &&
        CompareRecursive(context, CompareDepth::WholeTree, listing, reset) == TASK_STOPPED)
        return TASK_STOPPED;
    UpdateAbove();
    return 0;
}

// Other methods answer -1. A folder recurses into its non-excluded children, each file carrying
// its own change upward; orphans and folders without built children answer 0.
int CFolderCompareItem::RecompareContents(uint32_t method, const FOLDER_COMPARE_CONTEXT& context)
{
    if (method != FCM_BINARY && method != FCM_TEXT && method != FCM_CRC32)
        return -1;
    if (IsDirectory()) {
        for (const auto& child : m_children)
            if (!child->IsExcluded() && child->RecompareContents(method, context) == TASK_STOPPED)
                return TASK_STOPPED;
        return 0;
    }
    if (!BothSidesExist())
        return 0;
    CFolderCompareItemState next = *this;
    next.unreadableReason.clear();
    // Runs now, whatever an earlier run found (the text method may fall back to the bytes).
    const uint32_t rerun = method == FCM_TEXT ? FCM_TEXT | FCM_BINARY : method;
    next.evaluatedMethods &= ~rerun;
    next.differingMethods &= ~rerun;
    if (CFolderCompareMethods::ApplyContentMethod(method, next, *m_nodes[SIDE_LEFT],
                                                  *m_nodes[SIDE_RIGHT], context) == TASK_STOPPED)
        return TASK_STOPPED;
    next.phase = PHASE_COMPARED;
    static_cast<CFolderCompareItemState&>(*this) = next;
    ComputeState();
    UpdateAbove();
    return 0;
}

// Starts false; the dots entries are never expandable. IsFolderPair guarantees that every present
// node is a folder, so AsFolder is not null below.
void CFolderCompareItem::UpdateExpandable(const CComboFilters& filters)
{
    SetExpandable(false);
    if (!IsFolderPair() || IsDots())
        return;
    // An entry counts when the filters do not exclude it.
    const auto accepted = [&filters](const FINDDATA& entry) {
        return !IsEntryExcluded(filters, entry);
    };
    // A folder that could not be listed may hold anything: it is listed again when opened.
    for (const CFolderItem* node : m_nodes) {
        if (node && (node->AsFolder()->HasMatchingEntry(accepted) ||
                     node->AsFolder()->GetListingError() != 0)) {
            SetExpandable(true);
            return;
        }
    }
}

// The parent's sum is not changed here; the child is added to it by the next recount or
// UpdateAbove. The answer points into the parent's owned list.
CFolderCompareItem* CFolderCompareItem::AddChild(std::unique_ptr<CFolderCompareItem> item)
{
    assert(item && !item->m_parent && "an item joins one parent at a time");
    item->m_parent = this;
    item->m_tally = CHILD_TALLY(); // counted by the next recount or UpdateAbove
    m_children.push_back(std::move(item));
    return m_children.back().get();
}

CFolderCompareItem* CFolderCompareItem::NewChild(CFolderItem* left, CFolderItem* right)
{
    return AddChild(std::make_unique<CFolderCompareItem>(left, right));
}

// Uses the given side's node, or the other side's when that one is missing, and matches by
// CompareTreeOrder equality, the same order BuildChildren merges by; the first match wins.
CFolderCompareItem* CFolderCompareItem::FindChildByFolder(int side, const CFolderItem& folder,
                                                          bool foldersOnly) const
{
    for (const auto& child : m_children) {
        if (foldersOnly && !child->IsDirectory())
            continue;
        const CFolderItem* node =
            child->m_nodes[side] ? child->m_nodes[side] : child->m_nodes[1 - side];
        if (node && CFolder::CompareTreeOrder(*node, folder) == 0)
            return child.get();
    }
    return nullptr;
}

// Excluded items are skipped and folders are only descended with `recursive`. An orphan file
// counts as a file and an orphan, never as newer; for example, a left time of 200 against 100
// under a "greater" relation counts one newer file for the left side only.
void CFolderCompareItem::CountSide(int side, SIDE_COUNTS& counts, bool recursive) const
{
    const int other = 1 - side;
    for (const auto& child : m_children) {
        if (child->IsExcluded())
            continue;
        if (child->IsDirectory()) {
            if (recursive)
                child->CountSide(side, counts, recursive);
            continue;
        }
        if (!child->SideExists(side))
            continue;
        ++counts.files;
        if (!child->SideExists(other)) {
            ++counts.orphans;
            continue;
        }
        const uint64_t mine = child->m_nodes[side]->GetLastWriteFileTime();
        const uint64_t theirs = child->m_nodes[other]->GetLastWriteFileTime();
        if (IsNewerResult(child->timeRelation) && mine > theirs)
            ++counts.newer;
    }
}

// Folders add only their own unreadable and uncompared flags, not their totals, so descending does
// not count them twice. A file differs when it is different, unreadable or one-sided; equal times
// count as newer on neither side.
void CFolderCompareItem::CountAll(ALL_COUNTS& counts, bool recursive) const
{
    for (const auto& child : m_children) {
        if (child->IsExcluded())
            continue;
        if (child->IsDirectory()) {
            counts.unlistedFolders += child->IsUnreadable();
            counts.uncomparedFolders += child->IsUncomparedFolder();
            if (recursive)
                child->CountAll(counts, recursive);
            continue;
        }
        const bool left = child->SideExists(SIDE_LEFT);
        const bool right = child->SideExists(SIDE_RIGHT);
        if (child->IsDifferent() || child->IsUnreadable() || left != right)
            ++counts.differences;
        counts.leftOnly += left && !right;
        counts.rightOnly += right && !left;
        counts.unreadable += child->IsUnreadable();
        if (left && right && IsNewerResult(child->timeRelation)) {
            const uint64_t leftTime = child->m_nodes[SIDE_LEFT]->GetLastWriteFileTime();
            const uint64_t rightTime = child->m_nodes[SIDE_RIGHT]->GetLastWriteFileTime();
            counts.leftNewer += leftTime > rightTime;
            counts.rightNewer += rightTime > leftTime;
        }
    }
}

// Where a copy of this item from sourceSide would land: the parent's other-side path when it
// exists, else the parent's own destination joined with the parent's name. For example, for a file
// in left a/b where the right has a but not b, b's destination is the right's a, giving right a/b.
// The root, or a chain with no other-side ancestor, gives an empty text.
std::string CFolderCompareItem::GetDestinationFolder(int sourceSide) const
{
    const int other = 1 - sourceSide;
    if (!m_parent)
        return std::string();
    if (const CFolderItem* node = m_parent->m_nodes[other])
        return node->GetPath();
    const CFolderItem* parentSource = m_parent->m_nodes[sourceSide];
    const std::string above = m_parent->GetDestinationFolder(sourceSide);
    if (above.empty() || !parentSource)
        return std::string();
    return JoinPath(above, parentSource->GetName());
}

// Exchanges the nodes and mirrors every directional relation, down the whole subtree; tallies and
// method bits are not touched.
void CFolderCompareItem::SwapSides()
{
    std::swap(m_nodes[SIDE_LEFT], m_nodes[SIDE_RIGHT]);
    result = SwappedRelation(result);
    timeRelation = SwappedRelation(timeRelation);
    sizeRelation = SwappedRelation(sizeRelation);
    versionRelation = SwappedRelation(versionRelation);
    for (const auto& child : m_children)
        child->SwapSides();
}

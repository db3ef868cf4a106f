/*
 * Runs a folder comparison document. OpenComparison copies the session and builds the buffer's
 * root. Each comparison entry point makes a FOLDER_COMPARE_CONTEXT from the document's settings
 * snapshot, worker pool and shared counter, then runs the root's or the chosen items' comparison
 * between progress Begin and End. Most runs set the buffer's phase to comparing first and
 * recompute its result afterwards. The remaining methods build status texts from item counts,
 * apply changed settings, and edit the display filter, hidden flags and the session's exclude
 * lists, refreshing the views where rows change.
 */
#include "FolderCompareDoc.h"

#include "internal/WorkerPool.h"
#include "platform/PathCompare.h"
#include "store/settings/FolderCompareSettings.h"

#include <cctype>
#include <ctime>
#include <functional>
#include <set>

namespace {

// Calls `visit` for every item below `item`, parents before their children.
void ForEachBelow(const CFolderCompareItem& item, bool recursive,
                  const std::function<void(const CFolderCompareItem&)>& visit)
{
    // The walk is depth first, in child order; with `recursive` false, only the direct children
    // are visited.
    for (const auto& child : item.GetChildren()) {
        visit(*child);
        if (recursive)
            ForEachBelow(*child, recursive, visit);
    }
}

std::string FoldAscii(std::string text)
{
    // The character is cast to unsigned char because tolower is undefined for negative values
    // other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "=" equal, ">" left greater, "<" right greater, ":" a side missing.
const char* RelationSign(const CFolderCompareItem& item, int relation)
{
    // A missing side overrides any relation.
    if (!item.BothSidesExist())
        return ":";
    if (relation == RESULT_LEFT_GREATER)
        return ">";
    if (relation == RESULT_RIGHT_GREATER)
        return "<";
    return "=";
}

// Threads that join the run's own: two subtrees listed and read at a time is where a second
// thread pays; more only contend for the same disk.
constexpr int COMPARE_HELPER_THREADS = 1;

std::string PluralS(int count)
{
    // Only a count of exactly 1 drops the "s", so 0 gives "0 files".
    return count == 1 ? "" : "s";
}

} // namespace

// The buffer keeps a pointer to the document's own session copy. The method settings are read once
// here and reused by every later run.
CFolderCompareDoc::CFolderCompareDoc()
    : m_buffer(&m_session),
      m_displayFilter(static_cast<uint32_t>(CFolderCompareSettings::Instance().m_displayFilters)),
      m_methodSettings(FOLDER_METHOD_SETTINGS::FromSettings()),
      m_workers(std::make_unique<CWorkerPool>(COMPARE_HELPER_THREADS))
{
}

CFolderCompareDoc::~CFolderCompareDoc() = default;

int CFolderCompareDoc::OpenComparison(const CCompareSession& session)
{
    // The session is marked not opened and the rows are refreshed before the new session replaces
    // the old one.
    m_session.opened = false;
    UpdateAllViews(nullptr, HINT_FOLDER_ROWS, nullptr);
    m_session.CopyFrom(session);
    // If BuildRoot fails, -1 is returned with the new session already copied and `opened` still
    // false.
    if (m_buffer.BuildRoot(m_session) != 0)
        return -1;
    for (int side = 0; side < 2; ++side) {
        if (GetHost() && m_session.HasPath(side))
            GetHost()->AddRecentPath(m_session.type, side, m_session.objects[side].path);
        m_session.objects[side].ReadObjectInfo();
    }
    CCompareDoc::OpenComparison(m_session);
    // `opened` is set only after the base class has opened the session.
    m_session.opened = true;
    UpdateAllViews(nullptr, HINT_TITLE, nullptr);
    return 0;
}

FOLDER_COMPARE_CONTEXT CFolderCompareDoc::MakeContext(const std::atomic<bool>* stop, bool wholeTree)
{
    FOLDER_COMPARE_CONTEXT context;
    context.session = &m_session;
    context.settings = m_methodSettings;
    context.textComparer = m_textComparer;
    // The progress combines the document's sink with the caller's stop flag, which may be null.
    context.progress = CProgress(GetProgressSink(), stop);
    context.listingWholeTree = wholeTree;
    context.comparedCount = &m_comparedCount;
    context.workers = m_workers.get();
    return context;
}

int CFolderCompareDoc::RunOnRoot(const std::atomic<bool>* stop, CompareDepth depth,
                                 ListingMode listing, ResetMode reset)
{
    CFolderCompareItem* root = GetRoot();
    // With no root, nothing runs and the phase is left as it was.
    if (!root)
        return 0;
    m_buffer.SetPhase(PHASE_COMPARING);
    const FOLDER_COMPARE_CONTEXT context = MakeContext(stop, depth == CompareDepth::WholeTree);
    context.progress.Begin();
    const int status = root->CompareRecursive(context, depth, listing, reset);
    context.progress.End();
    // A stopped run shows neither compared nor a result, so a partly compared tree is never shown
    // as finished.
    if (status == TASK_STOPPED) {
        m_buffer.SetPhase(PHASE_NOT_COMPARED);
        m_buffer.SetResult(RESULT_UNKNOWN);
        return status;
    }
    m_buffer.SetPhase(PHASE_COMPARED);
    m_buffer.ComputeResult();
    // The compare time is stamped only after a run that was not stopped.
    m_session.lastCompareTime = std::time(nullptr);
    return status;
}

int CFolderCompareDoc::Compare(ListingMode listing, const std::atomic<bool>* stop)
{
    // The auto-scan option chooses between a whole-tree run and a one-level run, and Compare
    // always resets earlier pair results.
    const bool wholeTree = (m_session.options & FCO_AUTO_SCAN_SUBFOLDERS) != 0;
    return RunOnRoot(stop, wholeTree ? CompareDepth::WholeTree : CompareDepth::OneLevel, listing,
                     ResetMode::Reset);
}

int CFolderCompareDoc::Reload(const std::atomic<bool>* stop)
{
    // A copy is taken because OpenComparison rewrites m_session from its argument.
    const CFolderCompareSession own = m_session;
    if (OpenComparison(own) != 0)
        return -1;
    return Compare(ListingMode::Rescan, stop);
}

int CFolderCompareDoc::PrepareAll(const std::atomic<bool>* stop)
{
    // ResetMode::Keep leaves the pairs already compared as they are, while every folder is listed
    // again.
    return RunOnRoot(stop, CompareDepth::WholeTree, ListingMode::Rescan, ResetMode::Keep);
}

int CFolderCompareDoc::ExpandItem(CFolderCompareItem& item, const std::atomic<bool>* stop)
{
    // Only an item whose HasChildren is 1 is compared; any other value returns 0 with nothing
    // done.
    if (item.HasChildren() != 1)
        return 0;
    m_buffer.SetPhase(PHASE_COMPARING);
    const FOLDER_COMPARE_CONTEXT context = MakeContext(stop, false);
    context.progress.Begin();
    const int status = item.CompareRecursive(context, CompareDepth::OneLevel, ListingMode::Rescan,
                                             ResetMode::Reset);
    context.progress.End();
    item.UpdateState();
    m_buffer.SetPhase(PHASE_COMPARED);
    m_buffer.ComputeResult();
    return status;
}

int CFolderCompareDoc::ExpandBelow(CFolderCompareItem& item, const std::atomic<bool>* stop)
{
    // ExpandItem's result is checked only for TASK_STOPPED; any other status continues the walk.
    if (item.HasChildren() == 1 && ExpandItem(item, stop) == TASK_STOPPED)
        return TASK_STOPPED;
    // A child is entered whenever its HasChildren is non-zero, and the recursion stops at the
    // first stop.
    for (const auto& child : item.GetChildren())
        if (child->HasChildren() != 0 && ExpandBelow(*child, stop) == TASK_STOPPED)
            return TASK_STOPPED;
    return 0;
}

int CFolderCompareDoc::ExpandAll(const std::atomic<bool>* stop)
{
    CFolderCompareItem* root = GetRoot();
    return root ? ExpandBelow(*root, stop) : 0;
}

int CFolderCompareDoc::RefreshItems(const std::vector<CFolderCompareItem*>& items,
                                    ListingMode listing, const std::atomic<bool>* stop)
{
    m_buffer.SetPhase(PHASE_COMPARING);
    const FOLDER_COMPARE_CONTEXT context = MakeContext(stop, false);
    context.progress.Begin();
    int status = 0;
    // Null entries are skipped, and the first non-zero status ends the loop, leaving the later
    // items unrefreshed.
    for (CFolderCompareItem* item : items)
        if (item && (status = item->RefreshOne(context, true, listing, ResetMode::Reset)) != 0)
            break;
    context.progress.End();
    m_buffer.SetPhase(PHASE_COMPARED);
    m_buffer.ComputeResult();
    return status;
}

int CFolderCompareDoc::RecompareContents(const std::vector<CFolderCompareItem*>& items,
                                         uint32_t method, const std::atomic<bool>* stop)
{
    // Unlike the other runs, this one leaves the buffer's phase alone and only recomputes the
    // result.
    const FOLDER_COMPARE_CONTEXT context = MakeContext(stop, false);
    context.progress.Begin();
    int status = 0;
    for (CFolderCompareItem* item : items)
        if (item && (status = item->RecompareContents(method, context)) != 0)
            break;
    context.progress.End();
    m_buffer.ComputeResult();
    return status;
}

void CFolderCompareDoc::SwapPanes()
{
    // With no root, even the session keeps its sides.
    if (!GetRoot())
        return;
    // Session and buffer swap together, and the recent paths are recorded again under their new
    // sides.
    m_session.SwapSides();
    m_buffer.SwapSides();
    for (int side = 0; side < 2; ++side)
        if (GetHost() && m_session.HasPath(side))
            GetHost()->AddRecentPath(m_session.type, side, m_session.objects[side].path);
    UpdateAllViews(nullptr, HINT_FOLDER_SWAPPED, nullptr);
    UpdateAllViews(nullptr, HINT_TITLE, nullptr);
}

SettingsEffect CFolderCompareDoc::ApplySettings(const CFolderCompareSession& changed)
{
    // The read-only flags are applied on every call, even when the result is Nothing.
    for (int side = 0; side < 2; ++side)
        SetSideReadOnly(side, (changed.objects[side].flags & OBJ_READ_ONLY) != 0);
    for (int side = 0; side < 2; ++side) {
        // The first side whose path changed makes the whole session get copied and asks for a
        // reload; nothing else is compared then.
        if (!IsSamePath(changed.objects[side].path, m_session.objects[side].path)) {
            m_session.CopyFrom(changed);
            return SettingsEffect::Reload;
        }
    }
    // Otherwise, only options, methods and filters are compared and copied.
    if (changed.options == m_session.options && changed.methods == m_session.methods &&
        changed.filters == m_session.filters)
        return SettingsEffect::Nothing;
    m_session.options = changed.options;
    m_session.methods = changed.methods;
    m_session.filters = changed.filters;
    return SettingsEffect::Recompare;
}

std::string CFolderCompareDoc::GetMethodsText(uint32_t methods)
{
    // The text follows this table's order, not the order of the flag bits.
    static const std::pair<uint32_t, const char*> names[] = {{FCM_TIME, "time"},
                                                             {FCM_SIZE, "size"},
                                                             {FCM_ATTRIBUTES, "attributes"},
                                                             {FCM_TYPE, "type"},
                                                             {FCM_VERSION, "version"},
                                                             {FCM_CRC32, "CRC"},
                                                             {FCM_BINARY, "binary content"},
                                                             {FCM_TEXT, "text content"}};
    std::vector<const char*> used;
    for (const auto& [flag, name] : names)
        if (methods & flag)
            used.push_back(name);
    // With no method set, only the names are compared.
    if (used.empty())
        return "names";
    std::string text = used.front();
    // For example, time, size and CRC give "time, size and CRC"; two methods give "time and size".
    for (size_t i = 1; i < used.size(); ++i)
        text += std::string(i + 1 == used.size() ? " and " : ", ") + used[i];
    return text;
}

std::string CFolderCompareDoc::GetDifferencesText(bool namingMethods) const
{
    ALL_COUNTS counts;
    if (const CFolderCompareItem* root = GetRoot()) {
        root->CountAll(counts, true);
        // The bool adds 1 when the root itself is unreadable.
        counts.unlistedFolders += root->IsUnreadable();
    }
    std::string text;
    if (counts.differences > 0) {
        text = std::to_string(counts.differences) + " differences";
    } else if (counts.unlistedFolders == 0 && counts.uncomparedFolders == 0) {
        text = m_buffer.GetStateText();
        if (namingMethods && m_buffer.GetPhase() == PHASE_COMPARED &&
            m_buffer.GetResult() == RESULT_IDENTICAL)
            text += " by " + GetMethodsText(m_session.methods);
        return text;
    }
    const auto append = [&text](const std::string& part) {
        text += (text.empty() ? "" : ", ") + part;
    };
    // For example, 0 differences, 1 unreadable folder and 3 uncompared folders give "1 folder
    // could not be read, 3 folders not yet compared". With no unreadable folder, the same case
    // gives "Not fully compared: 3 folders not yet compared".
    if (counts.unlistedFolders > 0)
        append(std::to_string(counts.unlistedFolders) + (counts.unlistedFolders == 1
                                                             ? " folder could not be read"
                                                             : " folders could not be read"));
    if (counts.uncomparedFolders > 0) {
        // Without a difference found so far, the folders not yet compared are what stands
        // between the user and "Identical".
        if (text.empty())
            text = "Not fully compared: ";
        else
            text += ", ";
        text += std::to_string(counts.uncomparedFolders) + (counts.uncomparedFolders == 1
                                                                ? " folder not yet compared"
                                                                : " folders not yet compared");
    }
    return text;
}

std::string CFolderCompareDoc::GetSideText(int side) const
{
    SIDE_COUNTS counts;
    if (const CFolderCompareItem* root = GetRoot())
        root->CountSide(side, counts, true);
    // For example, 1 file, 0 newer and 2 orphans give "1 file, 0 newer, 2 orphans".
    return std::to_string(counts.files) + " file" + PluralS(counts.files) + ", " +
           std::to_string(counts.newer) + " newer, " + std::to_string(counts.orphans) + " orphan" +
           PluralS(counts.orphans);
}

std::string CFolderCompareDoc::GetSizeText(const CFolderCompareItem& item)
{
    if (item.IsDirectory())
        return std::string();
    const CFolderItem* left = item.GetNode(SIDE_LEFT);
    const CFolderItem* right = item.GetNode(SIDE_RIGHT);
    int relation = RESULT_IDENTICAL;
    // Equal sizes or a missing side keep the relation at identical; RelationSign still shows ":"
    // for the missing side.
    if (left && right && left->GetSize() != right->GetSize())
        relation = left->GetSize() > right->GetSize() ? RESULT_LEFT_GREATER : RESULT_RIGHT_GREATER;
    return (left ? left->GetSizeString() : std::string()) + " " + RelationSign(item, relation) +
           " " + (right ? right->GetSizeString() : std::string());
}

std::string CFolderCompareDoc::GetTimeText(const CFolderCompareItem& item)
{
    if (item.IsDirectory())
        return std::string();
    const CFolderItem* left = item.GetNode(SIDE_LEFT);
    const CFolderItem* right = item.GetNode(SIDE_RIGHT);
    // The stored time relation wins. Only when it is unknown are the raw file times compared,
    // exactly, with no tolerance.
    int relation = item.timeRelation;
    if (relation == RESULT_UNKNOWN && left && right &&
        left->GetLastWriteFileTime() != right->GetLastWriteFileTime())
        relation = left->GetLastWriteFileTime() > right->GetLastWriteFileTime()
                       ? RESULT_LEFT_GREATER
                       : RESULT_RIGHT_GREATER;
    return (left ? left->GetLastWriteTimeString() : std::string()) + " " +
           RelationSign(item, relation) + " " +
           (right ? right->GetLastWriteTimeString() : std::string());
}

void CFolderCompareDoc::SetDisplayFilter(uint32_t word)
{
    // When SetWord reports false, nothing is stored and nothing is redrawn.
    if (!m_displayFilter.SetWord(word))
        return;
    // The new word goes back to the settings, where the constructor of the next document reads it.
    CFolderCompareSettings::Instance().m_displayFilters =
        static_cast<int>(m_displayFilter.GetWord());
    UpdateAllViews(nullptr, HINT_FOLDER_ROWS, nullptr);
}

void CFolderCompareDoc::ToggleSuppressFilters()
{
    m_displayFilter.SetSuppressed(!m_displayFilter.IsSuppressed());
    UpdateAllViews(nullptr, HINT_FOLDER_ROWS, nullptr);
}

void CFolderCompareDoc::HideItems(const std::vector<CFolderCompareItem*>& items)
{
    for (CFolderCompareItem* item : items)
        if (item)
            item->SetHidden(true);
    UpdateAllViews(nullptr, HINT_FOLDER_ROWS, nullptr);
}

void CFolderCompareDoc::ExcludeItems(const std::vector<CFolderCompareItem*>& items)
{
    m_displayFilter.SetSuppressed(false);
    for (CFolderCompareItem* item : items) {
        if (!item)
            continue;
        // A folder's name goes to the folder filters: in the file filters it would not keep
        // the folder out of the next run.
        std::string& list = item->IsDirectory() ? m_session.filters.folders.name.exclude
                                                : m_session.filters.files.name.exclude;
        // Patterns are separated by ';'. For example, a list holding "*.tmp" gets "*.tmp;"
        // followed by the escaped name.
        if (!list.empty())
            list += ';';
        list += EscapePatternName(item->GetName());
        // The item is marked at once and its ancestors updated without a new run; the overall
        // result is recomputed once, after the loop.
        item->SetExcluded(true);
        item->UpdateAbove();
    }
    m_buffer.ComputeResult();
    UpdateAllViews(nullptr, HINT_FOLDER_ROWS, nullptr);
}

void CFolderCompareDoc::ShowHiddenItems()
{
    if (CFolderCompareItem* root = GetRoot()) {
        root->SetHidden(false);
        // The root is unhidden first, then all the flags below it are cleared.
        root->ClearHiddenOfChildren();
    }
    UpdateAllViews(nullptr, HINT_FOLDER_ROWS, nullptr);
}

std::vector<std::string> CFolderCompareDoc::GetFileTypesInUse(bool recursive) const
{
    std::vector<std::string> patterns;
    std::set<std::string> seen;
    if (const CFolderCompareItem* root = GetRoot()) {
        ForEachBelow(*root, recursive, [&](const CFolderCompareItem& item) {
            if (item.IsDirectory())
                return;
            for (int side = 0; side < 2; ++side) {
                const CFolderItem* node = item.GetNode(side);
                const std::string extension = node ? node->GetExtension() : std::string();
                // Extensions are deduplicated ignoring ASCII case, and the first spelling is kept:
                // after ".TXT", a later ".txt" adds nothing.
                if (!extension.empty() && seen.insert(FoldAscii(extension)).second)
                    patterns.push_back("*" + extension);
            }
        });
    }
    return patterns;
}

std::vector<std::string> CFolderCompareDoc::GetFoldersInUse(bool recursive) const
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    if (const CFolderCompareItem* root = GetRoot()) {
        ForEachBelow(*root, recursive, [&](const CFolderCompareItem& item) {
            // "." and ".." are skipped, and names are deduplicated ignoring ASCII case, keeping
            // the first spelling.
            if (item.IsDirectory() && !item.IsDots() &&
                seen.insert(FoldAscii(item.GetName())).second)
                names.push_back(item.GetName());
        });
    }
    return names;
}

#include "SyncRun.h"

#include "folder/Folder.h"
#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>

std::string GetSyncStatusText(SyncAction action)
{
    switch (action) {
    case SyncAction::CopyToRight:
        return "Copying from left to right";
    case SyncAction::CopyToLeft:
        return "Copying from right to left";
    case SyncAction::DeleteLeft:
        return "Deleting left";
    case SyncAction::DeleteRight:
        return "Deleting right";
    case SyncAction::None:
        break;
    }
    return std::string();
}

namespace {

// A folder that cannot be read may hold anything: only one read empty holds nothing.
bool HoldsNothing(const CFolderItem& node)
{
    std::vector<FINDDATA> entries;
    return node.AsFolder() && ListFolder(node.GetPath(), entries) == 0 && entries.empty();
}

// The side whose folders the target of the action is made like.
int GetSourceSide(SyncAction action)
{
    return action == SyncAction::CopyToRight || action == SyncAction::DeleteRight ? SIDE_LEFT
                                                                                  : SIDE_RIGHT;
}

// Whether the entry on disk is still the one the node was read from: the same kind (file,
// folder, link, special file), and for a file the same size and time. A link is the entry
// itself, whatever happened where it leads; a folder's time changes with every entry made or
// removed in it, so it counts only when `folderTime`.
bool MatchesDisk(const CFolderItem& node, bool folderTime)
{
    constexpr uint32_t kinds = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    FINDDATA data;
    if (!GetFindData(node.GetPath(), data) ||
        (data.attributes & kinds) != (node.GetAttributes() & kinds))
        return false;
    if (IsLinkNode(node))
        return true;
    if (node.IsFolder())
        return !folderTime || data.lastWriteTime == node.GetLastWriteFileTime();
    return data.size == node.GetSize() && data.lastWriteTime == node.GetLastWriteFileTime();
}

// Whether the folder above the item holds on `side` an entry of the item's name that is still
// as the comparison read it: a pair of another kind (a folder where the item is a file).
bool IsKnownEntry(const CFolderCompareItem& item, int side)
{
    const CFolderCompareItem* parent = item.GetParent();
    const CFolderItem* node = item.GetNode(1 - side);
    const CFolder* folder =
        parent && parent->HasSide(side) ? parent->GetNode(side)->AsFolder() : nullptr;
    if (!folder || !node)
        return false;
    for (const auto& child : folder->GetChildren())
        if (child->GetName() == node->GetName())
            return MatchesDisk(*child, true);
    return false;
}

// Where the item's entry on `side` is, or would be made by a copy: below the nearest folder
// above it that the side has, by the names of the other side. "" when no such folder is known.
std::string PathOnSide(const CFolderCompareItem& item, int side)
{
    std::vector<std::string> names;
    const CFolderCompareItem* at = &item;
    for (; at && !at->HasSide(side); at = at->GetParent()) {
        const CFolderItem* other = at->GetNode(1 - side);
        if (!other)
            return std::string();
        names.push_back(other->GetName());
    }
    if (!at)
        return std::string();
    std::string path = at->GetNode(side)->GetPath();
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path = JoinPath(path, *name);
    return path;
}

ITEM_OPERATION_CONTEXT WithFlags(ITEM_OPERATION_CONTEXT context, const SYNC_OPTIONS& options)
{
    context.flags = FOF_SILENT | (options.useTrash ? FOF_ALLOWUNDO : 0) |
                    (options.noConfirmation ? FOF_NOCONFIRMATION : 0);
    return context;
}

} // namespace

CSyncRun::CSyncRun(CSyncPlan& plan, const SYNC_OPTIONS& options,
                   const ITEM_OPERATION_CONTEXT& context)
    : m_plan(plan), m_context(WithFlags(context, options)), m_executor(m_context)
{
}

int CSyncRun::Run(const CProgress& progress)
{
    m_log.clear();
    m_errors = 0;
    progress.Begin();
    progress.SetRange(m_plan.List(SIDE_LEFT).size() + m_plan.List(SIDE_RIGHT).size());
    for (const SYNC_SKIPPED& skipped : m_plan.Skipped()) {
        AddLine(skipped.entry + " - Skipped");
        AddLine(skipped.message);
    }
    uint64_t position = 0;
    const SyncType type = m_plan.GetType();
    const bool mirror = type == SyncType::MirrorRight || type == SyncType::MirrorLeft;
    // A mirror deletes first: what the target has in the way of an entry of the source of
    // another kind (a folder where the source has a file, or the reverse) is gone before the
    // entry is copied to its place.
    const int first = type == SyncType::MirrorRight ? SIDE_RIGHT : SIDE_LEFT;
    bool complete = RunList(first, position, progress) && RunList(1 - first, position, progress);
    if (complete && m_plan.GetRoot() && mirror) {
        CompleteMirror(*m_plan.GetRoot(), type == SyncType::MirrorRight ? SIDE_LEFT : SIDE_RIGHT,
                       progress);
        complete = !progress.StopRequested();
    }
    // Every folder the run wrote into takes the time of its source folder, as a copy of the
    // tree would have it; a stopped run keeps those it reached.
    std::vector<std::string> failures;
    m_executor.KeepFolderTimes(&failures);
    for (std::string& failure : failures)
        AddLine(std::move(failure));
    if (m_plan.GetRoot())
        m_plan.GetRoot()->UpdateState();
    m_status = complete ? "Finished!" : "Aborted!";
    AddLine(m_status);
    progress.SetText(m_status);
    progress.End();
    return complete ? 0 : TASK_STOPPED;
}

bool CSyncRun::RunList(int side, uint64_t& position, const CProgress& progress)
{
    const SyncAction action = GetListAction(m_plan.GetType(), side);
    for (const SYNC_ENTRY& entry : m_plan.List(side)) {
        if (progress.StopRequested())
            return false;
        if (entry.checked)
            RunEntry(*entry.item, action, progress, true);
        progress.SetPosition(++position);
    }
    return true;
}

bool CSyncRun::RunEntry(CFolderCompareItem& item, SyncAction action, const CProgress& progress,
                        bool planned)
{
    const std::string status = GetSyncStatusText(action);
    progress.SetText(status + ": " + item.GetName());
    AddLine(item.GetName() + " - " + status);
    // The item may be gone after a deletion; the folder above it stays.
    CFolderCompareItem* parent = item.GetParent();
    const bool done = Act(item, action, planned) == 0;
    // Folders made on the way wrote into the folders above them as well.
    for (CFolderCompareItem* folder = done ? parent : nullptr; folder; folder = folder->GetParent())
        m_executor.NoteFolderWritten(*folder, GetSourceSide(action));
    AddLine(done ? "OK" : "ERROR!");
    m_errors += !done;
    return done;
}

void CSyncRun::AddLine(std::string line)
{
    if (m_listener)
        m_listener(line);
    m_log.push_back(std::move(line));
}

int CSyncRun::Act(CFolderCompareItem& item, SyncAction action, bool planned)
{
    switch (action) {
    case SyncAction::CopyToRight:
        return Copy(item, SIDE_LEFT, planned);
    case SyncAction::CopyToLeft:
        return Copy(item, SIDE_RIGHT, planned);
    case SyncAction::DeleteLeft:
        return Delete(item, SIDE_LEFT, planned);
    case SyncAction::DeleteRight:
        return Delete(item, SIDE_RIGHT, planned);
    case SyncAction::None:
        break;
    }
    return -1;
}

int CSyncRun::Copy(CFolderCompareItem& item, int sourceSide, bool planned)
{
    const int targetSide = 1 - sourceSide;
    if (!IsAsPlanned(item, targetSide, planned))
        return -1;
    // A link and a real folder of one name: the target's entry goes first (a link as the
    // link, a folder with what it holds), and the source's is copied to its place.
    const CFolderItem* source = item.GetNode(sourceSide);
    const CFolderItem* target = item.GetNode(targetSide);
    if (source && target && item.IsDirectory() && IsLinkNode(*source) != IsLinkNode(*target) &&
        m_executor.Delete(item, SideMaskOf(targetSide)) != 0)
        return -1;
    return m_executor.Copy(item, sourceSide, CopyMode::Whole);
}

int CSyncRun::Delete(CFolderCompareItem& item, int side, bool planned)
{
    if (!IsAsPlanned(item, side, planned))
        return -1;
    return m_executor.Delete(item, SideMaskOf(side));
}

bool CSyncRun::IsAsPlanned(const CFolderCompareItem& item, int side, bool planned)
{
    const CFolderItem* node = item.GetNode(side);
    std::string path;
    bool same = false;
    if (node) {
        path = node->GetPath();
        same = MatchesDisk(*node, planned);
    } else {
        // A copy to a new name: nothing may have come there meanwhile. An entry of another
        // kind that the comparison shows there was seen by the plan: the copy fails on it.
        path = PathOnSide(item, side);
        struct stat st {};
        same = path.empty() ||
               (lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) ||
               IsKnownEntry(item, side);
    }
    if (!same)
        AddLine("Not done: \"" + path + "\" changed since the plan was made.");
    return same;
}

void CSyncRun::CompleteMirror(CFolderCompareItem& item, int sourceSide, const CProgress& progress)
{
    const int targetSide = 1 - sourceSide;
    std::vector<CFolderCompareItem*> folders;
    for (const auto& child : item.GetChildren())
        if (child->IsDirectory() && !child->IsDots() && m_plan.RowTest()(*child) &&
            !IsLinkEntry(*child) && !IsUnlisted(*child))
            folders.push_back(child.get());
    for (CFolderCompareItem* folder : folders) {
        if (progress.StopRequested())
            return;
        // What lies below goes first, so a folder emptied that way goes too.
        CompleteMirror(*folder, sourceSide, progress);
        const bool targetOnly = !folder->HasSide(sourceSide) && folder->HasSide(targetSide);
        const bool sourceOnly = folder->HasSide(sourceSide) && !folder->HasSide(targetSide);
        if (targetOnly && HoldsNothing(*folder->GetNode(targetSide)))
            RunEntry(*folder,
                     sourceSide == SIDE_LEFT ? SyncAction::DeleteRight : SyncAction::DeleteLeft,
                     progress, false);
        else if (sourceOnly && HoldsNothing(*folder->GetNode(sourceSide)))
            RunEntry(*folder,
                     sourceSide == SIDE_LEFT ? SyncAction::CopyToRight : SyncAction::CopyToLeft,
                     progress, false);
    }
}

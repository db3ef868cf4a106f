#include "SyncRun.h"

#include "folder/Folder.h"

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

bool HoldsNothing(const CFolderItem& node)
{
    const CFolder* folder = node.AsFolder();
    return folder && !folder->HasMatchingEntry([](const FINDDATA&) { return true; });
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
    uint64_t position = 0;
    bool complete =
        RunList(SIDE_LEFT, position, progress) && RunList(SIDE_RIGHT, position, progress);
    const SyncType type = m_plan.GetType();
    if (complete && m_plan.GetRoot() &&
        (type == SyncType::MirrorRight || type == SyncType::MirrorLeft)) {
        CompleteMirror(*m_plan.GetRoot(), type == SyncType::MirrorRight ? SIDE_LEFT : SIDE_RIGHT,
                       progress);
        complete = !progress.StopRequested();
    }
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
            RunEntry(*entry.item, action, progress);
        progress.SetPosition(++position);
    }
    return true;
}

bool CSyncRun::RunEntry(CFolderCompareItem& item, SyncAction action, const CProgress& progress)
{
    const std::string status = GetSyncStatusText(action);
    progress.SetText(status + ": " + item.GetName());
    AddLine(item.GetName() + " - " + status);
    const bool done = Act(item, action) == 0;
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

int CSyncRun::Act(CFolderCompareItem& item, SyncAction action)
{
    switch (action) {
    case SyncAction::CopyToRight:
        return m_executor.Copy(item, SIDE_LEFT, CopyMode::Whole);
    case SyncAction::CopyToLeft:
        return m_executor.Copy(item, SIDE_RIGHT, CopyMode::Whole);
    case SyncAction::DeleteLeft:
        return m_executor.Delete(item, SIDE_MASK_LEFT);
    case SyncAction::DeleteRight:
        return m_executor.Delete(item, SIDE_MASK_RIGHT);
    case SyncAction::None:
        break;
    }
    return -1;
}

void CSyncRun::CompleteMirror(CFolderCompareItem& item, int sourceSide, const CProgress& progress)
{
    const int targetSide = 1 - sourceSide;
    std::vector<CFolderCompareItem*> folders;
    for (const auto& child : item.GetChildren())
        if (child->IsDirectory() && !child->IsDots() && m_plan.RowTest()(*child))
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
                     progress);
        else if (sourceOnly && HoldsNothing(*folder->GetNode(sourceSide)))
            RunEntry(*folder,
                     sourceSide == SIDE_LEFT ? SyncAction::CopyToRight : SyncAction::CopyToLeft,
                     progress);
    }
}

/*
 * Drives one operation over its items with a single executor and records done, failed and stopped
 * in the outcome. The task is the executor's observer, so an item removed along the way leaves the
 * pending set before it is freed, and each notification is then passed on to the caller's
 * observer.
 */
#include "FileOperationTask.h"

#include "folder/FolderCompareDoc.h"

CFileOperationTask::CFileOperationTask(CFileOperation& operation, IItemObserver* observer,
                                       IPrompt* prompt)
    : m_operation(operation), m_observer(observer), m_prompt(prompt)
{
}

int CFileOperationTask::Run(const CProgress& progress)
{
    const std::vector<CFolderCompareItem*>& items = m_operation.GetItems();
    // Each run starts from all items and a fresh outcome.
    m_pending = {items.begin(), items.end()};
    m_outcome = {};
    FOLDER_COMPARE_CONTEXT compare;
    // Without a document there is no comparison context, so the executor does no re-comparing or
    // rescanning.
    if (CFolderCompareDoc* doc = m_operation.GetDoc()) {
        compare.session = &doc->GetFolderSession();
        compare.settings = FOLDER_METHOD_SETTINGS::FromSettings();
    }
    ITEM_OPERATION_CONTEXT context;
    context.flags = m_operation.GetFlags();
    context.prompt = m_prompt;
    context.observer = this;
    context.compare = compare.session ? &compare : nullptr;
    CItemExecutor executor(context);

    progress.Begin();
    progress.SetRange(items.size());
    uint64_t position = 0;
    for (CFolderCompareItem* item : items) {
        if (progress.StopRequested()) {
            m_outcome.stopped = true;
            break;
        }
        // Erase succeeds only for an item still pending: one removed by an earlier item, or listed
        // twice, is skipped untouched, and the position still advances.
        if (m_pending.erase(item) != 0) {
            progress.SetText(m_operation.GetProgressTitle() + ": " + item->GetName());
            if (m_operation.Execute(*item, executor) == 0)
                ++m_outcome.done;
            else
                ++m_outcome.failed;
        }
        progress.SetPosition(++position);
    }
    // Runs after a stop too, so folders made before it still get their source times back.
    executor.KeepFolderTimes();
    progress.End();
    // Failures don't change the result: with three items and one failing, done is 2, failed 1, and
    // Run returns 0.
    return m_outcome.stopped ? TASK_STOPPED : 0;
}

void CFileOperationTask::OnChildAdded(CFolderCompareItem& item)
{
    if (m_observer)
        m_observer->OnChildAdded(item);
}

void CFileOperationTask::OnItemRemoving(CFolderCompareItem& item)
{
    // Erased by pointer value before passing it on, so the loop never reaches an item about to be
    // freed.
    m_pending.erase(&item);
    if (m_observer)
        m_observer->OnItemRemoving(item);
}

void CFileOperationTask::OnNodesChanged(CFolderCompareItem& item, bool descendants)
{
    if (m_observer)
        m_observer->OnNodesChanged(item, descendants);
}

void CFileOperationTask::OnTimeOrAttributesChanged(CFolderCompareItem& item)
{
    if (m_observer)
        m_observer->OnTimeOrAttributesChanged(item);
}

void CFileOperationTask::OnPartlyRenamed(CFolderCompareItem& parent)
{
    if (m_observer)
        m_observer->OnPartlyRenamed(parent);
}

void CFileOperationTask::OnFolderAdded(CFolderCompareItem& parent)
{
    if (m_observer)
        m_observer->OnFolderAdded(parent);
}

// Runs a file operation over its items one after the other, on whichever thread the caller
// chose: the logic of the progress window. Progress and cancelling go through CProgress; a
// cancel is honoured between items, so each item is either done or untouched.
#pragma once

#include "FileOperation.h"
#include "ItemObserver.h"
#include "platform/Progress.h"

#include <unordered_set>

struct FILE_OPERATION_OUTCOME {
    int done = 0;
    int failed = 0;
    bool stopped = false;
    bool operator==(const FILE_OPERATION_OUTCOME&) const = default;
};

// The items' notifications go to `observer` (may be null), with the thread rules of
// IItemObserver. An item freed by an earlier item of the same run (a file inside a deleted
// folder) is skipped, never touched.
class CFileOperationTask : public IItemObserver {
public:
    CFileOperationTask(CFileOperation& operation, IItemObserver* observer = nullptr,
                       IPrompt* prompt = nullptr);

    // 0 when every item was tried, TASK_STOPPED when the stop flag ended the run early. A
    // failing item is counted and the run goes on. A progress window runs it as the task
    // of a CProcessTask titled with the operation's progressive name.
    int Run(const CProgress& progress = {});
    const FILE_OPERATION_OUTCOME& Outcome() const { return m_outcome; }

    void OnChildAdded(CFolderCompareItem& item) override;
    void OnItemRemoving(CFolderCompareItem& item) override;
    void OnNodesChanged(CFolderCompareItem& item, bool descendants) override;
    void OnTimeOrAttributesChanged(CFolderCompareItem& item) override;
    void OnPartlyRenamed(CFolderCompareItem& parent) override;
    void OnFolderAdded(CFolderCompareItem& parent) override;

private:
    CFileOperation& m_operation;
    IItemObserver* m_observer;
    IPrompt* m_prompt;
    std::unordered_set<const CFolderCompareItem*> m_pending;
    FILE_OPERATION_OUTCOME m_outcome;
};

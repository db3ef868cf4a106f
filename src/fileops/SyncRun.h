// Carries out the checked entries of a synchronisation plan with the item executors, writing
// the log the wizard's last page shows: the logic of that page, on the caller's thread.
#pragma once

#include "ItemExecutor.h"
#include "SyncPlan.h"

#include <functional>
#include <string>
#include <vector>

struct SYNC_OPTIONS {
    bool useTrash = true;       // "&Use recycle bin if possible"
    bool noConfirmation = true; // "&No confirmation": replace without asking
};

// The status text and the log line of an action: "Copying from left to right" and
// "%s - Copying from left to right".
std::string GetSyncStatusText(SyncAction action);

// A failing entry is logged "ERROR!", counted, and the run goes on. A stop request is honoured
// between entries: every entry is either done or untouched and its item matches the disk.
// Just before it acts, each entry checks that what it replaces or deletes is still what the
// plan saw (and that nothing came where a copy makes a new entry); one that changed is left
// alone and fails. The folders the plan skipped are logged first. A mirror runs its deletions
// before its copies, then deletes the one-sided folders on the target that hold nothing any
// more and makes the empty one-sided folders of the source on the target, so the target ends
// equal to the source.
class CSyncRun {
public:
    CSyncRun(CSyncPlan& plan, const SYNC_OPTIONS& options, const ITEM_OPERATION_CONTEXT& context);

    // 0 when the run went to its end, TASK_STOPPED when the stop flag ended it.
    int Run(const CProgress& progress = {});

    // Called on the run's thread with each line as it is added to the log, so that a window
    // can show the log while the run goes on.
    using LogListener = std::function<void(const std::string& line)>;
    void SetLogListener(LogListener listener) { m_listener = std::move(listener); }

    const std::vector<std::string>& Log() const { return m_log; }
    int ErrorCount() const { return m_errors; }
    // The folders the plan left out because they could not be listed.
    int SkippedCount() const { return static_cast<int>(m_plan.Skipped().size()); }
    // "Finished!" or "Aborted!" once the run has ended.
    const std::string& Status() const { return m_status; }

private:
    bool RunList(int side, uint64_t& position, const CProgress& progress);
    // `planned`: an entry of the plan, rather than a folder the mirror completes.
    bool RunEntry(CFolderCompareItem& item, SyncAction action, const CProgress& progress,
                  bool planned);
    int Act(CFolderCompareItem& item, SyncAction action, bool planned);
    int Copy(CFolderCompareItem& item, int sourceSide, bool planned);
    int Delete(CFolderCompareItem& item, int side, bool planned);
    // Whether the item's entry on `side` is still as the plan saw it; logs why not.
    bool IsAsPlanned(const CFolderCompareItem& item, int side, bool planned);
    void CompleteMirror(CFolderCompareItem& item, int sourceSide, const CProgress& progress);
    void AddLine(std::string line);

    CSyncPlan& m_plan;
    ITEM_OPERATION_CONTEXT m_context;
    CItemExecutor m_executor;
    std::vector<std::string> m_log;
    LogListener m_listener;
    std::string m_status;
    int m_errors = 0;
};

// Runs a folder comparison document's work on a worker thread so that the window never
// waits for it: the caller starts a run, may cancel it at any time, reads the count of pairs
// compared so far, and receives the completion as a posted message on its own thread.
#pragma once

#include "platform/BackgroundTask.h"
#include "platform/MessagePoster.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CFolderCompareDoc;

// Posted to the completion target when a run has ended; value: 0, -1 or TASK_STOPPED.
constexpr uint32_t QM_FOLDER_COMPARE_DONE = 0x5FC5;

// While a run is in progress the document belongs to the worker: the caller touches it only
// again when the completion arrives (or after Wait). The progress goes to the document's
// progress sink on the worker thread.
class CFolderCompareRunner {
public:
    CFolderCompareRunner() = default;
    // Cancels a run in progress and waits for it.
    ~CFolderCompareRunner();
    CFolderCompareRunner(const CFolderCompareRunner&) = delete;
    CFolderCompareRunner& operator=(const CFolderCompareRunner&) = delete;

    // Runs `work` (one of the document's runs, given the stop flag) on a new thread and
    // posts QM_FOLDER_COMPARE_DONE to `target` (which must outlive the run) when it ends.
    // When no thread can be made, the run ends at once with -1, posted all the same. False
    // when a run is still in progress.
    bool Start(CFolderCompareDoc& document,
               std::function<int(CFolderCompareDoc&, const std::atomic<bool>*)> work,
               IMessagePoster* target);
    // Asks the run to stop at the next pair or block of file contents.
    void Cancel() { m_task.RequestStop(); }
    // Waits until the run has ended; its status, or 0 when none was started.
    int Wait();
    bool IsRunning() const { return m_task.IsRunning(); }
    uint64_t ComparedCount() const;

private:
    std::atomic<int> m_status{0};
    CFolderCompareDoc* m_document = nullptr;
    // Last, so that it is gone (its run waited for) before the members the run writes.
    CBackgroundTask m_task;
};

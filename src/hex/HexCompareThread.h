// The worker of a hex comparison: runs a pass at the lowest priority whenever it is started and
// posts QM_HEX_COMPARE_DONE to a target when a pass ends.
#pragma once

#include "platform/BackgroundTask.h"
#include "platform/MessagePoster.h"
#include "platform/Progress.h"

class CHexCompareBuffer;

// The calling thread gives way to every other: the nicest priority a thread can have. The
// passes and the other reading of whole files behind the window run so.
void LowerThreadPriority();

// Called on the user-interface thread. Each pass runs on a thread of its own; a newer start
// aborts the running pass first and waits for it, so only the last started pass finishes and
// posts. Stop (and destruction) aborts the pass and waits for it. The target must outlive the
// worker.
class CHexCompareThread {
public:
    explicit CHexCompareThread(CHexCompareBuffer& buffer) : m_buffer(buffer) {}
    ~CHexCompareThread() { Stop(); }
    CHexCompareThread(const CHexCompareThread&) = delete;
    CHexCompareThread& operator=(const CHexCompareThread&) = delete;

    // Marks the buffer as comparing and has the worker run a pass that posts to `notify`
    // (may be none) when it ends. False when the worker could not be started.
    bool StartPass(IMessagePoster* notify);
    // Stops a running pass and waits until the worker is idle.
    void AbortPass();
    // Aborts the pass, waiting for it.
    void Stop() { AbortPass(); }
    // Passes begun after this report to `sink` (may be none), on the worker's thread; the sink
    // must outlive the worker.
    void SetProgressSink(CProcessCallback2* sink) { m_sink = sink; }
    // True while no pass runs.
    bool IsIdle() const { return !m_task.IsRunning(); }

private:
    CHexCompareBuffer& m_buffer;
    CProcessCallback2* m_sink = nullptr;
    CBackgroundTask m_task;
};

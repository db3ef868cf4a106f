// The worker of a hex comparison: one thread per comparison, at the lowest priority, that runs
// a pass whenever it is started and posts QM_HEX_COMPARE_DONE to a target when a pass ends.
#pragma once

#include "platform/MessagePoster.h"
#include "platform/Progress.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CHexCompareBuffer;

// Called on the user-interface thread. The thread is made by the first StartPass and lives
// until Stop (or destruction); between passes it waits. A newer start aborts the running pass
// first, so only the last started pass finishes and posts. The target must outlive the worker.
class CHexCompareThread {
public:
    explicit CHexCompareThread(CHexCompareBuffer& buffer) : m_buffer(buffer) {}
    ~CHexCompareThread() { Stop(); }
    CHexCompareThread(const CHexCompareThread&) = delete;
    CHexCompareThread& operator=(const CHexCompareThread&) = delete;

    // Marks the buffer as comparing and has the worker run a pass that posts to `notify`
    // (may be none) when it ends. False when the worker could not be started.
    bool StartPass(IMessagePoster* notify);
    // Stops a running pass, or forgets one not yet begun, and waits until the worker is idle.
    void AbortPass();
    // Aborts the pass and ends the thread, waiting for it.
    void Stop();
    // Passes begun after this report to `sink` (may be none), on the worker's thread; the sink
    // must outlive the worker.
    void SetProgressSink(CProcessCallback2* sink);
    // True while no pass runs or waits to run.
    bool IsIdle() const;

private:
    void Run();
    void RunOnePass(std::unique_lock<std::mutex>& lock);

    CHexCompareBuffer& m_buffer;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_start = false; // a pass was asked for and has not begun
    bool m_stop = false;
    bool m_running = false; // a pass runs now
    IMessagePoster* m_notify = nullptr;
    CProcessCallback2* m_sink = nullptr;
    std::atomic<bool> m_abort{false};
};

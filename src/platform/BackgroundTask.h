// The one way long work leaves the user-interface thread: a task runs on a thread of its own
// with a progress sink and a stop flag, and its end is posted to the thread that started it
// through IMessagePoster. Comparisons, checksums, file operations and searches all start their
// threads here.
#pragma once

#include "platform/MessagePoster.h"
#include "platform/Progress.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// Started, stopped and destroyed on one thread (the user-interface thread); the work runs on a
// thread of its own, one run at a time. When the work returns, the task counts as ended
// (IsRunning is false) and then its answer is posted, so a receiver that starts the next run
// at once finds the task free.
//
// What the destructor waits for is chosen at construction:
// - Ending::Wait: it raises the stop flag and waits until the work has returned; whatever the
//   work reads must outlive the task.
// - Ending::Leave: it raises the stop flag and returns at once; the work goes on and ends
//   alone, so it must hold what it reads itself (shared pointers), and the target of its post
//   must outlive it. Starting a run while one goes on stops that one and leaves it likewise.
class CBackgroundTask {
public:
    enum class Ending { Wait, Leave };
    // What travels with the completion message: the work's answer; nothing for a run whose
    // end nobody is to hear of (a pass stopped because a newer one replaces it).
    using Work = std::function<std::optional<MessagePayload>(const CProgress& progress)>;

    explicit CBackgroundTask(Ending ending = Ending::Wait);
    ~CBackgroundTask();
    CBackgroundTask(const CBackgroundTask&) = delete;
    CBackgroundTask& operator=(const CBackgroundTask&) = delete;

    // Runs `work` on a new thread with `sink` (may be none; called on that thread) and this
    // run's stop flag, then posts what it returned as `message` to `target` (may be none).
    // The work is kept until after the post: with Ending::Leave it may hold the target.
    // 0 when it started; -1 when it did not (the work is not run and nothing is posted): with
    // errno EBUSY when a run with Ending::Wait still goes on, EAGAIN when the system gave no
    // thread.
    int Start(Work work, CProcessCallback2* sink, IMessagePoster* target, uint32_t message);
    // The run stops where it next looks at its flag; its end is posted all the same.
    void RequestStop();
    bool IsStopRequested() const;
    // True from a successful Start until the work has returned.
    bool IsRunning() const;
    // Waits until the thread of the last run has ended (with Ending::Leave, only for a run
    // that was not left). Returns at once when none runs.
    void Wait();

private:
    // What the thread shares with the task; the thread holds it as long as it runs.
    struct RUN_STATE {
        std::atomic<bool> stop{false};
        std::atomic<bool> running{false};
    };

    void Leave();

    Ending m_ending;
    std::shared_ptr<RUN_STATE> m_state;
    std::thread m_thread;
};

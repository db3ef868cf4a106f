// A few helper threads that join the calling thread on one loop at a time, so that a folder
// comparison reads two folders, or the files of many pairs, at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The helpers start with the first loop that has work for them and end with the pool. One
// loop runs at a time, started from one thread.
class CWorkerPool {
public:
    explicit CWorkerPool(int helpers) : m_helperCount(helpers) {}
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    // Calls `task` once with every index below `count`, in rising order of start, on the
    // calling thread and the helpers; returns when every call has returned. `finished` (may
    // be empty) runs on the calling thread only, after each call made there, with the
    // number of calls finished so far on all threads, and at the end with `count` when a
    // helper finished last.
    void ForEach(size_t count, const std::function<void(size_t)>& task,
                 const std::function<void(size_t)>& finished = {});

private:
    void StartHelpers();
    void HelperLoop();
    // Takes indices until none is left; the last count of finished calls it saw.
    size_t Drain(const std::function<void(size_t)>* finished);

    const int m_helperCount;
    std::vector<std::thread> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Guarded by m_mutex: the loop in progress, counted so that a helper joins each once.
    uint64_t m_loop = 0;
    int m_busyHelpers = 0;
    bool m_quit = false;
    const std::function<void(size_t)>* m_task = nullptr;
    size_t m_count = 0;
    // The next index to hand out and the calls finished, shared by all threads of a loop.
    std::atomic<size_t> m_next{0};
    std::atomic<size_t> m_finished{0};
};

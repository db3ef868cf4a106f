// A few helper threads that join the calling thread on one loop at a time, so that a folder
// comparison lists and compares several subtrees at once.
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
    // calling thread (always index 0) and the helpers; returns when every call has returned.
    void ForEach(size_t count, const std::function<void(size_t)>& task);

private:
    void StartHelpers();
    void HelperLoop();
    // Takes indices until none is left.
    void Drain();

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
    // The next index to hand out, shared by all threads of a loop.
    std::atomic<size_t> m_next{0};
};

/*
 * Runs one indexed loop at a time on the caller and lazily started helpers: ForEach publishes the
 * task and bumps m_loop to wake them, every thread takes indices from m_next, and ForEach waits
 * until each helper has reported back.
 */
#include "WorkerPool.h"

CWorkerPool::~CWorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that a helper between its test and its wait cannot miss the
        // wake-up.
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void CWorkerPool::StartHelpers()
{
    m_helpers.reserve(m_helperCount);
    for (int i = 0; i < m_helperCount; ++i)
        m_helpers.emplace_back([this] { HelperLoop(); });
}

void CWorkerPool::ForEach(size_t count, const std::function<void(size_t)>& task)
{
    if (count == 0)
        return;
    // With one index or no helpers the loop runs inline and no thread is started.
    if (count == 1 || m_helperCount == 0) {
        for (size_t index = 0; index < count; ++index)
            task(index);
        return;
    }
    if (m_helpers.empty())
        StartHelpers();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = &task;
        m_count = count;
        // Index 0 is the caller's, so handing out starts at 1.
        m_next = 1;
        m_busyHelpers = m_helperCount;
        ++m_loop;
    }
    m_wake.notify_all();
    task(0);
    Drain();
    // The task belongs to the caller: no helper may still be inside it on return.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_busyHelpers == 0; });
    m_task = nullptr;
}

void CWorkerPool::HelperLoop()
{
    uint64_t joined = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // joined is the last loop this helper ran, so a spurious wake never runs a loop twice.
        m_wake.wait(lock, [this, joined] { return m_quit || m_loop != joined; });
        if (m_quit)
            return;
        joined = m_loop;
        lock.unlock();
        Drain();
        lock.lock();
        if (--m_busyHelpers == 0)
            m_idle.notify_one();
    }
}

void CWorkerPool::Drain()
{
    for (size_t index; (index = m_next.fetch_add(1)) < m_count;)
        (*m_task)(index);
}

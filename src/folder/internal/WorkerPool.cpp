#include "WorkerPool.h"

CWorkerPool::~CWorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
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

void CWorkerPool::ForEach(size_t count, const std::function<void(size_t)>& task,
                          const std::function<void(size_t)>& finished)
{
    if (count == 0)
        return;
    if (count == 1 || m_helperCount == 0) {
        for (size_t index = 0; index < count; ++index) {
            task(index);
            if (finished)
                finished(index + 1);
        }
        return;
    }
    if (m_helpers.empty())
        StartHelpers();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_task = &task;
        m_count = count;
        m_next = 0;
        m_finished = 0;
        m_busyHelpers = m_helperCount;
        ++m_loop;
    }
    m_wake.notify_all();
    const size_t reported = Drain(finished ? &finished : nullptr);
    {
        // The task belongs to the caller: no helper may still be inside it on return.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_busyHelpers == 0; });
        m_task = nullptr;
    }
    if (finished && reported < count)
        finished(count);
}

void CWorkerPool::HelperLoop()
{
    uint64_t joined = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this, joined] { return m_quit || m_loop != joined; });
        if (m_quit)
            return;
        joined = m_loop;
        lock.unlock();
        Drain(nullptr);
        lock.lock();
        if (--m_busyHelpers == 0)
            m_idle.notify_one();
    }
}

size_t CWorkerPool::Drain(const std::function<void(size_t)>* finished)
{
    size_t done = 0;
    for (size_t index; (index = m_next.fetch_add(1)) < m_count;) {
        (*m_task)(index);
        done = m_finished.fetch_add(1) + 1;
        if (finished)
            (*finished)(done);
    }
    return done;
}

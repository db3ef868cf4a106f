#include "HexCompareThread.h"

#include "HexCompareBuffer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

namespace {

// The calling thread gives way to every other: the nicest priority a thread can have.
void LowerPriority()
{
    constexpr int LOWEST_PRIORITY = 19;
    setpriority(PRIO_PROCESS, id_t(gettid()), LOWEST_PRIORITY);
}

} // namespace

bool CHexCompareThread::StartPass(IMessagePoster* notify)
{
    AbortPass();
    m_buffer.SetState(PHASE_COMPARING);
    std::lock_guard lock(m_mutex);
    if (!m_thread.joinable()) {
        m_stop = false;
        try {
            m_thread = std::thread(&CHexCompareThread::Run, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    m_notify = notify;
    m_start = true;
    m_changed.notify_all();
    return true;
}

void CHexCompareThread::AbortPass()
{
    std::unique_lock lock(m_mutex);
    m_start = false;
    m_abort = true;
    m_changed.wait(lock, [this] { return !m_running; });
    m_abort = false;
}

void CHexCompareThread::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_abort = true;
        m_stop = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    m_abort = false;
}

bool CHexCompareThread::IsIdle() const
{
    std::lock_guard lock(m_mutex);
    return !m_running && !m_start;
}

void CHexCompareThread::Run()
{
    LowerPriority();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_start || m_stop; });
        if (m_stop)
            break;
        RunOnePass(lock);
    }
}

void CHexCompareThread::SetProgressSink(CProcessCallback2* sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = sink;
}

void CHexCompareThread::RunOnePass(std::unique_lock<std::mutex>& lock)
{
    m_start = false;
    m_running = true;
    IMessagePoster* notify = m_notify;
    CProcessCallback2* sink = m_sink;
    lock.unlock();
    const int done = m_buffer.RunPass(CProgress(sink, &m_abort));
    lock.lock();
    m_running = false;
    if (done == 1 && notify)
        notify->Post(QM_HEX_COMPARE_DONE, MessagePayload{});
    m_changed.notify_all();
}

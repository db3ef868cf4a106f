/*
 * Runs one piece of work at a time on a thread of its own, which shares a RUN_STATE of two atomic
 * flags with the task through a shared pointer, so a detached thread keeps that state alive. Start
 * first waits for the previous run or leaves it, Leave detaches the thread and drops the state,
 * and the destructor raises the stop flag before it waits or leaves, as m_ending chooses.
 */
#include "BackgroundTask.h"

#include <cerrno>
#include <system_error>

CBackgroundTask::CBackgroundTask(Ending ending) : m_ending(ending)
{
}

CBackgroundTask::~CBackgroundTask()
{
    RequestStop();
    if (m_ending == Ending::Leave)
        Leave();
    Wait();
}

int CBackgroundTask::Start(Work work, CProcessCallback2* sink, IMessagePoster* target,
                           uint32_t message)
{
    if (IsRunning()) {
        if (m_ending == Ending::Wait) {
            errno = EBUSY;
            return -1;
        }
        RequestStop();
        Leave();
    }
    // When IsRunning is false, this joins a thread whose work has already returned. After Leave
    // the thread is no longer joinable.
    Wait();
    auto state = std::make_shared<RUN_STATE>();
    state->running = true;
    try {
        m_thread = std::thread([state, work = std::move(work), sink, target, message] {
            std::optional<MessagePayload> answer = work(CProgress(sink, &state->stop));
            state->running = false;
            if (target && answer)
                target->Post(message, std::move(*answer));
        });
    } catch (const std::system_error& error) {
        // A system_error that carries no code is reported as EAGAIN.
        errno = error.code().value() ? error.code().value() : EAGAIN;
        return -1;
    }
    m_state = std::move(state);
    return 0;
}

void CBackgroundTask::RequestStop()
{
    if (m_state)
        m_state->stop = true;
}

bool CBackgroundTask::IsStopRequested() const
{
    return m_state && m_state->stop;
}

bool CBackgroundTask::IsRunning() const
{
    return m_state && m_state->running;
}

void CBackgroundTask::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CBackgroundTask::Leave()
{
    if (m_thread.joinable())
        m_thread.detach();
    m_state.reset();
}

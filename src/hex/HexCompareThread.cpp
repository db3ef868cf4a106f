#include "HexCompareThread.h"

#include "HexCompareBuffer.h"

#include <sys/resource.h>
#include <unistd.h>

void LowerThreadPriority()
{
    constexpr int LOWEST_PRIORITY = 19;
    setpriority(PRIO_PROCESS, id_t(gettid()), LOWEST_PRIORITY);
}

bool CHexCompareThread::StartPass(IMessagePoster* notify)
{
    AbortPass();
    m_buffer.SetState(PHASE_COMPARING);
    auto pass = [this](const CProgress& progress) -> std::optional<MessagePayload> {
        LowerThreadPriority();
        // A pass that was stopped is not heard of: a newer one replaces it, or none is wanted.
        if (m_buffer.RunPass(progress) != 1)
            return std::nullopt;
        return MessagePayload{};
    };
    return m_task.Start(std::move(pass), m_sink, notify, QM_HEX_COMPARE_DONE) == 0;
}

void CHexCompareThread::AbortPass()
{
    m_task.RequestStop();
    m_task.Wait();
}

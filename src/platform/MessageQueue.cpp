/*
 * Post appends under the mutex and wakes one taker. Take waits with a predicate, so messages
 * queued before the wait are returned at once. TryTake is Take without waiting.
 */
#include "MessageQueue.h"

void CMessageQueue::Post(uint32_t message, MessagePayload payload)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(PostedMessage{message, std::move(payload)});
    }
    // Notified after the lock is released, so the woken taker can take the mutex immediately.
    m_arrived.notify_one();
}

std::optional<PostedMessage> CMessageQueue::TryTake()
{
    return Take(std::chrono::milliseconds(0));
}

std::optional<PostedMessage> CMessageQueue::Take(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (!m_arrived.wait_for(lock, timeout, [this] { return !m_messages.empty(); }))
        return std::nullopt;
    PostedMessage front = std::move(m_messages.front());
    m_messages.pop_front();
    return front;
}

size_t CMessageQueue::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

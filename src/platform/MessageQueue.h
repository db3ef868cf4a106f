// A message target without a window: posted messages wait in a queue until the owning
// thread takes them. The command-line tool and the tests pump it in place of an event loop.
#pragma once

#include "MessagePoster.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

struct PostedMessage {
    uint32_t message = 0;
    MessagePayload payload;
};

// Thread-safe: any thread may post, one thread takes.
class CMessageQueue : public IMessagePoster {
public:
    void Post(uint32_t message, MessagePayload payload) override;

    // The oldest message, or nothing when the queue is empty.
    std::optional<PostedMessage> TryTake();
    // The oldest message, waiting up to `timeout` for one to arrive.
    std::optional<PostedMessage> Take(std::chrono::milliseconds timeout);
    size_t Size() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<PostedMessage> m_messages;
};

// Messages from workers to a window: each Post becomes a queued call on the receiver's
// thread. Once the receiver is gone, later and still queued messages are dropped.
#pragma once

#include "platform/MessagePoster.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <mutex>

// Made on the receiver's thread with the receiver and its handler; Post from any thread.
class CQtMessagePoster : public IMessagePoster {
public:
    using Handler = std::function<void(uint32_t message, const MessagePayload& payload)>;

    CQtMessagePoster(QObject* receiver, Handler handler);
    ~CQtMessagePoster() override;
    CQtMessagePoster(const CQtMessagePoster&) = delete;
    CQtMessagePoster& operator=(const CQtMessagePoster&) = delete;

    void Post(uint32_t message, MessagePayload payload) override;

private:
    // Guarded by m_mutex: cleared on the receiver's thread when it is destroyed.
    QObject* m_receiver;
    std::mutex m_mutex;
    Handler m_handler;
    QMetaObject::Connection m_destroyed;
};

#include "ui/adapters/QtMessagePoster.h"

CQtMessagePoster::CQtMessagePoster(QObject* receiver, Handler handler)
    : m_receiver(receiver), m_handler(std::move(handler))
{
    m_destroyed = QObject::connect(
        receiver, &QObject::destroyed, receiver,
        [this] {
            std::lock_guard lock(m_mutex);
            m_receiver = nullptr;
        },
        Qt::DirectConnection);
}

CQtMessagePoster::~CQtMessagePoster()
{
    QObject::disconnect(m_destroyed);
}

void CQtMessagePoster::Post(uint32_t message, MessagePayload payload)
{
    std::lock_guard lock(m_mutex);
    if (!m_receiver)
        return;
    // Queued to the receiver: Qt discards the call if the receiver is deleted before it runs.
    QMetaObject::invokeMethod(
        m_receiver,
        [handler = m_handler, message, payload = std::move(payload)] { handler(message, payload); },
        Qt::QueuedConnection);
}

#include "FolderCompareRunner.h"

#include "FolderCompareDoc.h"

CFolderCompareRunner::~CFolderCompareRunner()
{
    Cancel();
    Wait();
}

bool CFolderCompareRunner::Start(
    CFolderCompareDoc& document,
    std::function<int(CFolderCompareDoc&, const std::atomic<bool>*)> work, IMessagePoster* target)
{
    if (m_running.load())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_stop = false;
    m_running = true;
    m_document = &document;
    m_thread = std::thread([this, &document, work = std::move(work), target] {
        const int status = work(document, &m_stop);
        m_status = status;
        m_running = false;
        if (target)
            target->Post(QM_FOLDER_COMPARE_DONE, MessagePayload{status, {}});
    });
    return true;
}

int CFolderCompareRunner::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_status.load();
}

uint64_t CFolderCompareRunner::ComparedCount() const
{
    return m_document ? m_document->GetComparedCount() : 0;
}

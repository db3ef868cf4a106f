/*
 * Hands a document's run to a background task that stores the run's status and posts it as
 * QM_FOLDER_COMPARE_DONE; Wait waits for that task and returns the stored status.
 */
#include "FolderCompareRunner.h"

#include "FolderCompareDoc.h"

#include <cerrno>

CFolderCompareRunner::~CFolderCompareRunner()
{
    // Stopping first keeps this short, because Wait alone would block for the rest of the run.
    Cancel();
    Wait();
}

bool CFolderCompareRunner::Start(
    CFolderCompareDoc& document,
    std::function<int(CFolderCompareDoc&, const std::atomic<bool>*)> work, IMessagePoster* target)
{
    auto run = [this, &document, work = std::move(work)](const CProgress& progress) {
        const int status = work(document, progress.StopFlag());
        m_status = status;
        return MessagePayload{status, {}};
    };
    if (m_task.Start(std::move(run), nullptr, target, QM_FOLDER_COMPARE_DONE) != 0) {
        // EBUSY means a run is still in progress, so nothing is posted and the document is not
        // taken.
        if (errno == EBUSY)
            return false;
        // No thread for the run: it ends at once as failed, told the way every end is.
        m_status = -1;
        if (target)
            target->Post(QM_FOLDER_COMPARE_DONE, MessagePayload{-1, {}});
    }
    m_document = &document;
    return true;
}

int CFolderCompareRunner::Wait()
{
    m_task.Wait();
    return m_status.load();
}

uint64_t CFolderCompareRunner::ComparedCount() const
{
    return m_document ? m_document->GetComparedCount() : 0;
}

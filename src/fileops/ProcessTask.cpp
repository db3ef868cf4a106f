#include "ProcessTask.h"

// With PROCESS_PROGRESS_BAR set, the animation bit is cleared: for example, style 3 becomes style
// 1.
CProcessTask::CProcessTask(Task task, std::string title, std::string message, int style,
                           IMessagePoster* receiver)
    : m_task(std::move(task)), m_title(std::move(title)), m_message(std::move(message)),
      m_style((style & PROCESS_PROGRESS_BAR) ? style & ~PROCESS_ANIMATION : style),
      m_receiver(receiver)
{
}

int CProcessTask::Run(const CProgress& progress)
{
    const int result = m_task(progress);
    // A failure or a stop request is posted as 1, so the window closes as cancelled.
    if (m_receiver)
        m_receiver->Post(QM_TASK_DONE, {result != 0 || progress.StopRequested() ? 1 : 0, {}});
    return result;
}

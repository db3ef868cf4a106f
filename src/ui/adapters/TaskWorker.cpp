#include "ui/adapters/TaskWorker.h"

#include "fileops/ProcessTask.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"

#include <QProgressBar>
#include <QTimer>

namespace {

constexpr int REFRESH_MILLISECONDS = 50;
// The bar counts in ints; any range is shown in this many steps.
constexpr int BAR_STEPS = 1000;
// A log line posted by the task; the task's end is QM_TASK_DONE.
constexpr uint32_t QM_TASK_LOG_LINE = QM_TASK_DONE + 1;

} // namespace

CTaskWorker::CTaskWorker(QObject* parent) : QObject(parent)
{
    m_poster = std::make_unique<CQtMessagePoster>(
        this, [this](uint32_t message, const MessagePayload& payload) {
            if (message == QM_TASK_LOG_LINE)
                emit LineAdded(ToQString(payload.text));
            else if (message == QM_TASK_DONE)
                OnTaskEnded(static_cast<int>(payload.value));
        });
    m_timer = new QTimer(this);
    m_timer->setInterval(REFRESH_MILLISECONDS);
    connect(m_timer, &QTimer::timeout, this, &CTaskWorker::ReportProgress);
}

CTaskWorker::~CTaskWorker()
{
    StopAndWait();
}

void CTaskWorker::StopAndWait()
{
    m_task.RequestStop();
    m_task.Wait();
}

bool CTaskWorker::Start(Task task, QProgressBar* bar)
{
    if (m_active)
        return false;
    m_progress.Reset();
    auto work = [task = std::move(task)](const CProgress& progress) {
        return MessagePayload{task(progress), {}};
    };
    if (m_task.Start(std::move(work), &m_progress, m_poster.get(), QM_TASK_DONE) != 0)
        return false;
    m_active = true;
    m_bar = bar;
    m_timer->start();
    return true;
}

void CTaskWorker::PostLine(const std::string& line)
{
    m_poster->Post(QM_TASK_LOG_LINE, {0, line});
}

void CTaskWorker::ReportProgress()
{
    if (std::optional<std::string> text = m_progress.TakeText())
        emit TextChanged(ToQString(*text));
    if (m_bar && m_progress.HasRange()) {
        m_bar->setRange(0, BAR_STEPS);
        m_bar->setValue(m_progress.Steps(BAR_STEPS));
    }
}

void CTaskWorker::OnTaskEnded(int status)
{
    // The task has posted its last message; joining waits only for the thread to return.
    m_task.Wait();
    m_active = false;
    m_timer->stop();
    ReportProgress();
    m_bar = nullptr;
    emit Finished(status);
}

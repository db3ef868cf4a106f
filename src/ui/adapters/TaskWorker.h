// A worker thread for the windows' long tasks (a file operation, a synchronisation's plan and
// run): runs one task at a time with a progress sink and a stop flag, and hands its progress,
// its log lines and its end to the user-interface thread, which never waits for it.
#pragma once

#include "platform/BackgroundTask.h"
#include "ui/adapters/PolledProgress.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class CQtMessagePoster;
class QProgressBar;
class QTimer;

// Made and used on the user-interface thread; the task runs on the worker and may call
// PostLine. A few times a second the task's bar moves and its text arrives as TextChanged;
// its lines arrive as LineAdded in the order posted, and its end as Finished after every
// line, once the thread has been joined. Destroying the worker stops a task still running
// and waits for it: whatever the task reads must outlive the worker.
class CTaskWorker : public QObject {
    Q_OBJECT
public:
    using Task = std::function<int(const CProgress& progress)>;

    explicit CTaskWorker(QObject* parent = nullptr);
    ~CTaskWorker() override;

    // The task's progress goes to `bar` (may be null) until it has ended. False when a task
    // still runs or no thread could be started (the task did not run).
    bool Start(Task task, QProgressBar* bar);
    // True from Start until Finished.
    bool IsRunning() const { return m_active; }
    // The task stops where it next looks at the flag; Finished follows.
    void RequestStop() { m_task.RequestStop(); }
    // Raises the stop flag and waits for a task still running to return.
    void StopAndWait();
    bool IsStopRequested() const { return m_task.IsStopRequested(); }
    // From the task: a line for the page's log.
    void PostLine(const std::string& line);

signals:
    void TextChanged(const QString& text);
    void LineAdded(const QString& line);
    // The task's answer: 0, -1 or TASK_STOPPED.
    void Finished(int status);

private:
    void ReportProgress();
    void OnTaskEnded(int status);

    std::unique_ptr<CQtMessagePoster> m_poster;
    QTimer* m_timer;
    QPointer<QProgressBar> m_bar;
    bool m_active = false;
    CPolledProgress m_progress;
    // Last, so that it is gone (its task waited for) before what the task reports to.
    CBackgroundTask m_task;
};

// The modal dialog that runs one long task on a worker thread: a title, a message, and by its
// style bits a progress bar, a busy animation and a Cancel button. The user-interface thread
// keeps turning its event loop and never waits for the worker; the task's end closes the
// dialog.
#pragma once

#include "fileops/ProcessTask.h"

#include <QDialog>

#include <memory>
#include <string>

class CTaskWorker;
class QHBoxLayout;
class QIcon;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// One task per dialog. The dialog closes with Accepted when the task answered 0 and with
// Rejected when it was cancelled or answered anything else. Cancel and the window's close
// only raise the stop flag and disable Cancel: the task decides where it stops. Whatever the
// task reads must stay unchanged until the dialog has closed.
class CProcessDialog : public QDialog {
    Q_OBJECT
public:
    CProcessDialog(const QString& title, const QString& message, int style,
                   QWidget* parent = nullptr);
    // Raises the stop flag and waits for a task still running (its parent went mid-run).
    ~CProcessDialog() override;

    // Starts the task on a worker and returns at once; the dialog shows itself modally with
    // open() or exec() and closes when the task has ended. A worker that cannot start closes
    // the dialog as rejected at once. Once per dialog.
    void Start(CProcessTask::Task task);
    // Starts the task and shows the dialog modally until it ends; the task's status (0, -1,
    // TASK_STOPPED).
    int Run(CProcessTask::Task task);
    // What the task answered, once the dialog has closed; -1 when its worker could not start.
    int Status() const { return m_status; }
    bool IsRunning() const;

    // While the task runs: sets the stop flag and disables Cancel. Otherwise closes at once.
    void reject() override;

protected:
    // Raises the stop flag and waits for the task to end. A subclass whose task uses its
    // members calls it in its own destructor, before those members go.
    void StopAndWait();
    // Where the dialog's own controls go; a subclass adds its rows in its constructor.
    QVBoxLayout* Body() const { return m_body; }
    // Shows the task's current text; the message label by default.
    virtual void ShowText(const QString& text);
    // A picture to the left of the texts, telling what the task does.
    void SetPicture(const QIcon& icon);

private:
    void OnTaskDone(int status);

    // Set by Start before the worker begins; the task below calls it.
    CProcessTask::Task m_work;
    std::unique_ptr<CProcessTask> m_task;
    QHBoxLayout* m_top;
    QVBoxLayout* m_body;
    QLabel* m_picture = nullptr;
    QLabel* m_message;
    QProgressBar* m_bar;
    QPushButton* m_cancel = nullptr;
    CTaskWorker* m_worker;
    int m_status = 0;
    bool m_cancelled = false;
};

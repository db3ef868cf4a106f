// The modal "Processing" dialog that runs one report action on a worker thread: a progress bar
// fed by the action's progress sink and a Cancel button that raises its stop flag. The user
// interface thread keeps turning its event loop and never waits for the worker.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <thread>

class QProgressBar;
class QTimer;

class CReportProgressDialog : public QDialog, private CProcessCallback2 {
    Q_OBJECT
public:
    using Work = std::function<int(const CProgress& progress)>;

    explicit CReportProgressDialog(QWidget* parent = nullptr);
    ~CReportProgressDialog() override;

    // Runs `work` on a worker while the dialog is shown modally; answers what the work
    // answered (0, -1 or TASK_STOPPED). Whatever the work reads must stay unchanged until
    // then, which the modal dialog sees to.
    int Run(Work work);

    // Cancel and the window's close button only ask the work to stop; the dialog closes when
    // the work has ended.
    void reject() override;

private:
    // CProcessCallback2, called on the worker.
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override { m_range = total; }
    void SetPosition(uint64_t done) override { m_position = done; }
    void SetText(const std::string&) override {}

    void ShowProgress();
    void OnWorkDone();

    QProgressBar* m_bar;
    QTimer* m_timer;
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_range{0};
    std::atomic<uint64_t> m_position{0};
    int m_status = 0;
    std::thread m_worker;
};

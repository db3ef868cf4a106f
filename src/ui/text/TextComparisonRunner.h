// Runs the recomparisons of a text comparison window on a worker, so that the window stays
// live while a big text is compared: the run reads its own copy of the texts, the status bar
// shows "Comparing..." with a Stop button once it takes more than a moment, and Esc stops it.
#pragma once

#include "platform/BackgroundTask.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class CQtMessagePoster;
class CStatusBarProgress;
class CTextComparisonRun;
class QShortcut;
class QWidget;

// The run's lines are copied here a share at a time, then the worker holds the run (with its
// copy of the texts) and the poster as long as it needs them: closing the window only raises the
// run's stop flag, nothing is waited for, and a run that ends after its window has gone is dropped.
// The last run started is handed back to `done` on the UI thread when it ends, stopped or not; one
// that another replaced is not. UI thread only.
class CTextComparisonRunner : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const std::shared_ptr<CTextComparisonRun>& run)>;

    // The lines copied per turn of the event loop: a few milliseconds' work.
    static constexpr int kLinesPerTurn = 50000;

    // view: the window whose frame's status bar shows the progress and that takes Esc.
    CTextComparisonRunner(QWidget* view, Done done);
    ~CTextComparisonRunner() override;

    void Start(std::shared_ptr<CTextComparisonRun> run);
    bool IsRunning() const { return m_run != nullptr; }
    // The owner dropped the run: the progress and Esc go at once, not when the worker ends.
    void Forget();

signals:
    // The Stop button or Esc while a run goes on: the owner of the run stops it.
    void StopRequested();

private:
    void OnRunDone(int64_t number);
    void CopyShare(int64_t number);

    Done m_done;
    std::shared_ptr<CTextComparisonRun> m_run; // the last run started, until it is handed back
    int64_t m_runNumber = 0;
    std::shared_ptr<CQtMessagePoster> m_poster;
    std::unique_ptr<CStatusBarProgress> m_progress;
    QShortcut* m_escape;
    // Leaves its run when replaced or destroyed: the run holds what it reads itself.
    CBackgroundTask m_task{CBackgroundTask::Ending::Leave};
};

#include "ui/text/TextComparisonRunner.h"

#include "text/TextComparisonRun.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/text/StatusBarProgress.h"

#include <QShortcut>
#include <QWidget>

CTextComparisonRunner::CTextComparisonRunner(QWidget* view, Done done)
    : QObject(view), m_done(std::move(done)),
      m_poster(std::make_shared<CQtMessagePoster>(
          this, [this](uint32_t, const MessagePayload& payload) { OnRunDone(payload.value); })),
      m_progress(std::make_unique<CStatusBarProgress>(view, tr("Comparing..."),
                                                      tr("Stop the comparison (Esc)"))),
      m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), view))
{
    // Esc belongs to the comparison only while one runs.
    m_escape->setContext(Qt::WidgetWithChildrenShortcut);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &CTextComparisonRunner::StopRequested);
    connect(m_progress.get(), &CStatusBarProgress::StopClicked, this,
            &CTextComparisonRunner::StopRequested);
}

CTextComparisonRunner::~CTextComparisonRunner()
{
    if (m_run)
        m_run->Stop();
}

void CTextComparisonRunner::Start(std::shared_ptr<CTextComparisonRun> run)
{
    if (m_run)
        m_run->Stop();
    m_run = std::move(run);
    const int64_t number = ++m_runNumber;
    m_progress->Start();
    m_escape->setEnabled(true);
    CopyShare(number);
}

// The copy goes a share per turn of the event loop: painting and typing go on between.
void CTextComparisonRunner::CopyShare(int64_t number)
{
    if (!m_run || number != m_runNumber || m_run->IsStopRequested())
        return;
    if (m_run->BuffersChanged()) {
        OnRunDone(number);
        return;
    }
    if (!m_run->CopyLines(kLinesPerTurn)) {
        QMetaObject::invokeMethod(
            this, [this, number] { CopyShare(number); }, Qt::QueuedConnection);
        return;
    }
    // The work holds the run and the poster: both stay as long as it needs them.
    auto work = [run = m_run, poster = m_poster, number](const CProgress&) {
        run->Run(CProgress(nullptr, &run->StopFlag()));
        return MessagePayload{number, {}};
    };
    if (m_task.Start(std::move(work), nullptr, m_poster.get(), QM_TEXT_COMPARE_DONE) != 0) {
        // No thread for it: the run goes back stopped, as one that the user stopped.
        m_run->Stop();
        OnRunDone(number);
    }
}

void CTextComparisonRunner::Forget()
{
    m_run.reset();
    m_progress->End();
    m_escape->setEnabled(false);
}

void CTextComparisonRunner::OnRunDone(int64_t number)
{
    if (!m_run || number != m_runNumber)
        return;
    const std::shared_ptr<CTextComparisonRun> run = std::exchange(m_run, nullptr);
    Forget();
    m_done(run);
}

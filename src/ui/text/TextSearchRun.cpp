#include "TextSearchRun.h"

#include "AppletFrame.h"
#include "AppletStatusBar.h"
#include "QtMessagePoster.h"
#include "SwiftTextEditView.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/TextLineSnapshot.h"

#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>

namespace {

// How often the status bar follows a run's progress.
constexpr int kProgressRefreshMs = 100;

// The lines a search made at once may go through: as many as hold `bytes` on average, all
// when the text is smaller.
uint64_t InstantLines(const CSwiftTextBuffer& buffer, size_t bytes)
{
    uint64_t total = 0;
    for (int line = 0; line < buffer.GetLineCount(); ++line)
        total += uint64_t(buffer.GetLineLength(line));
    const auto lines = uint64_t(buffer.GetLineCount());
    if (total < bytes)
        return UINT64_MAX;
    return std::max<uint64_t>(1, lines * bytes / total);
}

// Raises its stop flag once the search has gone through its share of lines.
class CLineBudget : public CProcessCallback2 {
public:
    explicit CLineBudget(uint64_t lines) : m_lines(lines) {}

    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t) override {}
    void SetPosition(uint64_t done) override
    {
        if (done >= m_lines)
            stop = true;
    }
    void SetText(const std::string&) override {}

    std::atomic<bool> stop{false};

private:
    uint64_t m_lines;
};

} // namespace

// What the worker and the UI thread share for one run. The worker reads the copy and writes
// the status and its progress; the UI thread reads them after the worker has posted that it is
// done, or (the progress) at any time.
struct CTextSearchRun::JOB : CProcessCallback2 {
    JOB(const CSwiftTextEditBuffer& buffer, CSwiftTextEditView* pane, Work work, Done done)
        : text(buffer), pane(pane), buffer(&buffer), changeCount(buffer.GetChangeCount()),
          work(std::move(work)), done(std::move(done))
    {
    }

    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t total) override { range = total; }
    void SetPosition(uint64_t done) override { position = done; }
    void SetText(const std::string&) override {}

    const CTextLineSnapshot text;
    // The pane and the buffer state the result is meant for; UI thread only.
    QPointer<CSwiftTextEditView> pane;
    const CSwiftTextEditBuffer* buffer;
    uint64_t changeCount;
    Work work;
    Done done;
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> range{0};
    std::atomic<uint64_t> position{0};
    int status = TASK_STOPPED; // written by the worker before it posts
};

CTextSearchRun::CTextSearchRun(QWidget* view)
    : QObject(view), m_view(view),
      m_poster(std::make_shared<CQtMessagePoster>(
          this, [this](uint32_t, const MessagePayload& payload) { OnJobDone(payload.value); })),
      m_progressTimer(new QTimer(this))
{
    connect(m_progressTimer, &QTimer::timeout, this, &CTextSearchRun::ShowProgress);
}

CTextSearchRun::~CTextSearchRun()
{
    Stop();
    EndProgress();
}

void CTextSearchRun::Start(CSwiftTextEditView* pane, SearchCost cost, Work work, Done done)
{
    Stop();
    EndProgress();
    m_job.reset();
    const CSwiftTextEditBuffer* buffer = pane ? pane->Buffer() : nullptr;
    if (!buffer)
        return;
    CLineBudget budget(InstantLines(*buffer, cost == SearchCost::Text ? kInstantBytesForText
                                                                      : kInstantBytesForPattern));
    const int status = work(*buffer, CProgress(&budget, &budget.stop));
    if (status != TASK_STOPPED) {
        done(status);
        return;
    }
    m_job = std::make_shared<JOB>(*buffer, pane, std::move(work), std::move(done));
    const int64_t number = ++m_jobNumber;
    m_progressTimer->start(kProgressDelayMs);
    // The worker holds the job and the poster: both stay as long as it needs them, whatever
    // becomes of this run and its window meanwhile.
    QThreadPool::globalInstance()->start([job = m_job, poster = m_poster, number] {
        job->status = job->work(job->text, CProgress(job.get(), &job->stop));
        poster->Post(QM_TEXT_SEARCH_DONE, MessagePayload{number, {}});
    });
}

void CTextSearchRun::Stop()
{
    if (m_job)
        m_job->stop = true;
}

void CTextSearchRun::OnJobDone(int64_t number)
{
    // A run that another replaced has ended: its result is not wanted.
    if (!m_job || number != m_jobNumber)
        return;
    const std::shared_ptr<JOB> job = std::exchange(m_job, nullptr);
    EndProgress();
    CSwiftTextEditView* pane = job->pane;
    // Once Stop was asked for, a result that came in just before is not wanted either.
    if (job->stop || job->status == TASK_STOPPED || !pane || pane->Buffer() != job->buffer ||
        job->buffer->GetChangeCount() != job->changeCount)
        return;
    job->done(job->status);
}

CAppletStatusBar* CTextSearchRun::StatusBar() const
{
    for (QWidget* widget = m_view; widget; widget = widget->parentWidget())
        if (auto* frame = qobject_cast<CAppletFrame*>(widget))
            return frame->StatusBar();
    return nullptr;
}

void CTextSearchRun::ShowProgress()
{
    if (!m_job)
        return;
    if (!m_progressBar) {
        m_progressBar = StatusBar();
        if (!m_progressBar)
            return;
        m_progressBar->SetText(tr("Searching...").toStdString());
        m_progressBar->Begin();
        m_stopButton = new QToolButton;
        m_stopButton->setText(tr("Stop"));
        m_stopButton->setToolTip(tr("Stop the search"));
        m_stopButton->setAutoRaise(true);
        connect(m_stopButton, &QToolButton::clicked, this, &CTextSearchRun::Stop);
        m_progressBar->addPermanentWidget(m_stopButton);
        m_progressTimer->setInterval(kProgressRefreshMs);
    }
    const uint64_t range = m_job->range;
    m_progressBar->SetRange(range);
    m_progressBar->SetPosition(std::min<uint64_t>(m_job->position, range));
}

void CTextSearchRun::EndProgress()
{
    m_progressTimer->stop();
    delete m_stopButton;
    if (m_progressBar)
        m_progressBar->End();
    m_progressBar = nullptr;
}

#include "ui/text/TextSearchRun.h"

#include "text/SwiftTextEditBuffer.h"
#include "text/TextLineSnapshot.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/text/StatusBarProgress.h"
#include "ui/text/SwiftTextEditView.h"

#include <algorithm>
#include <atomic>

namespace {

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
    : QObject(view),
      m_poster(std::make_shared<CQtMessagePoster>(
          this, [this](uint32_t, const MessagePayload& payload) { OnJobDone(payload.value); })),
      m_progress(
          std::make_unique<CStatusBarProgress>(view, tr("Searching..."), tr("Stop the search")))
{
    connect(m_progress.get(), &CStatusBarProgress::StopClicked, this, &CTextSearchRun::Stop);
}

CTextSearchRun::~CTextSearchRun()
{
    Stop();
    m_progress->End();
}

void CTextSearchRun::Start(CSwiftTextEditView* pane, SearchCost cost, Work work, Done done)
{
    Stop();
    m_progress->End();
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
    m_progress->Start([job = m_job]() -> CStatusBarProgress::STATE {
        return {job->range, job->position};
    });
    // The worker holds the job and the poster: both stay as long as it needs them, whatever
    // becomes of this run and its window meanwhile.
    auto search = [job = m_job, poster = m_poster, number](const CProgress&) {
        job->status = job->work(job->text, CProgress(job.get(), &job->stop));
        return MessagePayload{number, {}};
    };
    if (m_task.Start(std::move(search), nullptr, m_poster.get(), QM_TEXT_SEARCH_DONE) != 0) {
        // No thread for it: the search ends as a stopped one, the pane left as it was.
        m_job.reset();
        m_progress->End();
    }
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
    m_progress->End();
    CSwiftTextEditView* pane = job->pane;
    // Once Stop was asked for, a result that came in just before is not wanted either.
    if (job->stop || job->status == TASK_STOPPED || !pane || pane->Buffer() != job->buffer ||
        job->buffer->GetChangeCount() != job->changeCount)
        return;
    job->done(job->status);
}

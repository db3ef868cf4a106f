// Runs the search of a text pane so that the window stays live on big files: a search is made
// at once as far as a share of the text goes; one that needs more goes on, from the start, on
// a worker over a copy of the lines, with progress and Stop in the window's status bar when it
// takes more than a moment.
#pragma once

#include "platform/BackgroundTask.h"
#include "platform/Progress.h"

#include <QObject>

#include <functional>
#include <memory>

class CQtMessagePoster;
class CStatusBarProgress;
class CSwiftTextBuffer;
class CSwiftTextEditView;

// Why a copy rather than the buffer locked against edits: more than the editing commands
// change a buffer (a comparison realigns its filler lines, a reload replaces every line), and
// the buffer belongs to the UI thread. The copy costs one pass over the text and belongs to the
// worker alone: the run shares it with the worker through a shared pointer, so closing the
// window while the worker is busy only raises the stop flag; nothing is waited for and nothing
// the worker reads is freed under it.
//
// The result is applied on the UI thread, and only while the pane still shows the same buffer
// with the change count the copy was made at; a result found in text that has since changed is
// dropped. One run at a time: starting another stops the one going on. UI thread only.
class CTextSearchRun : public QObject {
    Q_OBJECT
public:
    // Done at once over the pane's buffer, and again on the worker over the copy when the
    // first try was stopped at the end of its share: answers what the search answers,
    // TASK_STOPPED when stopped. It keeps its result in data that it shares with the Done step.
    using Work = std::function<int(const CSwiftTextBuffer& text, const CProgress& progress)>;
    // Done on the UI thread with what the work answered, while its result still holds.
    using Done = std::function<void(int status)>;

    // How hard the matcher may have to work per byte: a text sought as it is goes at memory
    // speed, a regular expression may take a few hundred times longer ("(a*)*b" over "aaa...").
    enum class SearchCost { Text, Pattern };
    // The share of a text searched at once, in bytes: it is gone through within a few tens of
    // milliseconds, before a user would notice. Most searches (F3 to the next match nearby)
    // end there and never pay for the copy; a smaller text is searched at once as a whole.
    static constexpr size_t kInstantBytesForText = size_t(1) << 20;
    static constexpr size_t kInstantBytesForPattern = size_t(64) << 10;
    // view: the pane's window part, whose frame's status bar shows the progress.
    explicit CTextSearchRun(QWidget* view);
    // Stops a run still going, without waiting for it.
    ~CTextSearchRun() override;

    void Start(CSwiftTextEditView* pane, SearchCost cost, Work work, Done done);
    bool IsRunning() const { return m_job != nullptr; }
    // Asks the run to stop; the pane is left as it was.
    void Stop();

private:
    struct JOB;

    void OnJobDone(int64_t number);

    std::shared_ptr<JOB> m_job; // the run going on, or null
    int64_t m_jobNumber = 0;
    std::shared_ptr<CQtMessagePoster> m_poster;
    // Shown only for a search that takes more than a moment, so that F3 does not flicker.
    std::unique_ptr<CStatusBarProgress> m_progress;
    // Leaves its search when replaced or destroyed: the job holds what the search reads.
    CBackgroundTask m_task{CBackgroundTask::Ending::Leave};
};

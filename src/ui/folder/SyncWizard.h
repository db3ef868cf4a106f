// The synchronisation wizard of a folder comparison: the rule (unless the command chose it),
// the plan as two checkable lists, and the run with its log, each long step on a worker while
// the window stays responsive.
#pragma once

#include "fileops/FileOperationTask.h"
#include "fileops/SyncPlan.h"
#include "folder/FolderCompareContext.h"

#include <QColor>
#include <QWizard>

#include <functional>
#include <optional>

class CFolderCompareDoc;
class CSyncPreparePage;
class CSyncProcessPage;
class CSyncTypePage;
class CTaskWorker;
class IItemObserver;
class IPrompt;
class QPalette;
class QProgressBar;

// The colours that draw the eye to a text: blue for a note, red for a warning.
enum class SyncMark { Note, Warning };

// Shown with open(); its end comes through `finished`. From the start to `finished` the
// document's items belong to the wizard: its workers read them while planning and change them
// while running, telling `observer` of each change and asking `prompt` their questions, both
// from the worker (with the thread rules of IItemObserver). Cancel, Escape or closing the
// window while a worker runs stops the worker where it next looks and closes the wizard once
// it has ended; destroying the wizard stops and waits for it.
class CSyncWizard : public QWizard {
    Q_OBJECT
public:
    enum PageId { TYPE_PAGE, PREPARE_PAGE, PROCESS_PAGE };

    // Without `type` the type page comes first.
    CSyncWizard(CFolderCompareDoc& document, std::optional<SyncType> type, IItemObserver* observer,
                IPrompt* prompt, QWidget* parent = nullptr);
    ~CSyncWizard() override;

    CFolderCompareDoc& Document() const { return m_document; }
    SyncType Type() const { return m_type; }
    void SetType(SyncType type) { m_type = type; }
    // Whether every side the rule writes to may be written.
    bool MayWrite(SyncType type) const;
    // Filled by the prepare page's worker; read on this thread only between its runs.
    CSyncPlan& Plan() { return m_plan; }
    IItemObserver* Observer() const { return m_observer; }
    IPrompt* Prompt() const { return m_prompt; }
    // The methods' settings the run compares with, taken on this thread.
    const FOLDER_COMPARE_CONTEXT& CompareContext() const { return m_compare; }

    // Runs `task` on the wizard's worker, its progress shown by `bar`; `ended` gets its answer
    // here once it has ended. False when a task still runs or no thread could be started.
    bool RunTask(std::function<int(const CProgress&)> task, QProgressBar* bar,
                 std::function<void(int)> ended);
    CTaskWorker& Worker() const { return *m_worker; }
    bool IsClosing() const { return m_closing; }

    // What the run did, for the window's status bar, and its answer (0, or TASK_STOPPED when
    // it was cancelled); 0 and nothing done when no run took place.
    const FILE_OPERATION_OUTCOME& Outcome() const { return m_outcome; }
    int RunStatus() const { return m_runStatus; }
    void SetRunResult(const FILE_OPERATION_OUTCOME& outcome, int status);

    CSyncTypePage* TypePage() const { return m_typePage; }
    CSyncPreparePage* PreparePage() const { return m_preparePage; }
    CSyncProcessPage* ProcessPage() const { return m_processPage; }

    void reject() override;

    // A shade of the mark's colour that reads well on the palette's window, light or dark.
    static QColor MarkColour(SyncMark mark, const QPalette& palette);

private:
    void OnTaskEnded(int status);

    CFolderCompareDoc& m_document;
    SyncType m_type;
    IItemObserver* m_observer;
    IPrompt* m_prompt;
    FOLDER_COMPARE_CONTEXT m_compare;
    CSyncPlan m_plan;
    CTaskWorker* m_worker;
    std::function<void(int)> m_ended;
    // Set when the wizard is to close as soon as the worker has ended.
    bool m_closing = false;
    FILE_OPERATION_OUTCOME m_outcome;
    int m_runStatus = 0;
    CSyncTypePage* m_typePage = nullptr;
    CSyncPreparePage* m_preparePage;
    CSyncProcessPage* m_processPage;
};

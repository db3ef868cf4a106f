#include "ui/folder/SyncWizard.h"

#include "folder/FolderCompareDoc.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/TaskWorker.h"
#include "ui/folder/SyncPreparePage.h"
#include "ui/folder/SyncProcessPage.h"
#include "ui/folder/SyncTypePage.h"

#include <QAbstractButton>
#include <QPalette>

namespace {

// The wizard's size in characters and lines of its font: two lines of each rule's
// description, and two lists of paths side by side.
constexpr int WIDTH_CHARACTERS = 96;
constexpr int HEIGHT_LINES = 32;

constexpr SyncType ALL_TYPES[] = {SyncType::UpdateRight, SyncType::UpdateLeft,
                                  SyncType::Bidirectional, SyncType::MirrorRight,
                                  SyncType::MirrorLeft};

// The side an action writes to; -1 for none.
int TargetSide(SyncAction action)
{
    switch (action) {
    case SyncAction::CopyToRight:
    case SyncAction::DeleteRight:
        return SIDE_RIGHT;
    case SyncAction::CopyToLeft:
    case SyncAction::DeleteLeft:
        return SIDE_LEFT;
    case SyncAction::None:
        break;
    }
    return -1;
}

} // namespace

CSyncWizard::CSyncWizard(CFolderCompareDoc& document, std::optional<SyncType> type,
                         IItemObserver* observer, IPrompt* prompt, QWidget* parent)
    : QWizard(parent), m_document(document), m_type(type.value_or(SyncType::UpdateRight)),
      m_observer(observer), m_prompt(prompt), m_worker(new CTaskWorker(this))
{
    setObjectName("syncWizard");
    // Every comparison of this program is one of folders, none of a project.
    const QString title = ToQString(GetSyncTitle(/*project=*/false));
    setWindowTitle(title);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    m_compare.session = &document.GetFolderSession();
    m_compare.settings = FOLDER_METHOD_SETTINGS::FromSettings();
    if (!type) {
        // The first rule the read-only sides allow.
        for (SyncType candidate : ALL_TYPES)
            if (MayWrite(candidate)) {
                m_type = candidate;
                break;
            }
        m_typePage = new CSyncTypePage(*this);
        m_typePage->setTitle(title);
        setPage(TYPE_PAGE, m_typePage);
    }
    m_preparePage = new CSyncPreparePage(*this);
    m_preparePage->setTitle(title);
    setPage(PREPARE_PAGE, m_preparePage);
    m_processPage = new CSyncProcessPage(*this);
    m_processPage->setTitle(title);
    setPage(PROCESS_PAGE, m_processPage);
    setStartId(type ? PREPARE_PAGE : TYPE_PAGE);
    // Sized by the font, not left to the pages' hints: those of the wrapped descriptions would
    // let a small screen squeeze the pages until their texts no longer fit.
    resize(fontMetrics().averageCharWidth() * WIDTH_CHARACTERS,
           fontMetrics().lineSpacing() * HEIGHT_LINES);
    connect(m_worker, &CTaskWorker::Finished, this, &CSyncWizard::OnTaskEnded);
}

CSyncWizard::~CSyncWizard()
{
    // The worker's task reads the plan and the items: it ends before anything goes.
    delete m_worker;
}

bool CSyncWizard::MayWrite(SyncType type) const
{
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        const int target = TargetSide(GetListAction(type, side));
        if (target >= 0 && m_document.IsSideReadOnly(target))
            return false;
    }
    return true;
}

bool CSyncWizard::RunTask(std::function<int(const CProgress&)> task, QProgressBar* bar,
                          std::function<void(int)> ended)
{
    if (!m_worker->Start(std::move(task), bar))
        return false;
    m_ended = std::move(ended);
    return true;
}

void CSyncWizard::SetRunResult(const FILE_OPERATION_OUTCOME& outcome, int status)
{
    m_outcome = outcome;
    m_runStatus = status;
}

void CSyncWizard::reject()
{
    if (!m_worker->IsRunning()) {
        QWizard::reject();
        return;
    }
    m_closing = true;
    m_worker->RequestStop();
    if (QAbstractButton* cancel = button(QWizard::CancelButton))
        cancel->setEnabled(false);
}

QColor CSyncWizard::MarkColour(SyncMark mark, const QPalette& palette)
{
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    if (mark == SyncMark::Warning)
        return dark ? QColor(255, 120, 120) : QColor(200, 0, 0);
    return dark ? QColor(120, 170, 255) : QColor(0, 0, 220);
}

void CSyncWizard::OnTaskEnded(int status)
{
    // The page hears of its task first: the run's outcome is recorded before the wizard
    // closes.
    if (auto ended = std::exchange(m_ended, nullptr))
        ended(status);
    if (m_closing)
        done(QDialog::Rejected);
}

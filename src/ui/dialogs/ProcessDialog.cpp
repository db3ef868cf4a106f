#include "ui/dialogs/ProcessDialog.h"

#include "ui/adapters/QtConvert.h"
#include "ui/adapters/TaskWorker.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cassert>

namespace {

constexpr int MINIMUM_WIDTH_CHARACTERS = 50;

} // namespace

CProcessDialog::CProcessDialog(const QString& title, const QString& message, int style,
                               QWidget* parent)
    : QDialog(parent), m_worker(new CTaskWorker(this))
{
    m_task = std::make_unique<CProcessTask>(
        [this](const CProgress& progress) { return m_work(progress); }, QStringToPath(title),
        QStringToPath(message), style);
    // No close button: closing could only ask the task to stop, as Cancel does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_top = new QHBoxLayout;
    m_body = new QVBoxLayout;
    m_top->addLayout(m_body, 1);
    layout->addLayout(m_top);
    m_message = new QLabel(message, this);
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(fontMetrics().averageCharWidth() * MINIMUM_WIDTH_CHARACTERS);
    m_body->addWidget(m_message);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    // Busy until the task says how much there is; the animation stays busy throughout.
    m_bar->setRange(0, 0);
    const int shownStyle = m_task->GetStyle();
    m_bar->setVisible((shownStyle & (PROCESS_PROGRESS_BAR | PROCESS_ANIMATION)) != 0);
    layout->addWidget(m_bar);
    if (shownStyle & PROCESS_CANCEL_BUTTON) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        m_cancel = buttons->button(QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::rejected, this, &CProcessDialog::reject);
        layout->addWidget(buttons);
    }
    connect(m_worker, &CTaskWorker::TextChanged, this, &CProcessDialog::ShowText);
    connect(m_worker, &CTaskWorker::Finished, this, &CProcessDialog::OnTaskDone);
}

CProcessDialog::~CProcessDialog()
{
    // Only reached with a running task when the parent goes mid-run: the task must not
    // outlive what it reads.
    StopAndWait();
}

void CProcessDialog::StopAndWait()
{
    m_worker->StopAndWait();
}

bool CProcessDialog::IsRunning() const
{
    return m_worker->IsRunning();
}

void CProcessDialog::Start(CProcessTask::Task task)
{
    assert(!m_work && "one task per progress dialog");
    m_work = std::move(task);
    // The animation stays busy whatever the task says.
    QProgressBar* bar = m_task->ShowsProgressBar() ? m_bar : nullptr;
    if (!m_worker->Start([this](const CProgress& progress) { return m_task->Run(progress); },
                         bar)) {
        m_status = -1;
        // Closed once the caller has shown the dialog, so that its loop sees the end.
        QMetaObject::invokeMethod(
            this, [this] { QDialog::done(Rejected); }, Qt::QueuedConnection);
        return;
    }
}

int CProcessDialog::Run(CProcessTask::Task task)
{
    Start(std::move(task));
    exec();
    // Only when the dialog's loop was ended from outside (the program quitting).
    if (IsRunning()) {
        StopAndWait();
        m_status = TASK_STOPPED;
    }
    return m_status;
}

void CProcessDialog::ShowText(const QString& text)
{
    m_message->setText(text);
}

void CProcessDialog::SetPicture(const QIcon& icon)
{
    if (!m_picture) {
        m_picture = new QLabel(this);
        m_picture->setAlignment(Qt::AlignTop);
        m_top->insertWidget(0, m_picture);
    }
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_picture->setPixmap(icon.pixmap(QSize(size, size), devicePixelRatio()));
}

void CProcessDialog::OnTaskDone(int status)
{
    m_status = status;
    QDialog::done(m_cancelled || status != 0 || m_worker->IsStopRequested() ? Rejected : Accepted);
}

void CProcessDialog::reject()
{
    if (!IsRunning()) {
        QDialog::reject();
        return;
    }
    m_cancelled = true;
    m_worker->RequestStop();
    if (m_cancel)
        m_cancel->setEnabled(false);
}

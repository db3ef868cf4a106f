#include "ProcessDialog.h"

#include "QtConvert.h"
#include "QtMessagePoster.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cassert>
#include <system_error>

namespace {

constexpr int REFRESH_MILLISECONDS = 50;
// The bar counts in ints; any range is shown in this many steps.
constexpr int BAR_STEPS = 1000;
constexpr int MINIMUM_WIDTH_CHARACTERS = 50;

} // namespace

CProcessDialog::CProcessDialog(const QString& title, const QString& message, int style,
                               QWidget* parent)
    : QDialog(parent)
{
    m_poster = std::make_unique<CQtMessagePoster>(
        this, [this](uint32_t id, const MessagePayload& payload) {
            if (id == QM_TASK_DONE)
                OnTaskDone(payload.value);
        });
    m_task = std::make_unique<CProcessTask>(
        [this](const CProgress& progress) { return m_work(progress); }, QStringToPath(title),
        QStringToPath(message), style, m_poster.get());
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
    m_timer = new QTimer(this);
    m_timer->setInterval(REFRESH_MILLISECONDS);
    connect(m_timer, &QTimer::timeout, this, &CProcessDialog::ShowProgress);
}

CProcessDialog::~CProcessDialog()
{
    // Only reached with a running task when the parent goes mid-run: the task must not
    // outlive what it reads.
    StopAndWait();
}

void CProcessDialog::StopAndWait()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CProcessDialog::Start(CProcessTask::Task task)
{
    assert(!m_work && "one task per progress dialog");
    m_work = std::move(task);
    m_stop = false;
    try {
        m_worker = std::thread([this] { m_status = m_task->Run(CProgress(&m_progress, &m_stop)); });
    } catch (const std::system_error&) {
        m_status = -1;
        // Closed once the caller has shown the dialog, so that its loop sees the end.
        QMetaObject::invokeMethod(
            this, [this] { QDialog::done(Rejected); }, Qt::QueuedConnection);
        return;
    }
    m_timer->start();
}

int CProcessDialog::Run(CProcessTask::Task task)
{
    Start(std::move(task));
    exec();
    // Only when the dialog's loop was ended from outside (the program quitting).
    if (m_worker.joinable()) {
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

void CProcessDialog::ShowProgress()
{
    if (std::optional<std::string> text = m_progress.TakeText())
        ShowText(ToQString(*text));
    // The animation stays busy whatever the task says.
    if (!m_task->ShowsProgressBar() || !m_progress.HasRange())
        return;
    m_bar->setRange(0, BAR_STEPS);
    m_bar->setValue(m_progress.Steps(BAR_STEPS));
}

void CProcessDialog::OnTaskDone(int64_t failed)
{
    // The worker has posted its last message; joining waits only for it to return.
    if (m_worker.joinable())
        m_worker.join();
    m_timer->stop();
    ShowProgress();
    m_bar->setRange(0, BAR_STEPS);
    QDialog::done(m_cancelled || failed != 0 ? Rejected : Accepted);
}

void CProcessDialog::reject()
{
    if (!m_worker.joinable()) {
        QDialog::reject();
        return;
    }
    m_cancelled = true;
    m_stop = true;
    if (m_cancel)
        m_cancel->setEnabled(false);
}

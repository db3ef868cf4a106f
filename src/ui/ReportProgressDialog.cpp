#include "ReportProgressDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRefreshMilliseconds = 50;

} // namespace

CReportProgressDialog::CReportProgressDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Processing"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Processing..., Please wait"), this));
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 0);
    m_bar->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    layout->addWidget(m_bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CReportProgressDialog::reject);
    layout->addWidget(buttons);
    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &CReportProgressDialog::ShowProgress);
}

CReportProgressDialog::~CReportProgressDialog()
{
    // Only reached early when the dialog goes while a run is still on (its parent closed).
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

int CReportProgressDialog::Run(Work work)
{
    m_stop = false;
    m_status = 0;
    m_worker = std::thread([this, work = std::move(work)] {
        const int status = work(CProgress(this, &m_stop));
        // Queued to the dialog's thread; dropped when the dialog has gone meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, status] {
                m_status = status;
                OnWorkDone();
            },
            Qt::QueuedConnection);
    });
    m_timer->start();
    exec();
    // Only when the dialog's loop was ended from outside (the program quitting): the work
    // must not outlive what it reads.
    if (m_worker.joinable()) {
        m_stop = true;
        m_worker.join();
        m_status = TASK_STOPPED;
    }
    return m_status;
}

void CReportProgressDialog::ShowProgress()
{
    const uint64_t range = m_range;
    if (range == 0)
        return;
    // The bar counts in ints; big ranges are scaled down to per mille.
    constexpr uint64_t kSteps = 1000;
    const uint64_t position = std::min<uint64_t>(m_position, range);
    m_bar->setRange(0, int(kSteps));
    m_bar->setValue(int(position * kSteps / range));
}

void CReportProgressDialog::OnWorkDone()
{
    // The worker has posted its last message; joining waits only for it to return.
    if (m_worker.joinable())
        m_worker.join();
    m_timer->stop();
    QDialog::done(m_status == 0 ? Accepted : Rejected);
}

void CReportProgressDialog::reject()
{
    m_stop = true;
}

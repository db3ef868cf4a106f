/*
 * Shows a task's progress in the status bar of the frame around a view, only after a delay. Start
 * arms the timer for kDelayMs. Its first timeout finds the bar, adds a Stop button and switches
 * the timer to kRefreshMs, and each later timeout polls the task. End, also run by the destructor,
 * stops the timer, removes the button and ends the bar.
 */
#include "ui/text/StatusBarProgress.h"

#include "ui/app/AppletFrame.h"
#include "ui/app/AppletStatusBar.h"

#include <QTimer>
#include <QToolButton>

#include <algorithm>

CStatusBarProgress::CStatusBarProgress(QWidget* view, QString text, QString stopToolTip)
    : m_view(view), m_text(std::move(text)), m_stopToolTip(std::move(stopToolTip)),
      m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &CStatusBarProgress::Refresh);
}

CStatusBarProgress::~CStatusBarProgress()
{
    End();
}

void CStatusBarProgress::Start(Poll poll)
{
    m_poll = std::move(poll);
    // While hidden, a second Start restarts the delay from zero.
    if (!m_bar)
        m_timer->start(kDelayMs);
}

void CStatusBarProgress::End()
{
    m_timer->stop();
    m_poll = {};
    // Deleting through a QPointer does nothing when the button was never made or is gone already.
    delete m_stopButton;
    if (m_bar)
        m_bar->End();
    m_bar = nullptr;
}

CAppletStatusBar* CStatusBarProgress::FindStatusBar() const
{
    for (QWidget* widget = m_view; widget; widget = widget->parentWidget())
        if (auto* frame = qobject_cast<CAppletFrame*>(widget))
            return frame->StatusBar();
    return nullptr;
}

void CStatusBarProgress::Refresh()
{
    if (!m_bar) {
        m_bar = FindStatusBar();
        // If there is no CAppletFrame among the view's ancestors, or the view is gone, the timer
        // stops and nothing is shown.
        if (!m_bar) {
            m_timer->stop();
            return;
        }
        m_bar->SetText(m_text.toStdString());
        m_bar->Begin();
        m_stopButton = new QToolButton;
        m_stopButton->setText(tr("Stop"));
        m_stopButton->setToolTip(m_stopToolTip);
        m_stopButton->setAutoRaise(true);
        connect(m_stopButton, &QToolButton::clicked, this, &CStatusBarProgress::StopClicked);
        m_bar->addPermanentWidget(m_stopButton);
        m_timer->setInterval(kRefreshMs);
    }
    // Without a poll the state is 0 of 0, which shows the busy bar.
    const STATE state = m_poll ? m_poll() : STATE{};
    m_bar->SetRange(state.range);
    // For example, a position of 120 in a range of 100 shows 100.
    m_bar->SetPosition(std::min(state.position, state.range));
}

/*
 * Stacks an applet's content over its status bar with no margins. A command only resets a
 * highlighted status message to the idle text; it is still reported as unhandled.
 */
#include "AppletFrame.h"

#include "AppletStatusBar.h"

#include <QVBoxLayout>

CAppletFrame::CAppletFrame(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void CAppletFrame::SetContent(QWidget* content, CAppletStatusBar* statusBar)
{
    // With stretch 1 the content takes all the spare height.
    m_layout->addWidget(content, 1);
    m_layout->addWidget(statusBar);
    m_statusBar = statusBar;
}

bool CAppletFrame::QueryCommand(CommandId, COMMAND_STATE&)
{
    return false;
}

bool CAppletFrame::OnCommand(CommandId)
{
    // A command ends the highlighting of a document message.
    if (m_statusBar && m_statusBar->IsHighlighted())
        m_statusBar->SetStatusText(CAppletStatusBar::IDLE_MESSAGE, false);
    return false;
}

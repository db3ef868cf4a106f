#include "ui/app/AppletFrame.h"

#include "ui/app/AppletStatusBar.h"

#include <QApplication>
#include <QVBoxLayout>

CAppletFrame::CAppletFrame(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void CAppletFrame::SetContent(QWidget* content, CAppletStatusBar* statusBar)
{
    m_content = content;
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
    EndMessageHighlight();
    return false;
}

bool CAppletFrame::QueryCommandChain(CommandId id, COMMAND_STATE& state)
{
    for (ICommandTarget* target : FocusedTargets())
        if (target->QueryCommand(id, state))
            return true;
    return QueryCommand(id, state);
}

bool CAppletFrame::RouteCommand(CommandId id)
{
    // Every command that reaches the window counts, whoever in it handles it.
    EndMessageHighlight();
    // A target inside gets only the commands it claims: a view may act on a command it
    // does not offer, which here would be the window's.
    for (ICommandTarget* target : FocusedTargets())
        if (COMMAND_STATE state; target->QueryCommand(id, state))
            return target->OnCommand(id);
    return OnCommand(id);
}

QList<ICommandTarget*> CAppletFrame::FocusedTargets() const
{
    QList<ICommandTarget*> targets;
    if (!m_content)
        return targets;
    // The content is asked by the window itself.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget == m_content)
            return targets;
        if (auto* target = dynamic_cast<ICommandTarget*>(widget))
            targets.append(target);
    }
    return {};
}

void CAppletFrame::EndMessageHighlight()
{
    // A command ends the highlighting of a document message.
    if (m_statusBar && m_statusBar->IsHighlighted())
        m_statusBar->SetStatusText(CAppletStatusBar::IDLE_MESSAGE, false);
}

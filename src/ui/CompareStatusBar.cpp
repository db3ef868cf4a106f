/*
 * Adds an icon and a plain-text label at the right end of the applet status bar for the
 * comparison's state. SetState sets both, and StateText reads the text back.
 */
#include "CompareStatusBar.h"

#include <QIcon>
#include <QLabel>
#include <QStyle>

CCompareStatusBar::CCompareStatusBar(QWidget* parent)
    : CAppletStatusBar(parent), m_stateIcon(new QLabel(this)), m_stateText(new QLabel(this))
{
    m_stateText->setTextFormat(Qt::PlainText);
    // Off the window's edge, as the panes' status texts are off theirs.
    m_stateText->setContentsMargins(4, 0, 4, 0);
    addPermanentWidget(m_stateIcon);
    addPermanentWidget(m_stateText);
}

void CCompareStatusBar::SetState(const QIcon& icon, const QString& text)
{
    // The pixmap is drawn at the style's small-icon size, and a null icon clears it.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_stateIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, size));
    m_stateText->setText(text);
}

QString CCompareStatusBar::StateText() const
{
    return m_stateText->text();
}

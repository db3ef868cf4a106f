/*
 * Adds the comparison's panes to the applet status bar as permanent widgets, so they stay on the
 * right while messages change: a state icon, a state text and side panes created when first
 * needed. SetSideTexts grows the list of side panes but never removes any; panes it does not need
 * are emptied and hidden. SideTexts returns the texts of the visible panes only.
 */
#include "ui/app/CompareStatusBar.h"

#include "ui/widgets/ElidedLabel.h"

#include <QIcon>
#include <QLabel>
#include <QStyle>

namespace {

CElidedLabel* MakePane(QWidget* parent)
{
    auto* pane = new CElidedLabel(parent);
    // Apart from each other and off the window's edge, as the panes' status texts are.
    pane->setContentsMargins(4, 0, 4, 0);
    return pane;
}

} // namespace

CCompareStatusBar::CCompareStatusBar(QWidget* parent)
    : CAppletStatusBar(parent), m_stateIcon(new QLabel(this)), m_stateText(MakePane(this))
{
    addPermanentWidget(m_stateIcon);
    addPermanentWidget(m_stateText);
}

void CCompareStatusBar::SetState(const QIcon& icon, const QString& text)
{
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The icon is drawn at the style's small icon size.
    m_stateIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, size));
    m_stateText->setText(text);
}

QString CCompareStatusBar::StateText() const
{
    return m_stateText->text();
}

void CCompareStatusBar::SetSideTexts(const QStringList& texts)
{
    // After 3 texts and then 1 text, there are still 3 panes: the last two are empty and hidden,
    // and SideTexts returns one text.
    while (m_sideTexts.size() < size_t(texts.size())) {
        m_sideTexts.push_back(MakePane(this));
        addPermanentWidget(m_sideTexts.back());
    }
    for (size_t pane = 0; pane < m_sideTexts.size(); ++pane) {
        const bool shown = pane < size_t(texts.size());
        m_sideTexts[pane]->setText(shown ? texts[qsizetype(pane)] : QString());
        m_sideTexts[pane]->setVisible(shown);
    }
}

QStringList CCompareStatusBar::SideTexts() const
{
    QStringList texts;
    for (const CElidedLabel* pane : m_sideTexts)
        if (!pane->isHidden())
            texts << pane->text();
    return texts;
}

/*
 * A one-line label that draws its text shortened in the middle to fit its width. It shows the
 * whole text as a tooltip only when part of it was cut.
 */
#include "ui/widgets/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// The characters a label keeps at the least, the ellipsis among them.
constexpr const char* kLeastText = "Ln…";

} // namespace

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString CElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize CElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // The minimum width fits a couple of characters plus the ellipsis, so a layout can shrink the
    // label that far but no further.
    return QSize(fontMetrics().horizontalAdvance(QString::fromUtf8(kLeastText)) + margins.left() +
                     margins.right(),
                 QLabel::minimumSizeHint().height());
}

void CElidedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The label is painted by hand with the elided text, since QLabel's own painting would draw
    // the full text.
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

bool CElidedLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    // The whole text only where some of it is left out.
    const auto* help = static_cast<QHelpEvent*>(event);
    if (ShownText() != text())
        QToolTip::showText(help->globalPos(), text(), this);
    else
        QToolTip::hideText();
    // The tooltip event is consumed either way, so QLabel's own tooltip handling never runs.
    return true;
}

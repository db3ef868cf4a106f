/*
 * Paints a cell by hand. It fills the highlight when the cell is selected, draws the decoration
 * icon centred vertically at the left, then draws the display text. Text too wide for the cell is
 * elided on the right with drawText; text that fits is drawn, left or right aligned, from a
 * QStaticText that Laid caches per text and drops when the font changes.
 */
#include "ui/folder/FolderItemDelegate.h"

#include <QIcon>
#include <QPainter>

void CFolderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // Selection and text colours come from the inactive group while the window is not active.
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    // The same gaps a view leaves around icons and texts.
    const int margin = 3;
    QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid()) {
        const QSize size = option.decorationSize;
        const QRect iconRect(textRect.left(),
                             option.rect.top() + (option.rect.height() - size.height()) / 2,
                             size.width(), size.height());
        decoration.value<QIcon>().paint(painter, iconRect, Qt::AlignCenter,
                                        selected ? QIcon::Selected : QIcon::Normal);
        // The text starts one margin past the icon: with the cell's left at 0, margin 3 and a
        // 16-pixel icon, the icon spans x 3 to 18 and the text starts at 22.
        textRect.setLeft(iconRect.right() + 1 + margin);
    }
    QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || textRect.width() <= 0)
        return;
    QColor color =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // The model's foreground colour is used only on unselected cells, so selected text keeps the
    // palette's highlighted-text colour.
    if (!selected)
        if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.isValid())
            color = foreground.value<QColor>();
    painter->setFont(option.font);
    painter->setPen(color);
    const QStaticText& laid = Laid(text, option.font);
    const int width = static_cast<int>(laid.size().width() + 0.5);
    // Elided text is laid out anew each time, skips the cache and is always left aligned.
    if (width > textRect.width()) {
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
        return;
    }
    const Qt::Alignment alignment =
        index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    // Right alignment puts the last pixel on the rect's right edge: right edge 99 and width 40
    // give x 60.
    const int x = alignment & Qt::AlignRight ? textRect.right() + 1 - width : textRect.left();
    const qreal y = option.rect.top() + (option.rect.height() - laid.size().height()) / 2;
    painter->drawStaticText(QPointF(x, y), laid);
}

const QStaticText& CFolderItemDelegate::Laid(const QString& text, const QFont& font) const
{
    // Laid-out texts depend on the font, so a new font empties the cache.
    if (font != m_laidFont) {
        m_laid.clear();
        m_laidFont = font;
    }
    // The cache keeps ownership; a later insert may evict this entry, which is why the reference
    // lasts only until the next call.
    if (const QStaticText* laid = m_laid.object(text))
        return *laid;
    auto* laid = new QStaticText(text);
    laid->setTextFormat(Qt::PlainText);
    laid->setPerformanceHint(QStaticText::AggressiveCaching);
    laid->prepare(QTransform(), font);
    m_laid.insert(text, laid);
    return *laid;
}

// Paints one cell of a folder comparison row: the selection, the icon of the name column and
// the text in its colour and alignment, elided on the right when it does not fit. A view's
// default cell painter lays out every text as a paragraph, which made scrolling through a
// big comparison slow; a row here is one line of plain text.
#pragma once

#include <QFont>
#include <QCache>
#include <QStaticText>
#include <QStyledItemDelegate>

class CFolderItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // The laid out text, from the cache: the same sizes, times and types come back on every
    // page, and a row's texts on every repaint. Valid until the next call.
    const QStaticText& Laid(const QString& text, const QFont& font) const;

    // A page of rows needs a few hundred texts. The cache drops the least recently drawn one
    // at a time once full: emptying it at once on a long scroll stalled one page for 50 ms.
    static constexpr int MAX_CACHED = 20000;
    mutable QCache<QString, QStaticText> m_laid{MAX_CACHED};
    mutable QFont m_laidFont;
};

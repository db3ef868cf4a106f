/*
 * Builds the row icons and caches them. Icon looks up the (folder, mark) pair in the map and makes
 * the icon on first use, so each pair is painted once per object. Make draws the style's folder or
 * file icon at four sizes and, unless the mark is None, adds a white-ringed dot in the mark's
 * colour at the lower right. Blank holds transparent pixmaps of the same four sizes.
 */
#include "ui/folder/FolderStateIcons.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// None, and any value not listed, give an invalid QColor; Make returns before asking for None.
QColor MarkColor(StateMark mark)
{
    switch (mark) {
    case StateMark::Unknown:
        return QColor(160, 160, 160);
    case StateMark::Different:
        return QColor(220, 30, 30);
    case StateMark::Newer:
        return QColor(30, 60, 230);
    case StateMark::Older:
        return QColor(230, 120, 20);
    case StateMark::Orphan:
        return QColor(120, 60, 200);
    case StateMark::None:
        break;
    }
    return QColor();
}

} // namespace

const QIcon& CFolderStateIcons::Icon(bool folder, StateMark mark)
{
    auto found = m_icons.find({folder, mark});
    if (found == m_icons.end())
        found = m_icons.emplace(std::make_pair(folder, mark), Make(folder, mark)).first;
    return found->second;
}

const QIcon& CFolderStateIcons::Blank()
{
    // A QIcon stays null until its first pixmap is added, so the four pixmaps are made only on the
    // first call.
    if (m_blank.isNull()) {
        for (int size : {16, 24, 32, 48}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            m_blank.addPixmap(pixmap);
        }
    }
    return m_blank;
}

QIcon CFolderStateIcons::Make(bool folder, StateMark mark) const
{
    const QIcon base =
        QApplication::style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    if (mark == StateMark::None)
        return base;
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        base.paint(&painter, QRect(0, 0, size, size));
        // The dot is 7/16 of the icon: 7 px at 16, 21 px at 48.
        const int dot = size * 7 / 16;
        // At 16 px the badge spans 8.5 to 15.5 and the 1 px pen reaches out half a pixel on each
        // side, so the white ring ends exactly at the pixmap's edge.
        const QRectF badge(size - dot - 0.5, size - dot - 0.5, dot, dot);
        painter.setPen(QPen(Qt::white, size / 16.0));
        painter.setBrush(MarkColor(mark));
        painter.drawEllipse(badge);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

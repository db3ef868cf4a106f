/*
 * Adds a row of two check boxes, Left and Right, to a dialog's layout. They start from a side
 * mask, and Mask reads them back as one.
 */
#include "ui/folder/SideBoxes.h"

#include "fileops/ItemExecutor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QObject>

CSideBoxes::CSideBoxes(int sideMask, QBoxLayout* layout, QWidget* parent)
{
    const char* const texts[2] = {"&Left Side", "&Right Side"};
    const int masks[2] = {SIDE_MASK_LEFT, SIDE_MASK_RIGHT};
    auto* row = new QHBoxLayout;
    for (int side = 0; side < 2; ++side) {
        // The boxes belong to the parent widget, which deletes them. This object keeps only
        // pointers, so Mask works only while that widget exists.
        m_boxes[side] = new QCheckBox(QObject::tr(texts[side]), parent);
        // A sideMask of SIDE_MASK_LEFT | SIDE_MASK_RIGHT checks both boxes.
        m_boxes[side]->setChecked((sideMask & masks[side]) != 0);
        row->addWidget(m_boxes[side]);
    }
    layout->addLayout(row);
}

int CSideBoxes::Mask() const
{
    return (m_boxes[0]->isChecked() ? SIDE_MASK_LEFT : 0) |
           (m_boxes[1]->isChecked() ? SIDE_MASK_RIGHT : 0);
}

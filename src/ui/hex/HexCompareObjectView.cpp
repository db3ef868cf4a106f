/*
 * Implements the comparison pane. Undo goes to a handler set from outside when one is given, and
 * otherwise to the plain pane's own undo. Painting marks each byte against the other side's buffer
 * at the same offset. The context menu gains its copy and compare entries only when their handlers
 * are set.
 */
#include "ui/hex/HexCompareObjectView.h"

#include "hex/SwiftHexEditBuffer.h"

#include <QMenu>

CHexCompareObjectView::CHexCompareObjectView(int side, CSwiftHexEditBuffer& buffer,
                                             const CSwiftHexEditBuffer& other, IPrompt* prompt,
                                             QWidget* parent)
    : CSwiftHexEditView(buffer, prompt, parent), m_side(side), m_other(other)
{
}

void CHexCompareObjectView::UndoLast()
{
    if (m_undo)
        m_undo();
    else
        CSwiftHexEditView::UndoLast();
}

void CHexCompareObjectView::MarkBytes(uint64_t offset, size_t count,
                                      std::vector<HexByteMark>& marks) const
{
    // Both sides' bytes of the painted rows are read at once, not one by one.
    std::vector<uint8_t> own(count), other(count);
    // Read can return fewer bytes than asked near a buffer's end, so each vector is cut to the
    // count actually read.
    own.resize(Buffer().Read(own.data(), count, offset));
    other.resize(m_other.Read(other.data(), count, offset));
    marks.assign(count, HexByteMark::Normal);
    for (size_t index = 0; index < own.size(); ++index) {
        // Bytes past the other side's end are marked OneSideOnly, while bytes past this side's end
        // keep Normal. For example, with 10 bytes asked, 10 read here and 6 on the other side,
        // indices 6 to 9 become OneSideOnly.
        if (index >= other.size())
            marks[index] = HexByteMark::OneSideOnly;
        else if (own[index] != other[index])
            marks[index] = HexByteMark::Different;
    }
}

void CHexCompareObjectView::AddEditActions(QMenu& menu)
{
    if (m_copyTo)
        menu.addAction(m_side == 0 ? tr("Copy to &Right") : tr("Copy to &Left"), this,
                       [this] { m_copyTo(); })
            ->setEnabled(m_canCopy && m_canCopy());
    if (m_compareTo)
        menu.addAction(tr("Compare to..."), this, [this] { m_compareTo(); })
            ->setEnabled(m_canCompare && m_canCompare());
}

// A pane of a hex comparison: a hex editing pane over one side that marks the bytes that
// differ from the other side, and whose undo follows the comparison's shared undo order.
#pragma once

#include "ui/hex/SwiftHexEditView.h"

#include <functional>

class CHexCompareObjectView : public CSwiftHexEditView {
    Q_OBJECT
public:
    // `side` 0 is the left, 1 the right; `other` is the other side's buffer.
    CHexCompareObjectView(int side, CSwiftHexEditBuffer& buffer, const CSwiftHexEditBuffer& other,
                          IPrompt* prompt, QWidget* parent = nullptr);

    int Side() const { return m_side; }
    // Undo goes to `undo` (the comparison's shared order) instead of this side alone.
    void SetUndoHandler(std::function<void()> undo) { m_undo = std::move(undo); }
    void UndoLast() override;
    // The "Copy To" entry of the context menu: copies the selection to the other side.
    void SetCopyToHandler(std::function<void()> copyTo, std::function<bool()> canCopy)
    {
        m_copyTo = std::move(copyTo);
        m_canCopy = std::move(canCopy);
    }

    // The "Compare to..." entry of the context menu, enabled while `canCompare` says so.
    void SetCompareToHandler(std::function<void()> compareTo, std::function<bool()> canCompare)
    {
        m_compareTo = std::move(compareTo);
        m_canCompare = std::move(canCompare);
    }

protected:
    void MarkBytes(uint64_t offset, size_t count, std::vector<HexByteMark>& marks) const override;
    void AddEditActions(QMenu& menu) override;

private:
    int m_side;
    const CSwiftHexEditBuffer& m_other;
    std::function<void()> m_undo;
    std::function<void()> m_copyTo;
    std::function<bool()> m_canCopy;
    std::function<void()> m_compareTo;
    std::function<bool()> m_canCompare;
};

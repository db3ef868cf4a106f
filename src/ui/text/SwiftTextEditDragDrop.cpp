// Dragging text out of the text pane and dropping text into it.
#include "ui/text/SwiftTextEditView.h"

#include "text/SwiftTextEditBuffer.h"
#include "text/UpdateContext.h"
#include "ui/adapters/QtConvert.h"

#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

// Text dragged out of a pane: plain text for every target, and for the panes of this program
// the pane it comes from.
class CPaneDragData : public QMimeData {
public:
    explicit CPaneDragData(CSwiftTextEditView* source) : m_source(source) {}
    QPointer<CSwiftTextEditView> m_source;
};

const CPaneDragData* PaneDragData(const QDropEvent& event)
{
    return dynamic_cast<const CPaneDragData*>(event.mimeData());
}

// Ctrl copies text dragged within the program, else it moves where the source allows it;
// text from another program comes as that program proposes.
Qt::DropAction DropActionOf(const QDropEvent& event)
{
    if (!(event.possibleActions() & Qt::MoveAction) || (event.modifiers() & Qt::ControlModifier))
        return Qt::CopyAction;
    return PaneDragData(event) ? Qt::MoveAction : event.proposedAction();
}

// Files dragged from a file manager come with their paths as text too; they are not text to
// insert but files to open, which the window or the comparison around the pane decides.
bool CarriesLocalFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

std::optional<std::pair<TEXTPOS, TEXTPOS>> CSwiftTextEditView::DraggedRange() const
{
    if (!m_dragOut)
        return std::nullopt;
    return std::pair{Find(m_dragOut->start), Find(m_dragOut->end)};
}

void CSwiftTextEditView::StartDrag()
{
    m_dragArmed = false;
    viewport()->setCursor(Qt::IBeamCursor);
    if (!m_buffer || !HasSelection())
        return;
    const auto [start, end] = Selection();
    auto data = std::make_unique<CPaneDragData>(this);
    data->setText(SelectedText());
    m_dragOut = DRAG_OUT{Keep(start), Keep(end), RangeText(start, end), m_dragButton};
    const Qt::DropActions allowed =
        IsEditable() ? Qt::CopyAction | Qt::MoveAction : Qt::DropActions(Qt::CopyAction);
    Qt::DropAction done = Qt::IgnoreAction;
    if (m_dragRunner) {
        done = m_dragRunner(std::move(data), allowed);
    } else {
        auto* drag = new QDrag(this);
        drag->setMimeData(data.release());
        done = drag->exec(allowed, allowed & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
    }
    if (done == Qt::MoveAction && !m_dragOut->movedWithin)
        DeleteDraggedText();
    m_dragOut.reset();
}

void CSwiftTextEditView::DeleteDraggedText()
{
    const auto range = DraggedRange();
    if (!range || !IsEditable())
        return;
    const auto [start, end] = *range;
    // The target may have changed this very buffer (another view of it), or the file may have
    // been reloaded meanwhile: only the very text that was dragged is taken out.
    if (RangeText(start, end) != m_dragOut->text)
        return;
    // Found again by its real line after the comparison ran on the deletion.
    const KEPT_POSITION caret = Keep(start);
    m_editor.RestoreSelection(TEXTSELECTION{start, end});
    m_editor.DeleteSelection(EditAction::Drop);
    SetCursor(Find(caret));
}

std::optional<TEXTPOS> CSwiftTextEditView::DropPosition(const QDropEvent& event) const
{
    if (!m_buffer || !IsEditable() || !event.mimeData()->hasText() ||
        CarriesLocalFiles(*event.mimeData()))
        return std::nullopt;
    const TEXTPOS at = PositionAt(event.position().toPoint());
    // Text dropped onto itself stays where it is.
    const CPaneDragData* pane = PaneDragData(event);
    const auto range = pane && pane->m_source == this ? DraggedRange() : std::nullopt;
    if (range && !TEXTSELECTION::Before(at, range->first) &&
        !TEXTSELECTION::Before(range->second, at))
        return std::nullopt;
    return at;
}

void CSwiftTextEditView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CSwiftTextEditView::dragMoveEvent(QDragMoveEvent* event)
{
    // Over the first or last row the pane scrolls, so that text can be dropped out of view.
    const int y = event->position().toPoint().y();
    if (y < m_lineHeight)
        SetTopLine(TopLine() - 1);
    else if (y >= viewport()->height() - m_lineHeight)
        SetTopLine(TopLine() + 1);
    m_dropCaret = DropPosition(*event);
    viewport()->update();
    if (!m_dropCaret) {
        event->ignore();
        return;
    }
    event->setDropAction(DropActionOf(*event));
    event->accept();
}

void CSwiftTextEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropCaret.reset();
    viewport()->update();
    event->accept();
}

bool CSwiftTextEditView::IsRightButtonDrop(const QDropEvent& event) const
{
    // The platform's drop may come after the button went up; a drag out of a pane knows the
    // button it began with.
    const CPaneDragData* pane = PaneDragData(event);
    if (pane && pane->m_source && pane->m_source->m_dragOut)
        return pane->m_source->m_dragOut->button == Qt::RightButton;
    return event.buttons() & Qt::RightButton;
}

Qt::DropAction CSwiftTextEditView::AskDropAction(QPoint at, Qt::DropActions possible,
                                                 Qt::DropAction proposed)
{
    QMenu menu(this);
    QAction* move = menu.addAction(tr("&Move Here"));
    move->setEnabled(possible & Qt::MoveAction);
    QAction* copy = menu.addAction(tr("&Copy Here"));
    menu.addSeparator();
    menu.addAction(tr("Cancel"));
    menu.setDefaultAction(proposed == Qt::MoveAction ? move : copy);
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(at));
    if (chosen == move)
        return Qt::MoveAction;
    return chosen == copy ? Qt::CopyAction : Qt::IgnoreAction;
}

void CSwiftTextEditView::dropEvent(QDropEvent* event)
{
    m_dropCaret.reset();
    viewport()->update();
    if (!DropPosition(*event)) {
        event->ignore();
        return;
    }
    Qt::DropAction action = DropActionOf(*event);
    if (IsRightButtonDrop(*event))
        action = AskDropAction(event->position().toPoint(), event->possibleActions(), action);
    // Asked first: the text may have changed while the menu was open.
    const std::optional<TEXTPOS> at = DropPosition(*event);
    if (action == Qt::IgnoreAction || !at) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    const CPaneDragData* pane = PaneDragData(*event);
    const bool moveWithin = pane && pane->m_source == this && action == Qt::MoveAction;
    if (moveWithin) {
        const auto [start, end] = *DraggedRange();
        // Moved only when the dragged text is still there; else it is copied.
        const bool intact = RangeText(start, end) == m_dragOut->text;
        DropText(*at, m_dragOut->text, intact);
        m_dragOut->movedWithin = true;
    } else if (pane && pane->m_source && pane->m_source->m_dragOut) {
        // Between panes the buffer's own text goes, undecodable bytes and all.
        DropText(*at, pane->m_source->m_dragOut->text, false);
    } else {
        DropText(*at, ToUtf8(event->mimeData()->text()), false);
    }
    event->setDropAction(action);
    event->accept();
    setFocus();
}

void CSwiftTextEditView::DropText(TEXTPOS at, std::string_view text, bool moveWithin)
{
    if (text.empty())
        return;
    m_editor.EndTypingChain();
    m_buffer->StartUndoGroup(false);
    if (moveWithin) {
        // The dragged text goes first; the drop point lies outside it and moves up with the
        // text after it.
        const auto [start, end] = *DraggedRange();
        m_buffer->DeleteRange(this, start.line, start.ch, end.line, end.ch, EditAction::Drop);
        CDeleteContext(start, end).AdjustPosition(at);
    }
    TEXTPOS end = at;
    m_buffer->InsertTextAt(this, at.line, at.ch, text, end.line, end.ch, EditAction::Drop);
    // Closing the group may run the comparison again, which takes filler lines out and puts
    // them back: the inserted text is found again by its real lines.
    const KEPT_POSITION keptStart = Keep(at);
    const KEPT_POSITION keptEnd = Keep(end);
    m_buffer->CloseUndoGroup(this);
    SetSelection(Find(keptStart), Find(keptEnd));
}

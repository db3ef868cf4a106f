// The keys, the mouse and the input methods of the text pane, and the primary selection.
#include "ui/text/SwiftTextEditView.h"

#include "platform/CharacterWidth.h"
#include "platform/Utf8.h"
#include "text/SwiftTextEditBuffer.h"
#include "ui/adapters/QtConvert.h"
#include "ui/commands/CommandTable.h"
#include "ui/text/PrimarySelection.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c >= 0x80;
}

// The column of each UTF-16 unit of a text laid out in cells, and the end: a wide character
// takes two, a combining mark stands in the column of its base.
std::vector<int> ColumnsOfUnits(const QString& text)
{
    std::vector<int> columns;
    int column = 0;
    for (int unit = 0; unit < text.size();) {
        const bool pair = text.at(unit).isHighSurrogate() && unit + 1 < text.size() &&
                          text.at(unit + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text.at(unit), text.at(unit + 1))
                                        : text.at(unit).unicode();
        const int cells = CharacterCells(codePoint);
        const int at = cells == 0 && !columns.empty() ? columns.back() : column;
        columns.insert(columns.end(), pair ? 2 : 1, at);
        column += cells;
        unit += pair ? 2 : 1;
    }
    columns.push_back(column);
    return columns;
}

// The command whose shortcut the keys are, or 0.
CommandId CommandOfKey(const QKeySequence& keys)
{
    static const std::vector<std::pair<QKeySequence, CommandId>> shortcuts = [] {
        std::vector<std::pair<QKeySequence, CommandId>> list;
        for (const COMMAND_INFO& info : CommandTable())
            for (const QKeySequence& keys :
                 QKeySequence::listFromString(QString::fromLatin1(info.shortcut)))
                list.emplace_back(keys, info.id);
        return list;
    }();
    for (const auto& [sequence, id] : shortcuts)
        if (sequence == keys)
            return id;
    return CommandId{};
}

// Input methods count positions in UTF-16 units: two for a character beyond the first 64K,
// one for any other, and one for a byte that starts no character.
int Utf16Length(const UTF8_CHAR& character)
{
    return character.codePoint != kInvalidCodePoint && character.codePoint > 0xFFFF ? 2 : 1;
}

// The UTF-16 units of a line's characters before byte `ch`.
int Utf16Units(std::string_view line, int ch)
{
    int units = 0;
    for (size_t pos = 0; pos < line.size() && pos < size_t(ch);) {
        const UTF8_CHAR character = DecodeUtf8(line, pos);
        units += Utf16Length(character);
        pos += character.length;
    }
    return units;
}

// The byte where the line's first `units` UTF-16 units end (its length when it has fewer).
int ByteOfUtf16(std::string_view line, int units)
{
    size_t pos = 0;
    while (pos < line.size() && units > 0) {
        const UTF8_CHAR character = DecodeUtf8(line, pos);
        units -= Utf16Length(character);
        pos += character.length;
    }
    return int(pos);
}

} // namespace

// ---- input

void CSwiftTextEditView::keyPressEvent(QKeyEvent* event)
{
    if (!m_buffer)
        return QAbstractScrollArea::keyPressEvent(event);
    if (EditKey(event)) {
        m_preferredColumn = -1;
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const auto keepColumn = [this](int line) {
        if (m_preferredColumn < 0)
            m_preferredColumn = CaretColumn();
        return TEXTPOS{line, ByteOfColumn(std::clamp(line, 0, m_buffer->GetLineCount() - 1),
                                          m_preferredColumn)};
    };
    const int column = m_preferredColumn;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool left = event->key() == Qt::Key_Left;
        if (!extend && HasSelection()) {
            MoveCursor(left ? Selection().first : Selection().second, false);
            break;
        }
        const TEXTPOS to = left ? CTextEditor::StepLeft(*m_buffer, m_cursor, control)
                                : CTextEditor::StepRight(*m_buffer, m_cursor, control);
        // A character step at the text's start or end leaves the caret and its typing be.
        if (control || !(to == m_cursor))
            MoveCursor(to, extend);
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveCursor(RowStep(event->key() == Qt::Key_Up ? -1 : 1), extend);
        m_preferredColumn = column < 0 ? m_preferredColumn : column;
        if (extend)
            OfferPrimarySelectionSoon();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int sign = event->key() == Qt::Key_PageUp ? -1 : 1;
        if (m_wrap) {
            // A screen of rows: a line taller than the view is paged through, not jumped.
            QScrollBar* vertical = verticalScrollBar();
            vertical->setValue(vertical->value() + sign * ViewRows());
            MoveCursor(RowStep(sign * ViewRows()), extend);
        } else {
            const int page = sign * VisibleLineCount();
            SetTopLine(TopLine() + page);
            MoveCursor(keepColumn(m_cursor.line + page), extend);
        }
        if (extend)
            OfferPrimarySelectionSoon();
        return;
    }
    case Qt::Key_Home:
        MoveCursor(CTextEditor::Home(m_cursor, control), extend);
        break;
    case Qt::Key_End:
        MoveCursor(CTextEditor::End(*m_buffer, m_cursor, control), extend);
        break;
    case Qt::Key_Insert:
        m_overtype = !m_overtype;
        m_editor.SetOvertype(m_overtype);
        viewport()->update();
        emit CursorMoved();
        break;
    default:
        if (event->matches(QKeySequence::SelectAll)) {
            SelectAll();
        } else if (!event->text().isEmpty() && event->text().at(0).isPrint() && !control) {
            InsertText(ToUtf8(event->text()));
        } else {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    }
    if (extend)
        OfferPrimarySelectionSoon();
    m_preferredColumn = -1;
}

bool CSwiftTextEditView::EditKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool control = modifiers == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (control)
            Run([](CTextEditor& editor) { editor.DeleteWordBefore(); });
        else
            Backspace();
        return true;
    case Qt::Key_Delete:
        if (control)
            Run([](CTextEditor& editor) { editor.DeleteWord(); });
        else
            DeleteForward();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NewLine();
        return true;
    case Qt::Key_Tab:
        return modifiers == Qt::NoModifier && OnEditCommand(ID_EDIT_INCREASE_INDENT);
    case Qt::Key_Backtab:
        return OnEditCommand(ID_EDIT_DECREASE_INDENT);
    case Qt::Key_G:
        if (control && OffersGoToLine()) {
            AskGoToLine();
            return true;
        }
        break;
    default:
        break;
    }
    // The other editing keys are the shortcuts of their commands; in the main window those
    // arrive as commands, here when the pane stands alone.
    const CommandId id = CommandOfKey(QKeySequence(event->keyCombination()));
    COMMAND_STATE state;
    if (!QueryEditCommand(id, state))
        return false;
    if (state.enabled)
        OnEditCommand(id);
    return true;
}

TEXTPOS CSwiftTextEditView::PositionAt(QPoint point) const
{
    if (!m_buffer)
        return TEXTPOS{};
    const int lastLine = m_buffer->GetLineCount() - 1;
    qreal column = std::max(0.0, (point.x() - ColumnX(0)) / m_charWidth);
    if (!m_wrap) {
        const int line = std::clamp(TopLine() + point.y() / m_lineHeight, 0, lastLine);
        return TEXTPOS{line, ByteNearColumn(line, column)};
    }
    // The line whose rows hold the point, and the row within it.
    const int atRow = verticalScrollBar()->value() + std::max(0, point.y() / m_lineHeight);
    const int line = std::clamp(m_rows.LineAtRow(atRow), 0, lastLine);
    int row = atRow - m_rows.RowOfLine(line);
    const int perRow = ColumnsPerRow();
    row = std::min(row, OwnRows(line) - 1);
    if (row + 1 < OwnRows(line))
        column = std::min(column, perRow - 0.5);
    return TEXTPOS{line, ByteNearColumn(line, row * perRow + column)};
}

TEXTPOS CSwiftTextEditView::RowStep(int delta)
{
    const int perRow = m_wrap ? ColumnsPerRow() : 0;
    const int column = CaretColumn();
    if (m_preferredColumn < 0)
        m_preferredColumn = m_wrap ? column % perRow : column;
    const int lastLine = m_buffer->GetLineCount() - 1;
    if (!m_wrap) {
        const int line = std::clamp(m_cursor.line + delta, 0, lastLine);
        return TEXTPOS{line, ByteOfColumn(line, m_preferredColumn)};
    }
    // Rows of the text only: the rows a line gets to stand beside a longer partner line
    // hold nothing to put the caret on.
    int line = m_cursor.line;
    int row = column / perRow + delta;
    while (row < 0 && line > 0)
        row += OwnRows(--line);
    while (row >= OwnRows(line) && line < lastLine)
        row -= OwnRows(line++);
    row = std::clamp(row, 0, OwnRows(line) - 1);
    // Page Up and Down keep the column in the whole line; here it counts within the row.
    return TEXTPOS{line, ByteOfColumn(line, row * perRow + m_preferredColumn % perRow)};
}

void CSwiftTextEditView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && m_buffer)
        return PastePrimarySelection(PositionAt(point));
    const bool dragButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (!dragButton || m_dragArmed)
        return QAbstractScrollArea::mousePressEvent(event);
    const TEXTPOS at = PositionAt(point);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const auto [start, end] = Selection();
    if (!extend && HasSelection() && !TEXTSELECTION::Before(at, start) &&
        TEXTSELECTION::Before(at, end)) {
        m_dragArmed = true;
        m_dragButton = event->button();
        m_dragPressPoint = point;
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_selectingWithMouse = true;
    MoveCursor(at, extend);
}

void CSwiftTextEditView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragArmed && (event->buttons() & m_dragButton)) {
        if ((point - m_dragPressPoint).manhattanLength() >= QApplication::startDragDistance())
            StartDrag();
        return;
    }
    if (m_selectingWithMouse && (event->buttons() & Qt::LeftButton))
        MoveCursor(PositionAt(point), true);
}

void CSwiftTextEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragArmed && event->button() == m_dragButton) {
        m_dragArmed = false;
        viewport()->setCursor(Qt::IBeamCursor);
        // A left click inside the selection that never became a drag places the caret; a
        // right one leaves the selection as it is.
        if (m_dragButton == Qt::LeftButton)
            MoveCursor(PositionAt(event->position().toPoint()), false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    if (m_selectingWithMouse) {
        m_selectingWithMouse = false;
        OfferPrimarySelection();
    }
}

void CSwiftTextEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TEXTPOS at = PositionAt(event->position().toPoint());
    const std::string_view text = m_buffer ? m_buffer->GetLineText(at.line) : std::string_view();
    int start = at.ch;
    int end = at.ch;
    while (start > 0 && IsWordByte(text[size_t(start - 1)]))
        --start;
    while (end < int(text.size()) && IsWordByte(text[size_t(end)]))
        ++end;
    SetSelection(TEXTPOS{at.line, start}, TEXTPOS{at.line, end});
    OfferPrimarySelection();
}

void CSwiftTextEditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    emit Activated();
}

void CSwiftTextEditView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_selectingWithMouse = false;
    if (m_dragArmed) {
        m_dragArmed = false;
        viewport()->setCursor(Qt::IBeamCursor);
    }
    viewport()->update();
}

// ---- input methods

QRect CSwiftTextEditView::CaretRect(TEXTPOS position) const
{
    position = Clamp(position);
    const int column = m_buffer ? ColumnInRows(position.line, position.ch, RowColumns()) : 0;
    const int perRow = m_wrap ? ColumnsPerRow() : 0;
    const int row = m_wrap ? column / perRow : 0;
    const int x = ColumnX(m_wrap ? column % perRow : column);
    return QRect(x, LineY(position.line) + row * m_lineHeight, 2, m_lineHeight);
}

void CSwiftTextEditView::PaintPreedit(QPainter& painter)
{
    if (m_preedit.isEmpty())
        return;
    // The composition stands at the caret and pushes the rest of the caret's row to the right
    // (in the text's plain colour) until the input method commits or drops it.
    const QRect caret = CaretRect(m_cursor);
    const std::vector<int> preeditColumns = ColumnsOfUnits(m_preedit);
    const auto preeditX = [&](int unit) {
        return caret.left() + qRound(preeditColumns[size_t(unit)] * m_charWidth);
    };
    const int width = preeditX(int(m_preedit.size())) - caret.left();
    // Unwrapped, the rest of the row from the caret on as far as the view goes.
    const int caretColumn = CaretColumn();
    const int viewColumns = int(viewport()->width() / m_charWidth) + 2;
    const DISPLAY_LINE display =
        Layout(m_cursor.line, RowColumns(), caretColumn, caretColumn + viewColumns);
    const int column = display.ColumnAt(m_cursor.ch);
    const int rowEnd = m_wrap ? (column / ColumnsPerRow() + 1) * ColumnsPerRow() : display.columns;
    const QColor background = LineBackground(m_cursor.line, palette());
    const QColor text = palette().color(QPalette::Text);
    painter.save();
    painter.setClipRect(QRect(MarginWidth(), caret.top(), viewport()->width(), m_lineHeight));
    painter.fillRect(QRect(caret.left(), caret.top(), viewport()->width(), m_lineHeight),
                     background.isValid() ? background : palette().color(QPalette::Base));
    painter.setPen(text);
    DrawColumns(painter, display.text, display.columnOfUnit, column, rowEnd,
                QPointF(caret.left() + width, caret.top() + m_ascent), m_charWidth,
                display.firstColumn);
    DrawColumns(painter, m_preedit, preeditColumns, 0, preeditColumns.back(),
                QPointF(caret.left(), caret.top() + m_ascent), m_charWidth);
    const int underline = caret.top() + m_ascent + std::max(1, m_lineHeight / 10);
    painter.drawLine(caret.left(), underline, caret.left() + width, underline);
    const int cursorUnit = std::clamp(m_preeditCursor, 0, int(m_preedit.size()));
    painter.fillRect(QRect(preeditX(cursorUnit), caret.top(), 2, m_lineHeight), text);
    painter.restore();
}

void CSwiftTextEditView::UpdateInputMethod()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void CSwiftTextEditView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!m_buffer || !IsEditable()) {
        m_preedit.clear();
        event->ignore();
        return;
    }
    // The input method may take back characters around the caret (its own earlier commit, or
    // a correction): they are selected, and the commit replaces them.
    if (event->replacementLength() > 0) {
        const std::string_view line = m_buffer->GetLineText(m_cursor.line);
        const int from = std::max(0, Utf16Units(line, m_cursor.ch) + event->replacementStart());
        SetSelection(TEXTPOS{m_cursor.line, ByteOfUtf16(line, from)},
                     TEXTPOS{m_cursor.line, ByteOfUtf16(line, from + event->replacementLength())});
    }
    // A composed text arrives as typing: it replaces the selection, overtypes in overtype
    // mode and joins the typed characters before it in one undo group.
    if (!event->commitString().isEmpty())
        InsertText(ToUtf8(event->commitString()));
    else if (event->replacementLength() > 0)
        DeleteSelection(EditAction::Backspace);
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = std::clamp(attribute.start, 0, int(m_preedit.size()));
    viewport()->update();
    event->accept();
}

QVariant CSwiftTextEditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_buffer)
        return QAbstractScrollArea::inputMethodQuery(query);
    const std::string_view line = m_buffer->GetLineText(m_cursor.line);
    const int anchorCh = m_anchor.line == m_cursor.line ? m_anchor.ch : m_cursor.ch;
    const QPoint offset = viewport()->pos();
    switch (query) {
    case Qt::ImEnabled:
        return IsEditable();
    case Qt::ImCursorRectangle:
        return CaretRect(m_cursor).translated(offset);
    case Qt::ImAnchorRectangle:
        return CaretRect(m_anchor).translated(offset);
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return QString::fromUtf8(line.data(), qsizetype(line.size()));
    case Qt::ImCursorPosition:
        return Utf16Units(line, m_cursor.ch);
    case Qt::ImAnchorPosition:
        return Utf16Units(line, anchorCh);
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImTextBeforeCursor:
        return QString::fromUtf8(line.data(), qsizetype(m_cursor.ch));
    case Qt::ImTextAfterCursor:
        return QString::fromUtf8(line.data() + m_cursor.ch, qsizetype(line.size()) - m_cursor.ch);
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- primary selection

void CSwiftTextEditView::OfferPrimarySelection()
{
    m_primaryTimer.stop();
    PrimarySelection::Offer(SelectedText());
}

void CSwiftTextEditView::OfferPrimarySelectionSoon()
{
    m_primaryTimer.start();
}

void CSwiftTextEditView::PastePrimarySelection(TEXTPOS at)
{
    const QString text = PrimarySelection::Text();
    if (text.isEmpty() || !IsEditable())
        return;
    SetCursor(at);
    InsertText(ToUtf8(text), EditAction::Paste);
}

// ---- drag and drop

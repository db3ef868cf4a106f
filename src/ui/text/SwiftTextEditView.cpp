/*
 * Shows a text buffer in a scroll area and keeps its caret, anchor, scroll position and view
 * marks. Edits go through Run, which hands the view's selection to m_editor, runs the command,
 * notes the undo group's selections before and after, then clamps, scrolls and repaints. The
 * buffer reports every change to OnBufferUpdate, which moves the caret and anchor, keeps the
 * wrapped row index and the widest line width current, and clears cached column places.
 * SavePositions and RestorePositions are a pair: positions are kept through Keep, which maps lines
 * through a ghost buffer when there is one, and found again through Find once the buffer has
 * changed.
 */
#include "ui/text/SwiftTextEditView.h"

#include "platform/Utf8.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "text/GhostTextEditBuffer.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/UpdateContext.h"
#include "ui/adapters/QtConvert.h"
#include "ui/text/EditorFont.h"
#include "ui/text/GoToLineDialog.h"
#include "ui/text/PrimarySelection.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// A selection grown by keys is offered once the keys pause, so that a key held down over a
// large text does not copy the whole selection at every step.
constexpr auto kPrimarySelectionDelay = std::chrono::milliseconds(150);
// The bit of an update's hint that says text changed (within a line or across lines).
constexpr unsigned kTextChangedHint = UPDATE_SINGLELINE & UPDATE_LINES;

// The lines an update added (negative: removed) as its hint and context tell; `counted`, the
// change of the line count, when they do not say.
int LinesAdded(unsigned hint, const CUpdateContext* context, int counted)
{
    // An edit within one line adds no lines.
    if (hint == UPDATE_SINGLELINE)
        return 0;
    if (const auto* insert = dynamic_cast<const CInsertContext*>(context))
        return insert->m_end.line - insert->m_start.line;
    if (const auto* erase = dynamic_cast<const CDeleteContext*>(context))
        return erase->m_start.line - erase->m_end.line;
    // Any other context leaves the caller's own count of the change.
    return counted;
}

unsigned MarkBit(ViewMark mark)
{
    // Each mark is one bit of m_viewMarks, chosen by its enum value: a value of 3 gives bit 8.
    return 1U << static_cast<unsigned>(mark);
}

} // namespace

CSwiftTextEditView::CSwiftTextEditView(QWidget* parent) : QAbstractScrollArea(parent)
{
    const CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    // The marks shown at first come from the stored settings.
    const std::pair<ViewMark, bool> marks[] = {{ViewMark::LineNumbers, settings.m_showLineNumbers},
                                               {ViewMark::Margin, settings.m_showIndicatorMargin},
                                               {ViewMark::ChangeMarks, settings.m_trackChanges},
                                               {ViewMark::Whitespace, settings.m_showWhitespace},
                                               {ViewMark::LineEndings, settings.m_showLineEndings}};
    for (auto [mark, shown] : marks)
        if (shown)
            m_viewMarks |= MarkBit(mark);
    setFocusPolicy(Qt::StrongFocus);
    // Input method events are accepted so that a preedit string can be shown and committed.
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(EditorFont(settings.m_font, logicalDpiY()));
    setFrameShape(QFrame::NoFrame);
    // Line height, ascent and cell width are taken from the font just set.
    UpdateMetrics();
    // The editor calls back into this view's MayEdit to learn whether it may change the text.
    m_editor.SetEditPermission([this] { return MayEdit(); });
    // Single-shot: each start of the timer leads to one OfferPrimarySelection,
    // kPrimarySelectionDelay later.
    m_primaryTimer.setSingleShot(true);
    m_primaryTimer.setInterval(kPrimarySelectionDelay);
    connect(&m_primaryTimer, &QTimer::timeout, this, [this] { OfferPrimarySelection(); });
}

CSwiftTextEditView::~CSwiftTextEditView()
{
    // The buffer holds this view as attached, so the view is detached before it goes.
    if (m_buffer)
        m_buffer->DetachView(this);
}

void CSwiftTextEditView::ApplyEditorSettings()
{
    const CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    // Tab settings go to the buffer only when there is one; the font and scroll ranges are updated
    // either way.
    if (m_buffer) {
        m_buffer->SetTabSize(settings.m_tabSize);
        m_buffer->SetInsertTabs(settings.m_insertTabs);
    }
    setFont(EditorFont(settings.m_font, logicalDpiY()));
    UpdateScrollBars();
    viewport()->update();
}

void CSwiftTextEditView::SetBuffer(CSwiftTextEditBuffer* buffer)
{
    // The old buffer is detached before the new one is attached, so no buffer keeps this view
    // twice.
    if (m_buffer)
        m_buffer->DetachView(this);
    m_buffer = buffer;
    if (m_buffer)
        m_buffer->AttachView(this);
    m_editor.SetBuffer(buffer, this);
    // Caret, anchor, preedit and drag state refer to the old text and are cleared.
    m_cursor = m_anchor = TEXTPOS{};
    m_preedit.clear();
    m_dragOut.reset();
    m_dropCaret.reset();
    // A reset with line -1 recounts rows and widest columns and clears undo group entries; with a
    // null buffer it only clears cached places and returns.
    OnBufferUpdate(nullptr, nullptr, UPDATE_RESET, -1);
}

void CSwiftTextEditView::SetViewMark(ViewMark mark, bool shown)
{
    // Returning when nothing changes lets the XOR below flip exactly the one bit.
    if (shown == ViewMarkShown(mark))
        return;
    m_viewMarks ^= MarkBit(mark);
    UpdateScrollBars();
    viewport()->update();
}

bool CSwiftTextEditView::ViewMarkShown(ViewMark mark) const
{
    return m_viewMarks & MarkBit(mark);
}

void CSwiftTextEditView::UpdateMetrics()
{
    const QFontMetricsF metrics(font());
    // Height and ascent are rounded up to whole pixels so that rows tile; the cell width of 'M'
    // stays fractional.
    m_lineHeight = qCeil(metrics.height());
    m_ascent = qCeil(metrics.ascent());
    m_charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
}

// ---- caret and selection

TEXTPOS CSwiftTextEditView::Clamp(TEXTPOS position) const
{
    // With no buffer or no lines every place becomes the origin.
    if (!m_buffer || m_buffer->GetLineCount() == 0)
        return TEXTPOS{};
    position.line = std::clamp(position.line, 0, m_buffer->GetLineCount() - 1);
    // The line is clamped first, because the column's range is the length of that line.
    position.ch = std::clamp(position.ch, 0, m_buffer->GetLineLength(position.line));
    // Never inside a character, nor between a character and the marks on it.
    // An ASCII byte at the place, and only such before it, make it a caret stop: a long line
    // need not be read further than the place.
    const std::string_view text = m_buffer->GetLineText(position.line);
    const size_t oneColumn = OneColumnBytes(position.line);
    // Places inside the first OneColumnBytes bytes, any place when those bytes are the whole line,
    // and places whose text up to and including that byte is plain ASCII need no walk.
    if (size_t(position.ch) < oneColumn || oneColumn == text.size() ||
        IsPlainAscii(text.substr(0, std::min(text.size(), size_t(position.ch) + 1))))
        return position;
    // Walked from a place counted along a long line, where a character with no mark on it
    // from before begins, or else from the line's start.
    const COLUMN_MARK place = PlaceBefore(position.line, 0, position.ch, INT_MAX);
    // The walk starts at the place PlaceBefore gives when a cell there takes columns (a character
    // rather than a mark on one), otherwise at the line's start.
    int stop =
        place.ch < int(text.size()) && CellAt(text, place.ch, 0, 1).columns > 0 ? place.ch : 0;
    // Stops are taken until the next would pass the place: with stops at 4 and 7, a place of 5
    // becomes 4.
    while (stop < position.ch) {
        const int next = NextCaretStop(text, stop);
        if (next > position.ch)
            break;
        stop = next;
    }
    position.ch = stop;
    return position;
}

std::pair<TEXTPOS, TEXTPOS> CSwiftTextEditView::Selection() const
{
    const auto before = [](TEXTPOS a, TEXTPOS b) {
        return a.line < b.line || (a.line == b.line && a.ch < b.ch);
    };
    // Ordered start then end; equal positions give both as the same place.
    return before(m_anchor, m_cursor) ? std::pair{m_anchor, m_cursor}
                                      : std::pair{m_cursor, m_anchor};
}

// A caret put somewhere by a command forgets the column Up and Down were keeping.
void CSwiftTextEditView::SetCursor(TEXTPOS position)
{
    m_preferredColumn = -1;
    MoveCursor(position, false);
}

void CSwiftTextEditView::SetSelection(TEXTPOS anchor, TEXTPOS end)
{
    m_preferredColumn = -1;
    // The anchor is clamped here because MoveCursor clamps only the caret.
    m_anchor = Clamp(anchor);
    MoveCursor(end, true);
}

void CSwiftTextEditView::MoveCursor(TEXTPOS position, bool extend)
{
    m_cursor = Clamp(position);
    if (!extend)
        m_anchor = m_cursor;
    // Every caret move ends the editor's typing chain.
    m_editor.EndTypingChain();
    EnsureCursorVisible();
    viewport()->update();
    UpdateInputMethod();
    emit CursorMoved();
}

void CSwiftTextEditView::EnsureCursorVisible()
{
    if (m_wrap && m_buffer) {
        // The caret's row, scrolled into view by rows, counted exactly with the lines that
        // may share the view with it.
        RefineRows(m_cursor.line - ViewRows(), m_cursor.line);
        // The caret's row within its line, capped at the line's last row: with 80 columns per row,
        // column 160 at the end of a two-row line gives row 1, not 2.
        const int rowInLine = std::min(CaretColumn() / ColumnsPerRow(), OwnRows(m_cursor.line) - 1);
        // Rows of the lines above plus the row within the line give the caret's row in the whole
        // text.
        const int row = m_rows.RowOfLine(m_cursor.line) + rowInLine;
        QScrollBar* vertical = verticalScrollBar();
        // Scrolls up to put the row at the top, or down just far enough to make it the last row in
        // view.
        if (row < vertical->value())
            vertical->setValue(row);
        else if (row >= vertical->value() + ViewRows())
            vertical->setValue(row - ViewRows() + 1);
        return;
    }
    // Unwrapped, the top line moves only when the caret's line is above the view or below its last
    // full line.
    const int page = VisibleLineCount();
    if (m_cursor.line < TopLine())
        SetTopLine(m_cursor.line);
    else if (m_cursor.line >= TopLine() + page)
        SetTopLine(m_cursor.line - page + 1);
    if (!m_buffer)
        return;
    // The caret's offset into the text, and the room the text has right of the margin with
    // two cells to spare. A view not yet laid out (a pane made before its window is shown)
    // may have no room at all: the caret at column 0 still leaves the view at column 0.
    const int offset = qRound(CaretColumn() * m_charWidth);
    const int room =
        std::max(0, viewport()->width() - MarginWidth() - kTextIndent - qCeil(2 * m_charWidth));
    QScrollBar* horizontal = horizontalScrollBar();
    // The horizontal scroll follows the caret's pixel offset: left to it, or right until it sits
    // at the room's edge.
    if (offset < horizontal->value())
        horizontal->setValue(offset);
    else if (offset > horizontal->value() + room)
        horizontal->setValue(offset - room);
}

// ---- editing

bool CSwiftTextEditView::IsEditable() const
{
    return m_buffer && m_editor.IsEditable();
}

void CSwiftTextEditView::Run(const std::function<void(CTextEditor&)>& command)
{
    if (!m_buffer)
        return;
    // The editor works on the view's selection, which may have moved since its last command.
    m_editor.RestoreSelection(TEXTSELECTION{m_anchor, m_cursor});
    // The undo position and the selection before the command let NoteGroupSelection record what
    // undoing must restore.
    const int undoBefore = m_buffer->GetUndoPosition();
    const KEPT_SELECTION before = KeepSelection(m_editor.Selection());
    // The flag is restored rather than cleared so that a command run inside another leaves the
    // outer one marked as running; SavePositions reads the editor's selection while it is set.
    const bool wasRunning = std::exchange(m_runningCommand, true);
    command(m_editor);
    m_runningCommand = wasRunning;
    NoteGroupSelection(undoBefore, before);
    const TEXTSELECTION after = m_editor.Selection();
    // The editor's selection is taken back clamped, and the column kept for Up and Down is
    // forgotten.
    m_anchor = Clamp(after.anchor);
    m_cursor = Clamp(after.cursor);
    m_preferredColumn = -1;
    EnsureCursorVisible();
    viewport()->update();
    UpdateInputMethod();
    emit CursorMoved();
}

void CSwiftTextEditView::InsertText(const std::string& text, int action)
{
    // Typing goes through Type; every other action inserts with that action recorded.
    if (action == EditAction::Typing)
        Run([&](CTextEditor& editor) { editor.Type(text); });
    else
        Run([&](CTextEditor& editor) { editor.InsertText(text, action); });
}

void CSwiftTextEditView::DeleteSelection(int action)
{
    Run([&](CTextEditor& editor) { editor.DeleteSelection(action); });
}

void CSwiftTextEditView::Backspace()
{
    Run([](CTextEditor& editor) { editor.Backspace(); });
}

void CSwiftTextEditView::DeleteForward()
{
    Run([](CTextEditor& editor) { editor.DeleteForward(); });
}

void CSwiftTextEditView::NewLine()
{
    Run([](CTextEditor& editor) { editor.NewLine(); });
}

bool CSwiftTextEditView::QueryEditCommand(CommandId id, COMMAND_STATE& state) const
{
    // True means the id is one this view answers for, with state.enabled set; false leaves it to
    // others.
    const bool editable = IsEditable();
    const bool hasComment = editable && !m_editor.LineComment().empty();
    switch (id) {
    case ID_EDIT_INCREASE_INDENT:
    case ID_EDIT_DECREASE_INDENT:
        state.enabled = editable;
        return true;
    case ID_EDIT_COMMENT_SELECTION:
        state.enabled = hasComment;
        return true;
    case ID_EDIT_UNCOMMENT_SELECTION:
        // Uncommenting is offered only when the anchor and caret are on different lines.
        state.enabled = hasComment && m_anchor.line != m_cursor.line;
        return true;
    case ID_EDIT_LOWERCASE:
    case ID_EDIT_UPPERCASE:
    case ID_EDIT_INVERT_CASE:
    case ID_EDIT_CAPITALIZE:
    case ID_EDIT_SENTENCE_CASE:
        state.enabled = editable && HasSelection();
        return true;
    case ID_EDIT_MATCHING_BRACE:
    case ID_EDIT_TOGGLE_BOOKMARK:
        state.enabled = m_buffer != nullptr;
        return true;
    case ID_EDIT_NEXT_BOOKMARK:
    case ID_EDIT_PREVIOUS_BOOKMARK:
    case ID_EDIT_CLEAR_BOOKMARKS:
        state.enabled = m_buffer && m_editor.HasBookmarks();
        return true;
    case ID_EDIT_LAST_CHANGE:
        state.enabled = m_buffer && m_buffer->GetLastChange().line >= 0;
        return true;
    default:
        return false;
    }
}

bool CSwiftTextEditView::OnEditCommand(CommandId id)
{
    // The five case commands differ only in the CaseChange they pass.
    const auto changeCase = [this](CaseChange change) {
        Run([change](CTextEditor& editor) { editor.ChangeCase(change); });
    };
    // Each id here is one QueryEditCommand answers for, and each runs through Run.
    switch (id) {
    case ID_EDIT_INCREASE_INDENT:
        Run([](CTextEditor& editor) { editor.Indent(); });
        return true;
    case ID_EDIT_DECREASE_INDENT:
        Run([](CTextEditor& editor) { editor.Outdent(); });
        return true;
    case ID_EDIT_COMMENT_SELECTION:
        Run([](CTextEditor& editor) { editor.CommentSelection(); });
        return true;
    case ID_EDIT_UNCOMMENT_SELECTION:
        Run([](CTextEditor& editor) { editor.UncommentSelection(); });
        return true;
    case ID_EDIT_LOWERCASE:
        changeCase(CaseChange::Lower);
        return true;
    case ID_EDIT_UPPERCASE:
        changeCase(CaseChange::Upper);
        return true;
    case ID_EDIT_INVERT_CASE:
        changeCase(CaseChange::Invert);
        return true;
    case ID_EDIT_CAPITALIZE:
        changeCase(CaseChange::Capitalize);
        return true;
    case ID_EDIT_SENTENCE_CASE:
        changeCase(CaseChange::Sentence);
        return true;
    case ID_EDIT_MATCHING_BRACE:
        Run([](CTextEditor& editor) { editor.GoToMatchingBrace(); });
        return true;
    case ID_EDIT_TOGGLE_BOOKMARK:
        Run([](CTextEditor& editor) { editor.ToggleBookmark(); });
        return true;
    case ID_EDIT_NEXT_BOOKMARK:
        Run([](CTextEditor& editor) { editor.GoToNextBookmark(); });
        return true;
    case ID_EDIT_PREVIOUS_BOOKMARK:
        Run([](CTextEditor& editor) { editor.GoToPreviousBookmark(); });
        return true;
    case ID_EDIT_CLEAR_BOOKMARKS:
        Run([](CTextEditor& editor) { editor.ClearAllBookmarks(); });
        return true;
    case ID_EDIT_LAST_CHANGE:
        Run([](CTextEditor& editor) { editor.GoToLastChange(); });
        return true;
    default:
        return false;
    }
}

void CSwiftTextEditView::GoToLine(int line)
{
    // The line is clamped into the text and the caret put at its start.
    if (m_buffer)
        SetCursor(TEXTPOS{std::clamp(line, 0, m_buffer->GetLineCount() - 1), 0});
}

void CSwiftTextEditView::AskGoToLine()
{
    if (!m_buffer)
        return;
    CGoToLineDialog dialog(m_buffer->GetLineCount(), m_cursor.line, this);
    if (dialog.exec() == QDialog::Accepted)
        GoToLine(dialog.Line());
}

bool CSwiftTextEditView::CanUndo() const
{
    return IsEditable() && m_buffer->HasUndo();
}

bool CSwiftTextEditView::CanRedo() const
{
    return IsEditable() && m_buffer->HasRedo();
}

bool CSwiftTextEditView::Undo()
{
    if (!CanUndo())
        return false;
    // The entry is looked up before undoing, because it is keyed by the undo position the group
    // ends at.
    const std::optional<GROUP_SELECTION> group = GroupSelectionAt(m_buffer->GetUndoPosition());
    TEXTPOS position = m_cursor;
    if (!m_buffer->Undo(this, position))
        return false;
    // A noted group restores the selection it had before; otherwise the caret goes where the
    // buffer reports.
    if (group)
        RestoreSelection(group->before);
    else
        SetCursor(position);
    return true;
}

bool CSwiftTextEditView::Redo()
{
    TEXTPOS position = m_cursor;
    if (!CanRedo() || !m_buffer->Redo(this, position))
        return false;
    // After redoing, the undo position is the group's end, where its entry is keyed.
    if (const std::optional<GROUP_SELECTION> group = GroupSelectionAt(m_buffer->GetUndoPosition()))
        RestoreSelection(group->after);
    else
        SetCursor(position);
    return true;
}

CSwiftTextEditView::KEPT_SELECTION CSwiftTextEditView::KeepSelection(TEXTSELECTION selection) const
{
    return KEPT_SELECTION{Keep(selection.anchor), Keep(selection.cursor)};
}

void CSwiftTextEditView::RestoreSelection(const KEPT_SELECTION& kept)
{
    SetSelection(Find(kept.anchor), Find(kept.cursor));
}

size_t CSwiftTextEditView::GroupFingerprint(int undoPosition) const
{
    // Positions outside the history give 0.
    if (undoPosition <= 0 || undoPosition > m_buffer->GetUndoRecordCount())
        return 0;
    // The last record of the group, by what undoing and redoing it leave as it is; a long
    // text counts by its length and its start.
    constexpr size_t kTextBytes = 64;
    // The group's last record is hashed by its first 64 bytes of text and by its flags, action,
    // text length and start, each step multiplying by 31.
    const SUndoRecord& record = m_buffer->GetUndoRecord(undoPosition - 1);
    size_t hash = std::hash<std::string_view>()(
        std::string_view(record.text).substr(0, std::min(record.text.size(), kTextBytes)));
    for (const size_t part : {size_t(record.flags), size_t(record.action), record.text.size(),
                              size_t(record.start.line), size_t(record.start.ch)})
        hash = hash * 31 + part;
    return hash;
}

void CSwiftTextEditView::NoteGroupSelection(int undoBefore, const KEPT_SELECTION& before)
{
    const int undoPosition = m_buffer->GetUndoPosition();
    // A command that added no undo record notes nothing.
    if (undoPosition <= undoBefore)
        return;
    // A typed character that joined the group before it extends that group's entry.
    const bool joined = !m_buffer->GetUndoRecord(undoBefore).StartsGroup();
    std::optional<GROUP_SELECTION> group = joined ? GroupSelectionAt(undoBefore) : std::nullopt;
    // The groups that could have been redone are gone, and a joined group is noted afresh.
    std::erase_if(m_groupSelections, [undoBefore, joined](const GROUP_SELECTION& old) {
        return old.undoPosition > undoBefore || (joined && old.undoPosition == undoBefore);
    });
    // A joined group with no entry of its own gets none.
    if (joined && !group)
        return;
    // A new group keeps the selection from before the command.
    if (!group)
        group = GROUP_SELECTION{0, 0, before, {}};
    group->undoPosition = undoPosition;
    group->fingerprint = GroupFingerprint(undoPosition);
    group->after = KeepSelection(m_editor.Selection());
    // The buffer's history holds at most its limit of records, each group at least one.
    if (int(m_groupSelections.size()) >= CSwiftTextEditBuffer::kUndoLimit)
        m_groupSelections.erase(m_groupSelections.begin());
    m_groupSelections.push_back(*group);
}

std::optional<CSwiftTextEditView::GROUP_SELECTION>
CSwiftTextEditView::GroupSelectionAt(int undoPosition) const
{
    const auto found = std::find_if(m_groupSelections.begin(), m_groupSelections.end(),
                                    [undoPosition](const GROUP_SELECTION& group) {
                                        return group.undoPosition == undoPosition;
                                    });
    // An entry whose fingerprint no longer matches the record at that position is treated as
    // absent.
    if (found == m_groupSelections.end() || found->fingerprint != GroupFingerprint(undoPosition))
        return std::nullopt;
    return *found;
}

std::string CSwiftTextEditView::RangeText(TEXTPOS start, TEXTPOS end) const
{
    std::string text;
    m_buffer->CopyRange(start.line, start.ch, end.line, end.ch, text);
    return text;
}

QString CSwiftTextEditView::SelectedText() const
{
    if (!m_buffer || !HasSelection())
        return QString();
    const auto [start, end] = Selection();
    std::string unescaped;
    // The range's text goes through AppendUnescaped before it is read as UTF-8.
    AppendUnescaped(unescaped, RangeText(start, end));
    return QString::fromUtf8(unescaped.data(), qsizetype(unescaped.size()));
}

void CSwiftTextEditView::Copy() const
{
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void CSwiftTextEditView::Cut()
{
    if (!HasSelection() || !IsEditable())
        return;
    // The text is copied before the selection is deleted.
    Copy();
    DeleteSelection(EditAction::Cut);
}

void CSwiftTextEditView::Paste()
{
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard inserts nothing.
    if (!text.isEmpty())
        InsertText(ToUtf8(text), EditAction::Paste);
}

void CSwiftTextEditView::SelectAll()
{
    if (!m_buffer)
        return;
    const int last = m_buffer->GetLineCount() - 1;
    // From the origin to the end of the last line.
    SetSelection(TEXTPOS{}, TEXTPOS{last, m_buffer->GetLineLength(last)});
    OfferPrimarySelectionSoon();
}

// ---- find

void CSwiftTextEditView::SetHighlightSearch(std::shared_ptr<const CTextSearcher> searcher)
{
    m_highlight = std::move(searcher);
    viewport()->update();
}

// ---- buffer notifications

void CSwiftTextEditView::OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context,
                                        unsigned hint, int line)
{
    // A text change, a reset or a whole-buffer update (line below 0) invalidates the one-column
    // byte counts and both cached sets of line places.
    if ((hint & kTextChangedHint) || hint == UPDATE_RESET || line < 0) {
        FollowOneColumnBytes(context, hint, line);
        m_places[0] = m_places[1] = LINE_PLACES{};
    }
    if (!m_buffer)
        return;
    // Only updates sent from elsewhere move the caret and anchor here; this view's own commands
    // set them in Run.
    if (context && source != this) {
        context->AdjustPosition(m_cursor);
        context->AdjustPosition(m_anchor);
    }
    if (hint == UPDATE_RESET) {
        m_editor.CheckBookmarks();
        // A reset drops every noted undo group, since its records no longer describe the text.
        m_groupSelections.clear();
    }
    // Wrapped rows: estimated afresh on a reset; kept up to date line by line through every
    // edit whose lines the index can follow; counted afresh, once the changes are over, when
    // the buffer changed lines without telling (the comparison realigning its sides).
    const int added = m_buffer->GetLineCount() - m_ownRows.LineCount();
    if (m_wrap && (hint == UPDATE_RESET || line < 0))
        CountRows();
    else if (m_wrap && (hint & kTextChangedHint) && added == LinesAdded(hint, context, added))
        ChangeLines(line, added);
    else if (m_wrap && (hint & kTextChangedHint))
        ScheduleRowCount();
    if (hint == UPDATE_RESET || line < 0) {
        m_widestColumns = 0;
        for (int i = 0; i < m_buffer->GetLineCount(); ++i)
            m_widestColumns = std::max(m_widestColumns, ColumnsAtMost(i));
    } else if (line < m_buffer->GetLineCount()) {
        // Every line an insertion brought.
        const int last = std::min(m_buffer->GetLineCount() - 1,
                                  line + std::max(0, LinesAdded(hint, context, added)));
        for (int i = line; i <= last; ++i)
            m_widestColumns = std::max(m_widestColumns, ColumnsAtMost(i));
    }
    // The caret and anchor may lie past text that has gone, so they are clamped again.
    m_cursor = Clamp(m_cursor);
    m_anchor = Clamp(m_anchor);
    UpdateScrollBars();
    viewport()->update();
}

void CSwiftTextEditView::OnUndoGroupClosed(int action, std::string_view /*text*/)
{
    // Each closed undo group is announced with the action that made it.
    emit EditFinished(action);
}

CSwiftTextEditView::KEPT_POSITION CSwiftTextEditView::Keep(TEXTPOS position) const
{
    KEPT_POSITION kept{position.line, 0, position.ch};
    // In a ghost buffer the shown line becomes a real line and an offset into the filler lines
    // after it; elsewhere the line is kept as is with offset 0.
    if (const auto* ghost = dynamic_cast<const CGhostTextEditBuffer*>(m_buffer))
        kept.line = ghost->ApparentToRealWithOffset(position.line, kept.fillerOffset);
    return kept;
}

TEXTPOS CSwiftTextEditView::Find(KEPT_POSITION kept) const
{
    TEXTPOS position{kept.line, kept.ch};
    // The real line and filler offset are mapped back to the line now shown.
    if (const auto* ghost = dynamic_cast<const CGhostTextEditBuffer*>(m_buffer))
        position.line = ghost->RealWithOffsetToApparent(kept.line, kept.fillerOffset);
    // Past the text (the file got shorter): the end of its last line.
    if (m_buffer && m_buffer->GetLineCount() > 0 && position.line >= m_buffer->GetLineCount()) {
        position.line = m_buffer->GetLineCount() - 1;
        position.ch = m_buffer->GetLineLength(position.line);
    }
    return Clamp(position);
}

void CSwiftTextEditView::SavePositions()
{
    m_savedPositions.reset();
    if (!m_buffer)
        return;
    // While a command runs the editor's selection is the current one, not the view's.
    const TEXTSELECTION selection =
        m_runningCommand ? m_editor.Selection() : TEXTSELECTION{m_anchor, m_cursor};
    SAVED_POSITIONS& saved = m_savedPositions.emplace();
    saved.cursor = Keep(selection.cursor);
    saved.anchor = Keep(selection.anchor);
    // The top line is kept as a position so the view can return to the same text.
    saved.top = Keep(TEXTPOS{TopLine(), 0});
    if (const TEXTPOS lastChange = m_buffer->GetLastChange(); lastChange.line >= 0)
        saved.lastChange = Keep(lastChange);
    if (m_dropCaret)
        saved.dropCaret = Keep(*m_dropCaret);
}

void CSwiftTextEditView::RestorePositions()
{
    if (!m_buffer || !m_savedPositions)
        return;
    // The saved positions are used once: exchanging leaves none to restore a second time.
    const SAVED_POSITIONS saved = *std::exchange(m_savedPositions, std::nullopt);
    m_cursor = Find(saved.cursor);
    m_anchor = Find(saved.anchor);
    // The editor is given the restored selection so that its next command starts from it.
    m_editor.RestoreSelection(TEXTSELECTION{m_anchor, m_cursor});
    if (saved.lastChange)
        m_buffer->SetLastChange(Find(*saved.lastChange));
    if (saved.dropCaret)
        m_dropCaret = Find(*saved.dropCaret);
    // The top line is set after the caret, from the kept top position.
    SetTopLine(Find(saved.top).line);
    viewport()->update();
    UpdateInputMethod();
    emit CursorMoved();
}

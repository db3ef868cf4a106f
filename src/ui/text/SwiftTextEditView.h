// The text editor pane: paints only the lines in view of a text buffer (line numbers, syntax
// colours, selection, caret, escaped undecodable bytes) and edits the buffer through its
// undoable edits (typing and input methods, deleting, clipboard and primary selection, drag
// and drop, undo and redo, find). The comparison panes derive from it and add their line
// backgrounds and inline differences.
#pragma once

#include "text/EditAction.h"
#include "text/TextBufferObserver.h"
#include "text/TextColumns.h"
#include "text/TextEditor.h"
#include "text/TextPosition.h"
#include "text/TextSearcher.h"
#include "text/WrapRowIndex.h"
#include "ui/commands/CommandTarget.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointF>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CSwiftTextEditBuffer;
class IPrompt;
class QMimeData;
class QFont;
class QPainter;

// A line as the pane paints it, in display columns (tabs expanded, wide characters two
// columns, combining marks none, undecodable bytes spelled out as two hex digits): the screen
// and the printed page draw it alike. A long line may be laid out only around the columns in
// view: `text` then begins at column `firstColumn`, and `columns` is where it ends.
struct PAINTED_LINE {
    struct RUN {
        int from = 0; // display columns, end exclusive
        int to = 0;
        QColor color;
        bool bold = false;
    };
    QString text;
    int firstColumn = 0;
    int columns = 0;
    bool toEnd = true; // `text` goes on to the line's end
    // The column of each UTF-16 unit of `text`, and the end; empty when unit and column are
    // the same (a plain ASCII line), the quick case.
    std::vector<int> columnOfUnit;
    std::vector<RUN> runs; // the text's colours, in column order
    QColor background;     // invalid: the page's own
    QColor inlineBackground;
    std::vector<std::pair<int, int>> inlineColumns;  // inline differences, end exclusive
    std::vector<std::pair<int, int>> escapedColumns; // spelled-out bytes, end exclusive
    std::vector<std::pair<int, int>> matchColumns;   // marked by highlight all (screen only)
    QString number;                                  // empty: no number (a filler line)
    QString note; // what the line lacks and why (inline differences of a very long line)
};

// Draws the characters of a laid-out text (with the column of each unit, as PAINTED_LINE's)
// that start in columns [from, to), column `from` at `origin` (on the baseline) and each
// column `cellWidth` on: every character at its own cell, so that wide characters and
// combining marks stay where the columns put them whatever the font's own advances. The text's
// first unit stands in column `textColumn`.
void DrawColumns(QPainter& painter, const QString& text, const std::vector<int>& columnOfUnit,
                 int from, int to, QPointF origin, qreal cellWidth, int textColumn = 0);

// Draws the text of a painted line's columns [first, last) in its colours and boldness, each
// column `cellWidth` on, column c starting at columnX(c) on the baseline: the screen and the
// printed page draw a row of a line this one way.
void DrawRuns(QPainter& painter, const PAINTED_LINE& painted, int first, int last,
              const std::function<qreal(int)>& columnX, qreal baseline, qreal cellWidth,
              const QFont& font);

// Lines longer than this many bytes are painted without syntax colours, which would have to
// parse the whole line for every screen.
constexpr int kLongLineBytes = 1 << 20;

// What a pane shows besides the text, each switched on and off on its own. The margin holds
// the bookmarks, the change marks and the line numbers: hidden, it shows none of them.
enum class ViewMark { LineNumbers, Margin, ChangeMarks, Whitespace, LineEndings };

class CSwiftTextEditView : public QAbstractScrollArea, public CTextBufferObserver {
    Q_OBJECT
public:
    explicit CSwiftTextEditView(QWidget* parent = nullptr);
    ~CSwiftTextEditView() override;

    // The buffer shown; the view attaches itself and detaches on the next call or at the end.
    void SetBuffer(CSwiftTextEditBuffer* buffer);
    CSwiftTextEditBuffer* Buffer() const { return m_buffer; }
    // Takes the editor settings anew: font, tab size and tab mode (given to the buffer too).
    void ApplyEditorSettings();
    // Where the pane's messages are told.
    void SetPrompt(IPrompt* prompt) { m_prompt = prompt; }

    TEXTPOS GetCursor() const { return m_cursor; }
    // Moves the caret (clamped into the buffer), drops the selection, shows the caret.
    void SetCursor(TEXTPOS position);
    void SetSelection(TEXTPOS anchor, TEXTPOS end);
    bool HasSelection() const { return !(m_anchor == m_cursor); }
    // The selection in text order.
    std::pair<TEXTPOS, TEXTPOS> Selection() const;
    int TopLine() const;
    void SetTopLine(int line);
    // The screen rows above a line, the line's own number unwrapped (wrapped, every line
    // before it counts LineRows()), and the rows of the whole text.
    int RowOfLine(int line) const;
    // RowOfLine of each of lines given in ascending order, in place.
    void RowsOfLines(std::vector<int>& lines) const;
    int TotalRows() const;
    // The line that holds a screen row (clamped into the text).
    int LineAtRow(int row) const;
    // The lines that fit in the view from the top line on (whole lines; at least 1).
    int VisibleLineCount() const;
    int LineHeight() const { return m_lineHeight; }
    // Long lines shown on several screen rows; the scroll bar then counts rows, so that a
    // line taller than the view can be scrolled through.
    void SetWrapLines(bool wrap);
    bool WrapLines() const { return m_wrap; }
    // The marks start as the editor settings say.
    void SetViewMark(ViewMark mark, bool shown);
    bool ViewMarkShown(ViewMark mark) const;
    // Another pane whose lines stand beside these (the other side of a comparison): a line
    // takes as many rows as the longer of the two needs, so both panes stay row-aligned.
    void SetRowPartner(CSwiftTextEditView* partner) { m_rowPartner = partner; }
    // The screen rows `line` takes: 1 unwrapped, else what its own text needs at this width
    // or what the partner's line needs, whichever is more.
    int LineRows(int line) const;
    // The rows the line's own text needs at this pane's width (1 unwrapped).
    int OwnRows(int line) const;
    // The characters of one wrapped row.
    int ColumnsPerRow() const;
    // The display columns of the line's text (tabs expanded), wrapped into rows of
    // `rowColumns` columns (0: not wrapped), where a wide character that would straddle two
    // rows begins the second.
    int DisplayColumns(int line, int rowColumns = 0) const;
    // The viewport y of the line's first row: negative above the top line; past the bottom
    // of the viewport for a line below it (found without walking further than the view).
    int LineY(int line) const;
    // The line as painted, its colours chosen for `palette`'s base (the screen's or paper's),
    // its columns laid out for rows of `rowColumns` as DisplayColumns says. Not wrapped, only
    // the characters that stand in columns [fromColumn, toColumn) need be laid out, with
    // those around them that share their cells: a line of millions of characters is laid out
    // as far as it is seen.
    PAINTED_LINE PaintedLine(int line, const QPalette& palette, int rowColumns = 0,
                             int fromColumn = 0, int toColumn = INT_MAX) const;
    // The caret's cell at a position (clamped into the buffer), in viewport coordinates.
    QRect CaretRect(TEXTPOS position) const;
    // Scrolls so that the caret is in view.
    void EnsureCursorVisible();
    // Around a recomparison, which takes a comparison side's filler lines out and puts them
    // back: the caret, the selection's anchor, the drop caret, the top line and the buffer's
    // last change are held by real line and found on the same text afterwards; a place past
    // the last line comes back at the end of the last line. Restoring neither scrolls to the
    // caret nor ends a typing chain; without a save before it, it does nothing.
    void SavePositions();
    void RestorePositions();
    bool IsOvertype() const { return m_overtype; }
    // The caret's column with tabs expanded and wide characters two, 0-based; and the column
    // after a line's end.
    int CursorColumn() const;
    int LineEndColumn(int line) const;

    bool IsEditable() const;
    // The editing commands (the rules are CTextEditor's); each is one undo group.
    void InsertText(const std::string& text, int action = EditAction::Typing);
    void DeleteSelection(int action);
    void Backspace();
    void DeleteForward();
    void NewLine();
    // The commands of the Edit menu a text pane answers (indentation, comments, case,
    // bookmarks, matching brace, last change): their state, and running one. False for a
    // command the pane does not know.
    bool QueryEditCommand(CommandId id, COMMAND_STATE& state) const;
    bool OnEditCommand(CommandId id);
    // Asks for a line with the "Go to Line" dialog and moves the caret there.
    void AskGoToLine();
    // Moves the caret to the start of a 0-based line, clamped into the buffer.
    void GoToLine(int line);
    bool CanUndo() const;
    bool CanRedo() const;
    // Undo or redo one group of the buffer; false when nothing changed.
    bool Undo();
    bool Redo();

    void Copy() const;
    void Cut();
    void Paste();
    void SelectAll();
    // The selection as other programs get it (escaped bytes written out); empty without one.
    QString SelectedText() const;

    // Runs a drag of the selection out of the pane and answers what the target did with it
    // (Qt::IgnoreAction when nothing took it). The platform's drag unless a test puts in one
    // that drops somewhere without a real drag.
    using DragRunner =
        std::function<Qt::DropAction(std::unique_ptr<QMimeData> data, Qt::DropActions allowed)>;
    void SetDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }
    // Where dragged text would land while it is over the pane.
    std::optional<TEXTPOS> DropCaret() const { return m_dropCaret; }
    // The text an input method is composing at the caret: shown there, not yet in the buffer.
    const QString& PreeditText() const { return m_preedit; }
    // The pane's last search, which Find Next repeats (empty text when there was none).
    const CTextSearcher& LastSearch() const { return m_lastSearch; }
    void SetLastSearch(const CTextSearcher& searcher) { m_lastSearch = searcher; }
    // Marks every match of the searcher in the lines painted; null marks nothing.
    void SetHighlightSearch(std::shared_ptr<const CTextSearcher> searcher);
    const CTextSearcher* HighlightSearch() const { return m_highlight.get(); }

    // CTextBufferObserver
    void OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context, unsigned hint,
                        int line) override;
    void OnUndoGroupClosed(int action, std::string_view text) override;

signals:
    // The caret or the selection moved.
    void CursorMoved();
    // The first line in view changed.
    void TopLineChanged(int line);
    // An edit of this view closed its undo group with the action code.
    void EditFinished(int action);
    // The view got the keyboard focus.
    void Activated();

protected:
    // What the comparison panes add: the line's background on `palette` (invalid: the
    // editor's own), its inline difference byte ranges (start, end inclusive), and the number
    // in the margin (empty for none).
    virtual QColor LineBackground(int line, const QPalette& palette) const;
    virtual std::vector<std::pair<int, int>> InlineRanges(int line) const;
    virtual QColor InlineBackground(const QPalette& palette) const;
    virtual QString LineNumberText(int line) const;
    // Why the line is painted without something it would have (empty: it lacks nothing).
    virtual QString LineNote(int /*line*/) const { return QString(); }
    // The widest line number the margin must hold.
    virtual int LargestLineNumber() const;
    // Whether the edits of this view may change the buffer (a read-only side says no).
    virtual bool MayEdit() const { return true; }
    // Whether Ctrl+G asks for a line here; a comparison pane leaves the key to its window.
    virtual bool OffersGoToLine() const { return true; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Pixels between the line numbers and the margin's border, and left of the text.
    static constexpr int kMarginPadding = 6;
    static constexpr int kTextIndent = 4;
    // The rows a text of `columns` display columns takes at `perRow` columns a row (at least 1).
    static int RowsFor(int columns, int perRow);

    // A line as painted: its characters with tabs expanded and escaped bytes spelled out, and
    // the display column of every byte offset of the text.
    // Of a long line, only a window of bytes may be laid out: from `firstByte` on, whose
    // column is `firstColumn`, to `columns`.
    struct DISPLAY_LINE {
        QString text;
        int firstByte = 0;
        int firstColumn = 0;
        int columns = 0;
        bool toEnd = true;
        std::vector<int> columnOfUnit; // as PAINTED_LINE's
        std::vector<int> columnOfByte; // of bytes firstByte to the window's end, and the end
        std::vector<std::pair<int, int>> escapedColumns;
        // The column of a byte offset, clamped into the window.
        int ColumnAt(int byte) const
        {
            const int last = int(columnOfByte.size()) - 1;
            return columnOfByte[size_t(std::clamp(byte - firstByte, 0, last))];
        }
        // Whether the byte offset is laid out (the line's end when the window reaches it).
        bool Holds(int byte) const
        {
            return byte >= firstByte && byte - firstByte < int(columnOfByte.size()) &&
                   (toEnd || byte - firstByte < int(columnOfByte.size()) - 1);
        }
    };
    // Laid out for the pane's rows (wrapped or not), or for rows of `rowColumns` columns;
    // unwrapped, only as far as it takes to cover columns [fromColumn, toColumn).
    DISPLAY_LINE Layout(int line) const;
    DISPLAY_LINE Layout(int line, int rowColumns, int fromColumn = 0, int toColumn = INT_MAX) const;
    // The bytes at the start of a line that take a column each: read once until the buffer
    // changes, so that each step of the caret along a line of millions of characters need
    // not read it all again.
    size_t OneColumnBytes(int line) const;
    // The column of a byte of a line, not wrapped.
    int UnwrappedColumn(int line, int ch) const;
    // The column of a byte of a line in rows of `rowColumns` (0: not wrapped), walked from the
    // nearest place known before it.
    int ColumnInRows(int line, int ch, int rowColumns) const;
    // The character under a column in rows of `rowColumns`, found the same way.
    COLUMN_HIT CharacterInRows(int line, int column, int rowColumns) const;
    // A place on the line at or before byte `ch` and column `column` (one of them INT_MAX)
    // to walk on from: the line's start for a short line; in a long one, within the bytes
    // that take a column each, or a place counted once by a pass over the line.
    COLUMN_MARK PlaceBefore(int line, int rowColumns, int ch, int column) const;
    // The columns in view unwrapped, with a column to spare on either side.
    std::pair<int, int> ColumnsInView() const;
    // The line as painted from a layout of it.
    PAINTED_LINE Painted(int line, const DISPLAY_LINE& display, const QPalette& palette) const;
    // Byte ranges [start, end) of the line as columns of the layout, those outside it left out.
    std::vector<std::pair<int, int>>
    ColumnRanges(const DISPLAY_LINE& display, int line,
                 const std::vector<std::pair<int, int>>& byteRanges) const;
    // The matches of highlight all that may show in the bytes laid out, as byte ranges.
    std::vector<std::pair<int, int>> HighlightMatches(int line, const DISPLAY_LINE& display) const;
    // The columns of a wrapped row, 0 unwrapped.
    int RowColumns() const;
    // The caret's column in the pane's rows (wrapped, a wide character may begin a row early).
    int CaretColumn() const;
    // The display columns a line takes at most, counted without laying it out, so that a
    // pass over millions of lines stays quick: its bytes, and its tabs widened to tab stops.
    // A raw byte of text never decoded, spelled out in two columns, counts as one.
    int ColumnsAtMost(int line) const;
    void UpdateMetrics();
    void UpdateScrollBars();
    // Wrapped view: the vertical scroll bar over the rows as counted, and the line put at
    // the top after the rows changed.
    void UpdateScrollRange();
    void KeepTopLine(int line);
    int ViewRows() const;
    // The rows of the top line scrolled above the view (wrapped view).
    int TopRowOffset() const;
    // Wrapped view: estimates every line's rows again when the room per row changed.
    void EnsureRowsCounted();
    void CountRows();
    // Estimates them once the changes that come line by line are over.
    void ScheduleRowCount();
    // The lines from `line` to `line` + `added` changed (`added` < 0: lines after it went).
    void ChangeLines(int line, int added);
    // The rows each line takes, the partner's own rows included.
    void CombineRows();
    // Sets a line's own rows and the rows it takes in both panes; true when they changed.
    bool StoreOwnRows(int line, int own);
    // Counts the rows of lines from `first` to `last` exactly, keeping the top line in view.
    void RefineRows(int first, int last);
    // A line's rows from its length alone: exact for plain ASCII, close for other text.
    int EstimatedRows(int line) const;
    int CountOwnRows(int line) const;
    int MarginWidth() const;
    // The parts of the margin: the bookmark and change mark column, then the line numbers.
    int IndicatorWidth() const;
    int NumbersWidth() const;
    int ColumnX(int column) const;
    TEXTPOS PositionAt(QPoint point) const;
    // The cursor `delta` rows up or down, keeping the preferred column within the row.
    TEXTPOS RowStep(int delta);
    // One screen row of a line: the line, the row's index and whether it is the line's last.
    struct ROW_SPAN {
        int line = 0;
        int row = 0;
        bool last = true;
    };
    void PaintLine(QPainter& painter, int line, int y, int rows);
    void PaintRow(QPainter& painter, const DISPLAY_LINE& display, const PAINTED_LINE& painted,
                  ROW_SPAN span, int y);
    void PaintMargin(QPainter& painter, int line, int y, int rows);
    // Dots on spaces and arrows across tabs of the row's columns, and after the line's last
    // row its terminator: CR and LF each by a mark of its own.
    void PaintWhitespace(QPainter& painter, const DISPLAY_LINE& display, ROW_SPAN span,
                         int firstColumn, int y, const QColor& color);
    void PaintLineEnd(QPainter& painter, int line, int x, int y, const QColor& color);

    void MoveCursor(TEXTPOS position, bool extend);
    TEXTPOS Clamp(TEXTPOS position) const;
    // The character that covers a column; the character edge nearest a point's column.
    int ByteOfColumn(int line, int column) const;
    int ByteNearColumn(int line, qreal column) const;
    // Runs an editing command on the pane's caret and selection and shows where it left them.
    void Run(const std::function<void(CTextEditor&)>& command);
    // The keys of the editing commands; false for another key.
    bool EditKey(QKeyEvent* event);
    void PaintPreedit(QPainter& painter);
    void UpdateInputMethod();
    // The raw buffer text of a range, escaped bytes as the buffer keeps them.
    std::string RangeText(TEXTPOS start, TEXTPOS end) const;

    // A position that outlasts a recomparison: on a comparison side it is held by real line
    // and the filler lines before it, which the comparison takes out and puts back.
    struct KEPT_POSITION {
        int line = 0;
        int fillerOffset = 0;
        int ch = 0;
    };
    KEPT_POSITION Keep(TEXTPOS position) const;
    TEXTPOS Find(KEPT_POSITION kept) const;
    struct SAVED_POSITIONS {
        KEPT_POSITION cursor;
        KEPT_POSITION anchor;
        KEPT_POSITION top;
        std::optional<KEPT_POSITION> lastChange;
        std::optional<KEPT_POSITION> dropCaret;
    };
    // The selections around the undo groups of this pane's commands, so that Undo puts back
    // the selection the group began with and Redo the one the command left (a block command's
    // whole lines), not a bare caret. Held by real line; an entry holds while the history
    // still has its group's last record at the same place, known again by a fingerprint.
    struct KEPT_SELECTION {
        KEPT_POSITION anchor;
        KEPT_POSITION cursor;
    };
    struct GROUP_SELECTION {
        int undoPosition = 0; // the buffer's undo position after the group
        size_t fingerprint = 0;
        KEPT_SELECTION before;
        KEPT_SELECTION after;
    };
    KEPT_SELECTION KeepSelection(TEXTSELECTION selection) const;
    void RestoreSelection(const KEPT_SELECTION& kept);
    size_t GroupFingerprint(int undoPosition) const;
    // After a command: notes its group, or extends the group a typed character joined.
    void NoteGroupSelection(int undoBefore, const KEPT_SELECTION& before);
    std::optional<GROUP_SELECTION> GroupSelectionAt(int undoPosition) const;

    // Drag and drop of text. The range dragged out of the pane is kept, so that it is found
    // again after the target's edit made the comparison run again.
    void StartDrag();
    // The place a drop of the event's data would land, or none when the pane refuses it
    // (read-only, no text, or onto the text being dragged out of this pane).
    std::optional<TEXTPOS> DropPosition(const QDropEvent& event) const;
    std::optional<std::pair<TEXTPOS, TEXTPOS>> DraggedRange() const;
    // A drop made with the right button asks with a menu at the point: move, copy, or
    // nothing (Qt::IgnoreAction); move is offered when the drag allows it.
    bool IsRightButtonDrop(const QDropEvent& event) const;
    Qt::DropAction AskDropAction(QPoint at, Qt::DropActions possible, Qt::DropAction proposed);
    // Inserts dropped text at a position, first taking the dragged range out of this pane
    // when the drop moves text within it; one undo group, and the inserted text selected.
    void DropText(TEXTPOS at, std::string_view text, bool moveWithin);
    // After a move to another place: takes the dragged text out when it is still there.
    void DeleteDraggedText();
    void PastePrimarySelection(TEXTPOS at);
    void OfferPrimarySelection();
    void OfferPrimarySelectionSoon();

    CSwiftTextEditBuffer* m_buffer = nullptr;
    IPrompt* m_prompt = nullptr;
    // OneColumnBytes of the long line last asked about, with the text it was read from.
    struct ONE_COLUMN_BYTES {
        int line = -1;
        const char* data = nullptr;
        size_t size = 0;
        size_t bytes = 0;
    };
    mutable ONE_COLUMN_BYTES m_oneColumn;
    // The places counted on the long line last asked about unwrapped [0] and wrapped [1],
    // with the text and the rows they were counted for; forgotten when the text changes.
    struct LINE_PLACES {
        int line = -1;
        const char* data = nullptr;
        size_t size = 0;
        int rowColumns = 0;
        int tabSize = 0;
        COLUMN_MARKS places;
    };
    mutable LINE_PLACES m_places[2];
    // Brings m_oneColumn through a change of the buffer, or forgets it.
    void FollowOneColumnBytes(const CUpdateContext* context, unsigned hint, int line);
    TEXTPOS m_cursor;
    TEXTPOS m_anchor;
    // While an editing command runs, the caret and selection are the editor's; a
    // recomparison its edit sets off saves and restores those.
    bool m_runningCommand = false;
    std::optional<SAVED_POSITIONS> m_savedPositions;
    int m_preferredColumn = -1;
    bool m_overtype = false;
    CTextEditor m_editor;
    bool m_selectingWithMouse = false;
    // A press inside the selection arms a drag that moving the mouse far enough starts; a drag
    // with the right button asks on dropping whether to move or copy.
    bool m_dragArmed = false;
    Qt::MouseButton m_dragButton = Qt::LeftButton;
    QPoint m_dragPressPoint;
    // The text being dragged out of the pane, while the drag lasts.
    struct DRAG_OUT {
        KEPT_POSITION start;
        KEPT_POSITION end;
        std::string text; // as the buffer holds it, to check before the move deletes it
        Qt::MouseButton button = Qt::LeftButton;
        bool movedWithin = false;
    };
    std::optional<DRAG_OUT> m_dragOut;
    DragRunner m_dragRunner;
    std::optional<TEXTPOS> m_dropCaret;
    QTimer m_primaryTimer;
    QString m_preedit;
    int m_preeditCursor = 0; // in UTF-16 units of the preedit
    int m_lineHeight = 16;
    qreal m_charWidth = 8;
    int m_ascent = 12;
    int m_widestColumns = 0; // of any line, at most: the horizontal scroll range
    bool m_wrap = false;
    unsigned m_viewMarks = 0; // bits: 1 << ViewMark
    CSwiftTextEditView* m_rowPartner = nullptr;
    // While wrapping: each line's own rows at m_rowsPerRow columns a row, and the rows each
    // line takes (with the partner's). A change of width estimates every line from its
    // length, without laying any out, which keeps the change quick on millions of lines; a
    // line's rows are counted exactly once it comes into view or holds the caret, so that
    // what is painted is always exact and only the scroll bar's idea of unseen text may be
    // off by a little. Edits keep both up to date line by line.
    CWrapRowIndex m_ownRows;
    CWrapRowIndex m_rows;
    int m_rowsPerRow = 0;
    bool m_rowCountPosted = false;
    CTextSearcher m_lastSearch;
    std::shared_ptr<const CTextSearcher> m_highlight;
    std::vector<GROUP_SELECTION> m_groupSelections; // by undo position, ascending
};

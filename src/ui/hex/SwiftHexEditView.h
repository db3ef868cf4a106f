// The hex editing pane: one hex edit buffer shown as rows of an address, the bytes as hex
// digits and the same bytes as characters, with a caret, a selection, keyboard and mouse
// navigation, typing, undo, the clipboard, going to an offset and searching. Only the visible
// rows are read and painted, so a file of any size scrolls at once.
#pragma once

#include "hex/HexLayout.h"

#include "hex/HexEditActions.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>
#include <vector>

class CHexSearchRun;
class CSwiftHexEditBuffer;
class IPrompt;
class QMenu;
class QMimeData;
class QTimer;

// How a byte is marked beyond its own colour; a comparison pane marks its differences.
enum class HexByteMark { Normal, Different, OneSideOnly };

class CSwiftHexEditView : public QAbstractScrollArea, public IHexEditView {
    Q_OBJECT
public:
    // The pane takes its row and group sizes and display options from the hex editor settings.
    CSwiftHexEditView(CSwiftHexEditBuffer& buffer, IPrompt* prompt, QWidget* parent = nullptr);
    ~CSwiftHexEditView() override;
    // Takes the hex editor settings anew (row and group sizes, case, font) and lays out again.
    void ApplySettings();

    CSwiftHexEditBuffer& Buffer() const { return m_buffer; }
    const CHexLayout& Layout() const { return m_layout; }
    uint64_t Caret() const { return m_caret; }
    HexArea Area() const { return m_area; }
    HEX_RANGE Selection() const;
    bool IsInsertMode() const { return m_actions.IsInsertMode(); }
    const HEX_LAYOUT_OPTIONS& Options() const { return m_options; }

    // Moves the caret, extending the selection from its anchor when `extend` is set, and
    // scrolls it into view. Offsets past the end become the end.
    void SetCaret(uint64_t offset, bool extend = false);
    void Select(const HEX_RANGE& range);
    void SetArea(HexArea area);

    uint64_t TopRow() const { return m_topRow; }
    void SetTopRow(uint64_t row);
    int HorizontalOffset() const;
    void SetHorizontalOffset(int pixels);
    // Whole rows that fit in the pane.
    int VisibleRows() const;

    // Takes the buffer's size and the options again, after a load or a change of options.
    void Relayout();
    void SetDecimalAddresses(bool decimal);
    void SetCharacterArea(bool shown);

    // Moves the caret to `offset`; past the end it asks whether to go to the end instead.
    void GoTo(int64_t offset);
    // Searches for the search text from the caret; the match is selected. True when it was
    // found at once. A search that needs longer goes on in slices between the window's other
    // events (IsSearching) and selects its match, or tells that there is none, when it ends;
    // meanwhile the pane takes no edits, and Esc asks whether to abort it.
    bool Find(const std::string& text, bool forward);
    bool IsSearching() const { return m_search != nullptr; }
    // Ends a running search without a word.
    void StopSearch();
    // How far a running search has gone, 0 to 100.
    int SearchPercent() const;
    const std::string& LastSearch() const { return m_lastSearch; }
    // Every match of `text` in the visible rows gets a yellow background; "" for none.
    void SetHighlightAll(const std::string& text);
    bool IsHighlightingAll() const { return !m_highlight.empty(); }

    // Clipboard: the bytes (and their text), or the bytes written as hex digits.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void CopyAsHexText();
    void PasteHexText();
    // Undoes the last edit of this pane's buffer.
    virtual void UndoLast();

    // The one bookmark: toggled at the caret, gone to, cleared. -1 when none is set.
    void ToggleBookmark();
    void GoToBookmark();
    void ClearBookmark();
    int64_t Bookmark() const { return m_bookmark; }

    // The "Go to" and "Find" dialogs.
    void AskGoTo();
    void AskFind();
    // The length of the selection as the tip beside it shows it while the mouse or Shift
    // selects; "" while no tip is shown.
    QString SelectionTip() const { return m_selectionTip; }

    void OnBufferUpdate(const HexBufferHint& hint) override;

    // Drag and drop of bytes, in the steps a drag takes. A drag carries the selected bytes as
    // raw bytes and as text without their zero bytes; a pane takes the raw bytes when they are
    // there. BeginDrag makes the data of a drag of the selection (null when there is nothing
    // to drag); EndDrag finishes it as the drop went: a move deletes the dragged bytes, but
    // only when a pane took them whole: a program that took the text has a copy.
    QMimeData* BeginDrag(Qt::MouseButton button = Qt::LeftButton);
    void EndDrag(Qt::DropAction result);
    // Where a drop at `point` of the viewport would insert, -1 where it is refused.
    int64_t DropOffset(const QPoint& point) const;

    // Where a point of the viewport falls: its offset and area; false outside both areas.
    bool HitTest(const QPoint& point, uint64_t& offset, HexArea& area) const;
    // The viewport rectangle of a byte's digits or character, for tests and tips.
    QRect ByteRect(uint64_t offset, HexArea area) const;

signals:
    void CaretMoved();
    void TopRowChanged(uint64_t row);
    void HorizontalOffsetChanged(int pixels);
    void Edited();
    // The user toggled the decimal addresses or the character area.
    void DisplayOptionsToggled();
    // A search started, went on a slice or ended.
    void SearchProgress();
    // A search the user started (its text in LastSearch), to be kept with the recent ones.
    void Searched();

protected:
    // Marks of the bytes [offset, offset + count) the pane is about to paint; none by default.
    virtual void MarkBytes(uint64_t offset, size_t count, std::vector<HexByteMark>& marks) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Adds a kind of pane's own entries to the context menu of the bytes.
    virtual void AddEditActions(QMenu& /*menu*/) {}
    bool event(QEvent* event) override;
    // While a search runs: Esc on the pane asks about the search before the window sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateFont();
    void UpdateScrollBars();
    void SyncVerticalBar();
    uint64_t MaxTopRow() const;
    void EnsureCaretVisible();
    bool HandleNavigation(QKeyEvent* event);
    bool HandleShortcut(QKeyEvent* event);
    void HandleTyping(QKeyEvent* event);
    // Takes the caret and selection the actions left after an edit.
    void AfterAction(HexActionResult result);
    void SyncActions();
    int LeftMargin() const;
    // One slice of the running search; true when it has ended.
    bool RunSearchSlice();
    void ContinueSearch();
    // Selects the match of the ended search, or tells that there was none; true when found.
    bool FinishSearch();
    void AskAbortSearch();
    void ShowSelectionTip();
    void HideSelectionTip();
    // True when the pane would take `data` at all.
    bool AcceptsDrop(const QMimeData* data) const;
    // Inserts the dropped bytes at `offset` and selects them; true when it took raw bytes.
    bool DropBytes(const QMimeData& data, uint64_t offset);

    CSwiftHexEditBuffer& m_buffer;
    IPrompt* m_prompt;
    CHexEditActions m_actions;
    HEX_LAYOUT_OPTIONS m_options;
    CHexLayout m_layout;
    uint64_t m_caret = 0;
    uint64_t m_anchor = 0;
    HexArea m_area = HexArea::Hex;
    uint64_t m_topRow = 0;
    bool m_scaledScroll = false;
    int m_cellWidth = 8;
    int m_lineHeight = 16;
    int m_ascent = 12;
    std::string m_lastSearch;
    std::string m_highlight;
    std::unique_ptr<CHexSearchRun> m_search;
    QTimer* m_searchTimer;
    bool m_searchPaused = false; // while Esc's question is open
    QString m_selectionTip;
    // A press inside the selection that may become a drag.
    bool m_dragArmed = false;
    QPoint m_dragFrom;
    Qt::MouseButton m_dragButton = Qt::LeftButton;
    int64_t m_dropCaret = -1;
    int64_t m_bookmark = -1;
    HexArea m_bookmarkArea = HexArea::Hex;
};

// The editing commands of a text editor pane, without the widget: typing and its undo
// grouping, line breaks, deletion, indentation, comments, case changes, brace matching,
// bookmarks and automatic indentation, on a buffer and a caret-and-selection record.
#pragma once

#include "TextCaseChanger.h"
#include "TextSelection.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class CSwiftTextBuffer;
class CSwiftTextEditBuffer;
class CTextBufferObserver;

// Option bits of a language's view option word that steer automatic indentation.
constexpr unsigned VO_INDENT_BRACKETS = 0x20;     // indent after "{", outdent a lone "}"
constexpr unsigned VO_INDENT_BRACKETS_ALL = 0x40; // also a lone "{" and the line after a "}"
constexpr unsigned VO_SPACE_BEFORE_PAREN = 0x400; // "word(" becomes "word ("

// Every editing command first asks whether the pane may edit (the buffer is not locked and the
// owner agrees) and does nothing otherwise; it makes its changes in one undo group with its
// action code (EditAction.h) and leaves the caret and selection where the command puts them.
// Commands that only move the caret (bookmarks, matching brace, last change) work on any
// buffer. The editor does not own the buffer nor watch it: the owner keeps the selection valid
// across changes made by others (SetSelection) and passes the view that the buffer's
// notifications name as their source.
class CTextEditor {
public:
    CTextEditor() = default;

    void SetBuffer(CSwiftTextEditBuffer* buffer, CTextBufferObserver* source);
    CSwiftTextEditBuffer* Buffer() const { return m_buffer; }
    // The owner's own say on editing (a read-only side says no); asked before every edit.
    void SetEditPermission(std::function<bool()> mayEdit) { m_mayEdit = std::move(mayEdit); }
    bool IsEditable() const;

    const TEXTSELECTION& Selection() const { return m_selection; }
    // Moves the caret or selection: a movement, so it ends a typing chain.
    void SetSelection(TEXTSELECTION selection);
    // Puts back a selection the owner adjusted after others changed the buffer; the typing
    // chain stays as it is.
    void RestoreSelection(TEXTSELECTION selection) { m_selection = selection; }
    bool IsOvertype() const { return m_overtype; }
    void SetOvertype(bool overtype) { m_overtype = overtype; }
    bool IsAutoIndent() const { return m_autoIndent; }
    void SetAutoIndent(bool autoIndent) { m_autoIndent = autoIndent; }
    // Whether the next typed character joins the group of the ones before it: not after a
    // movement or another edit, nor after an undo, redo or edit the buffer had from elsewhere.
    bool IsTypingChain() const;
    void EndTypingChain() { m_typingChain = false; }

    // Typed characters (one, or text an input method composed). Joins the undo group of the
    // characters typed before it unless the caret moved or another edit came between.
    void Type(std::string_view text);
    // Replaces the selection by text (paste, drop), or inserts it at the caret.
    void InsertText(std::string_view text, int action);
    void NewLine();
    void Backspace();
    void DeleteForward();
    void DeleteSelection(int action);
    void DeleteWord();
    void DeleteWordBefore();
    void Indent();
    void Outdent();
    // The line comment of the buffer's language; empty when it has none.
    std::string LineComment() const;
    void CommentSelection();
    void UncommentSelection();
    // Needs a selection; the selection is kept.
    void ChangeCase(CaseChange change);

    // Caret movements; false when the caret stays.
    bool GoToMatchingBrace();
    bool GoToNextBookmark();
    bool GoToPreviousBookmark();
    bool GoToLastChange();
    void ToggleBookmark();
    void ClearAllBookmarks();
    bool HasBookmarks() const { return m_bookmarksExist; }
    // Looks again whether a line is marked (after the buffer was loaded or reset).
    void CheckBookmarks();

    // The character boundaries and word ends the commands use, for the owner's caret moves.
    static int NextCharacter(std::string_view text, int ch);
    static int PreviousCharacter(std::string_view text, int ch);
    // Over the non-word characters before (after) the position, then over the word.
    static TEXTPOS WordStart(const CSwiftTextBuffer& buffer, TEXTPOS position);
    static TEXTPOS WordEnd(const CSwiftTextBuffer& buffer, TEXTPOS position);
    // Where the caret keys that need no screen take the caret. Left and Right: a character
    // back or on with the marks on it (a word with `word`), over a line's end onto the line
    // before or after, staying put at the text's start or end. Home and End: the line's start
    // or end, or with `wholeText` the text's.
    static TEXTPOS StepLeft(const CSwiftTextBuffer& buffer, TEXTPOS position, bool word);
    static TEXTPOS StepRight(const CSwiftTextBuffer& buffer, TEXTPOS position, bool word);
    static TEXTPOS Home(TEXTPOS position, bool wholeText);
    static TEXTPOS End(const CSwiftTextBuffer& buffer, TEXTPOS position, bool wholeText);

private:
    class CUndoGroup;

    // The selected lines for a block command: the last is left out when the selection ends at
    // its first column.
    std::pair<int, int> SelectedLines() const;
    // Block commands select their lines before their group closes: closing it may run a
    // comparison, which keeps a selection on its text only when it is already in place.
    void SelectWholeLines(int first, int last);
    // One indent unit typed at a display column: a tab, or the spaces to the next tab stop.
    std::string IndentUnit(int column) const;
    int ColumnOf(int line, int ch) const;
    // The caret's move to the next (previous) tab stop: after a tab or at the line's end at most.
    TEXTPOS NextTabStop(TEXTPOS position) const;
    TEXTPOS PreviousTabStop(TEXTPOS position) const;
    bool DeleteRange(TEXTPOS start, TEXTPOS end, int action);
    bool InsertAt(TEXTPOS at, std::string_view text, int action);
    void DeleteSelectionIn(int action);
    // Inserts text at the start of every real line from first to last and selects them whole.
    void InsertAtLineStarts(int first, int last, std::string_view text);
    void MoveTo(TEXTPOS position);
    // Automatic indentation after a typed character and after a line break.
    void AutoIndentTyped(char typed);
    void AutoIndentNewLine();
    unsigned LanguageOptions() const;
    // Removes one indent unit before the position; returns the bytes removed.
    int RemoveUnitBefore(TEXTPOS position);

    CSwiftTextEditBuffer* m_buffer = nullptr;
    CTextBufferObserver* m_source = nullptr;
    std::function<bool()> m_mayEdit;
    TEXTSELECTION m_selection;
    bool m_overtype = false;
    bool m_typingChain = false;
    int m_chainUndoPosition = 0; // the buffer's undo position after the chain's last edit
    bool m_autoIndent = true;
    bool m_bookmarksExist = false;
};

/*
 * Carries out the editing commands of a text pane on a CSwiftTextEditBuffer: caret movement,
 * typing, deletion, indentation, line comments, case changes, bookmarks and automatic indentation.
 * Commands that change text first check IsEditable, then make their changes through DeleteRange
 * and InsertAt inside a CUndoGroup, whose destructor closes the group with the pane as source.
 * DeleteRange and InsertAt leave the caret where the edit ended, and later steps of a command work
 * from that caret. Successive Type calls share one undo group while the buffer's undo position is
 * still the one recorded after the last Type; any other edit or a selection change ends that
 * chain.
 */
#include "TextEditor.h"

#include "EditAction.h"
#include "MatchingBrace.h"
#include "SwiftTextEditBuffer.h"
#include "TextColumns.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cctype>

namespace {

// The characters automatic indentation reacts to: typing or ending a line with an opener adds an
// indent unit, a closer on an otherwise blank line removes one.
constexpr std::string_view kOpeningBrackets = "(<[{";
constexpr std::string_view kClosingBrackets = ">]}";

bool IsWordByte(unsigned char c)
{
    // Bytes from 0x80 up count as word bytes, so multi-byte UTF-8 characters stay inside words;
    // callers pass unsigned char so isalnum never sees a negative value.
    return std::isalnum(c) || c == '_' || c >= 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBlankOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}

std::string_view LeadingBlanks(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && IsBlank(text[end]))
        ++end;
    return text.substr(0, end);
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsOneOf(std::string_view set, char c)
{
    return set.find(c) != std::string_view::npos;
}

// How many bytes before ch make one indent unit to remove: a tab, or the spaces back to the
// previous tab stop.
int UnitLengthBefore(std::string_view text, int ch, int tabSize)
{
    // Example with tab size 4 and six spaces, ch 6: stop is (6-1)/4*4 = 4, and the walk back ends
    // at byte 4, giving 2. At ch 4, stop is 0 and all 4 spaces count. After a tab the answer is
    // just that tab.
    if (ch <= 0)
        return 0;
    if (text[size_t(ch - 1)] == '\t')
        return 1;
    const int stop = (ColumnOfByte(text, ch, tabSize) - 1) / tabSize * tabSize;
    int start = ch;
    while (start > 0 && text[size_t(start - 1)] == ' ' &&
           ColumnOfByte(text, start - 1, tabSize) >= stop)
        --start;
    return ch - start;
}

} // namespace

// One undo group around a command's changes, closed with the pane as the source so that the
// pane hears of the finished edit.
class CTextEditor::CUndoGroup {
public:
    CUndoGroup(CTextEditor& editor, bool continueTyping) : m_editor(editor)
    {
        m_editor.m_buffer->StartUndoGroup(continueTyping);
    }
    ~CUndoGroup() { m_editor.m_buffer->CloseUndoGroup(m_editor.m_source); }
    CUndoGroup(const CUndoGroup&) = delete;
    CUndoGroup& operator=(const CUndoGroup&) = delete;

private:
    CTextEditor& m_editor;
};

void CTextEditor::SetBuffer(CSwiftTextEditBuffer* buffer, CTextBufferObserver* source)
{
    m_buffer = buffer;
    m_source = source;
    m_selection = TEXTSELECTION{};
    m_typingChain = false;
    CheckBookmarks();
}

void CTextEditor::CheckBookmarks()
{
    m_bookmarksExist = m_buffer && m_buffer->FindLineWithFlag(LF_MARKED) >= 0;
}

bool CTextEditor::IsEditable() const
{
    return m_buffer && m_buffer->IsEditable() && (!m_mayEdit || m_mayEdit());
}

bool CTextEditor::IsTypingChain() const
{
    return m_typingChain && m_buffer && m_buffer->GetUndoPosition() == m_chainUndoPosition;
}

void CTextEditor::SetSelection(TEXTSELECTION selection)
{
    m_selection = selection;
    m_typingChain = false;
}

void CTextEditor::MoveTo(TEXTPOS position)
{
    SetSelection(TEXTSELECTION::At(position));
}

// ---- characters, words, columns

int CTextEditor::NextCharacter(std::string_view text, int ch)
{
    if (ch >= int(text.size()))
        return int(text.size());
    unsigned char escaped = 0;
    // An escaped byte sequence counts as one character; otherwise the UTF-8 length is used,
    // clamped so a truncated sequence never runs past the text.
    const size_t length = DecodeEscapedByte(text, size_t(ch), escaped)
                              ? kEscapedByteLength
                              : DecodeUtf8(text, size_t(ch)).length;
    return std::min(int(text.size()), ch + int(length));
}

int CTextEditor::PreviousCharacter(std::string_view text, int ch)
{
    ch = std::min(ch, int(text.size()));
    // The character that ends at ch starts at most four bytes back.
    for (int back = std::min(ch, 4); back > 1; --back)
        if (NextCharacter(text, ch - back) == ch)
            return ch - back;
    return std::max(0, ch - 1);
}

TEXTPOS CTextEditor::WordStart(const CSwiftTextBuffer& buffer, TEXTPOS position)
{
    const std::string_view text = buffer.GetLineText(position.line);
    int ch = std::min(position.ch, int(text.size()));
    // Skips the non-word bytes before the caret, then the word, so from "foo  bar" at byte 5 the
    // result is 0. It never leaves the line.
    while (ch > 0 && !IsWordByte(text[size_t(ch - 1)]))
        --ch;
    while (ch > 0 && IsWordByte(text[size_t(ch - 1)]))
        --ch;
    return TEXTPOS{position.line, ch};
}

TEXTPOS CTextEditor::WordEnd(const CSwiftTextBuffer& buffer, TEXTPOS position)
{
    const std::string_view text = buffer.GetLineText(position.line);
    int ch = std::max(position.ch, 0);
    // Skips the rest of the word, then the gap after it, landing at the next word's start: "foo
    // bar" from 0 gives 5.
    while (ch < int(text.size()) && IsWordByte(text[size_t(ch)]))
        ++ch;
    while (ch < int(text.size()) && !IsWordByte(text[size_t(ch)]))
        ++ch;
    return TEXTPOS{position.line, ch};
}

TEXTPOS CTextEditor::StepLeft(const CSwiftTextBuffer& buffer, TEXTPOS position, bool word)
{
    if (word)
        return WordStart(buffer, position);
    // Single steps go by caret stops; at column 0 the caret moves to the end of the previous line,
    // and at the very start it stays put.
    if (position.ch > 0)
        return TEXTPOS{position.line,
                       PreviousCaretStop(buffer.GetLineText(position.line), position.ch)};
    if (position.line > 0)
        return TEXTPOS{position.line - 1, buffer.GetLineLength(position.line - 1)};
    return position;
}

TEXTPOS CTextEditor::StepRight(const CSwiftTextBuffer& buffer, TEXTPOS position, bool word)
{
    if (word)
        return WordEnd(buffer, position);
    if (position.ch < buffer.GetLineLength(position.line))
        return TEXTPOS{position.line,
                       NextCaretStop(buffer.GetLineText(position.line), position.ch)};
    if (position.line < buffer.GetLineCount() - 1)
        return TEXTPOS{position.line + 1, 0};
    return position;
}

TEXTPOS CTextEditor::Home(TEXTPOS position, bool wholeText)
{
    return wholeText ? TEXTPOS{} : TEXTPOS{position.line, 0};
}

TEXTPOS CTextEditor::End(const CSwiftTextBuffer& buffer, TEXTPOS position, bool wholeText)
{
    // Assumes the buffer always has at least one line.
    const int line = wholeText ? buffer.GetLineCount() - 1 : position.line;
    return TEXTPOS{line, buffer.GetLineLength(line)};
}

int CTextEditor::ColumnOf(int line, int ch) const
{
    // The tab size is clamped to at least 1 here and in every tab computation below, so a setting
    // of 0 never divides by zero.
    return ColumnOfByte(m_buffer->GetLineText(line), ch, std::max(1, m_buffer->GetTabSize()));
}

std::string CTextEditor::IndentUnit(int column) const
{
    if (m_buffer->GetInsertTabs())
        return "\t";
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    // Spaces up to the next tab stop, never zero of them. Example, tab size 4: column 6 gives 2
    // spaces, column 8 gives 4.
    return std::string(size_t(tabSize - column % tabSize), ' ');
}

TEXTPOS CTextEditor::NextTabStop(TEXTPOS position) const
{
    const std::string_view text = m_buffer->GetLineText(position.line);
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    int ch = position.ch;
    // Steps one character at a time and stops after a tab or at a column that is a multiple of the
    // tab size. Example, tab size 4 with "abcdefg" from ch 1: stops at ch 4. The end of the line
    // is as far as it goes.
    while (ch < int(text.size())) {
        const bool tab = text[size_t(ch)] == '\t';
        ch = NextCharacter(text, ch);
        if (tab || ColumnOf(position.line, ch) % tabSize == 0)
            break;
    }
    return TEXTPOS{position.line, ch};
}

TEXTPOS CTextEditor::PreviousTabStop(TEXTPOS position) const
{
    const int column = ColumnOf(position.line, position.ch);
    if (column == 0)
        return position;
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    // The last tab stop strictly before the caret's column; the result is the last character start
    // at or before it. Column 5 with tab size 4 gives stop 4; column 4 gives 0.
    const int stop = (column - 1) / tabSize * tabSize;
    const std::string_view text = m_buffer->GetLineText(position.line);
    int best = 0;
    for (int ch = 0; ch < position.ch; ch = NextCharacter(text, ch)) {
        if (ColumnOf(position.line, ch) > stop)
            break;
        best = ch;
    }
    return TEXTPOS{position.line, best};
}

// ---- the edits every command is made of

bool CTextEditor::DeleteRange(TEXTPOS start, TEXTPOS end, int action)
{
    // An empty range counts as done and leaves the selection as it was.
    if (start == end)
        return true;
    if (!m_buffer->DeleteRange(m_source, start.line, start.ch, end.line, end.ch, action))
        return false;
    // The selection collapses only when the buffer accepted the deletion.
    m_selection = TEXTSELECTION::At(start);
    return true;
}

bool CTextEditor::InsertAt(TEXTPOS at, std::string_view text, int action)
{
    if (text.empty())
        return true;
    int endLine = at.line;
    int endChar = at.ch;
    // The buffer reports where the inserted text ends, which becomes the caret.
    if (!m_buffer->InsertTextAt(m_source, at.line, at.ch, text, endLine, endChar, action))
        return false;
    m_selection = TEXTSELECTION::At(TEXTPOS{endLine, endChar});
    return true;
}

void CTextEditor::DeleteSelectionIn(int action)
{
    DeleteRange(m_selection.Start(), m_selection.End(), action);
}

std::pair<int, int> CTextEditor::SelectedLines() const
{
    const TEXTPOS start = m_selection.Start();
    const TEXTPOS end = m_selection.End();
    const int last = end.ch == 0 && end.line > start.line ? end.line - 1 : end.line;
    return {start.line, last};
}

void CTextEditor::SelectWholeLines(int first, int last)
{
    // Ends at the start of the line after `last`, or at the end of `last` when it is the buffer's
    // final line, so the line breaks are included.
    const TEXTPOS end = last + 1 < m_buffer->GetLineCount()
                            ? TEXTPOS{last + 1, 0}
                            : TEXTPOS{last, m_buffer->GetLineLength(last)};
    SetSelection(TEXTSELECTION{TEXTPOS{first, 0}, end});
}

void CTextEditor::InsertAtLineStarts(int first, int last, std::string_view text)
{
    CUndoGroup group(*this, false);
    // Filler lines are skipped. The selection moved by each insertion is replaced by the
    // whole-line selection afterwards.
    for (int line = first; line <= last; ++line)
        if (!(m_buffer->GetLineFlags(line) & LF_FILLER))
            InsertAt(TEXTPOS{line, 0}, text, EditAction::LineBlock);
    SelectWholeLines(first, last);
}

// ---- typing and deleting

void CTextEditor::Type(std::string_view text)
{
    if (text.empty() || !IsEditable())
        return;
    bool typed = false;
    {
        // The group joins the previous typing group only while the chain holds.
        CUndoGroup group(*this, IsTypingChain());
        const TEXTPOS cursor = m_selection.cursor;
        // Overtype replaces one character only when nothing is selected and the caret is before
        // the line's end.
        if (!m_selection.IsEmpty())
            DeleteSelectionIn(EditAction::Typing);
        else if (m_overtype && cursor.ch < m_buffer->GetLineLength(cursor.line))
            DeleteRange(
                cursor,
                TEXTPOS{cursor.line, NextCharacter(m_buffer->GetLineText(cursor.line), cursor.ch)},
                EditAction::Typing);
        // The caret is read again here because the deletion above may have moved it.
        typed = InsertAt(m_selection.cursor, text, EditAction::Typing);
        // Only single-byte input triggers automatic indentation, which looks at the one byte
        // before the caret.
        if (typed && m_autoIndent && text.size() == 1)
            AutoIndentTyped(text[0]);
    }
    // The undo position is recorded after the group closes, so the next Type continues the chain
    // only if no other change, undo or redo moved it.
    m_typingChain = typed;
    m_chainUndoPosition = m_buffer->GetUndoPosition();
}

void CTextEditor::InsertText(std::string_view text, int action)
{
    if (!IsEditable())
        return;
    {
        CUndoGroup group(*this, false);
        DeleteSelectionIn(action);
        InsertAt(m_selection.cursor, text, action);
    }
    m_typingChain = false;
}

void CTextEditor::NewLine()
{
    const TEXTPOS cursor = m_selection.cursor;
    // In overtype, Enter only moves to the next line's start, without editing and even on a
    // non-editable text; on the last line it inserts a break.
    if (m_overtype && cursor.line + 1 < m_buffer->GetLineCount()) {
        MoveTo(TEXTPOS{cursor.line + 1, 0});
        return;
    }
    if (!IsEditable())
        return;
    {
        // The line break closes the typing chain it continues.
        CUndoGroup group(*this, IsTypingChain());
        DeleteSelectionIn(EditAction::Typing);
        // The buffer's own end-of-line string is inserted; automatic indentation is skipped in
        // overtype.
        if (InsertAt(m_selection.cursor, m_buffer->GetEolString(), EditAction::Typing) &&
            m_autoIndent && !m_overtype)
            AutoIndentNewLine();
    }
    m_typingChain = false;
}

void CTextEditor::DeleteSelection(int action)
{
    if (m_selection.IsEmpty() || !IsEditable())
        return;
    {
        CUndoGroup group(*this, false);
        DeleteSelectionIn(action);
    }
    m_typingChain = false;
}

void CTextEditor::Backspace()
{
    // With a selection, Backspace deletes it as a cut.
    if (!m_selection.IsEmpty())
        return DeleteSelection(EditAction::Cut);
    if (!IsEditable())
        return;
    const TEXTPOS cursor = m_selection.cursor;
    TEXTPOS start = cursor;
    // At column 0 the previous line's break is deleted, joining the two lines; at the very start
    // nothing happens.
    if (cursor.ch > 0)
        start.ch = PreviousCharacter(m_buffer->GetLineText(cursor.line), cursor.ch);
    else if (cursor.line > 0)
        start = TEXTPOS{cursor.line - 1, m_buffer->GetLineLength(cursor.line - 1)};
    else
        return;
    {
        CUndoGroup group(*this, false);
        DeleteRange(start, cursor, EditAction::Backspace);
    }
    m_typingChain = false;
}

void CTextEditor::DeleteForward()
{
    if (!m_selection.IsEmpty())
        return DeleteSelection(EditAction::Cut);
    if (!IsEditable())
        return;
    const TEXTPOS cursor = m_selection.cursor;
    TEXTPOS end = cursor;
    if (cursor.ch < m_buffer->GetLineLength(cursor.line))
        end.ch = NextCharacter(m_buffer->GetLineText(cursor.line), cursor.ch);
    else if (cursor.line + 1 < m_buffer->GetLineCount())
        end = TEXTPOS{cursor.line + 1, 0};
    else
        return;
    {
        CUndoGroup group(*this, false);
        DeleteRange(cursor, end, EditAction::Delete);
    }
    m_typingChain = false;
}

void CTextEditor::DeleteWord()
{
    if (!IsEditable())
        return;
    if (m_selection.IsEmpty()) {
        const TEXTPOS cursor = m_selection.cursor;
        TEXTPOS end = WordEnd(*m_buffer, cursor);
        // At the end of a line, the line break is what gets deleted.
        if (end == cursor && cursor.line + 1 < m_buffer->GetLineCount())
            end = TEXTPOS{cursor.line + 1, 0}; // at the line's end the break is the next word
        m_selection = TEXTSELECTION{cursor, end};
    }
    DeleteSelection(EditAction::Delete);
}

void CTextEditor::DeleteWordBefore()
{
    if (!IsEditable())
        return;
    if (m_selection.IsEmpty()) {
        const TEXTPOS cursor = m_selection.cursor;
        TEXTPOS start = WordStart(*m_buffer, cursor);
        if (start == cursor && cursor.line > 0)
            start = TEXTPOS{cursor.line - 1, m_buffer->GetLineLength(cursor.line - 1)};
        // The selection runs backwards from the caret; DeleteRange orders the ends through Start
        // and End.
        m_selection = TEXTSELECTION{cursor, start};
    }
    DeleteSelection(EditAction::Delete);
}

// ---- indentation and comments

void CTextEditor::Indent()
{
    if (!IsEditable())
        return;
    const TEXTPOS cursor = m_selection.cursor;
    // A line selection gets one full unit (a tab, or tab-size spaces) at each line start; in
    // overtype inside a line the caret only moves to the next tab stop.
    if (m_selection.IsLineSelection()) {
        const auto [first, last] = SelectedLines();
        InsertAtLineStarts(first, last, IndentUnit(0));
    } else if (m_overtype && cursor.ch < m_buffer->GetLineLength(cursor.line)) {
        MoveTo(NextTabStop(cursor));
    } else {
        {
            CUndoGroup group(*this, false);
            DeleteSelectionIn(EditAction::Typing);
            const TEXTPOS at = m_selection.cursor;
            InsertAt(at, IndentUnit(ColumnOf(at.line, at.ch)), EditAction::Typing);
        }
        m_typingChain = false;
    }
}

void CTextEditor::Outdent()
{
    if (!IsEditable())
        return;
    if (!m_selection.IsLineSelection())
        return MoveTo(PreviousTabStop(m_selection.cursor));
    const auto [first, last] = SelectedLines();
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    {
        CUndoGroup group(*this, false);
        // Per line, removes up to tab-size leading spaces, plus one tab if fewer spaces were
        // found. With tab size 4: "  \tx" loses 3 bytes, "    x" loses 4, "\tx" loses 1, and an
        // unindented line is untouched.
        for (int line = first; line <= last; ++line) {
            // At most one unit: up to a tab's worth of spaces, or spaces and one tab.
            const std::string_view text = m_buffer->GetLineText(line);
            int end = 0;
            while (end < tabSize && end < int(text.size()) && text[size_t(end)] == ' ')
                ++end;
            if (end < tabSize && end < int(text.size()) && text[size_t(end)] == '\t')
                ++end;
            DeleteRange(TEXTPOS{line, 0}, TEXTPOS{line, end}, EditAction::LineBlock);
        }
        SelectWholeLines(first, last);
    }
}

std::string CTextEditor::LineComment() const
{
    // Without a syntax, or without a line-comment string, both comment commands do nothing.
    return m_buffer && m_buffer->GetSyntax() ? m_buffer->GetSyntax()->Definition().lineComment
                                             : std::string();
}

void CTextEditor::CommentSelection()
{
    const std::string comment = LineComment();
    if (comment.empty() || !IsEditable())
        return;
    const TEXTPOS cursor = m_selection.cursor;
    if (m_selection.IsLineSelection()) {
        const auto [first, last] = SelectedLines();
        InsertAtLineStarts(first, last, comment);
    } else if (m_overtype && cursor.ch < m_buffer->GetLineLength(cursor.line)) {
        MoveTo(NextTabStop(cursor));
    } else {
        // Without a line selection, the comment text replaces the selection at the caret as
        // typing.
        InsertText(comment, EditAction::Typing);
    }
}

void CTextEditor::UncommentSelection()
{
    const std::string comment = LineComment();
    if (comment.empty() || !m_selection.IsLineSelection() || !IsEditable())
        return;
    const auto [first, last] = SelectedLines();
    {
        CUndoGroup group(*this, false);
        for (int line = first; line <= last; ++line) {
            // The first occurrence of the comment text anywhere on the line is removed, not only
            // one at its start.
            const size_t at = m_buffer->GetLineText(line).find(comment);
            if (at != std::string_view::npos)
                DeleteRange(TEXTPOS{line, int(at)}, TEXTPOS{line, int(at + comment.size())},
                            EditAction::LineBlock);
        }
        SelectWholeLines(first, last);
    }
}

// ---- case

void CTextEditor::ChangeCase(CaseChange change)
{
    if (m_selection.IsEmpty() || !IsEditable())
        return;
    TEXTSELECTION kept = m_selection;
    const TEXTPOS start = kept.Start();
    const TEXTPOS end = kept.End();
    // A changed character may differ in length, which moves the end of the selection.
    TEXTPOS& keptEnd = kept.anchor == end ? kept.anchor : kept.cursor;
    CTextCaseChanger changer(change);
    {
        CUndoGroup group(*this, false);
        // Line by line, so that line breaks and the comparison's filler lines stay untouched.
        for (int line = start.line; line <= end.line; ++line) {
            const int from = line == start.line ? start.ch : 0;
            const int to = line == end.line ? end.ch : m_buffer->GetLineLength(line);
            const std::string_view part =
                m_buffer->GetLineText(line).substr(size_t(from), size_t(to - from));
            const std::string changed = changer.Apply(part);
            // Unchanged parts make no edit and no undo step. Only the last line's change moves the
            // selection's end: a 5-byte part that becomes 6 bytes moves it by +1.
            if (changed == part)
                continue;
            DeleteRange(TEXTPOS{line, from}, TEXTPOS{line, to}, changer.Action());
            InsertAt(TEXTPOS{line, from}, changed, changer.Action());
            if (line == end.line)
                keptEnd.ch += static_cast<int>(changed.size()) - (to - from);
        }
        // Before the group closes: closing it may run a comparison, which keeps the
        // selection on the same text only when it is already in place.
        SetSelection(kept);
    }
}

// ---- caret movements

bool CTextEditor::GoToMatchingBrace()
{
    BRACE_MATCH match;
    if (!m_buffer || !FindMatchingBrace(*m_buffer, m_selection.cursor, match))
        return false;
    // A caret after the bracket lands after the partner, so the command goes back and forth.
    MoveTo(match.after ? TEXTPOS{match.match.line, match.match.ch + 1} : match.match);
    return true;
}

void CTextEditor::ToggleBookmark()
{
    if (!m_buffer)
        return;
    const int line = m_selection.cursor.line;
    // CheckBookmarks rescans the whole buffer for any marked line.
    const bool marked = m_buffer->GetLineFlags(line) & LF_MARKED;
    m_buffer->ChangeLineFlag(line, LF_MARKED, !marked);
    CheckBookmarks();
}

bool CTextEditor::GoToNextBookmark()
{
    // With no buffer, or when the buffer finds no marked line, the caret does not move.
    const int line = m_buffer ? m_buffer->NextMarkedLine(m_selection.cursor.line) : -1;
    if (line < 0)
        return false;
    MoveTo(TEXTPOS{line, 0});
    return true;
}

bool CTextEditor::GoToPreviousBookmark()
{
    const int line = m_buffer ? m_buffer->PreviousMarkedLine(m_selection.cursor.line) : -1;
    if (line < 0)
        return false;
    MoveTo(TEXTPOS{line, 0});
    return true;
}

void CTextEditor::ClearAllBookmarks()
{
    if (!m_buffer)
        return;
    // Searches again from the top after each clear, until no marked line is left.
    for (int line = m_buffer->FindLineWithFlag(LF_MARKED); line >= 0;
         line = m_buffer->FindLineWithFlag(LF_MARKED))
        m_buffer->ChangeLineFlag(line, LF_MARKED, false);
    m_bookmarksExist = false;
}

bool CTextEditor::GoToLastChange()
{
    if (!m_buffer)
        return false;
    TEXTPOS position = m_buffer->GetLastChange();
    // The recorded position may lie past text deleted since, so it is clamped into the buffer; a
    // negative line means no change was recorded.
    if (position.line < 0 || m_buffer->GetLineCount() == 0)
        return false;
    position.line = std::min(position.line, m_buffer->GetLineCount() - 1);
    position.ch = std::clamp(position.ch, 0, m_buffer->GetLineLength(position.line));
    MoveTo(position);
    return true;
}

// ---- automatic indentation

unsigned CTextEditor::LanguageOptions() const
{
    // Without a syntax, no automatic indentation option is set.
    return m_buffer->GetSyntax() ? m_buffer->GetSyntax()->Definition().viewOptions : 0;
}

int CTextEditor::RemoveUnitBefore(TEXTPOS position)
{
    // Returns the bytes removed so the caller can move the caret back by that much; at column 0
    // the range is empty and nothing is edited.
    const int length = UnitLengthBefore(m_buffer->GetLineText(position.line), position.ch,
                                        std::max(1, m_buffer->GetTabSize()));
    DeleteRange(TEXTPOS{position.line, position.ch - length}, position, EditAction::AutoIndent);
    return length;
}

void CTextEditor::AutoIndentTyped(char typed)
{
    const unsigned options = LanguageOptions();
    const TEXTPOS after = m_selection.cursor;
    // The typed byte is the one just before the caret, and `before` is the text in front of it.
    const TEXTPOS at{after.line, after.ch - 1};
    if (at.ch < 0)
        return;
    const std::string_view before = m_buffer->GetLineText(at.line).substr(0, size_t(at.ch));
    // Example: typing "(" right after "f" gives "f (", and the caret moves one byte further to
    // stay after the bracket.
    if (typed == '(' && (options & VO_SPACE_BEFORE_PAREN) && !before.empty() &&
        IsWordByte(static_cast<unsigned char>(before.back()))) {
        InsertAt(at, " ", EditAction::AutoIndent);
        m_selection = TEXTSELECTION::At(TEXTPOS{after.line, after.ch + 1});
    } else if (IsOneOf(kOpeningBrackets, typed) && (options & VO_INDENT_BRACKETS_ALL) &&
               IsBlankOnly(before)) {
        // An opener on an otherwise blank line is pushed one unit right. With 4-space units and
        // the bracket at column 4, it moves to column 8.
        const std::string unit = IndentUnit(ColumnOf(at.line, at.ch));
        InsertAt(at, unit, EditAction::AutoIndent);
        m_selection = TEXTSELECTION::At(TEXTPOS{after.line, after.ch + int(unit.size())});
    } else if (IsOneOf(kClosingBrackets, typed) &&
               (options & (VO_INDENT_BRACKETS | VO_INDENT_BRACKETS_ALL)) && IsBlankOnly(before)) {
        // A closer on an otherwise blank line loses one unit before it. For "        }" that is 4
        // spaces, and the caret moves back by the same amount.
        const int removed = RemoveUnitBefore(at);
        m_selection = TEXTSELECTION::At(TEXTPOS{after.line, after.ch - removed});
    }
}

void CTextEditor::AutoIndentNewLine()
{
    const unsigned options = LanguageOptions();
    const TEXTPOS cursor = m_selection.cursor;
    if (cursor.line == 0)
        return;
    // The new line copies the previous line's leading blanks. A previous line holding only a
    // closer loses one unit; one ending with an opener gains one. Example with 4-space units:
    // after "    if (x) {" the indent is 8 spaces.
    const std::string_view previous = m_buffer->GetLineText(cursor.line - 1);
    std::string indent(LeadingBlanks(previous));
    const std::string_view content = TrimTrailingBlanks(previous.substr(indent.size()));
    if ((options & VO_INDENT_BRACKETS_ALL) && content.size() == 1 &&
        IsOneOf(kClosingBrackets, content[0])) {
        indent.resize(indent.size() -
                      size_t(UnitLengthBefore(indent, int(indent.size()),
                                              std::max(1, m_buffer->GetTabSize()))));
    } else if ((options & (VO_INDENT_BRACKETS | VO_INDENT_BRACKETS_ALL)) && !content.empty() &&
               IsOneOf(kOpeningBrackets, content.back())) {
        indent += IndentUnit(
            ColumnOfByte(indent, int(indent.size()), std::max(1, m_buffer->GetTabSize())));
    }
    // Inserted at column 0, so any text carried onto the new line by the break stays after the
    // indent.
    InsertAt(TEXTPOS{cursor.line, 0}, indent, EditAction::AutoIndent);
}

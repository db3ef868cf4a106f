/*
 * Turns the line store into an editable document. InsertTextAt and DeleteRange open an undo group,
 * save the revisions of the touched lines, change the line records through InsertTextCore or
 * DeleteCore, stamp revisions when change tracking is on, and append an undo record. The core
 * operations notify every attached view, and each notification that is not flag-only drops the
 * cached parser states from the changed line on, so ComputeParserState parses again from there.
 * Undo and Redo walk the record list one group at a time and throw away the whole history if a
 * step fails. The modified flag follows whether the undo position equals the position saved at the
 * last save.
 */
#include "SwiftTextEditBuffer.h"

#include "TextFileSupport.h"
#include "UpdateContext.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>

namespace {

// Shared by all buffers. A buffer copies it when it is constructed and in ResetToEmpty, so a later
// change reaches an existing buffer only through ResetToEmpty.
std::atomic<int> defaultTabSize{4};

} // namespace

int CSwiftTextEditBuffer::GetDefaultTabSize()
{
    return defaultTabSize.load();
}

void CSwiftTextEditBuffer::SetDefaultTabSize(int tabSize)
{
    defaultTabSize.store(tabSize);
}

CSwiftTextEditBuffer::CSwiftTextEditBuffer(bool trackChanges)
    : m_tabSize(GetDefaultTabSize()), m_trackChanges(trackChanges)
{
}

CSwiftTextEditBuffer::~CSwiftTextEditBuffer() = default;

// Leaves no line at all and sends no notification, unlike ResetToEmpty, which leaves one empty
// line and tells the views.
void CSwiftTextEditBuffer::ClearAll()
{
    ClearLines();
    ResetUndoState();
    m_parserStates.clear();
    m_initialised = false;
}

void CSwiftTextEditBuffer::ResetUndoState()
{
    m_undo.clear();
    m_undoPosition = 0;
    m_savedUndoPosition = 0;
    m_groupOpen = false;
    m_groupStartPending = false;
    m_undoLimit = kUndoLimit;
    m_lastChange = TEXTPOS{-1, -1};
}

// The single empty line gives position {0,0} a line to stand on. The reset notification goes last
// so views see the new state, and with line -1 it also drops every parser state again.
void CSwiftTextEditBuffer::ResetToEmpty(EolMode eolMode)
{
    m_syntax.reset();
    ClearLines();
    InsertLine(std::string_view());
    SetEolMode(eolMode);
    m_initialised = true;
    m_lostCharactersLock = false;
    m_ownerLock = false;
    m_modified = false;
    m_insertTabs = true;
    m_tabSize = GetDefaultTabSize();
    m_parserStates.clear();
    ResetUndoState();
    NotifyViews(nullptr, nullptr, UPDATE_RESET, -1);
}

void CSwiftTextEditBuffer::SetModified(bool modified)
{
    m_modified = modified;
}

void CSwiftTextEditBuffer::MarkSaved()
{
    SetModified(false);
    // Undo or redo back to this position clears the modified flag again in UpdateModifiedAfter.
    m_savedUndoPosition = m_undoPosition;
    if (m_trackChanges) {
        m_savedRevision = m_currentRevision;
        NotifyViews(nullptr, nullptr, UPDATE_SAVED, -1);
    }
}

void CSwiftTextEditBuffer::SetEolMode(EolMode eolMode)
{
    // Any value outside the range Crlf..Lf falls back to Crlf.
    m_eolMode = eolMode >= EolMode::Crlf && eolMode <= EolMode::Lf ? eolMode : EolMode::Crlf;
}

const char* CSwiftTextEditBuffer::GetEolString() const
{
    return EolString(m_eolMode);
}

bool CSwiftTextEditBuffer::IsEditable() const
{
    return !m_lostCharactersLock && !m_ownerLock && !m_readOnlyLock;
}

bool CSwiftTextEditBuffer::IsInside(TEXTPOS position) const
{
    // A column may equal the line length, which is the position just before the terminator.
    return position.line >= 0 && position.line < GetLineCount() && position.ch >= 0 &&
           position.ch <= GetLineLength(position.line);
}

void CSwiftTextEditBuffer::CopyRange(int startLine, int startChar, int endLine, int endChar,
                                     std::string& text, EolMode eolMode) const
{
    text.clear();
    // Auto keeps each line's own terminator. Any other mode writes its separator at every line
    // break whatever the line holds, so lines "ab\r\n" and "cd\n" copied from {0,1} to {1,1} with
    // Lf give "b\nc".
    if (eolMode == EolMode::Auto) {
        CopyExact(TEXTPOS{startLine, startChar}, TEXTPOS{endLine, endChar}, text, nullptr);
        return;
    }
    if (startLine == endLine) {
        text.assign(GetLineText(startLine).substr(startChar, endChar - startChar));
        return;
    }
    const char* separator = EolString(eolMode);
    text.append(GetLineText(startLine).substr(startChar));
    text += separator;
    for (int line = startLine + 1; line < endLine; ++line) {
        text.append(GetLineText(line));
        text += separator;
    }
    text.append(GetLineText(endLine).substr(0, endChar));
}

// Copies the text between two positions with the stored terminators. Lines carrying any of
// skipFlags are left out whole, and a kept line without a terminator gets missingTerminator unless
// it is the last kept line of the buffer.
void CSwiftTextEditBuffer::CopyExact(TEXTPOS start, TEXTPOS end, std::string& text,
                                     std::vector<int>* loneCrBreaks, uint32_t skipFlags,
                                     std::string_view missingTerminator) const
{
    text.clear();
    if (start.line == end.line) {
        if ((GetLineFlags(start.line) & skipFlags) == 0) {
            text.assign(GetLineText(start.line).substr(start.ch, end.ch - start.ch));
        }
        return;
    }
    // lastKept is searched from the end of the buffer, not of the range, and only that line may
    // stay without a terminator.
    int lastKept = GetLineCount() - 1;
    while (lastKept > 0 && (GetLineFlags(lastKept) & skipFlags) != 0) {
        --lastKept;
    }
    for (int line = start.line; line <= end.line; ++line) {
        const CSwiftTextLineInfo& info = GetLineInfo(line);
        if ((info.Flags() & skipFlags) != 0) {
            continue;
        }
        int from = line == start.line ? start.ch : 0;
        if (line == end.line) {
            text.append(info.Text().substr(0, end.ch));
            break;
        }
        if (loneCrBreaks && info.Terminator() == "\r") {
            // The offset is where the CR lands in text: with text empty and line "ab\r" copied
            // from column 0, it is 0 + 2 - 0 = 2.
            loneCrBreaks->push_back(static_cast<int>(text.size() + info.Length() - from));
        }
        text.append(info.FullText().substr(from));
        if (info.TerminatorLength() == 0 && line != lastKept) {
            text.append(missingTerminator);
        }
    }
    if (loneCrBreaks) {
        // Only a lone CR that an LF follows is ambiguous; the others read back as they were.
        std::erase_if(*loneCrBreaks, [&text](int offset) {
            return offset + 1 >= static_cast<int>(text.size()) || text[offset + 1] != '\n';
        });
    }
}

// Inserts text at {line, ch}, splitting it at CR, LF and CRLF. A CR whose offset is listed in
// loneCrBreaks, which must be ascending as CopyExact writes them, ends a line by itself even when
// an LF follows. For "a\nb" at column 1 of "xyz\n", the line becomes "xa\n", a new line "byz\n"
// follows, and end is {line+1, 1}.
void CSwiftTextEditBuffer::SplitIntoLines(int line, int ch, std::string_view text,
                                          const std::vector<int>& loneCrBreaks, TEXTPOS& end)
{
    // Pieces run to and including a terminator; the last one is what follows the last
    // terminator (possibly nothing).
    std::vector<std::string_view> pieces;
    size_t pieceStart = 0;
    auto nextBreak = loneCrBreaks.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        // nextBreak only moves forward because i only grows.
        while (nextBreak != loneCrBreaks.end() && static_cast<size_t>(*nextBreak) < i) {
            ++nextBreak;
        }
        bool loneCr = nextBreak != loneCrBreaks.end() && static_cast<size_t>(*nextBreak) == i;
        if (!loneCr && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        pieces.push_back(text.substr(pieceStart, i + 1 - pieceStart));
        pieceStart = i + 1;
    }
    pieces.push_back(text.substr(pieceStart));

    CSwiftTextLineInfo& current = LineAt(line);
    size_t terminated = pieces.size() - 1;
    if (terminated == 0) {
        // Within the line: its tail moves in place.
        current.InsertText(ch, pieces[0]);
        end = TEXTPOS{line, ch + static_cast<int>(pieces[0].size())};
        return;
    }
    // The tail keeps its terminator and goes after the last piece, so the original terminator ends
    // the last new line.
    std::string head(current.Text().substr(0, static_cast<size_t>(ch)));
    std::string tail(current.FullText().substr(static_cast<size_t>(ch)));
    current.SetText(head.append(pieces[0]));
    std::vector<CSwiftTextLineInfo> added;
    added.reserve(terminated);
    for (size_t i = 1; i < terminated; ++i) {
        added.emplace_back(pieces[i]);
    }
    std::string last = std::string(pieces.back()) + tail;
    // The last piece is empty only when the text ends with a terminator and the line had no tail,
    // for example at the end of a last line without a terminator; no record is stored for it here.
    if (!last.empty()) {
        added.emplace_back(last);
    }
    // current may no longer be valid once InsertLines moves records, so it is not used after this
    // call.
    InsertLines(line + 1, std::move(added));
    end = TEXTPOS{line + static_cast<int>(terminated), static_cast<int>(pieces.back().size())};
    // end must name an existing line, so when the text ended on a terminator at the buffer's end,
    // an empty line is appended for it.
    if (end.line == GetLineCount()) {
        InsertLine(std::string_view());
    }
}

// Inserts without undo or revision work. The hint is SINGLELINE whenever the line count is
// unchanged.
bool CSwiftTextEditBuffer::InsertTextCore(CTextBufferObserver* source, int line, int ch,
                                          std::string_view text,
                                          const std::vector<int>& loneCrBreaks, TEXTPOS& end)
{
    if (!IsEditable() || !IsInside(TEXTPOS{line, ch})) {
        return false;
    }
    int linesBefore = GetLineCount();
    SplitIntoLines(line, ch, text, loneCrBreaks, end);
    CInsertContext context(TEXTPOS{line, ch}, end);
    NotifyViews(source, &context, GetLineCount() == linesBefore ? UPDATE_SINGLELINE : UPDATE_LINES,
                line);
    if (!m_modified) {
        SetModified(true);
    }
    m_lastChange = end;
    return true;
}

// Joins the start line's text before start.ch to the end line's full text from end.ch, so the end
// line's terminator replaces the start line's, then removes the lines after the start line up to
// and including the end line. Deleting {0,1} to {1,2} from "abc\n", "def\n" leaves "af\n".
bool CSwiftTextEditBuffer::DeleteCore(CTextBufferObserver* source, TEXTPOS start, TEXTPOS end)
{
    if (!IsEditable() || !IsInside(start) || !IsInside(end) || end.line < start.line ||
        (end.line == start.line && end.ch < start.ch)) {
        return false;
    }
    CSwiftTextLineInfo& first = LineAt(start.line);
    std::string joined(first.Text().substr(0, static_cast<size_t>(start.ch)));
    joined.append(GetLineInfo(end.line).FullText().substr(static_cast<size_t>(end.ch)));
    first.SetText(joined);
    if (end.line > start.line) {
        RemoveLines(start.line + 1, end.line - start.line);
    }
    CDeleteContext context(start, end);
    NotifyViews(source, &context, end.line == start.line ? UPDATE_SINGLELINE : UPDATE_LINES,
                start.line);
    if (!m_modified) {
        SetModified(true);
    }
    m_lastChange = start;
    return true;
}

bool CSwiftTextEditBuffer::InsertTextAt(CTextBufferObserver* source, int line, int ch,
                                        std::string_view text, int& endLine, int& endChar,
                                        int action, bool recordUndo)
{
    if (!IsEditable() || !IsInside(TEXTPOS{line, ch})) {
        return false;
    }
    // The group opens only when undo is recorded and no group is open, so nested edits join the
    // caller's group. Its destructor closes the group after the undo record below has been
    // appended.
    CEditGroup group(*this, source, recordUndo);
    // Only the start line existed before the insertion, so its revision is the only one undo has
    // to restore.
    std::vector<uint32_t> revisions = SaveRevisions(line, line);
    TEXTPOS end;
    InsertTextCore(source, line, ch, text, {}, end);
    if (m_trackChanges) {
        ++m_currentRevision;
        StampRevision(line, ch != 0 || end.ch != 0 ? end.line : end.line - 1);
    }
    if (recordUndo) {
        RecordUndo(true, TEXTPOS{line, ch}, end, text, action, std::move(revisions));
    }
    endLine = end.line;
    endChar = end.ch;
    return true;
}

bool CSwiftTextEditBuffer::DeleteRange(CTextBufferObserver* source, int startLine, int startChar,
                                       int endLine, int endChar, int action, bool recordUndo)
{
    TEXTPOS start{startLine, startChar};
    TEXTPOS end{endLine, endChar};
    if (!IsEditable() || !IsInside(start) || !IsInside(end)) {
        return false;
    }
    CEditGroup group(*this, source, recordUndo);
    std::string text;
    std::vector<int> loneCrBreaks;
    // The text is copied before the deletion for the undo record, and the lone CR offsets let undo
    // split it back into the same lines.
    CopyExact(start, end, text, &loneCrBreaks);
    std::vector<uint32_t> revisions = SaveRevisions(startLine, endLine);
    bool done = DeleteCore(source, start, end);
    if (done && m_trackChanges) {
        ++m_currentRevision;
        // With both columns 0, whole lines went and the start line now holds the old end line's
        // text unchanged, so no line is stamped.
        if (startChar != 0 || endChar != 0) {
            StampRevision(startLine, startLine);
        }
    }
    if (done && recordUndo) {
        RecordUndo(false, start, end, text, action, std::move(revisions), std::move(loneCrBreaks));
    }
    return done;
}

// Empty when change tracking is off; otherwise one revision per line from firstLine to lastLine.
std::vector<uint32_t> CSwiftTextEditBuffer::SaveRevisions(int firstLine, int lastLine) const
{
    std::vector<uint32_t> revisions;
    if (m_trackChanges) {
        for (int line = firstLine; line <= lastLine; ++line) {
            revisions.push_back(GetLineRevision(line));
        }
    }
    return revisions;
}

void CSwiftTextEditBuffer::RestoreRevisions(int firstLine, const std::vector<uint32_t>& revisions)
{
    if (!m_trackChanges) {
        return;
    }
    // Entries that would fall past the last line are dropped.
    for (size_t k = 0; k < revisions.size() && firstLine + static_cast<int>(k) < GetLineCount();
         ++k) {
        LineAt(firstLine + static_cast<int>(k)).SetRevision(revisions[k]);
    }
}

// Stamps nothing when lastLine is below firstLine.
void CSwiftTextEditBuffer::StampRevision(int firstLine, int lastLine)
{
    for (int line = firstLine; line <= lastLine && line < GetLineCount(); ++line) {
        LineAt(line).SetRevision(m_currentRevision);
    }
}

void CSwiftTextEditBuffer::RecordUndo(bool insertion, TEXTPOS start, TEXTPOS end,
                                      std::string_view text, int action,
                                      std::vector<uint32_t> revisions,
                                      std::vector<int> loneCrBreaks)
{
    AppendUndoRecord(MakeUndoRecord(insertion, start, end, text, action, std::move(revisions),
                                    std::move(loneCrBreaks)));
}

SUndoRecord CSwiftTextEditBuffer::MakeUndoRecord(bool insertion, TEXTPOS start, TEXTPOS end,
                                                 std::string_view text, int action,
                                                 std::vector<uint32_t> revisions,
                                                 std::vector<int> loneCrBreaks)
{
    SUndoRecord record;
    record.flags = insertion ? UNDO_INSERT : 0;
    record.start = start;
    record.end = end;
    record.action = action;
    record.text.assign(text);
    record.revisions = std::move(revisions);
    record.loneCrBreaks = std::move(loneCrBreaks);
    return record;
}

void CSwiftTextEditBuffer::AppendUndoRecord(SUndoRecord record)
{
    // Truncating to the undo position drops every redo record, so a new edit ends the redo chain.
    m_undo.resize(static_cast<size_t>(m_undoPosition));
    if (static_cast<int>(m_undo.size()) >= m_undoLimit) {
        // Trim whole groups from the front: the oldest group goes, never half of one.
        size_t cut = 1;
        // With [G a, b, G c] the scan stops at c, so two records go and a saved position of 2
        // becomes 0. A saved position that falls below 0 can no longer be reached.
        while (cut < m_undo.size() && !m_undo[cut].StartsGroup()) {
            ++cut;
        }
        m_undo.erase(m_undo.begin(), m_undo.begin() + static_cast<std::ptrdiff_t>(cut));
        if (m_savedUndoPosition >= 0) {
            m_savedUndoPosition -= static_cast<int>(cut);
        }
        if (!m_undo.empty()) {
            m_undo.front().flags |= UNDO_BEGINGROUP;
        } else {
            m_groupStartPending = true;
        }
    }
    // The first record after a group opened without merge, or after CloseUndoGroup, carries the
    // group flag.
    if (m_groupStartPending) {
        record.flags |= UNDO_BEGINGROUP;
        m_groupStartPending = false;
    }
    m_undo.push_back(std::move(record));
    m_undoPosition = static_cast<int>(m_undo.size());
}

void CSwiftTextEditBuffer::DropUndoHistory()
{
    m_undo.clear();
    m_undoPosition = 0;
    // The saved text can no longer be reached by undo or redo.
    m_savedUndoPosition = -1;
    if (!m_modified) {
        SetModified(true);
    }
}

// The buffer counts as modified exactly when the position differs from the saved one. After
// DropUndoHistory the saved position is -1, so no position matches it.
void CSwiftTextEditBuffer::UpdateModifiedAfter(int position)
{
    if (m_modified && position == m_savedUndoPosition) {
        SetModified(false);
    } else if (!m_modified && position != m_savedUndoPosition) {
        SetModified(true);
    }
}

void CSwiftTextEditBuffer::StartUndoGroup(bool merge)
{
    m_groupOpen = true;
    // With merge the new records continue the previous group, except when the position is 0,
    // because the first record must start a group.
    m_groupStartPending = m_undoPosition == 0 || !merge;
}

void CSwiftTextEditBuffer::CloseUndoGroup(CTextBufferObserver* source)
{
    // The source hears the action and text of the last record. Without a source, the start flag is
    // left for the next StartUndoGroup to set.
    if (source && m_undoPosition > 0) {
        m_groupStartPending = true;
        const SUndoRecord& last = m_undo[static_cast<size_t>(m_undoPosition - 1)];
        source->OnUndoGroupClosed(last.action, last.text);
    }
    m_groupOpen = false;
}

// Nested edits inside an open group join it, and only the group object that opened it closes it.
// With recordUndo false, nothing opens.
CSwiftTextEditBuffer::CEditGroup::CEditGroup(CSwiftTextEditBuffer& buffer,
                                             CTextBufferObserver* source, bool recordUndo)
    : m_buffer(buffer), m_source(source), m_own(recordUndo && !buffer.m_groupOpen)
{
    if (m_own) {
        m_buffer.StartUndoGroup(false);
    }
}

CSwiftTextEditBuffer::CEditGroup::~CEditGroup()
{
    if (m_own) {
        m_buffer.CloseUndoGroup(m_source);
    }
}

// An insertion is undone only if its range still holds the recorded text, so a failed step means
// the buffer no longer matches the history. A deletion is undone by inserting its text again with
// the recorded lone CR breaks, and position becomes the end of that text. On success the saved
// revisions go back onto the lines from the start line.
bool CSwiftTextEditBuffer::UndoStep(CTextBufferObserver* source, SUndoRecord& record,
                                    TEXTPOS& position)
{
    bool ok = false;
    if (record.IsInsertion()) {
        std::string current;
        if (IsInside(record.start) && IsInside(record.end)) {
            CopyExact(record.start, record.end, current, nullptr);
            ok = current == record.text && DeleteCore(source, record.start, record.end);
        }
        position = record.start;
    } else {
        TEXTPOS end;
        ok = InsertTextCore(source, record.start.line, record.start.ch, record.text,
                            record.loneCrBreaks, end);
        position = m_lastChange;
    }
    if (ok) {
        RestoreRevisions(record.start.line, record.revisions);
    }
    return ok;
}

bool CSwiftTextEditBuffer::RedoStep(CTextBufferObserver* source, SUndoRecord& record,
                                    TEXTPOS& position)
{
    // Through the public edits, unrecorded, so that change tracking marks the lines again.
    TEXTPOS end;
    // The qualified calls pick this class's versions even if a derived class overrides them.
    // Action 0 and recordUndo false add no records. position ends as the insertion's end or the
    // deletion's start, taken from m_lastChange.
    bool ok = record.IsInsertion()
                  ? CSwiftTextEditBuffer::InsertTextAt(source, record.start.line, record.start.ch,
                                                       record.text, end.line, end.ch, 0, false)
                  : CSwiftTextEditBuffer::DeleteRange(source, record.start.line, record.start.ch,
                                                      record.end.line, record.end.ch, 0, false);
    position = m_lastChange;
    return ok;
}

bool CSwiftTextEditBuffer::Undo(CTextBufferObserver* source, TEXTPOS& position)
{
    if (!HasUndo() || !IsEditable()) {
        return false;
    }
    int undoPosition = m_undoPosition;
    bool ok = true;
    // Records are undone from the position back to and including the nearest group start. With [G
    // a, b, G c, d] at position 4, d and c are undone and the position becomes 2.
    while (ok && undoPosition > 0) {
        SUndoRecord& record = m_undo[static_cast<size_t>(undoPosition - 1)];
        ok = UndoStep(source, record, position);
        if (ok) {
            --undoPosition;
        }
        // The group test comes after the step so that the group's first record is undone too. A
        // failed step also ends the walk.
        if (record.StartsGroup()) {
            break;
        }
    }
    return FinishUndoWalk(ok, undoPosition);
}

bool CSwiftTextEditBuffer::Redo(CTextBufferObserver* source, TEXTPOS& position)
{
    if (!HasRedo() || !IsEditable()) {
        return false;
    }
    int undoPosition = m_undoPosition;
    bool ok = true;
    // Redo replays at least the record at the position, then continues until the next group start.
    // From position 2 in the same list it redoes c and d and ends at 4.
    do {
        ok = RedoStep(source, m_undo[static_cast<size_t>(undoPosition)], position);
        ++undoPosition;
    } while (ok && undoPosition < static_cast<int>(m_undo.size()) &&
             !m_undo[static_cast<size_t>(undoPosition)].StartsGroup());
    return FinishUndoWalk(ok, undoPosition);
}

bool CSwiftTextEditBuffer::FinishUndoWalk(bool ok, int undoPosition)
{
    // A failed step leaves the buffer out of step with the records, so the whole history goes and
    // the buffer stays modified.
    if (!ok) {
        DropUndoHistory();
        return false;
    }
    UpdateModifiedAfter(undoPosition);
    m_undoPosition = undoPosition;
    return true;
}

// Drops redo records from the end until there are no more of them than undo records. With 10
// records at position 3, four go, leaving 6.
void CSwiftTextEditBuffer::BalanceRedo()
{
    int size = static_cast<int>(m_undo.size());
    while (size - m_undoPosition > m_undoPosition && size > 0) {
        m_undo.pop_back();
        --size;
    }
    m_undoPosition = std::min(m_undoPosition, size);
}

// Position 0 stands for the current position. The result is the action of the nearest group start
// before it, which is the group Undo would take back, or 0 when there is none.
int CSwiftTextEditBuffer::UndoGroupAction(int position) const
{
    if (position == 0) {
        position = m_undoPosition;
    }
    for (int index = position - 1; index >= 0; --index) {
        if (m_undo[static_cast<size_t>(index)].StartsGroup()) {
            return m_undo[static_cast<size_t>(index)].action;
        }
    }
    return 0;
}

// The record at the position is the first one Redo replays; the result is 0 when there is nothing
// to redo.
int CSwiftTextEditBuffer::RedoGroupAction(int position) const
{
    if (position == 0) {
        position = m_undoPosition;
    }
    return position < static_cast<int>(m_undo.size()) ? m_undo[static_cast<size_t>(position)].action
                                                      : 0;
}

void CSwiftTextEditBuffer::ApplyEolMode()
{
    // Lines without a terminator, such as a last line, stay without one. The change records no
    // undo and stamps no revision, and views get a full reset only if some line changed.
    bool changed = false;
    for (int line = 0; line < GetLineCount(); ++line) {
        if (GetLineInfo(line).TerminatorLength() != 0) {
            changed = ReplaceLineTerminator(line, GetEolString()) || changed;
        }
    }
    if (changed) {
        SetModified(true);
        NotifyViews(nullptr, nullptr, UPDATE_RESET, -1);
    }
}

// Rebuilds the line's text with the new terminator. It returns false without touching the line
// when the line already has that terminator.
bool CSwiftTextEditBuffer::ReplaceLineTerminator(int index, std::string_view terminator)
{
    CSwiftTextLineInfo& line = LineAt(index);
    if (line.Terminator() == terminator) {
        return false;
    }
    std::string text(line.Text());
    line.SetText(text.append(terminator));
    return true;
}

int CSwiftTextEditBuffer::FindLineWithFlag(uint32_t mask) const
{
    for (int line = 0; line < GetLineCount(); ++line) {
        if ((GetLineFlags(line) & mask) != 0) {
            return line;
        }
    }
    return -1;
}

int CSwiftTextEditBuffer::FindLineWithSingleFlag(uint32_t mask) const
{
    // A mask with no bit set, or with more than one, gives -1.
    return std::popcount(mask) == 1 ? FindLineWithFlag(mask) : -1;
}

void CSwiftTextEditBuffer::NotifyFlagChange(int line, bool notify)
{
    if (notify) {
        NotifyViews(nullptr, nullptr, UPDATE_FLAGSONLY, line);
    }
}

// Returns the flags the line had before, or -1, which no 32-bit flag set can equal in int64_t,
// when the mask is rejected or no line holds it. Line -1 means the first line holding a single-bit
// mask; a multi-bit mask works only on a named line without exclusive.
int64_t CSwiftTextEditBuffer::ChangeLineFlag(int line, uint32_t mask, bool set, bool exclusive,
                                             bool notify)
{
    bool single = std::popcount(mask) == 1;
    if (!single && (line == -1 || exclusive)) {
        return -1;
    }
    if (line == -1) {
        line = FindLineWithFlag(mask);
        if (line < 0) {
            return -1;
        }
        // The found line already holds the flag, so there is no other holder to clear.
        exclusive = false;
    }
    uint32_t old = GetLineFlags(line);
    uint32_t flags = set ? old | mask : old & ~mask;
    // Unchanged flags return early, so no notification is sent and an exclusive set does not touch
    // other lines.
    if (flags == old) {
        return old;
    }
    if (exclusive && set) {
        // Only the first line holding the flag loses it. The line being changed cannot be that
        // line, since it lacked the flag.
        int holder = FindLineWithFlag(mask);
        if (holder >= 0) {
            LineAt(holder).SetFlags(GetLineFlags(holder) & ~mask);
            NotifyFlagChange(holder, notify);
        }
    }
    LineAt(line).SetFlags(flags);
    NotifyFlagChange(line, notify);
    return old;
}

int CSwiftTextEditBuffer::NextMarkedLine(int line) const
{
    int count = GetLineCount();
    bool onMarked = line >= 0 && line < count && (GetLineFlags(line) & LF_MARKED) != 0;
    int start = std::clamp(onMarked ? line + 1 : line, 0, count);
    for (int k = 0; k < count; ++k) {
        int index = (start + k) % count;
        if ((GetLineFlags(index) & LF_MARKED) != 0) {
            return index;
        }
    }
    return -1;
}

int CSwiftTextEditBuffer::PreviousMarkedLine(int line) const
{
    int count = GetLineCount();
    bool onMarked = line >= 0 && line < count && (GetLineFlags(line) & LF_MARKED) != 0;
    int start = std::clamp(onMarked ? line - 1 : line, -1, count - 1);
    for (int k = 0; k < count; ++k) {
        int index = ((start - k) % count + count) % count;
        if ((GetLineFlags(index) & LF_MARKED) != 0) {
            return index;
        }
    }
    return -1;
}

void CSwiftTextEditBuffer::AttachView(CTextBufferObserver* view)
{
    // Duplicates are ignored, so each view is notified once per change.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
    }
}

void CSwiftTextEditBuffer::DetachView(CTextBufferObserver* view)
{
    std::erase(m_views, view);
}

void CSwiftTextEditBuffer::NotifyViews(CTextBufferObserver* source, const CUpdateContext* context,
                                       unsigned hint, int line)
{
    // Every notification counts as a change, flag-only ones too.
    ++m_changeCount;
    if (hint != UPDATE_FLAGSONLY) {
        // Flag-only changes keep the parsed states. Any other change drops them from the line on,
        // and line -1 drops them all.
        InvalidateParserState(line);
    }
    // Iterating over a copy lets a view attach or detach views during its callback.
    for (CTextBufferObserver* view : std::vector<CTextBufferObserver*>(m_views)) {
        view->OnBufferUpdate(source, context, hint, line);
    }
}

unsigned CSwiftTextEditBuffer::ParseLine(unsigned cookie, int line, TEXTBLOCK* blocks,
                                         int& blockCount)
{
    // Without a syntax, every line ends in state 0.
    return m_syntax ? m_syntax->ParseLine(cookie, GetLineText(line), blocks, blockCount) : 0;
}

unsigned CSwiftTextEditBuffer::LineBlocks(unsigned cookie, int line, TEXTBLOCK* blocks,
                                          int& blockCount)
{
    return m_syntax ? m_syntax->ParseComments(cookie, GetLineText(line), blocks, blockCount) : 0;
}

void CSwiftTextEditBuffer::SetSyntax(std::shared_ptr<CTextSyntax> syntax)
{
    m_syntax = std::move(syntax);
    // The cached states belong to the old syntax, so they are cleared before the views are told to
    // reset.
    m_parserStates.clear();
    NotifyViews(nullptr, nullptr, UPDATE_RESET, -1);
}

unsigned CSwiftTextEditBuffer::ComputeParserState(int line)
{
    if (line < 0 || line >= GetLineCount()) {
        return 0;
    }
    unsigned state = m_parserStates.empty() ? 0 : m_parserStates.back();
    for (int index = static_cast<int>(m_parserStates.size()); index <= line; ++index) {
        int blockCount = 0;
        state = ParseLine(state, index, nullptr, blockCount);
        m_parserStates.push_back(state);
    }
    return state;
}

void CSwiftTextEditBuffer::InvalidateParserState(int line)
{
    m_parserStates.resize(std::min(m_parserStates.size(), static_cast<size_t>(std::max(line, 0))));
}

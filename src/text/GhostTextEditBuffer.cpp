/*
 * Keeps a text buffer in which some lines are filler lines, flagged LF_FILLER, beside the real
 * lines of the file, and maps between apparent line numbers (all lines) and real numbers (real
 * lines only). The mapping is a sorted list of blocks of consecutive real lines.
 * RecomputeRealityBlocks rebuilds it whole, and UpdateRealityBlocks patches it after each edit.
 * That patch must come after the edited lines' filler flags are set and before FixTerminators,
 * which finds the last real line through the blocks. Insertions and deletions turn filler lines
 * real or back and keep terminators only on real lines before the last real one. Undo positions
 * are recorded as a real line plus the filler lines before it, so undo and redo find their place
 * after a comparison has removed or re-added filler lines.
 */
#include "GhostTextEditBuffer.h"

#include "TextFileSupport.h"
#include "UpdateContext.h"

#include <algorithm>
#include <cassert>

CGhostTextEditBuffer::CGhostTextEditBuffer(bool trackChanges) : CSwiftTextEditBufferEx(trackChanges)
{
}

void CGhostTextEditBuffer::ClearAll()
{
    CSwiftTextEditBufferEx::ClearAll();
    // With the blocks empty, GetRealLineCount gives 0 and GetLastRealLine -1.
    m_blocks.clear();
}

void CGhostTextEditBuffer::ResetToEmpty(EolMode eolMode)
{
    CSwiftTextEditBufferEx::ResetToEmpty(eolMode);
    // The blocks are rebuilt from the lines the base reset leaves, not just cleared as in
    // ClearAll.
    RecomputeRealityBlocks();
}

// ---- line mapping ----

void CGhostTextEditBuffer::RecomputeRealityBlocks()
{
    m_blocks.clear();
    int realLine = 0;
    for (int line = 0; line < GetLineCount(); ++line) {
        if (IsFillerLine(line)) {
            continue;
        }
        // A real line extends the last block only when it directly follows it; a filler line
        // between starts a new block. Lines R F R R F give blocks {real 0, apparent 0, 1} and
        // {real 1, apparent 2, 2}.
        if (!m_blocks.empty() && m_blocks.back().apparentStart + m_blocks.back().count == line) {
            ++m_blocks.back().count;
        } else {
            m_blocks.push_back(RealityBlock{realLine, line, 1});
        }
        ++realLine;
    }
}

void CGhostTextEditBuffer::UpdateRealityBlocks(int first, int newEnd, int linesBefore)
{
    const int shift = GetLineCount() - linesBefore;
    const int oldEnd = newEnd - shift;
    assert(first >= 0 && first <= oldEnd && oldEnd <= linesBefore && "edited lines out of range");
    // The old blocks that reach into the edited lines or touch them: they are taken again.
    const auto begin = m_blocks.begin() + static_cast<ptrdiff_t>(BlockAtOrAfter(first - 1));
    // BlockAtOrAfter(first - 1) also takes a block ending just before first, and upper_bound on
    // oldEnd also takes one starting right at oldEnd, so such neighbours can merge with the new
    // real lines.
    const auto end =
        std::upper_bound(begin, m_blocks.end(), oldEnd, [](int line, const RealityBlock& block) {
            return line < block.apparentStart;
        });
    // Counts are read from the old blocks, which stay as they were until the erase below. With no
    // block at or after the edit, the new real lines follow all existing ones.
    int realLine = begin != m_blocks.end() ? begin->realStart : GetRealLineCount();
    const int realEndBefore = end != m_blocks.end() ? end->realStart : GetRealLineCount();
    std::vector<RealityBlock> taken;
    const auto take = [&](int apparentStart, int count) {
        // take merges a run that directly follows the previous one and numbers real lines on from
        // realLine, which ends as the real line after the last taken run.
        if (!taken.empty() && taken.back().apparentStart + taken.back().count == apparentStart) {
            taken.back().count += count;
        } else {
            taken.push_back(RealityBlock{realLine, apparentStart, count});
        }
        realLine += count;
    };
    // The untouched head of the first block, the edited lines, the untouched tail of the last.
    if (begin != end && begin->apparentStart < first) {
        take(begin->apparentStart, first - begin->apparentStart);
    }
    for (int line = first; line < newEnd; ++line) {
        if (!IsFillerLine(line)) {
            take(line, 1);
        }
    }
    if (begin != end) {
        const RealityBlock& last = *std::prev(end);
        // Old lines from oldEnd on were not edited; they sit shift lines further on in the new
        // numbering.
        const int tailStart = std::max(last.apparentStart, oldEnd);
        const int lastEnd = last.apparentStart + last.count;
        if (lastEnd > tailStart) {
            take(tailStart + shift, lastEnd - tailStart);
        }
    }
    // Later blocks move by the change in lines and by the change in real lines: the taken runs'
    // real end against the old start of the next block.
    const int realShift = realLine - realEndBefore;
    for (auto after = end; after != m_blocks.end(); ++after) {
        after->apparentStart += shift;
        after->realStart += realShift;
    }
    const auto at = m_blocks.erase(begin, end);
    m_blocks.insert(at, taken.begin(), taken.end());
}

int CGhostTextEditBuffer::GetRealLineCount() const
{
    // Blocks cover the real lines without gaps, so the last block ends at the real line count.
    return m_blocks.empty() ? 0 : m_blocks.back().realStart + m_blocks.back().count;
}

size_t CGhostTextEditBuffer::BlockAtOrAfter(int apparentLine) const
{
    // Finds the first block ending after apparentLine: the block holding it, or for a filler line
    // the next block, or size() past the last real line.
    auto block = std::lower_bound(m_blocks.begin(), m_blocks.end(), apparentLine,
                                  [](const RealityBlock& entry, int line) {
                                      return entry.apparentStart + entry.count <= line;
                                  });
    return static_cast<size_t>(block - m_blocks.begin());
}

int CGhostTextEditBuffer::RealToApparent(int realLine) const
{
    if (realLine < 0) {
        return -1;
    }
    // Blocks cover real lines without gaps, so the first block ending after realLine holds it; a
    // real line past the end maps to the line count, one past the buffer.
    auto block = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), realLine,
        [](int line, const RealityBlock& entry) { return line < entry.realStart + entry.count; });
    if (block == m_blocks.end()) {
        return GetLineCount();
    }
    return block->apparentStart + (realLine - block->realStart);
}

int CGhostTextEditBuffer::ApparentToReal(int apparentLine) const
{
    int fillerOffset = 0;
    return ApparentToRealWithOffset(apparentLine, fillerOffset);
}

int CGhostTextEditBuffer::ApparentToRealWithOffset(int apparentLine, int& fillerOffset) const
{
    fillerOffset = 0;
    if (m_blocks.empty()) {
        return 0;
    }
    size_t index = BlockAtOrAfter(apparentLine);
    if (index == m_blocks.size()) {
        // After the last real line every line maps to one past it, whether one filler line
        // follows or several: a deletion that reaches into them spans the last real line, and
        // the margin numbers nothing there.
        fillerOffset = GetLineCount() - apparentLine;
        return GetRealLineCount();
    }
    const RealityBlock& block = m_blocks[index];
    if (apparentLine >= block.apparentStart) {
        return block.realStart + (apparentLine - block.apparentStart);
    }
    fillerOffset = block.apparentStart - apparentLine;
    return block.realStart;
}

int CGhostTextEditBuffer::RealWithOffsetToApparent(int realLine, int fillerOffset) const
{
    int apparent = RealToApparent(realLine);
    auto block = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), realLine,
        [](int line, const RealityBlock& entry) { return line < entry.realStart + entry.count; });
    // A line inside a block after its first has no filler lines before it, so the offset does not
    // matter.
    if (block != m_blocks.end() && realLine != block->realStart) {
        return apparent;
    }
    // Otherwise the offset counts back from the block start, but no further than the end of the
    // previous block. Real 2 with offset 1 gives apparent 3 while blocks {0, 0, 2}, {2, 4, 3}
    // stand, and 2 once the filler lines are gone and the blocks have merged.
    int lowest =
        block == m_blocks.begin() ? 0 : std::prev(block)->apparentStart + std::prev(block)->count;
    return std::max(apparent - fillerOffset, lowest);
}

int CGhostTextEditBuffer::GetLastRealLine() const
{
    // The apparent number of the last real line, -1 when no block exists.
    return m_blocks.empty() ? -1 : m_blocks.back().apparentStart + m_blocks.back().count - 1;
}

// ---- filler lines ----

void CGhostTextEditBuffer::InsertEmptyLine(CTextBufferObserver* source, int at)
{
    if (!IsEditable()) {
        return;
    }
    // The line goes in real and the blocks are left as they were; InsertFillerLine patches them
    // after flagging the line.
    InsertLine(std::string_view(), at);
    CInsertContext context(TEXTPOS{at, 0}, TEXTPOS{at + 1, 0});
    NotifyViews(source, &context, UPDATE_LINES, at);
    if (!IsModified()) {
        SetModified(true);
    }
    OnLineChanged(at);
}

void CGhostTextEditBuffer::InsertFillerLine(CTextBufferObserver* source, int at)
{
    if (!IsEditable()) {
        return;
    }
    // Taken before the insertion, as UpdateRealityBlocks derives the shift from it; the flag is
    // set before the update because the update reads it.
    const int linesBefore = GetLineCount();
    InsertEmptyLine(source, at);
    LineAt(at).SetFlags(GetLineFlags(at) | LF_FILLER);
    UpdateRealityBlocks(at, at + 1, linesBefore);
}

void CGhostTextEditBuffer::RemoveLinesAt(CTextBufferObserver* source, int at, int count)
{
    if (!IsEditable() || count <= 0) {
        return;
    }
    RemoveLines(at, count);
    CDeleteContext context(TEXTPOS{at, 0}, TEXTPOS{at + count, 0});
    // When the removed lines were the last ones, at is past the end, so views are told from the
    // line before it. The blocks are left to the caller.
    NotifyViews(source, &context, UPDATE_LINES, at == GetLineCount() ? at - 1 : at);
    if (!IsModified()) {
        SetModified(true);
    }
}

void CGhostTextEditBuffer::RemoveAllFillerLines()
{
    int firstFiller = FindLineWithFlag(LF_FILLER);
    RemoveLinesWithFlags(LF_FILLER);
    if (GetLineCount() == 0) {
        // A buffer of filler lines only would be left with no lines; one empty real line keeps it
        // an empty file.
        InsertLine(std::string_view());
    }
    RecomputeRealityBlocks();
    if (firstFiller >= 0) {
        // No view hears of this, but the cached states from there on belong to other lines now.
        InvalidateParserState(firstFiller);
    }
}

void CGhostTextEditBuffer::SetFillerFlag(int line, bool filler)
{
    uint32_t flags = GetLineFlags(line);
    // Only the flag changes; the caller must patch the blocks.
    LineAt(line).SetFlags(filler ? flags | LF_FILLER : flags & ~LF_FILLER);
}

std::string CGhostTextEditBuffer::FixTerminators(CTextBufferObserver* source, int from, int to)
{
    std::string cut;
    // lastReal comes from the blocks, so they must already be patched for the edit.
    int lastReal = GetLastRealLine();
    to = std::min(to, GetLineCount() - 1);
    bool reachesLast = to >= lastReal;
    // When the range reaches the last real line, the real line before the range is taken in too.
    // That line may have been the last real line without a terminator, or may have just become the
    // last one.
    if (reachesLast && from > 0) {
        from = std::min(from, to);
        do {
            --from;
        } while (from > 0 && IsFillerLine(from));
    }
    // Going from the end, the last real line loses its terminator, which is returned, and filler
    // lines lose theirs. Other real lines gain the buffer's line end if they lack one.
    for (int line = to; line >= std::max(from, 0); --line) {
        bool hasTerminator = GetLineInfo(line).TerminatorLength() != 0;
        bool changed = false;
        if (IsFillerLine(line)) {
            changed = hasTerminator && ReplaceLineTerminator(line, std::string_view());
        } else if (reachesLast) {
            reachesLast = false; // the first real line from the end is the last real line
            cut = GetLineTerminator(line);
            changed = hasTerminator && ReplaceLineTerminator(line, std::string_view());
        } else if (!hasTerminator) {
            changed = ReplaceLineTerminator(line, GetEolString());
        }
        if (changed) {
            NotifyViews(source, nullptr, UPDATE_SINGLELINE, line);
        }
    }
    // Empty unless the last real line had a terminator to cut.
    return cut;
}

// ---- copying and editing ----

void CGhostTextEditBuffer::CopyRange(int startLine, int startChar, int endLine, int endChar,
                                     std::string& text, EolMode eolMode) const
{
    text.clear();
    if (eolMode == EolMode::Auto) {
        CopyExact(TEXTPOS{startLine, startChar}, TEXTPOS{endLine, endChar}, text, nullptr,
                  LF_FILLER, "\r\n");
        return;
    }
    // In other modes each break between real lines becomes the mode's separator, and none follows
    // the end line or the last real line.
    const char* separator = EolString(eolMode);
    int lastReal = GetLastRealLine();
    for (int line = startLine; line <= endLine; ++line) {
        if (IsFillerLine(line)) {
            continue;
        }
        std::string_view lineText = GetLineText(line);
        size_t from = line == startLine ? static_cast<size_t>(startChar) : 0;
        size_t to = line == endLine ? static_cast<size_t>(endChar) : lineText.size();
        text.append(lineText.substr(from, to - from));
        // A range that ends on a filler line took the whole line before it, terminator too.
        if (line != endLine && line != lastReal) {
            text += separator;
        }
    }
}

void CGhostTextEditBuffer::StampAndNotifyChanged(int firstLine, int lastLine)
{
    // Callers advance m_currentRevision first, so the lines get the new revision; lines past the
    // buffer's end are skipped.
    for (int line = firstLine; line <= lastLine && line < GetLineCount(); ++line) {
        if (IsTrackingChanges()) {
            LineAt(line).SetRevision(m_currentRevision);
        }
        OnLineChanged(line);
    }
}

int CGhostTextEditBuffer::ConsumeFillerLines(CTextBufferObserver* source, int first, int most)
{
    int count = 0;
    // Stops at the first real line, at the buffer's end or after most lines; with count 0,
    // RemoveLinesAt does nothing. The blocks are left to the caller.
    while (count < most && first + count < GetLineCount() && IsFillerLine(first + count)) {
        ++count;
    }
    RemoveLinesAt(source, first, count);
    return count;
}

bool CGhostTextEditBuffer::AddLastLineIfNeeded(CTextBufferObserver* source, int line, TEXTPOS end)
{
    // Text that ends with a terminator after the last real line needs a real line after it,
    // as at the end of a plain buffer; only filler lines follow, so none was made.
    if (end.ch != 0 || end.line == line || end.line >= GetLineCount()) {
        return false;
    }
    // A real line anywhere from end.line on means the text ended before the last real line, and no
    // line is added. An added line is not flagged; the caller's block update covers end.line.
    for (int next = end.line; next < GetLineCount(); ++next) {
        if (!IsFillerLine(next)) {
            return false;
        }
    }
    InsertLine(std::string_view(), end.line);
    NotifyViews(source, nullptr, UPDATE_LINES, end.line);
    return true;
}

bool CGhostTextEditBuffer::InsertTextAt(CTextBufferObserver* source, int line, int ch,
                                        std::string_view text, int& endLine, int& endChar,
                                        int action, bool recordUndo)
{
    if (!IsEditable() || !IsInside(TEXTPOS{line, ch})) {
        return false;
    }
    CEditGroup group(*this, source, recordUndo);
    // Holds the line's revision, or nothing for a filler line; UndoInsertion reads an empty list
    // as an insertion into a filler line.
    std::vector<uint32_t> revisions = SaveRealRevisions(line, line);
    const int linesBefore = GetLineCount();
    bool intoFiller = IsFillerLine(line);
    // FullText includes any terminator, so this holds only at the very end of the buffer's text.
    bool atBufferEnd = line == GetLineCount() - 1 &&
                       GetLineInfo(line).FullText().size() == static_cast<size_t>(ch);
    TEXTPOS end;
    InsertTextCore(source, line, ch, text, {}, end);
    // An empty line made after the text is real and belongs to the insertion.
    bool addedLastLine =
        AddLastLineIfNeeded(source, line, end) || (atBufferEnd && end.ch == 0 && end.line > line);
    // Text that ends with a terminator typed into a filler line leaves the next line alone.
    bool keepEndFiller = intoFiller && end.ch == 0 && !addedLastLine;
    if (IsTrackingChanges()) {
        ++m_currentRevision;
    }
    // An end line kept as filler is neither stamped nor turned real.
    StampAndNotifyChanged(line, keepEndFiller ? end.line - 1 : end.line);
    if (intoFiller) {
        // New lines typed into a filler region take the places of the filler lines below.
        int created = (end.line - line) - (keepEndFiller ? 1 : 0);
        ConsumeFillerLines(source, keepEndFiller ? end.line : end.line + 1, created);
    }
    for (int changed = line; changed <= end.line; ++changed) {
        if (changed < end.line || !keepEndFiller) {
            // Flags are set before the blocks are patched, because the patch reads them.
            SetFillerFlag(changed, false);
        }
    }
    // linesBefore was taken before the insertion and the removal of filler lines, so the shift
    // covers both.
    if (end.line != line || intoFiller) {
        UpdateRealityBlocks(line, end.line + 1, linesBefore);
    }
    // Terminators are fixed after the blocks, as FixTerminators finds the last real line through
    // them.
    FixTerminators(source, line, end.line);
    if (recordUndo) {
        // A filler line that became real counts as an added line, so that undo makes it a
        // filler line again.
        int lineCount = end.line - line + (intoFiller && !keepEndFiller ? 1 : 0);
        RecordComparisonUndo(true, TEXTPOS{line, ch}, end, text, lineCount, action,
                             std::move(revisions));
    }
    endLine = end.line;
    endChar = end.ch;
    return true;
}

bool CGhostTextEditBuffer::DeleteRange(CTextBufferObserver* source, int startLine, int startChar,
                                       int endLine, int endChar, int action, bool recordUndo)
{
    TEXTPOS start{startLine, startChar};
    TEXTPOS end{endLine, endChar};
    if (!IsEditable() || !IsInside(start) || !IsInside(end)) {
        return false;
    }
    CEditGroup group(*this, source, recordUndo);
    // Saved before the edit: the revisions of the range's real lines, in order.
    std::vector<uint32_t> revisions = SaveRealRevisions(startLine, endLine);
    bool startFiller = IsFillerLine(startLine);
    bool endFiller = IsFillerLine(endLine);
    // Counts the real lines the range touches, the end line left out when it is a filler line:
    // from real 3 to a filler line mapping to real 5 gives 2. UndoDeletion makes only that many of
    // the put-back lines real.
    int realSpan = ApparentToReal(endLine) - ApparentToReal(startLine) + (endFiller ? 0 : 1);
    std::string text;
    std::vector<int> loneCrBreaks;
    // Copied before the deletion, filler lines skipped; the breaks CopyExact reports in
    // loneCrBreaks go with the record to InsertTextCore on undo.
    CopyExact(start, end, text, &loneCrBreaks, LF_FILLER, "\r\n");
    const int linesBefore = GetLineCount();
    int endOffset = 0;
    // Taken before the deletion, while end still names its line.
    TEXTPOS recordedEnd = ToRecorded(end, endOffset);
    bool done = DeleteCore(source, start, end);
    std::string cutTerminator;
    if (done) {
        OnLineChanged(startLine);
        if (IsTrackingChanges()) {
            ++m_currentRevision;
            // A deletion of whole lines leaves the start line holding the unchanged text that
            // followed, so only a cut inside a line stamps it.
            if (startChar != 0 || endChar != 0) {
                LineAt(startLine).SetRevision(m_currentRevision);
            }
        }
        // The joined line is a filler line only when both ends were.
        SetFillerFlag(startLine, startFiller && endFiller);
        // A cut within one line moves no line and changes no filler flag, so the blocks
        // stand.
        if (endLine != startLine) {
            UpdateRealityBlocks(startLine, startLine + 1, linesBefore);
        }
        if (m_blocks.empty()) {
            // All real text went: what is left is an empty file, one empty real line.
            SetFillerFlag(startLine, false);
            RecomputeRealityBlocks();
        }
        // Done after the blocks; a terminator cut from the new last real line is kept so that undo
        // can put it back.
        cutTerminator = FixTerminators(source, startLine, startLine);
    }
    if (done && recordUndo) {
        // The record is made with start as its end and is then given the end resolved before the
        // deletion.
        RecordComparisonUndo(false, start, start, text, realSpan, action, std::move(revisions),
                             std::move(loneCrBreaks));
        SUndoRecord& record = m_undo.back();
        record.end = recordedEnd;
        record.endFillerOffset = endOffset;
        if (!cutTerminator.empty()) {
            record.cutTerminator = cutTerminator;
            // The real index of the last real line, where UndoDeletion puts the terminator back.
            record.cutLine = GetRealLineCount() - 1;
        }
    }
    return done;
}

std::vector<uint32_t> CGhostTextEditBuffer::SaveRealRevisions(int firstLine, int lastLine) const
{
    // Empty when changes are not tracked or every line in the range is a filler line.
    std::vector<uint32_t> revisions;
    if (IsTrackingChanges()) {
        for (int line = firstLine; line <= lastLine; ++line) {
            if (!IsFillerLine(line)) {
                revisions.push_back(GetLineRevision(line));
            }
        }
    }
    return revisions;
}

void CGhostTextEditBuffer::RestoreRealRevisions(int firstLine,
                                                const std::vector<uint32_t>& revisions)
{
    size_t next = 0;
    // Revisions go in order to the real lines from firstLine on, skipping filler lines, until the
    // list or the buffer runs out.
    for (int line = firstLine; line < GetLineCount() && next < revisions.size(); ++line) {
        if (!IsFillerLine(line)) {
            LineAt(line).SetRevision(revisions[next++]);
        }
    }
}

// ---- undo and redo ----

TEXTPOS CGhostTextEditBuffer::ToRecorded(TEXTPOS position, int& fillerOffset) const
{
    return TEXTPOS{ApparentToRealWithOffset(position.line, fillerOffset), position.ch};
}

TEXTPOS CGhostTextEditBuffer::FromRecorded(CTextBufferObserver* source, TEXTPOS recorded,
                                           int fillerOffset)
{
    int line = RealWithOffsetToApparent(recorded.line, fillerOffset);
    // A comparison may have removed the filler lines the position stood on. Then one filler line
    // is put in before the real line found, so the position is again on a filler line.
    if (fillerOffset > 0 && (line >= GetLineCount() || !IsFillerLine(line))) {
        InsertFillerLine(source, line);
    }
    return TEXTPOS{line, recorded.ch};
}

void CGhostTextEditBuffer::RecordComparisonUndo(bool insertion, TEXTPOS start, TEXTPOS end,
                                                std::string_view text, int lineCount, int action,
                                                std::vector<uint32_t> revisions,
                                                std::vector<int> loneCrBreaks)
{
    // Held by real line and the filler lines before the place, which a comparison takes out
    // and puts back.
    SUndoRecord record = MakeUndoRecord(insertion, start, end, text, action, std::move(revisions),
                                        std::move(loneCrBreaks));
    record.start = ToRecorded(start, record.startFillerOffset);
    record.end = ToRecorded(end, record.endFillerOffset);
    record.lineCount = lineCount;
    AppendUndoRecord(std::move(record));
}

bool CGhostTextEditBuffer::UndoInsertion(CTextBufferObserver* source, SUndoRecord& record,
                                         TEXTPOS& position)
{
    TEXTPOS start = FromRecorded(source, record.start, record.startFillerOffset);
    TEXTPOS end = FromRecorded(source, record.end, record.endFillerOffset);
    if (!IsInside(start) || !IsInside(end)) {
        return false;
    }
    std::string current;
    CopyRange(start.line, start.ch, end.line, end.ch, current, EolMode::Auto);
    bool endFiller = IsFillerLine(end.line);
    // Read before the deletion, which joins the end line's rest onto the start line.
    uint32_t endRevision = GetLineRevision(end.line);
    const int linesBefore = GetLineCount();
    // Undo is refused when the text at the recorded place no longer matches what was inserted.
    if (current != record.text || !DeleteCore(source, start, end)) {
        return false;
    }
    if (record.revisions.empty() && IsTrackingChanges()) {
        // The insertion went into a filler line, which had no text: what is left of the line
        // is the end line's rest, with that line's revision.
        LineAt(start.line).SetRevision(endRevision);
    }
    position = start;
    OnLineChanged(start.line);
    // lineCount minus the recorded line span is 1 when the insertion turned a filler line real, as
    // InsertTextAt counts it; the line then goes back to filler.
    bool addedLine = record.lineCount - (record.end.line - record.start.line) == 1;
    SetFillerFlag(start.line, endFiller || addedLine);
    UpdateRealityBlocks(start.line, start.line + 1, linesBefore);
    FixTerminators(source, start.line, start.line);
    record.redoStart = ToRecorded(start, record.redoStartFillerOffset);
    // RedoStep reads redoEnd only for deletions, so an insertion leaves it at line -1.
    record.redoEnd = TEXTPOS{-1, 0};
    record.redoEndFillerOffset = 0;
    return true;
}

bool CGhostTextEditBuffer::UndoDeletion(CTextBufferObserver* source, SUndoRecord& record,
                                        TEXTPOS& position)
{
    TEXTPOS start = FromRecorded(source, record.start, record.startFillerOffset);
    bool startFiller = start.line < GetLineCount() && IsFillerLine(start.line);
    bool atBufferEnd = start.line == GetLineCount() - 1 &&
                       GetLineInfo(start.line).FullText().size() == static_cast<size_t>(start.ch);
    const int linesBefore = GetLineCount();
    TEXTPOS end;
    if (!InsertTextCore(source, start.line, start.ch, record.text, record.loneCrBreaks, end)) {
        return false;
    }
    bool addedLastLine = AddLastLineIfNeeded(source, start.line, end) ||
                         (atBufferEnd && end.ch == 0 && end.line > start.line);
    position = GetLastChange();
    // Text ending with a terminator put into a filler line stops before the end line, which
    // is the line that followed and keeps what it was.
    bool endIsNextLine = startFiller && end.ch == 0 && end.line > start.line && !addedLastLine;
    int lastInserted = endIsNextLine ? end.line - 1 : end.line;
    // Deleting this text again leaves a filler line as the first time, unless the range ends
    // at the start of a real line that follows it.
    record.redoLeavesFiller =
        record.startFillerOffset > 0 && !(endIsNextLine && !IsFillerLine(end.line));
    StampAndNotifyChanged(start.line, lastInserted);
    for (int line = start.line; line <= lastInserted; ++line) {
        // The first lineCount lines put back are real and the rest filler: a deletion over two
        // real lines and the filler lines after them comes back as two real lines followed by
        // filler lines.
        SetFillerFlag(line, line - start.line >= record.lineCount);
    }
    // linesBefore was taken before the insertion, so the shift covers every added line.
    UpdateRealityBlocks(start.line, end.line + 1, linesBefore);
    FixTerminators(source, start.line, end.line);
    // record.cutLine is a real index. The terminator goes back only when that line is no longer
    // the last real line, as the last real line keeps none.
    int cutLine = RealToApparent(record.cutLine);
    if (!record.cutTerminator.empty() && cutLine < GetLastRealLine() &&
        ReplaceLineTerminator(cutLine, record.cutTerminator)) {
        NotifyViews(source, nullptr, UPDATE_SINGLELINE, cutLine);
    }
    record.redoStart = ToRecorded(start, record.redoStartFillerOffset);
    record.redoEnd = ToRecorded(GetLastChange(), record.redoEndFillerOffset);
    return true;
}

bool CGhostTextEditBuffer::UndoStep(CTextBufferObserver* source, SUndoRecord& record,
                                    TEXTPOS& position)
{
    bool ok = record.IsInsertion() ? UndoInsertion(source, record, position)
                                   : UndoDeletion(source, record, position);
    if (ok && IsTrackingChanges()) {
        // redoStart holds where the edit now starts, so the saved revisions go back onto the real
        // lines from there.
        RestoreRealRevisions(RealToApparent(record.redoStart.line), record.revisions);
    }
    return ok;
}

bool CGhostTextEditBuffer::RedoStep(CTextBufferObserver* source, SUndoRecord& record,
                                    TEXTPOS& position)
{
    TEXTPOS start = FromRecorded(source, record.redoStart, record.redoStartFillerOffset);
    int endLine = 0;
    int endChar = 0;
    bool ok = false;
    // The filler lines may stand elsewhere than at the first edit: the next undo restores the
    // revisions the lines have now.
    if (record.IsInsertion()) {
        record.revisions = SaveRealRevisions(start.line, start.line);
        // recordUndo is false, so redo adds no record of its own.
        ok = InsertTextAt(source, start.line, start.ch, record.text, endLine, endChar, 0, false);
    } else {
        // Resolved after the start, whose resolving may have put in a filler line.
        TEXTPOS end = FromRecorded(source, record.redoEnd, record.redoEndFillerOffset);
        record.revisions = SaveRealRevisions(start.line, end.line);
        ok = DeleteRange(source, start.line, start.ch, end.line, end.ch, 0, false);
        // The text that undo put back made the first deletion's filler line real.
        if (ok && record.redoLeavesFiller && !IsFillerLine(start.line) &&
            GetLineLength(start.line) == 0) {
            SetFillerFlag(start.line, true);
            // The line count has not changed, so the current count stands for linesBefore, and
            // only the flag of start.line is taken again.
            UpdateRealityBlocks(start.line, start.line + 1, GetLineCount());
            // If that left no real line, the line stays real as an empty file.
            if (m_blocks.empty()) {
                SetFillerFlag(start.line, false);
                RecomputeRealityBlocks();
            }
            FixTerminators(source, start.line, start.line);
        }
    }
    position = GetLastChange();
    return ok;
}

// ---- merging ----

bool CGhostTextEditBuffer::ReplaceLineText(CTextBufferObserver* source, int line,
                                           std::string_view text, int action)
{
    int endLine = 0;
    int endChar = 0;
    // The line's text is deleted without its terminator, then the new text is put at its start,
    // each step recording its own undo. An empty line skips the deletion and empty text skips the
    // insertion.
    if (GetLineLength(line) > 0 && !DeleteRange(source, line, 0, line, GetLineLength(line), action))
        return false;
    return text.empty() || InsertTextAt(source, line, 0, text, endLine, endChar, action);
}

bool CGhostTextEditBuffer::ReplaceWholeLine(CTextBufferObserver* source, int line,
                                            std::string_view text, int action)
{
    std::string_view terminator =
        text.substr(text.size() - CSwiftTextLineInfo::TerminatorLengthOf(text));
    // With the same terminator, only the text before it changes.
    if (terminator == GetLineTerminator(line))
        return ReplaceLineText(source, line, text.substr(0, text.size() - terminator.size()),
                               action);
    // DeleteRange needs line + 1 to exist to take the last line's terminator, so a filler line is
    // added after it.
    if (line == GetLineCount() - 1)
        InsertFillerLine(source, line + 1);
    // The whole line, terminator included, is deleted, then text is put at its start with its own
    // terminator: "x\n" replaced by "abc\r\n" deletes "x\n" and inserts "abc\r\n".
    if (GetLineInfo(line).FullText().size() > 0 &&
        !DeleteRange(source, line, 0, line + 1, 0, action))
        return false;
    int endLine = 0;
    int endChar = 0;
    return text.empty() || InsertTextAt(source, line, 0, text, endLine, endChar, action);
}

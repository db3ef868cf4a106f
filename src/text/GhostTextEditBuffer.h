// The text buffer of one side of a comparison: besides the file's own (real) lines it holds
// empty filler lines opposite the lines only the other side has, maps between real and buffer
// (apparent) line numbers, and keeps the alignment and an undo history that survive the
// removal and re-insertion of filler lines at every recomparison.
#pragma once

#include "SwiftTextEditBufferEx.h"

#include <vector>

// A maximal run of consecutive real lines.
struct RealityBlock {
    int realStart = 0;
    int apparentStart = 0;
    int count = 0;
    bool operator==(const RealityBlock&) const = default;
};

// Filler lines carry LF_FILLER and have neither text nor terminator. After every operation
// every real line but the last real line ends with a terminator, and the last real line and
// every filler line have none. Undo records keep positions as (char, real line, filler offset):
// the offset of a position on a filler line is the number of lines from it to the next real
// line (to the end of the buffer after the last real line), 0 on a real line.
class CGhostTextEditBuffer : public CSwiftTextEditBufferEx {
public:
    explicit CGhostTextEditBuffer(bool trackChanges = false);

    void ClearAll() override;
    // Filler lines are left out. eolMode 0 keeps each line's own terminator (a real line
    // without one, other than the last real line, gets CR LF); 1 to 3 join with that mode.
    void CopyRange(int startLine, int startChar, int endLine, int endChar, std::string& text,
                   EolMode eolMode = EolMode::Auto) const override;
    bool InsertTextAt(CTextBufferObserver* source, int line, int ch, std::string_view text,
                      int& endLine, int& endChar, int action = 0, bool recordUndo = true) override;
    bool DeleteRange(CTextBufferObserver* source, int startLine, int startChar, int endLine,
                     int endChar, int action = 0, bool recordUndo = true) override;
    void OnAfterLoad() override { RecomputeRealityBlocks(); }
    void ResetToEmpty(EolMode eolMode = EolMode::Crlf) override;

    // Adds an undo record whose positions (apparent now) are kept as real positions.
    virtual void RecordComparisonUndo(bool insertion, TEXTPOS start, TEXTPOS end,
                                      std::string_view text, int lineCount, int action,
                                      std::vector<uint32_t> revisions,
                                      std::vector<int> loneCrBreaks = {});
    // Called for every line an edit changed; the comparison buffer clears its marks here.
    virtual void OnLineChanged(int /*line*/) {}

    bool IsFillerLine(int line) const { return (GetLineFlags(line) & LF_FILLER) != 0; }
    int GetRealLineCount() const;
    int GetFillerLineCount() const { return GetLineCount() - GetRealLineCount(); }
    // Apparent line of a real line; the line count at or beyond the end of the last block.
    int RealToApparent(int realLine) const;
    // Real line of an apparent line; a filler line maps to the next real line, and a line
    // after the last real line to the real line count.
    int ApparentToReal(int apparentLine) const;
    int ApparentToRealWithOffset(int apparentLine, int& fillerOffset) const;
    int RealWithOffsetToApparent(int realLine, int fillerOffset) const;
    // Apparent line of the last real line, -1 when there is none.
    int GetLastRealLine() const;
    const std::vector<RealityBlock>& GetRealityBlocks() const { return m_blocks; }
    // The blocks follow the filler flags; call after changing the flags or lines directly.
    // O(lines).
    void RecomputeRealityBlocks();

    void InsertEmptyLine(CTextBufferObserver* source, int at);
    void InsertFillerLine(CTextBufferObserver* source, int at);
    void RemoveLinesAt(CTextBufferObserver* source, int at, int count);
    // Drops every filler line (before a recomparison); no notification, not a modification.
    void RemoveAllFillerLines();
    // Restores the terminator invariant on the lines from..to (and the last real line);
    // returns the terminator cut from the last real line, empty when none was.
    std::string FixTerminators(CTextBufferObserver* source, int from, int to);

    // Merging: replace a line's text (terminator kept), or the line with its terminator.
    // False when an edit was refused (a locked or read-only buffer); the line may then hold
    // part of the change, which the undo history has.
    bool ReplaceLineText(CTextBufferObserver* source, int line, std::string_view text, int action);
    bool ReplaceWholeLine(CTextBufferObserver* source, int line, std::string_view text, int action);

protected:
    bool IsFileLine(int line) const override { return !IsFillerLine(line); }
    // Undo and redo map the recorded real positions back and keep the filler lines right.
    bool UndoStep(CTextBufferObserver* source, SUndoRecord& record, TEXTPOS& position) override;
    bool RedoStep(CTextBufferObserver* source, SUndoRecord& record, TEXTPOS& position) override;

private:
    // The block that holds the apparent line or the first block after it; size() when none.
    size_t BlockAtOrAfter(int apparentLine) const;
    // The blocks after an edit that replaced the lines from `first` up to an end (exclusive)
    // with the lines from `first` up to `newEnd`, the buffer having held `linesBefore` lines:
    // the lines after the edit only moved. Reads the flags of the new lines alone and moves
    // the later blocks, so that an Enter in a long text does not walk all its lines.
    void UpdateRealityBlocks(int first, int newEnd, int linesBefore);
    TEXTPOS ToRecorded(TEXTPOS position, int& fillerOffset) const;
    // Maps a recorded position back; inserts a filler line where the recorded position was on
    // one and the buffer now has a real line (or no line) there.
    TEXTPOS FromRecorded(CTextBufferObserver* source, TEXTPOS recorded, int fillerOffset);
    void StampAndNotifyChanged(int firstLine, int lastLine);
    void SetFillerFlag(int line, bool filler);
    int ConsumeFillerLines(CTextBufferObserver* source, int first, int most);
    bool AddLastLineIfNeeded(CTextBufferObserver* source, int line, TEXTPOS end);
    bool UndoInsertion(CTextBufferObserver* source, SUndoRecord& record, TEXTPOS& position);
    bool UndoDeletion(CTextBufferObserver* source, SUndoRecord& record, TEXTPOS& position);
    std::vector<uint32_t> SaveRealRevisions(int firstLine, int lastLine) const;
    void RestoreRealRevisions(int firstLine, const std::vector<uint32_t>& revisions);

    std::vector<RealityBlock> m_blocks;
};

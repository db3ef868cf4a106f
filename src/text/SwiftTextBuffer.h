// The line store under every text buffer: an array of line records, the per-line cache of
// wrapped sub-lines that views keep, and the shared storage that loaded text lives in.
#pragma once

#include "SwiftTextLineInfo.h"

#include <cassert>
#include <memory>
#include <string_view>
#include <vector>

// A view's cache for one wrapped line.
struct CSwiftTextSubLineInfo {
    int firstSubLine = -1;
    int subLineCount = -1;
    int width = 0;
    int flags = 0;
};

// Lines are 0-based. Loaded text lives in large shared blocks (the file's own bytes when they
// needed no decoding, else one copy); a line gets its own heap buffer only when it changes, so
// a loaded file costs little more than its size. The line records keep a gap of spare records
// where lines were last added or removed, so that an edit moves only the records between it
// and the one before, not every record after it. The buffer is not thread-safe: one thread
// (the UI thread) owns it.
class CSwiftTextBuffer {
public:
    CSwiftTextBuffer() = default;
    virtual ~CSwiftTextBuffer() = default;
    CSwiftTextBuffer(const CSwiftTextBuffer&) = delete;
    CSwiftTextBuffer& operator=(const CSwiftTextBuffer&) = delete;

    // Empties the sub-line cache and frees every line and the shared text storage.
    virtual void ClearLines();
    // Stores count copies of fullText (terminator split off) at index (-1: append); returns
    // the index of the first.
    virtual int InsertLine(std::string_view fullText, int index = -1, int count = 1);
    virtual void RemoveLines(int index, int count);
    // Appends to the full text of a line; the terminator is found again.
    virtual void AppendToLine(int index, std::string_view text);
    // Moves lines first..last (inclusive) so that they start at destination.
    virtual void MoveLines(int first, int last, int destination);
    // Replaces count lines from index by fresh empty lines without terminator.
    virtual void BlankLines(int index, int count);

    int GetLineCount() const { return static_cast<int>(m_lines.size() - m_gapSize); }
    // Inline: the engine's text preparation and the views ask for every line.
    const CSwiftTextLineInfo& GetLineInfo(int index) const
    {
        assert(index >= 0 && index < GetLineCount() && "line index out of range");
        return m_lines[Slot(index)];
    }
    int GetLineLength(int index) const { return GetLineInfo(index).Length(); }
    std::string_view GetLineText(int index) const { return GetLineInfo(index).Text(); }
    std::string_view GetLineTerminator(int index) const { return GetLineInfo(index).Terminator(); }
    uint32_t GetLineFlags(int index) const { return GetLineInfo(index).Flags(); }
    uint32_t GetLineRevision(int index) const { return GetLineInfo(index).Revision(); }

    // The records of all lines one after another, for a reader that walks them in place; null
    // when there are none. Valid until the lines next change.
    const CSwiftTextLineInfo* LineRecords();

    int GetCachedViewIndex() const { return m_cachedViewIndex; }
    void SetCachedViewIndex(int index) { m_cachedViewIndex = index; }
    std::vector<CSwiftTextSubLineInfo>& SubLines() { return m_subLines; }

protected:
    CSwiftTextLineInfo& LineAt(int index);
    // Appends a line whose text is copied into the shared storage (for loading).
    void AppendSharedLine(std::string_view fullText);
    // Appends a line that points at its text where it is, without a copy (for loading): the
    // text must lie in a block that is handed to KeepSharedBlock before the lines are used.
    void AppendLineInPlace(std::string_view fullText);
    // Keeps a block that lines point into as shared storage, until the lines are cleared.
    void KeepSharedBlock(std::unique_ptr<char[]> block);
    void ReserveLines(size_t count);
    void ShrinkLines();
    // Puts the lines before index, in order.
    void InsertLines(int index, std::vector<CSwiftTextLineInfo> lines);
    // Removes every line that has one of the flags in mask; O(lines).
    void RemoveLinesWithFlags(uint32_t mask);

private:
    // Spare records the gap takes on when it has too few.
    static constexpr size_t kGapGrowth = 4096;

    size_t Slot(int index) const
    {
        const size_t line = static_cast<size_t>(index);
        return line < m_gapStart ? line : line + m_gapSize;
    }
    // Moves the gap to stand before line `index` (0 ... GetLineCount()).
    void MoveGap(size_t index);
    // Moves the gap before line `index` and makes it at least `count` records long.
    void OpenGap(size_t index, size_t count);
    // Drops the gap, for the operations that work on the records all at once.
    void CloseGap();

    std::vector<CSwiftTextLineInfo> m_lines; // the lines, with the gap's spare records
    size_t m_gapStart = 0;
    size_t m_gapSize = 0;
    std::vector<CSwiftTextSubLineInfo> m_subLines;
    int m_cachedViewIndex = -1;
    std::vector<std::unique_ptr<char[]>> m_storage;
    size_t m_storageUsed = 0;
    size_t m_storageSize = 0;
};

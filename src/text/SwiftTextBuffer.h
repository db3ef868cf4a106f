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
// a loaded file costs little more than its size. The buffer is not thread-safe: one thread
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

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    // Inline: the engine's text preparation and the views ask for every line.
    const CSwiftTextLineInfo& GetLineInfo(int index) const
    {
        assert(index >= 0 && index < GetLineCount() && "line index out of range");
        return m_lines[static_cast<size_t>(index)];
    }
    int GetLineLength(int index) const { return GetLineInfo(index).Length(); }
    std::string_view GetLineText(int index) const { return GetLineInfo(index).Text(); }
    std::string_view GetLineTerminator(int index) const { return GetLineInfo(index).Terminator(); }
    uint32_t GetLineFlags(int index) const { return GetLineInfo(index).Flags(); }
    uint32_t GetLineRevision(int index) const { return GetLineInfo(index).Revision(); }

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
    void ReserveLines(size_t count) { m_lines.reserve(count); }
    void ShrinkLines() { m_lines.shrink_to_fit(); }

    std::vector<CSwiftTextLineInfo> m_lines;

private:
    std::vector<CSwiftTextSubLineInfo> m_subLines;
    int m_cachedViewIndex = -1;
    std::vector<std::unique_ptr<char[]>> m_storage;
    size_t m_storageUsed = 0;
    size_t m_storageSize = 0;
};

/*
 * Keeps line records in a gap buffer. m_lines holds every record plus an empty run of m_gapSize
 * slots starting at m_gapStart, so inserting or removing near the last edit moves only the records
 * between the old and new gap positions. LineAt reaches records through Slot. Operations that need
 * the records in one contiguous run call CloseGap first; these are LineRecords, MoveLines,
 * RemoveLinesWithFlags and the appends. AppendSharedLine copies line text into large blocks in
 * m_storage and passes that text to the record with SetSharedText. ClearLines resets both the
 * records and the blocks.
 */
#include "SwiftTextBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// A line longer than this gets a block of its own length.
constexpr size_t kStorageBlock = 1 << 20;

} // namespace

void CSwiftTextBuffer::ClearLines()
{
    m_subLines.clear();
    m_lines.clear();
    m_lines.shrink_to_fit();
    m_gapStart = 0;
    m_gapSize = 0;
    // The records are cleared before the blocks whose text they may share are freed.
    m_storage.clear();
    m_storageUsed = 0;
    m_storageSize = 0;
}

CSwiftTextLineInfo& CSwiftTextBuffer::LineAt(int index)
{
    assert(index >= 0 && index < GetLineCount() && "line index out of range");
    return m_lines[Slot(index)];
}

// Example: with the gap at 5 of size 3, moving it to 2 shifts slots 2..4 to 5..7. Moving it to 7
// instead shifts slots 8..9 to 5..6. With no gap, only m_gapStart changes.
void CSwiftTextBuffer::MoveGap(size_t index)
{
    assert(index <= static_cast<size_t>(GetLineCount()) && "gap position out of range");
    const auto slots = m_lines.begin();
    const auto gapStart = static_cast<ptrdiff_t>(m_gapStart);
    const auto gapSize = static_cast<ptrdiff_t>(m_gapSize);
    const auto to = static_cast<ptrdiff_t>(index);
    if (m_gapSize != 0 && to < gapStart) {
        std::move_backward(slots + to, slots + gapStart, slots + gapStart + gapSize);
    } else if (m_gapSize != 0 && to > gapStart) {
        std::move(slots + gapStart + gapSize, slots + to + gapSize, slots + gapStart);
    }
    m_gapStart = index;
}

void CSwiftTextBuffer::OpenGap(size_t index, size_t count)
{
    MoveGap(index);
    if (m_gapSize >= count) {
        return;
    }
    // Grows by at least kGapGrowth, so a run of single insertions does not insert slots each time.
    // Example: a gap of 1 and a count of 5 adds max(4, kGapGrowth) slots.
    const size_t spare = std::max(count - m_gapSize, kGapGrowth);
    std::vector<CSwiftTextLineInfo> records(spare);
    // The new slots go in at the gap's start, so they join the existing gap as one run.
    m_lines.insert(m_lines.begin() + static_cast<ptrdiff_t>(m_gapStart),
                   std::make_move_iterator(records.begin()),
                   std::make_move_iterator(records.end()));
    m_gapSize += spare;
}

void CSwiftTextBuffer::CloseGap()
{
    if (m_gapSize == 0) {
        return;
    }
    // Once the gap sits after the last line, resizing to m_gapStart drops exactly the gap slots.
    MoveGap(static_cast<size_t>(GetLineCount()));
    m_lines.resize(m_gapStart);
    m_gapSize = 0;
}

const CSwiftTextLineInfo* CSwiftTextBuffer::LineRecords()
{
    CloseGap();
    // The pointer refers into m_lines, so any later change that grows it can invalidate the
    // pointer.
    return m_lines.empty() ? nullptr : m_lines.data();
}

void CSwiftTextBuffer::ReserveLines(size_t count)
{
    CloseGap();
    m_lines.reserve(count);
}

void CSwiftTextBuffer::ShrinkLines()
{
    CloseGap();
    m_lines.shrink_to_fit();
}

void CSwiftTextBuffer::InsertLines(int index, std::vector<CSwiftTextLineInfo> lines)
{
    assert(index >= 0 && index <= GetLineCount() && "insertion index out of range");
    OpenGap(static_cast<size_t>(index), lines.size());
    // The new lines fill the front of the gap, and the gap then starts after them.
    std::move(lines.begin(), lines.end(), m_lines.begin() + static_cast<ptrdiff_t>(m_gapStart));
    m_gapStart += lines.size();
    m_gapSize -= lines.size();
}

void CSwiftTextBuffer::RemoveLinesWithFlags(uint32_t mask)
{
    CloseGap();
    std::erase_if(m_lines,
                  [mask](const CSwiftTextLineInfo& line) { return (line.Flags() & mask) != 0; });
}

int CSwiftTextBuffer::InsertLine(std::string_view fullText, int index, int count)
{
    // A negative index appends after the last line.
    if (index < 0) {
        index = GetLineCount();
    }
    assert(index <= GetLineCount() && "insertion index out of range");
    std::vector<CSwiftTextLineInfo> added;
    added.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        added.emplace_back(fullText);
    }
    InsertLines(index, std::move(added));
    return index;
}

void CSwiftTextBuffer::RemoveLines(int index, int count)
{
    assert(index >= 0 && count >= 0 && index + count <= GetLineCount() && "lines out of range");
    // The removed lines join the gap, given back their records' text.
    MoveGap(static_cast<size_t>(index));
    const auto removed = m_lines.begin() + static_cast<ptrdiff_t>(m_gapStart + m_gapSize);
    std::for_each(removed, removed + count, [](CSwiftTextLineInfo& line) { line = {}; });
    m_gapSize += static_cast<size_t>(count);
}

void CSwiftTextBuffer::AppendToLine(int index, std::string_view text)
{
    CSwiftTextLineInfo& line = LineAt(index);
    std::string joined(line.FullText());
    joined += text;
    line.SetText(joined);
}

void CSwiftTextBuffer::MoveLines(int first, int last, int destination)
{
    assert(first >= 0 && first <= last && last < GetLineCount() && "lines out of range");
    int count = last - first + 1;
    assert(destination >= 0 && destination + count <= GetLineCount() && "destination out of range");
    CloseGap();
    auto begin = m_lines.begin();
    if (destination < first) {
        std::rotate(begin + destination, begin + first, begin + last + 1);
    } else if (destination > first) {
        std::rotate(begin + first, begin + last + 1, begin + destination + count);
    }
}

void CSwiftTextBuffer::BlankLines(int index, int count)
{
    assert(index >= 0 && count >= 0 && index + count <= GetLineCount() && "lines out of range");
    for (int i = index; i < index + count; ++i) {
        // Blanked lines keep their indexes, unlike with RemoveLines.
        LineAt(i) = CSwiftTextLineInfo();
    }
}

void CSwiftTextBuffer::AppendLineInPlace(std::string_view fullText)
{
    CloseGap();
    CSwiftTextLineInfo& line = m_lines.emplace_back();
    if (!fullText.empty()) {
        // The record gets the caller's bytes, not a copy in m_storage.
        line.SetSharedText(fullText.data(), static_cast<int>(fullText.size()));
    }
}

// The buffer owns the block until ClearLines.
void CSwiftTextBuffer::KeepSharedBlock(std::unique_ptr<char[]> block)
{
    // In front: the last block is the one AppendSharedLine fills.
    m_storage.insert(m_storage.begin(), std::move(block));
}

void CSwiftTextBuffer::AppendSharedLine(std::string_view fullText)
{
    CloseGap();
    if (fullText.empty()) {
        m_lines.emplace_back();
        return;
    }
    // When the text does not fit, a new block is started and the rest of the old one stays unused.
    // Example: 2 MiB of text gets a block of exactly 2 MiB, which is then full, so the next line
    // opens another block.
    if (m_storageUsed + fullText.size() > m_storageSize) {
        m_storageSize = std::max(kStorageBlock, fullText.size());
        m_storage.push_back(std::make_unique_for_overwrite<char[]>(m_storageSize));
        m_storageUsed = 0;
    }
    char* text = m_storage.back().get() + m_storageUsed;
    std::memcpy(text, fullText.data(), fullText.size());
    m_storageUsed += fullText.size();
    m_lines.emplace_back().SetSharedText(text, static_cast<int>(fullText.size()));
}

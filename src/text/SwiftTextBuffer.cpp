#include "SwiftTextBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr size_t kStorageBlock = 1 << 20;

} // namespace

void CSwiftTextBuffer::ClearLines()
{
    m_subLines.clear();
    m_lines.clear();
    m_lines.shrink_to_fit();
    m_storage.clear();
    m_storageUsed = 0;
    m_storageSize = 0;
}

CSwiftTextLineInfo& CSwiftTextBuffer::LineAt(int index)
{
    assert(index >= 0 && index < GetLineCount() && "line index out of range");
    return m_lines[static_cast<size_t>(index)];
}

int CSwiftTextBuffer::InsertLine(std::string_view fullText, int index, int count)
{
    if (index < 0) {
        index = GetLineCount();
    }
    assert(index <= GetLineCount() && "insertion index out of range");
    std::vector<CSwiftTextLineInfo> added;
    added.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        added.emplace_back(fullText);
    }
    m_lines.insert(m_lines.begin() + index, std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    return index;
}

void CSwiftTextBuffer::RemoveLines(int index, int count)
{
    assert(index >= 0 && count >= 0 && index + count <= GetLineCount() && "lines out of range");
    m_lines.erase(m_lines.begin() + index, m_lines.begin() + index + count);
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
        m_lines[static_cast<size_t>(i)] = CSwiftTextLineInfo();
    }
}

void CSwiftTextBuffer::AppendLineInPlace(std::string_view fullText)
{
    CSwiftTextLineInfo& line = m_lines.emplace_back();
    if (!fullText.empty()) {
        line.SetSharedText(fullText.data(), static_cast<int>(fullText.size()));
    }
}

void CSwiftTextBuffer::KeepSharedBlock(std::unique_ptr<char[]> block)
{
    // In front: the last block is the one AppendSharedLine fills.
    m_storage.insert(m_storage.begin(), std::move(block));
}

void CSwiftTextBuffer::AppendSharedLine(std::string_view fullText)
{
    if (fullText.empty()) {
        m_lines.emplace_back();
        return;
    }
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

#include "TextCompareObjectBuffer.h"

#include <cassert>

void CTextCompareObjectBuffer::OnLineChanged(int line)
{
    if (line >= 0 && line < GetLineCount()) {
        LineAt(line).SetFlags(GetLineFlags(line) & ~LF_DIFFERENCE_MASK);
    }
}

void CTextCompareObjectBuffer::InsertEmptyLines(const std::vector<LINE_GAP>& gaps)
{
    size_t added = 0;
    for (const LINE_GAP& gap : gaps)
        added += size_t(gap.count);
    if (added == 0)
        return;
    // From the end backwards, each line moves straight to its place behind the gaps before it.
    size_t from = m_lines.size();
    m_lines.resize(from + added);
    size_t to = m_lines.size();
    for (auto gap = gaps.rbegin(); gap != gaps.rend(); ++gap) {
        assert(gap->before >= 0 && size_t(gap->before) <= from && "gaps must ascend");
        while (from > size_t(gap->before))
            m_lines[--to] = std::move(m_lines[--from]);
        for (int i = 0; i < gap->count; ++i)
            m_lines[--to] = CSwiftTextLineInfo();
    }
    assert(to == from && "every line has its place");
}

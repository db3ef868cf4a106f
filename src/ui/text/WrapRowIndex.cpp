#include "WrapRowIndex.h"

#include <algorithm>
#include <cassert>

namespace {

// The lowest set bit: the span of lines a tree node sums.
size_t LowBit(size_t i)
{
    return i & (0 - i);
}

} // namespace

void CWrapRowIndex::Assign(std::vector<int> rows)
{
    m_rows = std::move(rows);
    const size_t count = m_rows.size();
    m_tree.assign(count + 1, 0);
    m_total = 0;
    // Each node adds itself to its parent once: linear construction.
    for (size_t i = 1; i <= count; ++i) {
        m_tree[i] += m_rows[i - 1];
        m_total += m_rows[i - 1];
        const size_t parent = i + LowBit(i);
        if (parent <= count)
            m_tree[parent] += m_tree[i];
    }
}

int CWrapRowIndex::Rows(int line) const
{
    return line >= 0 && line < LineCount() ? m_rows[size_t(line)] : 1;
}

void CWrapRowIndex::SetRows(int line, int rows)
{
    assert(line >= 0 && line < LineCount() && "line index out of range");
    const int delta = rows - m_rows[size_t(line)];
    if (delta == 0)
        return;
    m_rows[size_t(line)] = rows;
    m_total += delta;
    for (size_t i = size_t(line) + 1; i < m_tree.size(); i += LowBit(i))
        m_tree[i] += delta;
}

int CWrapRowIndex::RowOfLine(int line) const
{
    int sum = 0;
    for (size_t i = size_t(std::clamp(line, 0, LineCount())); i > 0; i -= LowBit(i))
        sum += m_tree[i];
    return sum;
}

int CWrapRowIndex::LineAtRow(int row) const
{
    if (m_rows.empty())
        return 0;
    // Descend the tree: the most lines whose rows together stay at or below `row`.
    size_t position = 0;
    size_t step = 1;
    while (step * 2 < m_tree.size())
        step *= 2;
    int remaining = std::max(row, 0);
    for (; step > 0; step /= 2)
        if (position + step < m_tree.size() && m_tree[position + step] <= remaining) {
            position += step;
            remaining -= m_tree[position];
        }
    return std::min(static_cast<int>(position), LineCount() - 1);
}

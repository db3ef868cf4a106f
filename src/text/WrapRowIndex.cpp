/*
 * Keeps the screen-row count of each line in blocks of lines, plus two Fenwick trees over the
 * blocks: one sums line counts, the other row counts. A line is found by CountUpTo on the line
 * tree. Its first row is the row tree's prefix plus the rows inside its block. An edit changes a
 * block's rows and sum, then either adds a delta to both trees or, after Balance has split or
 * merged blocks, rebuilds them with IndexBlocks. m_lineCount and m_total hold the trees' grand
 * totals.
 */
#include "WrapRowIndex.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace {

// Lines per block when the index is built; a block splits at twice as many and merges into a
// neighbour below a quarter.
constexpr size_t kBlockLines = 128;
constexpr size_t kLargestBlock = 2 * kBlockLines;
constexpr size_t kSmallestBlock = kBlockLines / 4;

// The lowest set bit: the span of values a tree node sums.
size_t LowBit(size_t i)
{
    // Two's complement arithmetic: for i = 12 (binary 1100) this gives 4.
    return i & (0 - i);
}

} // namespace

// ---- sums over the blocks

void CWrapRowIndex::CSums::Assign(const std::vector<int>& values)
{
    const size_t count = values.size();
    // m_tree[0] is unused; node i sums the LowBit(i) values that end at value i-1.
    m_tree.assign(count + 1, 0);
    // Each node adds itself to its parent once: linear construction.
    for (size_t i = 1; i <= count; ++i) {
        // Example: values {1,2,3} give nodes 1, 1+2 = 3, 3, because node 2 gets node 1 and node
        // 3's parent 4 lies past the count.
        m_tree[i] += values[i - 1];
        const size_t parent = i + LowBit(i);
        if (parent <= count)
            m_tree[parent] += m_tree[i];
    }
}

void CWrapRowIndex::CSums::Add(size_t index, int delta)
{
    // Every node whose span covers the value is updated; index 0 in a tree of three values updates
    // nodes 1 and 2.
    for (size_t i = index + 1; i < m_tree.size(); i += LowBit(i))
        m_tree[i] += delta;
}

int CWrapRowIndex::CSums::Prefix(size_t index) const
{
    int sum = 0;
    // The index is clamped to the count, so a larger index gives the total. With the tree of
    // {1,2,3}, Prefix(3) adds node 3 and node 2: 3 + 3 = 6.
    for (size_t i = std::min(index, m_tree.size() - 1); i > 0; i -= LowBit(i))
        sum += m_tree[i];
    return sum;
}

size_t CWrapRowIndex::CSums::CountUpTo(int value) const
{
    // Descend the tree, taking every span that still fits.
    size_t position = 0;
    // step starts at the largest power of two below the tree size. With {1,2,3} and value 3, node
    // 2 (3) fits and node 3 (3) no longer does, so the answer is 2.
    size_t step = 1;
    while (step * 2 < m_tree.size())
        step *= 2;
    for (; step > 0; step /= 2)
        if (position + step < m_tree.size() && m_tree[position + step] <= value) {
            position += step;
            value -= m_tree[position];
        }
    return position;
}

// ---- the index

void CWrapRowIndex::Assign(const std::vector<int>& rows)
{
    m_blocks.clear();
    // The last block takes what remains: 300 lines give blocks of 128, 128 and 44.
    for (size_t first = 0; first < rows.size(); first += kBlockLines) {
        BLOCK block;
        block.rows.assign(rows.begin() + ptrdiff_t(first),
                          rows.begin() + ptrdiff_t(std::min(rows.size(), first + kBlockLines)));
        block.sum = std::accumulate(block.rows.begin(), block.rows.end(), 0);
        m_blocks.push_back(std::move(block));
    }
    IndexBlocks();
}

void CWrapRowIndex::IndexBlocks()
{
    std::vector<int> lines(m_blocks.size()), sums(m_blocks.size());
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        lines[i] = int(m_blocks[i].rows.size());
        sums[i] = m_blocks[i].sum;
    }
    m_blockLines.Assign(lines);
    m_blockRows.Assign(sums);
    m_lineCount = std::accumulate(lines.begin(), lines.end(), 0);
    m_total = std::accumulate(sums.begin(), sums.end(), 0);
}

std::pair<size_t, size_t> CWrapRowIndex::Locate(int line) const
{
    assert(line >= 0 && line <= m_lineCount && "line index out of range");
    // LineCount() lies past every block, so it is answered as the end of the last block; Insert
    // there appends.
    if (line == m_lineCount)
        return m_blocks.empty() ? std::pair<size_t, size_t>{0, 0}
                                : std::pair{m_blocks.size() - 1, m_blocks.back().rows.size()};
    const size_t block = m_blockLines.CountUpTo(line);
    return {block, size_t(line - m_blockLines.Prefix(block))};
}

int CWrapRowIndex::Rows(int line) const
{
    if (line < 0 || line >= m_lineCount)
        return 1;
    const auto [block, offset] = Locate(line);
    return m_blocks[block].rows[offset];
}

void CWrapRowIndex::SetRows(int line, int rows)
{
    assert(line >= 0 && line < m_lineCount && "line index out of range");
    const auto [block, offset] = Locate(line);
    int& stored = m_blocks[block].rows[offset];
    const int delta = rows - stored;
    // An unchanged value leaves the trees and the total untouched.
    if (delta == 0)
        return;
    stored = rows;
    m_blocks[block].sum += delta;
    m_blockRows.Add(block, delta);
    m_total += delta;
}

void CWrapRowIndex::Insert(int line, int count, int rows)
{
    if (count <= 0)
        return;
    const bool first = m_blocks.empty();
    // With no blocks, Locate answers (0,0), so an empty block is made for it to point at. The
    // trees have no entry for that block yet, hence the rebuild below.
    if (first)
        m_blocks.emplace_back();
    const auto [block, offset] = Locate(line);
    BLOCK& target = m_blocks[block];
    target.rows.insert(target.rows.begin() + ptrdiff_t(offset), size_t(count), rows);
    target.sum += count * rows;
    m_lineCount += count;
    m_total += count * rows;
    // A split or merge renumbers the blocks, so the trees are rebuilt. Otherwise only this block's
    // entries grow by the inserted lines and rows.
    if (first || Balance(block)) {
        IndexBlocks();
        return;
    }
    m_blockLines.Add(block, count);
    m_blockRows.Add(block, count * rows);
}

void CWrapRowIndex::Erase(int line, int count)
{
    // count is cut to the lines left from `line`: with 10 lines, Erase(8,5) takes 2.
    count = std::min(count, m_lineCount - line);
    if (count <= 0 || line < 0)
        return;
    auto [block, offset] = Locate(line);
    const size_t first = block;
    // Lines after the first block's part start at the next block's first line.
    for (int left = count; left > 0; ++block, offset = 0) {
        BLOCK& target = m_blocks[block];
        const size_t take = std::min(size_t(left), target.rows.size() - offset);
        const auto from = target.rows.begin() + ptrdiff_t(offset);
        target.sum -= std::accumulate(from, from + ptrdiff_t(take), 0);
        target.rows.erase(from, from + ptrdiff_t(take));
        left -= int(take);
    }
    // Only the touched blocks are searched for empty ones; blocks that still hold lines keep their
    // order.
    const auto emptied =
        std::remove_if(m_blocks.begin() + ptrdiff_t(first), m_blocks.begin() + ptrdiff_t(block),
                       [](const BLOCK& each) { return each.rows.empty(); });
    m_blocks.erase(emptied, m_blocks.begin() + ptrdiff_t(block));
    if (first < m_blocks.size())
        Balance(first);
    IndexBlocks();
}

bool CWrapRowIndex::Balance(size_t block)
{
    BLOCK& target = m_blocks[block];
    // A block of more than 256 lines splits in half: 257 lines give 128 and 129.
    if (target.rows.size() > kLargestBlock) {
        BLOCK second;
        const auto middle = target.rows.begin() + ptrdiff_t(target.rows.size() / 2);
        second.rows.assign(middle, target.rows.end());
        second.sum = std::accumulate(second.rows.begin(), second.rows.end(), 0);
        target.rows.erase(middle, target.rows.end());
        target.sum -= second.sum;
        m_blocks.insert(m_blocks.begin() + ptrdiff_t(block) + 1, std::move(second));
        return true;
    }
    // Blocks of 32 lines or more stay as they are, and so does a lone block, however small.
    if (target.rows.size() >= kSmallestBlock || m_blocks.size() < 2)
        return false;
    // Into the following block (the previous one for the last), split again when too large.
    const size_t into = block + 1 < m_blocks.size() ? block : block - 1;
    BLOCK& keep = m_blocks[into];
    BLOCK& gone = m_blocks[into + 1];
    keep.rows.insert(keep.rows.end(), gone.rows.begin(), gone.rows.end());
    keep.sum += gone.sum;
    m_blocks.erase(m_blocks.begin() + ptrdiff_t(into) + 1);
    // The merged block may be too large again: 31 and 256 lines give 287, which this call splits
    // into 143 and 144.
    Balance(into);
    return true;
}

std::vector<int> CWrapRowIndex::AllRows() const
{
    std::vector<int> rows;
    rows.reserve(size_t(m_lineCount));
    for (const BLOCK& block : m_blocks)
        rows.insert(rows.end(), block.rows.begin(), block.rows.end());
    return rows;
}

int CWrapRowIndex::RowOfLine(int line) const
{
    line = std::clamp(line, 0, m_lineCount);
    if (line == m_lineCount)
        return m_total;
    const auto [block, offset] = Locate(line);
    // The rows of earlier blocks, from the tree, plus the rows in this block before the line.
    return m_blockRows.Prefix(block) + RowsBefore(m_blocks[block], offset);
}

int CWrapRowIndex::RowsBefore(const BLOCK& block, size_t offset)
{
    // Every line takes a row at least: a block of as many rows as lines has one row a line,
    // and its rows need not be read.
    if (block.sum == int(block.rows.size()))
        return int(offset);
    // Summed from the nearer end of the block.
    const auto at = block.rows.begin() + ptrdiff_t(offset);
    if (offset <= block.rows.size() / 2)
        return std::accumulate(block.rows.begin(), at, 0);
    // Example: in a block of 200 lines, offset 150 sums the last 50 lines and subtracts them from
    // the block's sum.
    return block.sum - std::accumulate(at, block.rows.end(), 0);
}

void CWrapRowIndex::RowsOfLines(std::vector<int>& lines) const
{
    size_t block = 0;
    int blockLine = 0; // the first line of the block
    int blockRow = 0;  // and its first row
    // block, blockLine and blockRow only move forward, so ascending lines are answered in a single
    // walk.
    for (int& value : lines) {
        const int line = std::clamp(value, 0, m_lineCount);
        assert(line >= blockLine && "lines out of order");
        while (block < m_blocks.size() && line >= blockLine + int(m_blocks[block].rows.size())) {
            blockLine += int(m_blocks[block].rows.size());
            blockRow += m_blocks[block].sum;
            ++block;
        }
        // A line at LineCount() passes every block and gets the total.
        if (block == m_blocks.size()) {
            value = m_total;
            continue;
        }
        value = blockRow + RowsBefore(m_blocks[block], size_t(line - blockLine));
    }
}

int CWrapRowIndex::LineAtRow(int row) const
{
    if (m_lineCount == 0)
        return 0;
    if (row >= m_total)
        return m_lineCount - 1;
    row = std::max(row, 0);
    // CountUpTo gives the block where the running row sum first passes `row`: block sums {130,140}
    // and row 130 give block 1 with 0 rows left.
    const size_t block = m_blockRows.CountUpTo(row);
    int remaining = row - m_blockRows.Prefix(block);
    const std::vector<int>& rows = m_blocks[block].rows;
    size_t offset = 0;
    // Each line's rows are subtracted until the rows left fall within a line; that line holds the
    // row.
    while (remaining >= rows[offset])
        remaining -= rows[offset++];
    return m_blockLines.Prefix(block) + int(offset);
}

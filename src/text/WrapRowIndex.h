// The screen rows of the lines of a pane that wraps long lines. The lines are kept in blocks of
// about a hundred; the blocks' line counts and row sums are summed in Fenwick trees (Fenwick
// 1994, "A New Data Structure for Cumulative Frequency Tables"). A line's first row and a row's
// line are found in O(log blocks + block size); changing one line's rows costs O(log blocks),
// and inserting or erasing lines O(block size), or O(blocks) when a block splits or merges:
// pressing Enter in a long text never walks all its lines.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class CWrapRowIndex {
public:
    // Takes the rows of every line (each at least 1); O(lines).
    void Assign(const std::vector<int>& rows);
    void Clear() { Assign({}); }
    int LineCount() const { return m_lineCount; }
    // The rows of a line; 1 for a line outside the index.
    int Rows(int line) const;
    void SetRows(int line, int rows);
    // Puts `count` lines of `rows` rows each before `line` (0 <= line <= LineCount()).
    void Insert(int line, int count, int rows = 1);
    // Takes out the lines from `line` on, `count` of them or as many as there are.
    void Erase(int line, int count);
    // The rows of every line, in order; O(lines).
    std::vector<int> AllRows() const;
    // The rows above `line` (clamped into 0 ... LineCount()).
    int RowOfLine(int line) const;
    // RowOfLine of each of lines given in ascending order, in place, in one walk down the
    // blocks: O(blocks + lines x block size).
    void RowsOfLines(std::vector<int>& lines) const;
    int TotalRows() const { return m_total; }
    // The line that holds `row`, clamped into the lines (0 when there are none).
    int LineAtRow(int row) const;

private:
    // Sums of a sequence that changes value by value, in a 1-based Fenwick tree.
    class CSums {
    public:
        void Assign(const std::vector<int>& values);
        void Add(size_t index, int delta);
        // The sum of the values before `index`.
        int Prefix(size_t index) const;
        // The most values from the start whose sum stays at or below `value`.
        size_t CountUpTo(int value) const;

    private:
        std::vector<int> m_tree = std::vector<int>(1, 0);
    };
    struct BLOCK {
        std::vector<int> rows;
        int sum = 0;
    };
    // The rows of the lines before `offset` in the block.
    static int RowsBefore(const BLOCK& block, size_t offset);
    // The block that holds `line` and the line's place in it; for LineCount() the end of the
    // last block.
    std::pair<size_t, size_t> Locate(int line) const;
    // Splits a block grown too large and merges one shrunk too small into its neighbour;
    // true when the blocks changed.
    bool Balance(size_t block);
    // The sums over the blocks taken afresh after the blocks changed; O(blocks).
    void IndexBlocks();

    std::vector<BLOCK> m_blocks;
    CSums m_blockLines;
    CSums m_blockRows;
    int m_lineCount = 0;
    int m_total = 0;
};

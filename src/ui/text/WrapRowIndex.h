// The screen rows of the lines of a pane that wraps long lines: each line's row count, summed
// in a Fenwick tree (Fenwick 1994, "A New Data Structure for Cumulative Frequency Tables"),
// so that the first row of a line and the line of a row are found in O(log lines), and one
// line's change costs as much, whatever the length of the text.
#pragma once

#include <vector>

class CWrapRowIndex {
public:
    // Takes the rows of every line (each at least 1); O(lines).
    void Assign(std::vector<int> rows);
    void Clear() { Assign({}); }
    int LineCount() const { return static_cast<int>(m_rows.size()); }
    // The rows of a line; 1 for a line outside the index.
    int Rows(int line) const;
    void SetRows(int line, int rows);
    // The rows above `line` (0 <= line <= LineCount()).
    int RowOfLine(int line) const;
    int TotalRows() const { return m_total; }
    // The line that holds `row`, clamped into the lines (0 when there are none).
    int LineAtRow(int row) const;

private:
    std::vector<int> m_rows;
    std::vector<int> m_tree; // 1-based Fenwick sums over m_rows
    int m_total = 0;
};

// The row index of wrapped panes against plain sums: the first row of every line and the line
// of every row stay right through random changes of the lines' rows.
#include "text/WrapRowIndex.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

// Checks every line and every row of `index` against the rows it should hold.
void ExpectMatches(const CWrapRowIndex& index, const std::vector<int>& rows)
{
    ASSERT_EQ(index.LineCount(), int(rows.size()));
    EXPECT_EQ(index.TotalRows(), std::accumulate(rows.begin(), rows.end(), 0));
    int first = 0;
    for (int line = 0; line < int(rows.size()); ++line) {
        ASSERT_EQ(index.RowOfLine(line), first) << "line " << line;
        EXPECT_EQ(index.Rows(line), rows[size_t(line)]);
        for (int row = first; row < first + rows[size_t(line)]; ++row)
            ASSERT_EQ(index.LineAtRow(row), line) << "row " << row;
        first += rows[size_t(line)];
    }
    EXPECT_EQ(index.RowOfLine(int(rows.size())), first);
}

} // namespace

TEST(WrapRowIndexTest, RowsOfLinesAndLinesOfRowsFollowEveryChange)
{
    std::mt19937 random(7);
    for (int count : {1, 2, 3, 7, 64, 100, 257}) {
        std::vector<int> rows(static_cast<size_t>(count));
        for (int& each : rows)
            each = 1 + int(random() % 5);
        CWrapRowIndex index;
        index.Assign(rows);
        ExpectMatches(index, rows);
        for (int change = 0; change < 50; ++change) {
            const int line = int(random() % unsigned(count));
            rows[size_t(line)] = 1 + int(random() % 40);
            index.SetRows(line, rows[size_t(line)]);
        }
        ExpectMatches(index, rows);
    }
}

TEST(WrapRowIndexTest, RowsOutsideTheTextFallOnItsEnds)
{
    CWrapRowIndex index;
    EXPECT_EQ(index.LineAtRow(5), 0);
    EXPECT_EQ(index.TotalRows(), 0);
    index.Assign({2, 3});
    EXPECT_EQ(index.LineAtRow(-4), 0);
    EXPECT_EQ(index.LineAtRow(5), 1);
    EXPECT_EQ(index.LineAtRow(500), 1);
    EXPECT_EQ(index.RowOfLine(9), 5);
    EXPECT_EQ(index.Rows(9), 1);
}

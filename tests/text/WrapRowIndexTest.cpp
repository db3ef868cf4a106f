// The row index of wrapped panes against plain sums: the first row of every line and the line
// of every row stay right through random changes of the lines' rows and random inserts and
// erases of lines, across the splits and merges of the index's blocks.
#include "text/WrapRowIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Checks every line and every row of `index` against the rows it should hold.
void ExpectMatches(const CWrapRowIndex& index, const std::vector<int>& rows)
{
    ASSERT_EQ(index.LineCount(), int(rows.size()));
    EXPECT_EQ(index.TotalRows(), std::accumulate(rows.begin(), rows.end(), 0));
    std::vector<int> lines(rows.size() + 1);
    std::iota(lines.begin(), lines.end(), 0);
    index.RowsOfLines(lines);
    int first = 0;
    for (int line = 0; line < int(rows.size()); ++line) {
        ASSERT_EQ(index.RowOfLine(line), first) << "line " << line;
        ASSERT_EQ(lines[size_t(line)], first) << "line " << line << " among all lines";
        EXPECT_EQ(index.Rows(line), rows[size_t(line)]);
        for (int row = first; row < first + rows[size_t(line)]; ++row)
            ASSERT_EQ(index.LineAtRow(row), line) << "row " << row;
        first += rows[size_t(line)];
    }
    EXPECT_EQ(index.RowOfLine(int(rows.size())), first);
    EXPECT_EQ(lines.back(), first);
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

TEST(WrapRowIndexTest, InsertsAndErasesOfLinesFollowPlainSums)
{
    std::mt19937 random(11);
    // Small texts, one block, and texts of several blocks that split and merge.
    for (int count : {0, 1, 5, 600, 3000}) {
        std::vector<int> rows(static_cast<size_t>(count));
        for (int& each : rows)
            each = 1 + int(random() % 4);
        CWrapRowIndex index;
        index.Assign(rows);
        for (int step = 0; step < 400; ++step) {
            const int size = int(rows.size());
            const int line = int(random() % unsigned(size + 1));
            // Mostly a line or two, as Enter and joining lines do; now and then a large run,
            // as a paste or a deleted selection does.
            const int many = random() % 10 == 0 ? 1 + int(random() % 1500) : 1 + int(random() % 3);
            switch (random() % 3) {
            case 0: {
                const int each = 1 + int(random() % 6);
                rows.insert(rows.begin() + line, size_t(many), each);
                index.Insert(line, many, each);
                break;
            }
            case 1: {
                const int gone = std::min(many, size - line);
                rows.erase(rows.begin() + line, rows.begin() + line + gone);
                index.Erase(line, many);
                break;
            }
            default:
                if (line < size) {
                    rows[size_t(line)] = 1 + int(random() % 30);
                    index.SetRows(line, rows[size_t(line)]);
                }
            }
            if (step % 40 == 0)
                ExpectMatches(index, rows);
        }
        ExpectMatches(index, rows);
        EXPECT_EQ(index.AllRows(), rows);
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

TEST(WrapRowIndexTest, BlocksOfLinesOfOneRowBesideWrappedLines)
{
    // Most lines of a text take one row; the blocks of such lines are counted without being
    // read, and one wrapped line among them changes that.
    std::vector<int> rows(1000, 1);
    CWrapRowIndex index;
    index.Assign(rows);
    ExpectMatches(index, rows);
    for (int line : {0, 130, 131, 999}) {
        rows[size_t(line)] = 3;
        index.SetRows(line, 3);
        ExpectMatches(index, rows);
    }
    rows.insert(rows.begin() + 500, 200, 1);
    index.Insert(500, 200);
    rows[130] = 1;
    index.SetRows(130, 1);
    ExpectMatches(index, rows);
}

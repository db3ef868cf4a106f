// The display columns of a line's characters: tabs to tab stops, wide characters in two
// columns, combining marks in none, undecodable bytes in two; the character under a column,
// a wide character at the end of a wrapped row, and the caret's steps over a character with
// its marks.
#include "text/TextColumns.h"

#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kTabSize = 4;

struct LINE_CASE {
    const char* name;
    std::string text;
    // Byte offset and column of each character's start, and the line's width.
    std::vector<std::pair<int, int>> columnOfCharacter;
    int width;
    // For each column below the width: the character under it and the caret stop after it.
    std::vector<std::pair<int, int>> characterAtColumn;
};

std::string Escaped(unsigned char byte)
{
    std::string out;
    AppendEscapedByte(out, byte);
    return out;
}

std::vector<LINE_CASE> Lines()
{
    return {
        {"ascii", "ab c", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"tabs",
         "a\tb\t\tc",
         {{0, 0}, {1, 1}, {2, 4}, {3, 5}, {4, 8}, {5, 12}},
         13,
         {{0, 1},
          {1, 2},
          {1, 2},
          {1, 2},
          {2, 3},
          {3, 4},
          {3, 4},
          {3, 4},
          {4, 5},
          {4, 5},
          {4, 5},
          {4, 5},
          {5, 6}}},
        // 日本 are wide: three bytes and two columns each.
        {"cjk",
         "a日本b",
         {{0, 0}, {1, 1}, {4, 3}, {7, 5}},
         6,
         {{0, 1}, {1, 4}, {1, 4}, {4, 7}, {4, 7}, {7, 8}}},
        // A tab after a wide character widens to the stop the two columns leave.
        {"cjk then tab",
         "日\tx",
         {{0, 0}, {3, 2}, {4, 4}},
         5,
         {{0, 3}, {0, 3}, {3, 4}, {3, 4}, {4, 5}}},
        // Fullwidth A and a four-byte emoji.
        {"fullwidth and emoji",
         "\xEF\xBC\xA1\xF0\x9F\x98\x80z",
         {{0, 0}, {3, 2}, {7, 4}},
         5,
         {{0, 3}, {0, 3}, {3, 7}, {3, 7}, {7, 8}}},
        // e + combining acute: the mark takes no column; the caret steps over both.
        {"combining", "e\xCC\x81x", {{0, 0}, {1, 1}, {3, 1}}, 2, {{0, 3}, {3, 4}}},
        // Greek and Cyrillic letters are narrow although they are not ASCII.
        {"narrow non-ascii", "\xCE\xB1\xD0\xB6", {{0, 0}, {2, 1}}, 2, {{0, 2}, {2, 4}}},
        // A raw byte and an escaped one are spelled out as two hex digits.
        {"bytes",
         "a\xFF" + Escaped(0x80) + "b",
         {{0, 0}, {1, 1}, {2, 3}, {5, 5}},
         6,
         {{0, 1}, {1, 2}, {1, 2}, {2, 5}, {2, 5}, {5, 6}}},
    };
}

TEST(TextColumnsTest, ColumnOfEachCharacterAndCharacterAtEachColumn)
{
    for (const LINE_CASE& line : Lines()) {
        SCOPED_TRACE(line.name);
        for (auto [ch, column] : line.columnOfCharacter)
            EXPECT_EQ(ColumnOfByte(line.text, ch, kTabSize), column) << "byte " << ch;
        EXPECT_EQ(ColumnOfByte(line.text, int(line.text.size()), kTabSize), line.width);
        ASSERT_EQ(int(line.characterAtColumn.size()), line.width);
        for (int column = 0; column < line.width; ++column) {
            const COLUMN_HIT hit = CharacterAtColumn(line.text, column, kTabSize);
            EXPECT_EQ(hit.ch, line.characterAtColumn[size_t(column)].first) << "column " << column;
            EXPECT_EQ(hit.next, line.characterAtColumn[size_t(column)].second)
                << "column " << column;
            EXPECT_LE(hit.from, column);
            EXPECT_GT(hit.to, column);
        }
        // Past the width: the line's end.
        for (int column : {line.width, line.width + 3}) {
            const COLUMN_HIT hit = CharacterAtColumn(line.text, column, kTabSize);
            EXPECT_EQ(hit.ch, int(line.text.size()));
            EXPECT_EQ(hit.from, line.width);
        }
    }
}

TEST(TextColumnsTest, WideCharacterSpansTwoColumns)
{
    const std::string text = "a日b";
    const COLUMN_HIT first = CharacterAtColumn(text, 1, kTabSize);
    const COLUMN_HIT second = CharacterAtColumn(text, 2, kTabSize);
    EXPECT_EQ(first.ch, 1);
    EXPECT_EQ(second.ch, 1);
    EXPECT_EQ(first.from, 1);
    EXPECT_EQ(first.to, 3);
    EXPECT_EQ(first.next, 4);
}

TEST(TextColumnsTest, AWideCharacterAtTheEndOfAWrappedRowBeginsTheNext)
{
    constexpr int kRow = 4;
    // a in column 0, 日 in 1-2; the second 日 would take 3-4 and begins the next row at 4.
    const std::string text = "a日日";
    EXPECT_EQ(ColumnOfByte(text, 4, kTabSize, kRow), 4);
    EXPECT_EQ(ColumnOfByte(text, 7, kTabSize, kRow), 6);
    EXPECT_EQ(ColumnOfByte(text, 7, kTabSize), 5);
    // The column it leaves is the end of the character before it.
    const COLUMN_HIT left = CharacterAtColumn(text, 3, kTabSize, kRow);
    EXPECT_EQ(left.ch, 4);
    EXPECT_EQ(left.next, 4);
    EXPECT_EQ(CharacterAtColumn(text, 4, kTabSize, kRow).ch, 4);
    EXPECT_EQ(CharacterAtColumn(text, 5, kTabSize, kRow).next, 7);
    // A byte spelled out is two characters of its own and may be split across the rows.
    EXPECT_EQ(ColumnOfByte("abc\xFF", 4, kTabSize, kRow), 5);
}

TEST(TextColumnsTest, CaretStepsOverACharacterWithItsMarks)
{
    // a, e + two combining marks, 日, emoji, end.
    const std::string text = "ae\xCC\x81\xCC\xA3日\xF0\x9F\x98\x80";
    const std::vector<int> stops = {0, 1, 6, 9, 13};
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        EXPECT_EQ(NextCaretStop(text, stops[i]), stops[i + 1]);
        EXPECT_EQ(PreviousCaretStop(text, stops[i + 1]), stops[i]);
    }
    EXPECT_EQ(NextCaretStop(text, 13), 13);
    EXPECT_EQ(PreviousCaretStop(text, 0), 0);
    // A line that starts with a mark still steps.
    EXPECT_EQ(NextCaretStop("\xCC\x81x", 0), 2);
}

TEST(TextColumnsTest, PlainAsciiIsTheQuickCase)
{
    EXPECT_TRUE(IsPlainAscii("int main()\t{ }"));
    EXPECT_FALSE(IsPlainAscii("caf\xC3\xA9"));
    EXPECT_FALSE(IsPlainAscii("\xFF"));
    EXPECT_TRUE(IsOneColumnEach("int main() { }"));
    EXPECT_FALSE(IsOneColumnEach("int main()\t{ }"));
}

// A long line is read a block at a time: a tab, a wide character or a mark anywhere in it,
// at a block's edge or in the short tail after the last block, is still seen, and columns and
// characters come out as a walk over every character gives them.
TEST(TextColumnsTest, ALongLineIsReadAsAWalkOverItsCharactersReadsIt)
{
    const std::string plain(1000, 'x');
    for (const std::string& odd : {std::string("\t"), std::string("\xE6\xBC\xA2"),
                                   std::string("\xCC\x81"), std::string("\xFF")}) {
        for (const size_t at : {size_t(0), size_t(7), size_t(255), size_t(256), size_t(511),
                                size_t(700), size_t(990)}) {
            SCOPED_TRACE(testing::Message() << at << " " << odd.size());
            std::string text = plain;
            text.insert(at, odd);
            EXPECT_FALSE(IsPlainAscii(text) && odd != "\t");
            EXPECT_FALSE(IsOneColumnEach(text));
            // The walk, one character at a time, that the quick answers must agree with.
            int column = 0;
            for (int pos = 0; pos <= int(text.size());) {
                EXPECT_EQ(ColumnOfByte(text, pos, kTabSize), column) << pos;
                if (pos == int(text.size()))
                    break;
                const TEXT_CELL cell = CellAt(text, pos, column, kTabSize);
                if (cell.columns > 0) {
                    const COLUMN_HIT hit = CharacterAtColumn(text, column, kTabSize);
                    EXPECT_EQ(hit.ch, pos);
                    EXPECT_EQ(hit.from, column);
                    EXPECT_EQ(hit.to, column + cell.columns);
                }
                column += cell.columns;
                pos += cell.length;
            }
            EXPECT_EQ(CharacterAtColumn(text, column + 5, kTabSize).ch, int(text.size()));
        }
    }
    EXPECT_TRUE(IsOneColumnEach(plain));
    EXPECT_EQ(ColumnOfByte(plain, 999, kTabSize), 999);
    EXPECT_EQ(CharacterAtColumn(plain, 2000, kTabSize).ch, 1000);
}

// The places counted in one pass over a long line let a walk start near what it looks for:
// from the place before them, every byte's column and every column's character come out as a
// walk from the line's start gives them, wrapped or not, whatever stands at the places (a
// tab, a wide character pushed to the next row, a mark on its base, a byte spelled out).
TEST(TextColumnsTest, AWalkFromAPlaceOnTheLineFindsWhatAWalkFromItsStartFinds)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += std::string(size_t(i % 11), 'x') + "\t\xE6\xBC\xA2"
                                                   "e\xCC\x81\xFF ";
    for (const int rowColumns : {0, 7, 40}) {
        SCOPED_TRACE(rowColumns);
        const COLUMN_MARKS marks = MarkColumns(text, kTabSize, rowColumns, 16);
        EXPECT_EQ(marks.columns, ColumnOfByte(text, int(text.size()), kTabSize, rowColumns));
        EXPECT_GT(marks.marks.size(), size_t(marks.columns / 16 / 2));
        for (size_t i = 1; i < marks.marks.size(); ++i) {
            EXPECT_GT(marks.marks[i].ch, marks.marks[i - 1].ch);
            EXPECT_GE(marks.marks[i].column, marks.marks[i - 1].column + 16 - 3);
        }
        for (int pos = 0; pos <= int(text.size()); pos = NextCaretStop(text, pos)) {
            EXPECT_EQ(ColumnOfByte(text, pos, kTabSize, rowColumns, marks.BeforeByte(pos)),
                      ColumnOfByte(text, pos, kTabSize, rowColumns))
                << pos;
            if (pos == int(text.size()))
                break;
        }
        for (int column = 0; column <= marks.columns + 2; ++column) {
            const COLUMN_HIT near =
                CharacterAtColumn(text, column, kTabSize, rowColumns, marks.BeforeColumn(column));
            const COLUMN_HIT far = CharacterAtColumn(text, column, kTabSize, rowColumns);
            EXPECT_EQ(near.ch, far.ch) << column;
            EXPECT_EQ(near.next, far.next) << column;
            EXPECT_EQ(near.from, far.from) << column;
            EXPECT_EQ(near.to, far.to) << column;
        }
    }
    // A run of plain bytes is passed over whole, its places spaced exactly.
    const COLUMN_MARKS plain = MarkColumns(std::string(100, 'x') + "\t", kTabSize, 10, 10);
    ASSERT_EQ(plain.marks.size(), size_t(11));
    EXPECT_EQ(plain.marks[10].ch, 100);
    EXPECT_EQ(plain.marks[10].column, 100);
    EXPECT_EQ(plain.columns, 104);
}

} // namespace

// The display columns of a line's characters, as the text panes lay them out and the editing
// rules count them: a tab widens to the next tab stop, a wide character (ideographs, most
// emoji) takes two columns, a combining mark none (it stands on its base), and a byte that
// was never decoded is spelled out as two hex digits.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// One character of a line at a column.
struct TEXT_CELL {
    enum class Kind { Character, Tab, Byte };
    Kind kind = Kind::Character;
    char32_t codePoint = 0; // Kind::Character
    unsigned char byte = 0; // Kind::Byte: the byte spelled out
    int length = 1;         // bytes of the text it takes
    int columns = 1;        // 0 for a combining mark
};

// The character at text[pos] (pos < size) standing at `column`; tabSize at least 1.
TEXT_CELL CellAt(std::string_view text, int pos, int column, int tabSize);
// Where a character that would start at `column` starts when the line is wrapped into rows
// of `rowColumns` columns (0: not wrapped): a wide character that would start in a row's
// last column begins the next row, the column it leaves counted to the character before.
int WrappedStart(int column, const TEXT_CELL& cell, int rowColumns);
// Whether every byte of the text is plain ASCII, where each byte but a tab takes one column;
// and whether every byte takes one column (plain ASCII without tabs). Both read a long text
// a word at a time.
bool IsPlainAscii(std::string_view text);
bool IsOneColumnEach(std::string_view text);
// The bytes at the start of the text that take a column each.
size_t OneColumnPrefix(std::string_view text);
// A place on a line as a walk along its characters reaches it: byte offset `ch`, where a
// character starts, and the column the walk stands at there (before a row's end moves a wide
// character on). A walk may start at any such place instead of the line's start.
struct COLUMN_MARK {
    int ch = 0;
    int column = 0;
};

// The column at which byte offset ch stands (the line's width for ch at or past its end),
// in a line wrapped into rows of `rowColumns` columns (0: not wrapped); `from` is a place at
// or before ch to walk on from.
int ColumnOfByte(std::string_view text, int ch, int tabSize, int rowColumns = 0,
                 COLUMN_MARK from = {});

// A line's columns counted in one pass, with a place about every `spacing` columns (the first
// character that starts at or past each multiple, the start included), so that a byte or a
// column of a line of millions of characters is found from the place before it. Runs of
// one-column bytes are passed over a word at a time.
struct COLUMN_MARKS {
    std::vector<COLUMN_MARK> marks; // ascending in both byte and column
    int columns = 0;                // the line's width
    // The last place at or before a byte offset, or a column.
    COLUMN_MARK BeforeByte(int ch) const;
    COLUMN_MARK BeforeColumn(int column) const;
};
COLUMN_MARKS MarkColumns(std::string_view text, int tabSize, int rowColumns, int spacing,
                         COLUMN_MARK from = {});

// The character under a column: its byte offset, the offset after it and the marks that stand
// on it, and its columns [from, to). A column past the end gives the end of the line (ch ==
// next, from == to).
struct COLUMN_HIT {
    int ch = 0;
    int next = 0;
    int from = 0;
    int to = 0;
};
// `from` is a place at or before the column to walk on from.
COLUMN_HIT CharacterAtColumn(std::string_view text, int column, int tabSize, int rowColumns = 0,
                             COLUMN_MARK from = {});

// The caret's steps: over a character together with the combining marks on it.
int NextCaretStop(std::string_view text, int ch);
int PreviousCaretStop(std::string_view text, int ch);

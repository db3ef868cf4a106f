#include "TextColumns.h"

#include "TextEditor.h"

#include "platform/CharacterWidth.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Columns of a byte spelled out as two hex digits.
constexpr int kSpelledByteColumns = 2;

bool IsCombining(std::string_view text, int pos)
{
    return pos < int(text.size()) && static_cast<unsigned char>(text[size_t(pos)]) >= 0x80 &&
           CellAt(text, pos, 0, 1).columns == 0;
}

} // namespace

TEXT_CELL CellAt(std::string_view text, int pos, int column, int tabSize)
{
    TEXT_CELL cell;
    const char c = text[size_t(pos)];
    if (c == '\t') {
        cell.kind = TEXT_CELL::Kind::Tab;
        cell.columns = tabSize - column % tabSize;
        return cell;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
        cell.codePoint = static_cast<char32_t>(c);
        return cell;
    }
    if (DecodeEscapedByte(text, size_t(pos), cell.byte)) {
        cell.kind = TEXT_CELL::Kind::Byte;
        cell.length = int(kEscapedByteLength);
        cell.columns = kSpelledByteColumns;
        return cell;
    }
    const UTF8_CHAR character = DecodeUtf8(text, size_t(pos));
    cell.length = int(character.length);
    if (character.codePoint == kInvalidCodePoint) {
        cell.kind = TEXT_CELL::Kind::Byte;
        cell.byte = static_cast<unsigned char>(c);
        cell.columns = kSpelledByteColumns;
        return cell;
    }
    cell.codePoint = character.codePoint;
    cell.columns = CharacterCells(character.codePoint);
    return cell;
}

int WrappedStart(int column, const TEXT_CELL& cell, int rowColumns)
{
    constexpr int kWide = 2;
    const bool wide = cell.kind == TEXT_CELL::Kind::Character && cell.columns == kWide;
    return wide && rowColumns >= kWide && column % rowColumns == rowColumns - 1 ? column + 1
                                                                                : column;
}

namespace {

// Whether no byte of the text has its high bit set, nor (with `noTabs`) is a tab: the bytes
// are taken eight at a time, a block of them before looking at the result, so that the
// compiler can do many at once.
// The bytes before the first one that has its high bit set or (with `noTabs`) is a tab.
size_t BytesBelow0x80(std::string_view text, bool noTabs)
{
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kTabs = kOnes * '\t';
    constexpr size_t kBlock = 256;
    const char* data = text.data();
    size_t left = text.size();
    while (left >= kBlock) {
        uint64_t found = 0;
        for (size_t at = 0; at < kBlock; at += sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, data + at, sizeof word);
            found |= word & kHigh;
            if (noTabs) {
                // A zero byte of word ^ tabs is a tab (the high-bit bytes are found above).
                const uint64_t tabs = word ^ kTabs;
                found |= (tabs - kOnes) & ~tabs & kHigh;
            }
        }
        if (found)
            break;
        data += kBlock;
        left -= kBlock;
    }
    const char* const end = text.data() + text.size();
    return size_t(std::find_if(data, end,
                               [noTabs](char c) {
                                   return static_cast<unsigned char>(c) >= 0x80 ||
                                          (noTabs && c == '\t');
                               }) -
                  text.data());
}

} // namespace

bool IsPlainAscii(std::string_view text)
{
    return BytesBelow0x80(text, false) == text.size();
}

bool IsOneColumnEach(std::string_view text)
{
    return OneColumnPrefix(text) == text.size();
}

size_t OneColumnPrefix(std::string_view text)
{
    return BytesBelow0x80(text, true);
}

int ColumnOfByte(std::string_view text, int ch, int tabSize, int rowColumns, COLUMN_MARK from)
{
    // Unwrapped, bytes that take a column each need not be walked one by one (a line of
    // millions of characters is asked for at every step of the caret).
    const size_t before = std::min(text.size(), size_t(std::max(ch, 0)));
    if (rowColumns == 0 && from.ch == 0 && IsOneColumnEach(text.substr(0, before)))
        return int(before);
    int column = from.column;
    int pos = from.ch;
    for (; pos < ch && pos < int(text.size());) {
        const TEXT_CELL cell = CellAt(text, pos, column, tabSize);
        column = WrappedStart(column, cell, rowColumns) + cell.columns;
        pos += cell.length;
    }
    // Where the character at ch starts, when a row's end moves it.
    if (rowColumns > 0 && pos < int(text.size()))
        column = WrappedStart(column, CellAt(text, pos, column, tabSize), rowColumns);
    return column;
}

COLUMN_HIT CharacterAtColumn(std::string_view text, int column, int tabSize, int rowColumns,
                             COLUMN_MARK from)
{
    // Unwrapped, as quick where the bytes up to the column and the one after it (which could
    // be a mark on the character) take a column each.
    const size_t upTo = std::min(text.size(), size_t(std::max(column, 0)) + 2);
    if (rowColumns == 0 && from.ch == 0 && column >= 0 && IsOneColumnEach(text.substr(0, upTo))) {
        if (size_t(column) < text.size())
            return COLUMN_HIT{column, column + 1, column, column + 1};
        if (upTo == text.size())
            return COLUMN_HIT{int(upTo), int(upTo), int(upTo), int(upTo)};
    }
    COLUMN_HIT hit;
    int pos = from.ch;
    int at = from.column;
    while (pos < int(text.size())) {
        const TEXT_CELL cell = CellAt(text, pos, at, tabSize);
        const int start = WrappedStart(at, cell, rowColumns);
        if (column < start) {
            // The column a wide character left at the end of a row: the end of the one before.
            hit.ch = hit.next = pos;
            hit.from = hit.to = start;
            return hit;
        }
        if (cell.columns > 0 && column < start + cell.columns) {
            hit.ch = pos;
            hit.from = start;
            hit.to = start + cell.columns;
            hit.next = pos + cell.length;
            while (IsCombining(text, hit.next))
                hit.next = CTextEditor::NextCharacter(text, hit.next);
            return hit;
        }
        at = start + cell.columns;
        pos += cell.length;
    }
    hit.ch = hit.next = int(text.size());
    hit.from = hit.to = at;
    return hit;
}

COLUMN_MARK COLUMN_MARKS::BeforeByte(int ch) const
{
    const auto after =
        std::upper_bound(marks.begin(), marks.end(), ch,
                         [](int value, const COLUMN_MARK& mark) { return value < mark.ch; });
    return after == marks.begin() ? COLUMN_MARK{} : *std::prev(after);
}

COLUMN_MARK COLUMN_MARKS::BeforeColumn(int column) const
{
    const auto after =
        std::upper_bound(marks.begin(), marks.end(), column,
                         [](int value, const COLUMN_MARK& mark) { return value < mark.column; });
    return after == marks.begin() ? COLUMN_MARK{} : *std::prev(after);
}

namespace {

// The bytes a run of one-column bytes is read one by one before it is read by the word.
constexpr int kShortRun = 32;

bool IsOneColumnByte(char c)
{
    return static_cast<unsigned char>(c) < 0x80 && c != '\t';
}

} // namespace

COLUMN_MARKS MarkColumns(std::string_view text, int tabSize, int rowColumns, int spacing,
                         COLUMN_MARK from)
{
    COLUMN_MARKS result;
    spacing = std::max(spacing, 1);
    result.marks.push_back(from);
    int next = (from.column / spacing + 1) * spacing; // the column of the next place
    int pos = from.ch;
    int column = from.column;
    const int size = int(text.size());
    while (pos < size) {
        // A character that took more than one column may have stepped over the next place:
        // it is here, where the next character starts.
        if (column >= next) {
            result.marks.push_back({pos, column});
            next = (column / spacing + 1) * spacing;
        }
        // A run of one-column bytes moves byte and column alike; wrapping moves only wide
        // characters, so each multiple it crosses is a place of its own.
        // Looked at a byte at a time for a short way (runs between other characters are
        // mostly short), then a word at a time.
        int run = 0;
        while (run < kShortRun && pos + run < size && IsOneColumnByte(text[size_t(pos + run)]))
            ++run;
        if (run == kShortRun)
            run += int(OneColumnPrefix(text.substr(size_t(pos + run))));
        if (run > 0) {
            for (; next < column + run; next += spacing)
                result.marks.push_back({pos + (next - column), next});
            pos += run;
            column += run;
            continue;
        }
        const TEXT_CELL cell = CellAt(text, pos, column, tabSize);
        column = WrappedStart(column, cell, rowColumns) + cell.columns;
        pos += cell.length;
    }
    result.columns = column;
    return result;
}

int NextCaretStop(std::string_view text, int ch)
{
    if (ch >= int(text.size()))
        return int(text.size());
    ch = CTextEditor::NextCharacter(text, ch);
    while (IsCombining(text, ch))
        ch = CTextEditor::NextCharacter(text, ch);
    return ch;
}

int PreviousCaretStop(std::string_view text, int ch)
{
    ch = std::min(ch, int(text.size()));
    if (ch <= 0)
        return 0;
    ch = CTextEditor::PreviousCharacter(text, ch);
    while (ch > 0 && IsCombining(text, ch))
        ch = CTextEditor::PreviousCharacter(text, ch);
    return ch;
}

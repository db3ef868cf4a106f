// The character classes and word rules the language parsers share. Text is UTF-8: every byte of
// a multibyte character counts as a letter, so none is ever taken for a delimiter.
#pragma once

#include <string_view>

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool IsHighByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}
// A letter, digit, "_" or a byte of a multibyte character.
inline bool IsIdentifierChar(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || IsHighByte(c);
}
// What a word may start with: an identifier character other than a digit.
inline bool IsWordStartLetter(char c)
{
    return IsAsciiLetter(c) || c == '_' || IsHighByte(c);
}
inline bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// "0x" followed by at least one hexadecimal digit and nothing else, or a digit followed by
// digits and the characters of a fraction and exponent ("+-.Ee").
bool IsNumber(std::string_view word);

// Whether the quote at `i` ends a string: no backslash before it, or an escaped backslash.
inline bool EndsString(std::string_view line, size_t i)
{
    return i == 0 || line[i - 1] != '\\' || (i >= 2 && line[i - 2] == '\\');
}

// Whether the next non-blank character at or after `from` is `wanted`.
inline bool NextNonBlankIs(std::string_view line, size_t from, char wanted)
{
    while (from < line.size() && IsBlank(line[from]))
        ++from;
    return from < line.size() && line[from] == wanted;
}

// The offset of the character after the one at `offset`: a UTF-8 lead byte takes its
// continuation bytes with it (as far as they are there).
inline size_t NextCharOffset(std::string_view line, size_t offset)
{
    const unsigned char lead = static_cast<unsigned char>(line[offset]);
    if (lead < 0xC0)
        return offset + 1;
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    size_t next = offset + 1;
    while (next < line.size() && next < offset + length &&
           (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80)
        ++next;
    return next;
}

// Whether the character at `column` is a '.' that belongs to a word, as in "1.5": it is not at
// the start and neither of its neighbours is a word-start letter.
inline bool IsDotInWord(std::string_view line, size_t column)
{
    if (column == 0 || column >= line.size() || line[column] != '.')
        return false;
    const bool nextIsLetter = column + 1 < line.size() && IsWordStartLetter(line[column + 1]);
    return !IsWordStartLetter(line[column - 1]) && !nextIsLetter;
}

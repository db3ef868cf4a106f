#include "internal/Lexical.h"

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsHexDigit(char c)
{
    return IsAsciiDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f');
}

} // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

bool IsNumber(std::string_view word)
{
    if (word.size() > 2 && word[0] == '0' && word[1] == 'x') {
        for (char c : word.substr(2)) {
            if (!IsHexDigit(c))
                return false;
        }
        return true;
    }
    if (word.empty() || !IsAsciiDigit(word[0]))
        return false;
    for (char c : word.substr(1)) {
        if (!IsAsciiDigit(c) && c != '+' && c != '-' && c != '.' && c != 'E' && c != 'e')
            return false;
    }
    return true;
}

bool NextNonBlankIs(std::string_view line, size_t from, char wanted)
{
    while (from < line.size() && IsBlank(line[from]))
        ++from;
    return from < line.size() && line[from] == wanted;
}

size_t NextCharOffset(std::string_view line, size_t offset)
{
    unsigned char lead = static_cast<unsigned char>(line[offset]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t next = offset + 1;
    while (next < line.size() && next < offset + length &&
           (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80)
        ++next;
    return next;
}

bool IsDotInWord(std::string_view line, size_t column)
{
    if (column == 0 || column >= line.size() || line[column] != '.')
        return false;
    const bool nextIsLetter = column + 1 < line.size() && IsWordStartLetter(line[column + 1]);
    return !IsWordStartLetter(line[column - 1]) && !nextIsLetter;
}

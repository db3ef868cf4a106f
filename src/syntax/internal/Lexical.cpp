/*
 * Out-of-line word rules: ASCII case-insensitive equality, and the test for whether a word reads
 * as a number.
 */
#include "internal/Lexical.h"

namespace {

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
    // Only a lowercase "0x" followed by at least one character takes this branch. "0X1F" falls to
    // the decimal test and fails on "X".
    if (word.size() > 2 && word[0] == '0' && word[1] == 'x') {
        for (char c : word.substr(2)) {
            if (!IsHexDigit(c))
                return false;
        }
        return true;
    }
    if (word.empty() || !IsAsciiDigit(word[0]))
        return false;
    // Sign, dot and exponent characters are accepted anywhere after the first digit, so "1e+5"
    // passes and so does "1..2".
    for (char c : word.substr(1)) {
        if (!IsAsciiDigit(c) && c != '+' && c != '-' && c != '.' && c != 'E' && c != 'e')
            return false;
    }
    return true;
}

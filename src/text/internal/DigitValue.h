// The value of a digit character in a base up to 16, for character codes in patterns and
// replacement texts.
#pragma once

// -1 when c is no digit of the base.
inline int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

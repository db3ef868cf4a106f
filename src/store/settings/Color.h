// Colour values as the settings store keeps them: a 32-bit colour reference with red in the
// low byte, then green, then blue (0x00BBGGRR).
#pragma once

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

constexpr unsigned GetRValue(COLORREF color)
{
    return color & 0xFF;
}
constexpr unsigned GetGValue(COLORREF color)
{
    return (color >> 8) & 0xFF;
}
constexpr unsigned GetBValue(COLORREF color)
{
    return (color >> 16) & 0xFF;
}

// The width classes are ICU's, as the case tables of CharacterCase.cpp.
#include "CharacterWidth.h"

#include <unicode/uchar.h>

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
// Below the first combining mark every character takes one cell.
constexpr char32_t kFirstCombiningMark = 0x300;
constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kHangulJungseongFirst = 0x1160; // vowels and finals joining a syllable
constexpr char32_t kHangulJongseongLast = 0x11FF;

bool IsZeroWidth(UChar32 c)
{
    switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
        return true;
    default:
        return c == UChar32(kZeroWidthSpace) ||
               (c >= UChar32(kHangulJungseongFirst) && c <= UChar32(kHangulJongseongLast));
    }
}

} // namespace

int CharacterCells(char32_t codePoint)
{
    if (codePoint < kFirstCombiningMark || codePoint > kLastCodePoint)
        return 1;
    const auto c = static_cast<UChar32>(codePoint);
    if (IsZeroWidth(c))
        return 0;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

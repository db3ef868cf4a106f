// The case tables are ICU's, as for FoldCase.
#include "CharacterCase.h"

#include <unicode/uchar.h>

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

UChar32 AsIcu(char32_t codePoint)
{
    return static_cast<UChar32>(codePoint);
}

} // namespace

char32_t ToUpperCase(char32_t codePoint)
{
    // ASCII is mapped by arithmetic without calling ICU: 'a' to 'z' move down by 32, and every
    // other value below 0x80 stays as it is.
    if (codePoint < 0x80)
        return codePoint >= 'a' && codePoint <= 'z' ? codePoint - ('a' - 'A') : codePoint;
    // A value above 0x10FFFF is passed back unchanged and never reaches ICU.
    return codePoint > kLastCodePoint ? codePoint
                                      : static_cast<char32_t>(u_toupper(AsIcu(codePoint)));
}

char32_t ToLowerCase(char32_t codePoint)
{
    if (codePoint < 0x80)
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
    return codePoint > kLastCodePoint ? codePoint
                                      : static_cast<char32_t>(u_tolower(AsIcu(codePoint)));
}

bool IsUpperCase(char32_t codePoint)
{
    // The range test comes first, so no value outside Unicode reaches ICU, and any such value
    // answers false.
    return codePoint <= kLastCodePoint && u_isupper(AsIcu(codePoint));
}

bool IsLowerCase(char32_t codePoint)
{
    return codePoint <= kLastCodePoint && u_islower(AsIcu(codePoint));
}

bool IsLetterOrDigit(char32_t codePoint)
{
    return codePoint <= kLastCodePoint && u_isalnum(AsIcu(codePoint));
}

// The hex editor's byte classes and their default colours.
#include "HexColors.h"

#include <array>

namespace {

struct BYTE_CLASS_RANGE {
    uint8_t first;
    uint8_t last;
    int byteClass;
};

// An earlier range wins over a later one.
constexpr BYTE_CLASS_RANGE kByteClassRanges[] = {
    {0x20, 0x7E, CHexColors::ASCII},           {0x09, 0x0A, CHexColors::WHITESPACE},
    {0x0D, 0x0D, CHexColors::WHITESPACE},      {0x82, 0x8C, CHexColors::UPPER_PRINTABLE},
    {0x91, 0x9C, CHexColors::UPPER_PRINTABLE}, {0x9F, 0xFF, CHexColors::UPPER_PRINTABLE},
    {0x00, 0xFF, CHexColors::OTHER},
};

std::array<int, 256> MakeByteClasses()
{
    std::array<int, 256> classes{};
    classes.fill(-1);
    for (const BYTE_CLASS_RANGE& range : kByteClassRanges)
        for (int byte = range.first; byte <= range.last; ++byte)
            if (classes[byte] < 0)
                classes[byte] = range.byteClass;
    return classes;
}

} // namespace

CHexColors::CHexColors() : CColorTable("HexEdit\\Settings\\Colors", false)
{
    SetScheme(0);
}

int CHexColors::GetByteClass(uint8_t byte)
{
    static const std::array<int, 256> classes = MakeByteClasses();
    return classes[byte];
}

std::vector<COLORREF> CHexColors::GetSchemeColors(int /*scheme*/) const
{
    // Zero and control bytes in grey: a red of their own would read as a difference.
    return {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128), RGB(128, 128, 128)};
}

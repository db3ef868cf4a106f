#include "HexLayout.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

struct ADDRESS_FORMAT {
    uint64_t largestSize;
    int digits;
    int width;
};

// The address column by the content's size, the first that holds it.
constexpr ADDRESS_FORMAT HEX_FORMATS[] = {{0xFFFF, 4, 6}, {0xFFFFFF, 6, 9}, {UINT64_MAX, 8, 11}};
constexpr ADDRESS_FORMAT DECIMAL_FORMATS[] = {
    {9999, 4, 7},      {99999, 5, 8},      {999999, 6, 9},      {9999999, 7, 11},
    {99999999, 8, 12}, {999999999, 9, 13}, {UINT64_MAX, 10, 15}};

// Cells kept free between the widest address and the bytes.
constexpr int SPARE_CELLS = 2;

int DigitCount(uint64_t value, uint64_t base)
{
    int digits = 1;
    for (; value >= base; value /= base)
        ++digits;
    return digits;
}

// The widest format holds as many digits as the largest offset needs: the fixed widths of the
// table end at 32 bits, and larger offsets would run into the bytes.
template <size_t N>
ADDRESS_FORMAT FormatFor(const ADDRESS_FORMAT (&formats)[N], uint64_t size, uint64_t base)
{
    for (const ADDRESS_FORMAT& format : formats)
        if (size <= format.largestSize && &format != &formats[N - 1])
            return format;
    ADDRESS_FORMAT widest = formats[N - 1];
    const int digits = DigitCount(size, base);
    if (digits > widest.digits) {
        widest.digits = digits;
        widest.width = std::max(widest.width, digits + 1 + SPARE_CELLS);
    }
    return widest;
}

} // namespace

CHexLayout::CHexLayout(const HEX_LAYOUT_OPTIONS& options, uint64_t size)
    : m_options(options), m_size(size)
{
    const ADDRESS_FORMAT format = options.decimalAddresses ? FormatFor(DECIMAL_FORMATS, size, 10)
                                                           : FormatFor(HEX_FORMATS, size, 16);
    m_addressWidth = format.width;
    m_addressDigits = format.digits;
}

int CHexLayout::HexColumn(int index) const
{
    return m_addressWidth + 3 * index + index / m_options.groupSize;
}

int CHexLayout::CharacterColumn() const
{
    return m_addressWidth + 3 * m_options.rowSize + m_options.rowSize / m_options.groupSize;
}

int CHexLayout::RowWidth() const
{
    return CharacterColumn() + (m_options.characterArea ? m_options.rowSize : 0);
}

std::string CHexLayout::AddressText(uint64_t offset) const
{
    char text[32];
    if (m_options.decimalAddresses)
        std::snprintf(text, sizeof text, "%*" PRIu64 ":", m_addressDigits, offset);
    else
        std::snprintf(text, sizeof text, m_options.upperCase ? "%0*" PRIX64 ":" : "%0*" PRIx64 ":",
                      m_addressDigits, offset);
    return text;
}

std::string CHexLayout::ByteDigits(uint8_t byte) const
{
    const char* digits = m_options.upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 0xF]};
}

int CHexLayout::HexIndexAt(int column) const
{
    if (column < HexColumn(0) || column >= CharacterColumn())
        return -1;
    int index = m_options.rowSize - 1;
    while (index > 0 && HexColumn(index) > column)
        --index;
    return index;
}

char DisplayCharacter(uint8_t byte)
{
    return byte >= 32 && byte <= 126 ? char(byte) : '.';
}

namespace {

// `digits` with `separator` between groups of `size`, counted from the right.
std::string Grouped(const std::string& digits, size_t size, char separator)
{
    std::string result;
    for (size_t index = 0; index < digits.size(); ++index) {
        if (index > 0 && (digits.size() - index) % size == 0)
            result.push_back(separator);
        result.push_back(digits[index]);
    }
    return result;
}

} // namespace

std::string SelectionLengthText(uint64_t length, bool decimalAddresses, bool upperCase)
{
    const std::string decimal = Grouped(std::to_string(length), 3, ',');
    if (decimalAddresses)
        return decimal;
    char hex[32];
    std::snprintf(hex, sizeof hex, upperCase ? "%" PRIX64 : "%" PRIx64, length);
    // Below 10 the two numbers read alike, and the "h" is left out.
    return Grouped(hex, 4, ' ') + (length < 10 ? " (" : "h (") + decimal + ")";
}

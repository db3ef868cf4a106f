// Where things sit in a hex editing pane, in character cells: the address column, each
// byte's two digits and its character, and the address text of a row.
#pragma once

#include <cstdint>
#include <string>

struct HEX_LAYOUT_OPTIONS {
    int rowSize = 16;  // bytes per row
    int groupSize = 4; // bytes per group
    bool decimalAddresses = false;
    bool characterArea = true;
    bool upperCase = true;

    bool operator==(const HEX_LAYOUT_OPTIONS&) const = default;
};

class CHexLayout {
public:
    CHexLayout() = default;
    CHexLayout(const HEX_LAYOUT_OPTIONS& options, uint64_t size);

    const HEX_LAYOUT_OPTIONS& Options() const { return m_options; }
    // The address column's width, its colon included.
    int AddressWidth() const { return m_addressWidth; }
    // The column of byte `index` of a row's first hex digit.
    int HexColumn(int index) const;
    // The column where the characters begin.
    int CharacterColumn() const;
    // The width of a row, the character area included when it is shown.
    int RowWidth() const;
    // Rows of the content: the last row holds the end position.
    uint64_t RowCount() const { return m_size / uint64_t(m_options.rowSize) + 1; }
    // The address text of the row that starts at `offset`, e.g. "0010:".
    std::string AddressText(uint64_t offset) const;
    // The two digits of a byte.
    std::string ByteDigits(uint8_t byte) const;
    // The byte index of a row under column `column` of the hex area, or -1 outside it.
    int HexIndexAt(int column) const;

private:
    HEX_LAYOUT_OPTIONS m_options;
    uint64_t m_size = 0;
    int m_addressWidth = 6;
    int m_addressDigits = 4;
};

// The character shown for a byte: itself for 32 to 126, "." otherwise.
char DisplayCharacter(uint8_t byte);

// The length of a selection as the pane tells it: in decimal with thousands separators with
// decimal addresses, otherwise hexadecimal grouped by four digits with the decimal after it,
// e.g. "1 0000h (65,536)".
std::string SelectionLengthText(uint64_t length, bool decimalAddresses, bool upperCase);

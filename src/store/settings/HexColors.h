// Colours of the hex editor: every byte value belongs to one of four classes, and the class
// selects its colour.
#pragma once

#include "ColorTable.h"

#include <cstdint>

// Section "HexEdit\Settings\Colors", 5 colours; index 0 belongs to no class.
class CHexColors : public CColorTable {
public:
    enum Index { UNUSED, ASCII, WHITESPACE, UPPER_PRINTABLE, OTHER, COLOR_COUNT };

    CHexColors();

    // The colour class of a byte: ASCII 0x20-0x7E, WHITESPACE tab, line feed and carriage
    // return, UPPER_PRINTABLE 0x82-0x8C, 0x91-0x9C and 0x9F-0xFF, OTHER the rest.
    static int GetByteClass(uint8_t byte);
    COLORREF GetByteColor(uint8_t byte) const { return GetColor(GetByteClass(byte)); }

protected:
    std::vector<COLORREF> GetSchemeColors(int scheme) const override;
};

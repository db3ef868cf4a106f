// Where a hex pane puts its columns and how it writes addresses and selection lengths.
#include "hex/HexLayout.h"

#include <gtest/gtest.h>

TEST(HexLayoutTest, TheAddressColumnGrowsWithTheSize)
{
    struct {
        uint64_t size;
        bool decimal;
        bool upper;
        uint64_t offset;
        const char* text;
        int width;
    } const cases[] = {
        {0xFFFF, false, true, 0xAB0, "0AB0:", 6},
        {0x10000, false, true, 0xAB0, "000AB0:", 9},
        {0x1000000, false, false, 0xAB0, "00000ab0:", 11},
        {0xFFFFFFFF, false, true, 0xAB0, "00000AB0:", 11},
        // Past 32 bits the column holds the largest offset's digits and two spare cells.
        {20ull << 30, false, true, 0x4FFFFFFF0, "4FFFFFFF0:", 12},
        {70ull << 30, false, true, 0, "0000000000:", 13},
        {2ull << 40, false, true, 0x1FFFFFFFFF0, "1FFFFFFFFF0:", 14},
        {2ull << 40, true, true, 42, "           42:", 16},
        {9999, true, true, 42, "  42:", 7},
        {10000, true, true, 42, "   42:", 8},
        {10000000, true, true, 42, "      42:", 12},
        {1000000000, true, true, 42, "        42:", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HEX_LAYOUT_OPTIONS options;
        options.decimalAddresses = c.decimal;
        options.upperCase = c.upper;
        const CHexLayout layout(options, c.size);
        EXPECT_EQ(layout.AddressText(c.offset), c.text);
        EXPECT_EQ(layout.AddressWidth(), c.width);
    }
}

TEST(HexLayoutTest, BytesAndCharactersSitInTheirColumns)
{
    const CHexLayout layout(HEX_LAYOUT_OPTIONS{}, 100);
    EXPECT_EQ(layout.HexColumn(0), 6);
    EXPECT_EQ(layout.HexColumn(4), 6 + 12 + 1);
    EXPECT_EQ(layout.CharacterColumn(), 6 + 52);
    EXPECT_EQ(layout.RowWidth(), 6 + 52 + 16);
    EXPECT_EQ(layout.RowCount(), 7u); // the last row holds the end position
    EXPECT_EQ(layout.HexIndexAt(5), -1);
    EXPECT_EQ(layout.HexIndexAt(6), 0);
    EXPECT_EQ(layout.HexIndexAt(18), 3); // the gap after a group belongs to its last byte
    EXPECT_EQ(layout.HexIndexAt(19), 4);
    EXPECT_EQ(layout.HexIndexAt(58), -1);
}

TEST(HexLayoutTest, SelectionLengthsAreWrittenInBothBases)
{
    EXPECT_EQ(SelectionLengthText(5, false, true), "5 (5)");
    EXPECT_EQ(SelectionLengthText(26, false, true), "1Ah (26)");
    EXPECT_EQ(SelectionLengthText(26, false, false), "1ah (26)");
    EXPECT_EQ(SelectionLengthText(65536, false, true), "1 0000h (65,536)");
    EXPECT_EQ(SelectionLengthText(1234567, true, true), "1,234,567");
}

// Colour schemes, their system colours, scheme recognition and the hex editor's byte
// classes.
#include "store/settings/DisplayMetrics.h"
#include "store/settings/FileCompareColors.h"
#include "store/settings/FixedDisplayMetrics.h"
#include "store/settings/FolderCompareColors.h"
#include "store/settings/HexColors.h"
#include "store/settings/SyntaxColors.h"

#include <gtest/gtest.h>

namespace {

// Display metrics for a dark desktop at 120 DPI. Anything it does not override comes from the
// fixed metrics it derives from.
class DarkDesktop : public CFixedDisplayMetrics {
public:
    COLORREF GetSystemColor(SystemColor color) const override
    {
        // Only the window colour is dark and every other system colour is light, so background and
        // text entries can be told apart.
        return color == SystemColor::Window ? RGB(30, 30, 30) : RGB(220, 220, 220);
    }
    int GetVerticalDpi() const override { return 120; }
};

TEST(ColorTable, SchemesAreRecognisedUntilAnEntryChanges)
{
    CFolderCompareColors colors;
    // A new table starts as the concise scheme. FindScheme names a scheme only while every entry
    // still matches one.
    EXPECT_EQ(colors.FindScheme(), CFolderCompareColors::SCHEME_CONCISE);
    colors.SetScheme(CFolderCompareColors::SCHEME_DETAILED);
    EXPECT_EQ(colors.FindScheme(), CFolderCompareColors::SCHEME_DETAILED);
    EXPECT_EQ(colors.GetColor(CFolderCompareColors::BACKGROUND_DIFFERENT), RGB(166, 202, 240));
    CFolderCompareColors detailed;
    detailed.SetScheme(CFolderCompareColors::SCHEME_DETAILED);
    // Two tables set to the same scheme compare equal through operator==.
    EXPECT_TRUE(colors == detailed);

    // One entry set to a colour no scheme uses is enough for FindScheme to return -1 and for the
    // table to differ from the untouched detailed one.
    colors.SetColor(CFolderCompareColors::BACKGROUND_REMOVED, RGB(1, 1, 1));
    EXPECT_EQ(colors.FindScheme(), -1);
    EXPECT_FALSE(colors == detailed);

    CFileCompareColors text;
    // File compare colours have their own defaults and schemes, separate from the folder table's.
    EXPECT_EQ(text.GetColor(CFileCompareColors::BACKGROUND_DIFFERENT), RGB(255, 224, 224));
    text.SetScheme(CFileCompareColors::SCHEME_DETAILED);
    EXPECT_EQ(text.GetColor(CFileCompareColors::BACKGROUND_INSERTED), RGB(192, 220, 192));
}

TEST(ColorTable, BoldFlagsTakePartInEquality)
{
    CSyntaxColors colors;
    CSyntaxColors defaults;
    EXPECT_TRUE(colors.IsBold(CSyntaxColors::COLORINDEX_KEYWORD));
    // Bold flags count like colours: turning one off makes the table match no scheme and differ
    // from the defaults. SetScheme(0) restores the flags along with the colours.
    colors.SetBold(CSyntaxColors::COLORINDEX_KEYWORD, false);
    EXPECT_FALSE(colors == defaults);
    EXPECT_EQ(colors.FindScheme(), -1);
    colors.SetScheme(0);
    EXPECT_TRUE(colors == defaults);
}

TEST(ColorTable, SystemColoursAndFontHeightsComeFromTheInstalledMetrics)
{
    // The metrics are global. Tables and font heights computed while DarkDesktop is installed use
    // its colours and DPI, and SetDisplayMetrics(nullptr) returns to the fixed metrics.
    SetDisplayMetrics(std::make_shared<DarkDesktop>());
    CSyntaxColors colors;
    CFolderCompareColors folder;
    int twelvePoints = FontHeightFromPoints(12);
    int eightPoints = FontHeightFromPoints(8);
    SetDisplayMetrics(nullptr);

    // The colours stay dark after the metrics are reset, so a table takes its system colours when
    // it is built, not on each GetColor call.
    EXPECT_EQ(colors.GetColor(CSyntaxColors::COLORINDEX_BACKGROUND), RGB(30, 30, 30));
    EXPECT_EQ(colors.GetColor(CSyntaxColors::COLORINDEX_NORMALTEXT), RGB(220, 220, 220));
    EXPECT_EQ(folder.GetColor(CFolderCompareColors::BACKGROUND_IDENTICAL), RGB(30, 30, 30));
    // At 120 DPI a point is 120/72 pixels. 12 points give 20 pixels and 8 points give 13.33,
    // rounded to 13, and the height is returned negative.
    EXPECT_EQ(twelvePoints, -20);
    EXPECT_EQ(eightPoints, -13);
    // With the fixed metrics (96 DPI) again.
    EXPECT_EQ(FontHeightFromPoints(12), -16);
    // At 96 DPI, 12 points give 16 and 8 points give 10.67, rounded to 11. Heights therefore round
    // to the nearest pixel, not down.
    EXPECT_EQ(FontHeightFromPoints(8), -11);
    // A table built after the reset uses the fixed metrics' window colour.
    EXPECT_EQ(CSyntaxColors().GetColor(CSyntaxColors::COLORINDEX_BACKGROUND), RGB(255, 255, 255));
}

TEST(ColorTable, HexByteClassesFollowTheRangeOrder)
{
    struct ByteClass {
        int byte;
        int byteClass;
    };
    // Neighbouring rows bracket the edge of a range. Tab, line feed and carriage return are
    // whitespace but 0x0B is not, 0x20 to 0x7E are ASCII, and above 0x81 the upper printable
    // ranges are broken by other bytes such as 0x8D, 0x90, 0x9D and 0x9E.
    const ByteClass cases[] = {
        {0x00, CHexColors::OTHER},           {0x08, CHexColors::OTHER},
        {0x09, CHexColors::WHITESPACE},      {0x0A, CHexColors::WHITESPACE},
        {0x0B, CHexColors::OTHER},           {0x0D, CHexColors::WHITESPACE},
        {0x1F, CHexColors::OTHER},           {0x20, CHexColors::ASCII},
        {0x7E, CHexColors::ASCII},           {0x7F, CHexColors::OTHER},
        {0x81, CHexColors::OTHER},           {0x82, CHexColors::UPPER_PRINTABLE},
        {0x8C, CHexColors::UPPER_PRINTABLE}, {0x8D, CHexColors::OTHER},
        {0x90, CHexColors::OTHER},           {0x91, CHexColors::UPPER_PRINTABLE},
        {0x9C, CHexColors::UPPER_PRINTABLE}, {0x9D, CHexColors::OTHER},
        {0x9E, CHexColors::OTHER},           {0x9F, CHexColors::UPPER_PRINTABLE},
        {0xFF, CHexColors::UPPER_PRINTABLE},
    };
    // The streamed byte names the failing row in hex.
    for (const ByteClass& entry : cases)
        EXPECT_EQ(CHexColors::GetByteClass(static_cast<uint8_t>(entry.byte)), entry.byteClass)
            << "byte 0x" << std::hex << entry.byte;
    CHexColors colors;
    // GetByteColor gives the colour of the byte's class: tab is whitespace and 0xA0 falls in the
    // upper printable range.
    EXPECT_EQ(colors.GetByteColor('\t'), RGB(0, 128, 0));
    EXPECT_EQ(colors.GetByteColor(0xA0), RGB(0, 0, 128));
}

} // namespace

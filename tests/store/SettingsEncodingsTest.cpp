// The text forms of fonts, dates, attribute sets and type sets, with malformed input.
#include "store/settings/SettingsEncodings.h"
#include "platform/FileSystem.h"
#include "store/session/FilterParts.h"
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

struct FontCase {
    const char* name;
    const char* text;
    bool taken;
    CLogFont expected;
};

void PrintTo(const FontCase& row, std::ostream* out)
{
    *out << row.name;
}

// Reader defaults of every case: height 14, weight 400, upright, character set 1.
const CLogFont kReaderDefaults{"", 14, 400, false, 1};
const CLogFont kUnchanged{"Unchanged", 1, 2, true, 3};

class FontParsing : public testing::TestWithParam<FontCase> {};

// An accepted string changes only the fields it carries, and a rejected one leaves the font
// untouched.
TEST_P(FontParsing, TakesWhatTheStringCarries)
{
    const FontCase& row = GetParam();
    // Accepted rows start from the reader defaults, so a missing or unparsable field must come out
    // as 14, 400, upright, 1. Rejected rows start from kUnchanged, whose every field differs from
    // those defaults, so any field a rejected string overwrote would show.
    CLogFont font = row.taken ? kReaderDefaults : kUnchanged;
    EXPECT_EQ(ParseFont(row.text, font), row.taken);
    EXPECT_EQ(font, row.expected);
}

// Fields come in the order face, height, weight, italic flag, character set, split on '|'. An
// empty face rejects the whole string. Fields that are empty or not wholly numeric ("x12", "7oo")
// keep the starting value, and anything after the fifth field is dropped. In the "full" row, "1"
// sets italic and the height stays negative.
INSTANTIATE_TEST_SUITE_P(
    Settings, FontParsing,
    testing::Values(
        FontCase{"full", "Courier New|-16|700|1|0", true, {"Courier New", -16, 700, true, 0}},
        FontCase{"face_alone", "Terminal", true, {"Terminal", 14, 400, false, 1}},
        FontCase{"empty_fields_keep_defaults", "Mono||700||", true, {"Mono", 14, 700, false, 1}},
        FontCase{"garbage_numbers_keep_defaults",
                 "Mono|x12|7oo|yes|-",
                 true,
                 {"Mono", 14, 400, false, 1}},
        FontCase{
            "extra_fields_ignored", "Mono|10|400|0|2|99|junk", true, {"Mono", 10, 400, false, 2}},
        FontCase{"empty_face_ignored", "|12|700|1|0", false, kUnchanged},
        FontCase{"empty_string_ignored", "", false, kUnchanged},
        FontCase{"separators_only_ignored", "||||", false, kUnchanged}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

TEST(SettingsEncodings, FontStringRoundTrips)
{
    CLogFont font{"DejaVu Sans Mono", -13, 700, true, 255};
    // Italic is written as 1, and a negative height and character set 255 are written as they are.
    EXPECT_EQ(FormatFont(font), "DejaVu Sans Mono|-13|700|1|255");
    CLogFont read = kReaderDefaults;
    ASSERT_TRUE(ParseFont(FormatFont(font), read));
    EXPECT_EQ(read, font);
}

// Month and day may be unpadded. 2000-02-29 is valid because 2000, divisible by 400, is a leap
// year.
TEST(SettingsEncodings, DateIsLocalMidnightAndRoundTrips)
{
    EXPECT_EQ(ParseDate("2008-03-01"), LocalMidnight(2008, 3, 1));
    EXPECT_EQ(ParseDate("2008-3-1"), LocalMidnight(2008, 3, 1));
    EXPECT_EQ(ParseDate("2000-02-29"), LocalMidnight(2000, 2, 29));
    EXPECT_EQ(FormatDate(LocalMidnight(2008, 3, 1)), "2008-03-01");
    // A time during the day is stored as its day.
    EXPECT_EQ(FormatDate(LocalMidnight(2010, 12, 31) + 15 * 3600), "2010-12-31");
    // Zero formats as the empty string, which the next test parses back to zero, so the absence of
    // a date survives a round trip.
    EXPECT_EQ(FormatDate(0), "");
}

TEST(SettingsEncodings, MalformedDatesGiveNoDate)
{
    // These strings are rejected: too few or too many parts, non-digits, empty parts, month 0 or
    // 13, a day past the end of its month, blanks or a sign around the text, and a year too large.
    // 2100 is not a leap year because it is divisible by 100 but not by 400.
    for (const char* text : {"", "2-3", "x-1-2010", "2010-1-x", "2010--1", "2010-1-", "2010-13-01",
                             "2010-00-10", "2010-02-31", "2100-02-29", "2010-04-31", "2010-1-2-3",
                             " 2010-1-2", "2010-1-2 ", "+2010-1-2", "99999999999-1-1"})
        EXPECT_EQ(ParseDate(text), 0) << '"' << text << '"';
}

TEST(SettingsEncodings, AttributeSets)
{
    EXPECT_EQ(FormatAttributeSet(0), "");
    EXPECT_EQ(FormatAttributeSet(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), "SH");
    // 0x27 is read-only, hidden, system and archive. Letters always come out in the order R, A, S,
    // H, and the directory bit has no letter, so it is dropped.
    EXPECT_EQ(FormatAttributeSet(0x27 | FILE_ATTRIBUTE_DIRECTORY), "RASH");
    EXPECT_EQ(ParseAttributeSet("RASH"), 0x27u);
    EXPECT_EQ(ParseAttributeSet("HSAR"), 0x27u);
    EXPECT_EQ(ParseAttributeSet("hs"), 0u);
    // Letters are case-sensitive, and every other character is skipped, so only the 'H' counts
    // here.
    EXPECT_EQ(ParseAttributeSet("x-H;y"), FILE_ATTRIBUTE_HIDDEN);
}

TEST(SettingsEncodings, TypeSets)
{
    EXPECT_EQ(FormatTypeSet(CTypeFilter::FTF_TEXT | CTypeFilter::FTF_BINARY), "Text;Binary");
    // Names are written in the fixed order Text, Binary, Directory, joined by ';'.
    EXPECT_EQ(FormatTypeSet(0x7), "Text;Binary;Directory");
    EXPECT_EQ(FormatTypeSet(0), "");
    EXPECT_EQ(ParseTypeSet("Text;Binary"), CTypeFilter::FTF_TEXT | CTypeFilter::FTF_BINARY);
    // Unknown names and empty entries are skipped. Matching is exact in case and does not trim
    // blanks, so the whole string in the next line yields no flags.
    EXPECT_EQ(ParseTypeSet("Directory;Unknown;;"), CTypeFilter::FTF_DIRECTORY);
    EXPECT_EQ(ParseTypeSet("text;BINARY; Text"), 0u);
}

} // namespace

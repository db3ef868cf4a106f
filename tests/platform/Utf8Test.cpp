/*
 * Checks the UTF-8 helpers against each other and against fixed byte strings. One decoded
 * character round-trips through encoding. Invalid input is consumed one byte at a time. Escaped
 * bytes never read as text and unescape back to the raw byte. Visible-text escaping, UTF-16
 * conversion and simple case folding are checked the same way, and the folded comparison and the
 * folded copy must agree.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

// One decoder case: the input bytes, the expected code point (kInvalidCodePoint for malformed
// input) and how many bytes the decoder should consume.
struct DecodeRow {
    const char* name;
    std::string bytes;
    char32_t codePoint;
    // Every invalid row expects 1, so a caller resumes at the next byte rather than skipping a
    // whole broken sequence.
    size_t length;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const DecodeRow& row, std::ostream* out)
{
    *out << row.name;
}

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeRow> {};

TEST_P(Utf8DecodeTest, DecodesOnlyWellFormedSequences)
{
    const DecodeRow& row = GetParam();
    // Decodes only at offset 0; bytes after the first character are never examined here.
    UTF8_CHAR decoded = DecodeUtf8(row.bytes, 0);
    EXPECT_EQ(decoded.codePoint, row.codePoint);
    EXPECT_EQ(decoded.length, row.length);
    // Only valid rows can be re-encoded; the check compares against the consumed prefix, so an
    // encoder that writes extra or different bytes fails.
    if (row.codePoint != kInvalidCodePoint) {
        std::string encoded;
        AppendUtf8(encoded, row.codePoint);
        EXPECT_EQ(encoded, row.bytes.substr(0, row.length));
    }
}

// Short alias keeping the invalid rows of the table on one line each.
constexpr char32_t X = kInvalidCodePoint;

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8DecodeTest,
    ::testing::Values(DecodeRow{"ascii", "A", U'A', 1}, DecodeRow{"two bytes", "\xC3\xA9", 0xE9, 2},
                      DecodeRow{"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
                      DecodeRow{"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
                      DecodeRow{"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
                      DecodeRow{"overlong slash", "\xC0\xAF", X, 1},
                      DecodeRow{"overlong two", "\xC1\xBF", X, 1},
                      DecodeRow{"overlong three", "\xE0\x80\xAF", X, 1},
                      DecodeRow{"overlong four", "\xF0\x80\x80\xAF", X, 1},
                      DecodeRow{"high surrogate", "\xED\xA0\x80", X, 1},
                      DecodeRow{"escaped byte", "\xED\xB3\xBF", X, 1},
                      DecodeRow{"above U+10FFFF", "\xF4\x90\x80\x80", X, 1},
                      DecodeRow{"five-byte lead", "\xF8\x88\x80\x80\x80", X, 1},
                      DecodeRow{"stray continuation", "\x80", X, 1},
                      DecodeRow{"cut sequence", "\xE2\x82", X, 1},
                      DecodeRow{"broken continuation", "\xC3\x41", X, 1}),
    [](const auto& info) {
        // gtest test names may hold only letters, digits and underscores, so "above U+10FFFF"
        // becomes "above_U_10FFFF"; the cast keeps isalnum from receiving a negative char for high
        // bytes.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

struct VisibleRow {
    const char* name;
    std::string text;
    std::string visible;
};

std::string EscapedByte(unsigned char byte)
{
    std::string text;
    AppendEscapedByte(text, byte);
    return text;
}

// Names and messages as a person sees them: nothing hidden, nothing that looks like something
// else, and two different texts never alike.
TEST(Utf8VisibleTest, EscapesWhatCannotBeSeenAndNothingElse)
{
    // Literals are split where a hex escape is followed by a letter such as e, because the escape
    // would otherwise swallow that hex digit.
    const VisibleRow rows[] = {
        {"plain", "caf\xC3\xA9 \xE2\x82\xAC.txt", "caf\xC3\xA9 \xE2\x82\xAC.txt"},
        {"backslash", "a\\b", "a\\\\b"},
        {"line controls", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"other C0 and DEL", "\x1B[0m\x7F\x01", "\\x1B[0m\\x7F\\x01"},
        {"invalid bytes stay apart", "bad\xFF bad\xFE", "bad\\xFF bad\\xFE"},
        {"cut sequence at the end", "a\xE2\x82", "a\\xE2\\x82"},
        {"escaped byte as its byte", "x" + EscapedByte(0xFF), "x\\xFF"},
        {"C1 control", "a\xC2\x85z", "a\\u0085z"},
        {"right-to-left override",
         "txt.\xE2\x80\xAE"
         "exe",
         "txt.\\u202Eexe"},
        {"isolates and marks", "\xE2\x81\xA6\xE2\x80\x8F\xD8\x9C", "\\u2066\\u200F\\u061C"},
        {"letter next to the bidi block", "\xE2\x80\xAF", "\xE2\x80\xAF"},
    };
    for (const VisibleRow& row : rows)
        EXPECT_EQ(VisibleText(row.text), row.visible) << row.name;
}

TEST(Utf8VisibleTest, LinesKeepTabsAndBackslashesAndOtherCodePagesTheirBytes)
{
    // KEEP_TAB leaves tabs and backslashes alone, so only the trailing byte is reported: a=0,
    // tab=1, b=2, backslash=3, n=4, so the byte is at 5. SINGLE_BYTE accepts high bytes as
    // code-page text but still flags the control byte at 4.
    VISIBLE_ESCAPE found;
    EXPECT_FALSE(FindVisibleEscape("a\tb\\n", 0, VISIBLE_KEEP_TAB, found));
    ASSERT_TRUE(FindVisibleEscape("a\tb\\n\xFF", 0, VISIBLE_KEEP_TAB, found));
    EXPECT_EQ(found.pos, 5u);
    EXPECT_EQ(found.length, 1u);
    EXPECT_EQ(found.Escape(), "\\xFF");
    EXPECT_FALSE(FindVisibleEscape("caf\xE9\xFF", 0, VISIBLE_SINGLE_BYTE, found));
    ASSERT_TRUE(FindVisibleEscape("caf\xE9\x1B", 0, VISIBLE_SINGLE_BYTE, found));
    EXPECT_EQ(found.pos, 4u);
}

TEST(Utf8Test, CountsEveryByteThatStartsNoCharacter)
{
    EXPECT_EQ(CountInvalidUtf8(""), 0u);
    EXPECT_EQ(CountInvalidUtf8("plain ascii, longer than one word of eight bytes"), 0u);
    // Two 16-byte ASCII runs surround one invalid byte and one valid two-byte character, so the
    // count is 1.
    EXPECT_EQ(CountInvalidUtf8("0123456789abcdef\xFF"
                               "0123456789abcdef\xC3\xA9"),
              1u);
    // Each byte of a rejected sequence counts on its own: 2 from the overlong pair, 3 from the
    // surrogate, 0 for the space, 2 from the cut sequence, giving 7.
    EXPECT_EQ(CountInvalidUtf8("\xC0\xAF\xED\xA0\x80 \xE2\x82"), 7u);
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("caf\xC3"));
}

TEST(Utf8Test, EscapedBytesRoundTripAndNeverDecodeAsText)
{
    // Every byte value gets a fixed-length escape that decodes back to it and is itself invalid
    // UTF-8, so an escape can never be mistaken for real text.
    for (int value = 0; value < 256; ++value) {
        std::string text;
        AppendEscapedByte(text, static_cast<unsigned char>(value));
        ASSERT_EQ(text.size(), kEscapedByteLength);
        unsigned char byte = 0;
        ASSERT_TRUE(DecodeEscapedByte(text, 0, byte));
        EXPECT_EQ(byte, value);
        EXPECT_FALSE(IsValidUtf8(text));
    }
    std::string mixed = "a";
    AppendEscapedByte(mixed, 0xFF);
    mixed += "\xED\x9F\xBF"; // U+D7FF is a character, not an escape
    AppendEscapedByte(mixed, 0x00);
    std::string bytes;
    AppendUnescaped(bytes, mixed);
    // The explicit length 6 keeps the trailing NUL, which the C-string constructor would drop.
    EXPECT_EQ(bytes, std::string("a\xFF\xED\x9F\xBF\0", 6));
    unsigned char byte = 0;
    // A real character and a truncated prefix must both be rejected as escapes.
    EXPECT_FALSE(DecodeEscapedByte("\xED\x9F\xBF", 0, byte));
    EXPECT_FALSE(DecodeEscapedByte("\xED\xB0", 0, byte));
}

TEST(Utf8Test, Utf16ConversionPairsSurrogatesAndReplacesLoneOnes)
{
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    // A lone surrogate becomes the 3-byte replacement character without swallowing the following
    // 'b'; the literal is split so that b is not read as a hex digit.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD"
                                                               "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("a\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xD83D, 0xDE00}));
    // Matches the one-byte-per-error rule: the two bytes of an overlong pair give two replacement
    // characters.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));
}

struct FoldRow {
    const char* left;
    const char* right;
    bool equal;
};

TEST(Utf8Test, CaseFoldingIsUnicodeSimpleFolding)
{
    // Each row must give the same answer from EqualsFolded and from comparing two FoldCase
    // results.
    const FoldRow rows[] = {
        {"ABC", "abc", true},
        {"\xC3\x84rger", "\xC3\xA4RGER", true}, // Ä ä
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x82\xC3\x93"
         "D\xC5\xB9",
         true},                                                         // Polish
        {"\xCE\xA3\xCE\xB9\xCF\x82", "\xCF\x83\xCE\x99\xCE\xA3", true}, // final sigma
        {"\xD0\x81\xD0\xB6", "\xD1\x91\xD0\x96", true},                 // Ё ж
        {"\xE1\xBA\x9E", "\xC3\x9F", true}, // capital sharp s folds to ß
        {"\xC3\x9F", "ss", false},          // simple folding: no expansion
        {"K", "\xE2\x84\xAA", true},        // Kelvin sign
        {"a\xFF", "A\xFF", true},           // invalid bytes kept, equal to themselves
        {"a\xFF", "a\xFE", false},
        {"abc", "abd", false},
        {"ab", "abc", false},
        {"xY\xC3\xA4z", "Xy\xC3\x84Z", true}, // folded ASCII start, then beyond ASCII
    };
    for (const FoldRow& row : rows) {
        EXPECT_EQ(EqualsFolded(row.left, row.right), row.equal) << row.left << " / " << row.right;
        EXPECT_EQ(FoldCase(row.left) == FoldCase(row.right), row.equal) << row.left;
    }
    EXPECT_LT(CompareFolded("apple", "Banana"), 0);
    // Whatever folding does, the invalid byte must sort after the three-byte character that shares
    // the prefix "b".
    EXPECT_GT(CompareFolded("b\xFF", "b\xE2\x82\xAC"), 0);
}

} // namespace

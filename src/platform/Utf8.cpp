// Strict UTF-8, UTF-16 conversion, escaped bytes and case folding; the fold is ICU's
// u_foldCase, which carries the Unicode case-folding table.
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unicode/uchar.h>

namespace {

// Bytes that are not valid UTF-8 are kept as code points 0xDC00 + byte, which are lone surrogates
// that DecodeUtf8 always rejects; byte 0x80 becomes U+DC80, written ED B2 80.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;
// The top bit of each of eight bytes: a word ANDed with it is zero only when all eight bytes are
// ASCII.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// No range check, because AppendEscapedByte writes surrogate code points that AppendUtf8's assert
// refuses.
void AppendUtf8Unchecked(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The folded code point at text[pos] (advancing pos); an invalid byte sorts after every
// code point as 0x110000 + byte.
char32_t NextFolded(std::string_view text, size_t& pos)
{
    UTF8_CHAR decoded = DecodeUtf8(text, pos);
    char32_t value = decoded.codePoint == kInvalidCodePoint
                         ? 0x110000 + static_cast<unsigned char>(text[pos])
                         : FoldCase(decoded.codePoint);
    pos += decoded.length;
    return value;
}

} // namespace

// Lead bytes below 0xC2 (continuations and the always-overlong C0, C1) or above 0xF4 fail, as does
// a sequence cut off by the end of the text; failures return the default UTF8_CHAR, recognised by
// kInvalidCodePoint.
UTF8_CHAR DecodeUtf8(std::string_view text, size_t pos)
{
    assert(pos < text.size() && "decode position out of range");
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() - pos < length) {
        return {};
    }
    // Keeps the lead's payload bits, 0x1F, 0x0F or 0x07 by length: C3 A9 gives 0x03, then (0x03 <<
    // 6) | 0x29 = 0xE9.
    char32_t codePoint = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k))) {
            return {};
        }
        codePoint = (codePoint << 6) | (byte(k) & 0x3F);
    }
    // Overlong forms fall below the smallest value for their length (E0 80 80 decodes to 0, under
    // 0x800); surrogates, escaped bytes among them, fail too.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || IsSurrogate(codePoint)) {
        return {};
    }
    return {codePoint, length};
}

size_t CountInvalidUtf8(std::string_view text)
{
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Plain ASCII, eight bytes at a time: most text is mostly that.
        uint64_t word = 0;
        // memcpy reads the word without alignment demands; the first word with a high byte is then
        // decoded character by character.
        while (pos + sizeof word <= text.size() &&
               (std::memcpy(&word, text.data() + pos, sizeof word), (word & kHighBits) == 0)) {
            pos += sizeof word;
        }
        if (pos == text.size()) {
            break;
        }
        UTF8_CHAR decoded = DecodeUtf8(text, pos);
        count += decoded.codePoint == kInvalidCodePoint ? 1 : 0;
        pos += decoded.length;
    }
    return count;
}

bool IsValidUtf8(std::string_view text)
{
    return CountInvalidUtf8(text) == 0;
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    assert(codePoint <= 0x10FFFF && !IsSurrogate(codePoint) && "not a Unicode scalar value");
    AppendUtf8Unchecked(out, codePoint);
}

void AppendEscapedByte(std::string& out, unsigned char byte)
{
    AppendUtf8Unchecked(out, kEscapeBase + byte);
}

// Accepts only what AppendEscapedByte writes: ED, then B0 to B3 holding the byte's top two bits,
// then a continuation byte holding its low six; ED B2 80 gives (2 << 6) | 0 = 0x80.
bool DecodeEscapedByte(std::string_view text, size_t pos, unsigned char& byte)
{
    if (text.size() - pos < kEscapedByteLength || text[pos] != '\xED') {
        return false;
    }
    auto second = static_cast<unsigned char>(text[pos + 1]);
    auto third = static_cast<unsigned char>(text[pos + 2]);
    if (second < 0xB0 || second > 0xB3 || !IsContinuation(third)) {
        return false;
    }
    byte = static_cast<unsigned char>(((second & 0x03) << 6) | (third & 0x3F));
    return true;
}

// An ED that starts no escape is stepped over by one and copied with the run around it, so real
// characters led by ED stay whole.
void AppendUnescaped(std::string& out, std::string_view text)
{
    size_t done = 0;
    for (size_t pos = text.find('\xED'); pos != std::string_view::npos;
         pos = text.find('\xED', pos)) {
        unsigned char byte = 0;
        if (!DecodeEscapedByte(text, pos, byte)) {
            ++pos;
            continue;
        }
        out.append(text.substr(done, pos - done));
        out += static_cast<char>(byte);
        pos += kEscapedByteLength;
        done = pos;
    }
    out.append(text.substr(done));
}

// Needs a high surrogate followed by a low one: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600.
char32_t CombineSurrogates(char32_t high, char32_t low)
{
    if (high < 0xD800 || high > 0xDBFF || low < 0xDC00 || low > 0xDFFF) {
        return kInvalidCodePoint;
    }
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// An unpaired surrogate, including a high one at the end, becomes U+FFFD; a valid pair consumes
// both units.
std::string Utf16ToUtf8(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (!IsSurrogate(unit)) {
            AppendUtf8(text, unit);
            continue;
        }
        char32_t pair =
            i + 1 < units.size() ? CombineSurrogates(unit, units[i + 1]) : kInvalidCodePoint;
        if (pair != kInvalidCodePoint) {
            ++i;
        }
        AppendUtf8(text, pair != kInvalidCodePoint ? pair : kReplacement);
    }
    return text;
}

// Invalid bytes, escaped ones included, become U+FFFD and do not survive the way back; code points
// above U+FFFF are split into a pair, so 0x1F600 becomes D83D DE00.
std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        UTF8_CHAR decoded = DecodeUtf8(text, pos);
        char32_t codePoint =
            decoded.codePoint == kInvalidCodePoint ? kReplacement : decoded.codePoint;
        pos += decoded.length;
        if (codePoint < 0x10000) {
            units += static_cast<char16_t>(codePoint);
        } else {
            units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
    }
    return units;
}

// ASCII folds by arithmetic without calling ICU; the default simple fold maps one code point to
// one.
char32_t FoldCase(char32_t codePoint)
{
    if (codePoint < 0x80) {
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
    }
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(codePoint), U_FOLD_CASE_DEFAULT));
}

// Invalid bytes are copied unchanged; a folded character can take a different number of UTF-8
// bytes than the original.
std::string FoldCase(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        UTF8_CHAR decoded = DecodeUtf8(text, pos);
        if (decoded.codePoint == kInvalidCodePoint) {
            folded += text[pos];
        } else {
            AppendUtf8(folded, FoldCase(decoded.codePoint));
        }
        pos += decoded.length;
    }
    return folded;
}

// Compares folded code points: "abc" against "ABD" compares c with d and returns -1; when one text
// runs out with all characters so far equal, it sorts first.
int CompareFolded(std::string_view a, std::string_view b)
{
    // Names are mostly ASCII: their common ASCII start is folded byte by byte. Where it ends
    // both texts are at a character boundary.
    size_t ascii = 0;
    for (const size_t shorter = std::min(a.size(), b.size()); ascii < shorter; ++ascii) {
        const auto left = static_cast<unsigned char>(a[ascii]);
        const auto right = static_cast<unsigned char>(b[ascii]);
        // Stops at the first byte of 0x80 or more on either side; every earlier byte was ASCII, so
        // both positions start a character.
        if ((left | right) >= 0x80) {
            break;
        }
        const char32_t foldedLeft = FoldCase(char32_t{left});
        const char32_t foldedRight = FoldCase(char32_t{right});
        if (foldedLeft != foldedRight) {
            return foldedLeft < foldedRight ? -1 : 1;
        }
    }
    size_t posA = ascii;
    size_t posB = ascii;
    while (posA < a.size() && posB < b.size()) {
        char32_t left = NextFolded(a, posA);
        char32_t right = NextFolded(b, posB);
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    bool endA = posA == a.size();
    bool endB = posB == b.size();
    return endA == endB ? 0 : endA ? -1 : 1;
}

namespace {

// The bytes that may start a character written escaped: C0 controls, backslash, DEL and
// every byte from 0x80 up (a decoder decides those).
constexpr auto kEscapeCandidates = [] {
    // Built at compile time, so FindVisibleEscape passes every other byte with one lookup.
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[size_t(byte)] = byte < 0x20 || byte == '\\' || byte >= 0x7F;
    return table;
}();

// EscapeAt escapes these so they cannot change the display order of the text around them.
bool IsBidiControl(char32_t codePoint)
{
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// A format without a conversion ignores `value`; a negative snprintf result counts as no text.
void SetEscape(VISIBLE_ESCAPE& found, size_t pos, size_t length, const char* format, unsigned value)
{
    found.pos = pos;
    found.length = length;
    const int written = std::snprintf(found.text, sizeof found.text, format, value);
    found.textSize = size_t(std::max(written, 0));
}

// Whether the character at text[pos] is written escaped; fills `found` when it is.
bool EscapeAt(std::string_view text, size_t pos, unsigned flags, VISIBLE_ESCAPE& found)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    switch (byte) {
    case '\\':
        if (!(flags & VISIBLE_BACKSLASH))
            return false;
        SetEscape(found, pos, 1, "\\\\", 0);
        return true;
    case '\t':
        if (flags & VISIBLE_KEEP_TAB)
            return false;
        SetEscape(found, pos, 1, "\\t", 0);
        return true;
    case '\n':
        SetEscape(found, pos, 1, "\\n", 0);
        return true;
    case '\r':
        SetEscape(found, pos, 1, "\\r", 0);
        return true;
    default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F) {
        SetEscape(found, pos, 1, "\\x%02X", byte);
        return true;
    }
    // With VISIBLE_SINGLE_BYTE, bytes from 0x80 up are shown as they are and not decoded.
    if (byte < 0x80 || (flags & VISIBLE_SINGLE_BYTE))
        return false;
    unsigned char escaped = 0;
    // Checked before decoding, because DecodeUtf8 rejects an escape's surrogate and would show it
    // as three \x escapes instead of the one original byte.
    if (DecodeEscapedByte(text, pos, escaped)) {
        SetEscape(found, pos, kEscapedByteLength, "\\x%02X", escaped);
        return true;
    }
    const UTF8_CHAR decoded = DecodeUtf8(text, pos);
    if (decoded.codePoint == kInvalidCodePoint) {
        SetEscape(found, pos, 1, "\\x%02X", byte);
        return true;
    }
    if ((decoded.codePoint >= 0x80 && decoded.codePoint < 0xA0) ||
        IsBidiControl(decoded.codePoint)) {
        SetEscape(found, pos, decoded.length, "\\u%04X", unsigned(decoded.codePoint));
        return true;
    }
    return false;
}

} // namespace

// Without VISIBLE_SINGLE_BYTE, starting inside a character reports its continuation bytes as
// invalid ones.
bool FindVisibleEscape(std::string_view text, size_t from, unsigned flags, VISIBLE_ESCAPE& found)
{
    for (size_t pos = from; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (!kEscapeCandidates[byte]) {
            ++pos;
            continue;
        }
        if (EscapeAt(text, pos, flags, found))
            return true;
        // A character that stays: step over all of it, never into its middle.
        pos += byte < 0x80 || (flags & VISIBLE_SINGLE_BYTE) ? 1 : Utf8CharLength(text, pos);
    }
    return false;
}

// VISIBLE_BACKSLASH doubles a real backslash, so a literal backslash followed by n stays distinct
// from an escaped newline; tab is escaped too.
std::string VisibleText(std::string_view text)
{
    std::string visible;
    visible.reserve(text.size());
    VISIBLE_ESCAPE found;
    size_t at = 0;
    while (FindVisibleEscape(text, at, VISIBLE_BACKSLASH, found)) {
        visible.append(text, at, found.pos - at);
        visible.append(found.Escape());
        at = found.pos + found.length;
    }
    visible.append(text, at);
    return visible;
}

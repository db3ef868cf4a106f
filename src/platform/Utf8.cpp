// Strict UTF-8, UTF-16 conversion, escaped bytes and case folding; the fold is ICU's
// u_foldCase, which carries the Unicode case-folding table.
#include "Utf8.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <unicode/uchar.h>

namespace {

constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsSurrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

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
    char32_t codePoint = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k))) {
            return {};
        }
        codePoint = (codePoint << 6) | (byte(k) & 0x3F);
    }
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

char32_t CombineSurrogates(char32_t high, char32_t low)
{
    if (high < 0xD800 || high > 0xDBFF || low < 0xDC00 || low > 0xDFFF) {
        return kInvalidCodePoint;
    }
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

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

char32_t FoldCase(char32_t codePoint)
{
    if (codePoint < 0x80) {
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
    }
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(codePoint), U_FOLD_CASE_DEFAULT));
}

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

int CompareFolded(std::string_view a, std::string_view b)
{
    // Names are mostly ASCII: their common ASCII start is folded byte by byte. Where it ends
    // both texts are at a character boundary.
    size_t ascii = 0;
    for (const size_t shorter = std::min(a.size(), b.size()); ascii < shorter; ++ascii) {
        const auto left = static_cast<unsigned char>(a[ascii]);
        const auto right = static_cast<unsigned char>(b[ascii]);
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

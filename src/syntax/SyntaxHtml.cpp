#include "SyntaxHtml.h"

#include "SyntaxKindColors.h"

#include "platform/Utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct SPAN_CLASS {
    SyntaxKind kind;
    const char* name;
};

// The kinds written with a class of their own, in the order of the style rules.
constexpr SPAN_CLASS kSpanClasses[] = {
    {SyntaxKind::Keyword, "tk"},      {SyntaxKind::FunctionName, "tf"}, {SyntaxKind::Comment, "tc"},
    {SyntaxKind::Number, "tn"},       {SyntaxKind::Operator, "to"},     {SyntaxKind::String, "ts"},
    {SyntaxKind::Preprocessor, "tp"},
};

// The characters that must be written as entities, as a table: the scan of long texts
// tests one byte per character.
constexpr auto kMarkupCharacters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'<', '>', '&'})
        table[c] = true;
    return table;
}();

bool IsMarkupCharacter(char c)
{
    return kMarkupCharacters[static_cast<unsigned char>(c)];
}

// Where the first markup character at or after `at` is, or the end of `text`. Tests eight
// bytes at a time: a byte equal to a wanted one becomes zero, and the lowest zero byte of a
// word is found without a false match below it. The last bytes are tested as the last word of
// the text, its bytes before `at` cleared (a cleared byte matches nothing and borrows nothing).
size_t FindMarkup(std::string_view text, size_t at)
{
    constexpr size_t kWord = sizeof(uint64_t);
    if (std::endian::native != std::endian::little || text.size() < kWord) {
        while (at < text.size() && !IsMarkupCharacter(text[at]))
            ++at;
        return at;
    }
    constexpr uint64_t kOnes = 0x0101010101010101;
    auto markupBytes = [](const char* bytes, uint64_t keep) {
        uint64_t word;
        std::memcpy(&word, bytes, kWord);
        word &= keep;
        auto zeroBytes = [](uint64_t value) { return (value - kOnes) & ~value & kOnes * 0x80; };
        // "<" and ">" differ only in the bit 0x02.
        return zeroBytes((word | kOnes * 0x02) ^ kOnes * '>') | zeroBytes(word ^ kOnes * '&');
    };
    for (; at + kWord <= text.size(); at += kWord) {
        if (const uint64_t found = markupBytes(text.data() + at, ~uint64_t(0)))
            return at + size_t(std::countr_zero(found)) / 8;
    }
    if (at == text.size())
        return at;
    const size_t last = text.size() - kWord;
    const uint64_t found = markupBytes(text.data() + last, ~uint64_t(0) << 8 * (at - last));
    return found ? last + size_t(std::countr_zero(found)) / 8 : text.size();
}

} // namespace

std::string HtmlColor(COLORREF color)
{
    if (color == 0)
        return "0";
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

void AppendEscapedHtml(std::string& out, char c)
{
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    default:
        out += c;
    }
}

void AppendEscapedHtml(std::string& out, std::string_view text)
{
    // Runs without markup characters go in whole.
    for (size_t at = 0; at < text.size();) {
        const size_t run = FindMarkup(text, at);
        out.append(text.data() + at, run - at);
        if (run == text.size())
            break;
        AppendEscapedHtml(out, text[run]);
        at = run + 1;
    }
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscapedHtml(out, text);
    return out;
}

void AppendVisibleHtml(std::string& out, std::string_view text, bool utf8)
{
    const unsigned flags = VISIBLE_KEEP_TAB | (utf8 ? 0 : VISIBLE_SINGLE_BYTE);
    VISIBLE_ESCAPE found;
    size_t at = 0;
    while (FindVisibleEscape(text, at, flags, found)) {
        AppendEscapedHtml(out, text.substr(at, found.pos - at));
        out.append("<span class=\"te\">").append(found.Escape()).append("</span>");
        at = found.pos + found.length;
    }
    AppendEscapedHtml(out, text.substr(at));
}

std::string EscapeSpanStyle()
{
    return ".te { color:#ffffff; background-color:#808080; }\r\n";
}

const char* SyntaxSpanClassOf(SyntaxKind kind)
{
    for (const SPAN_CLASS& span : kSpanClasses) {
        if (span.kind == kind)
            return span.name;
    }
    return nullptr;
}

std::string SyntaxSpanStyles(const CSyntaxColors& colors)
{
    std::string rules;
    for (const SPAN_CLASS& span : kSpanClasses) {
        const int index = ColorIndexOfKind(span.kind);
        rules += std::string(".") + span.name + " { color:" + HtmlColor(colors.GetColor(index)) +
                 (colors.IsBold(index) ? "; font-weight:bold; }" : "; }") + "\r\n";
    }
    return rules;
}

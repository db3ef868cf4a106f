#include "TextReplacement.h"

#include "internal/DigitValue.h"
#include "platform/CharacterCase.h"
#include "platform/Utf8.h"

void CTextReplacement::AppendCased(std::string& out, std::string_view text, CASE_STATE& state)
{
    // Goes one UTF-8 character at a time. A pending one-shot change takes priority over the span's
    // change and is used up on the first character. This holds even for a character that does not
    // decode, which is then copied byte for byte unchanged.
    for (size_t pos = 0; pos < text.size();) {
        const UTF8_CHAR decoded = DecodeUtf8(text, pos);
        const CaseChange change = state.next != CaseChange::None ? state.next : state.span;
        state.next = CaseChange::None;
        if (decoded.codePoint == kInvalidCodePoint || change == CaseChange::None) {
            out.append(text.substr(pos, decoded.length));
        } else {
            AppendUtf8(out, change == CaseChange::Upper ? ToUpperCase(decoded.codePoint)
                                                        : ToLowerCase(decoded.codePoint));
        }
        pos += decoded.length;
    }
}

bool CTextReplacement::ReadCode(std::string_view text, size_t pos, int digits, int base,
                                char32_t& code)
{
    code = 0;
    // Every digit must be present and valid in base. For example, "\x41" gives 4 * 16 + 1 = 65,
    // while "\x4" at the end of the text fails because the second digit is missing.
    for (int i = 0; i < digits; ++i) {
        const int value =
            pos + size_t(i) < text.size() ? DigitValue(text[pos + size_t(i)], base) : -1;
        if (value < 0)
            return false;
        code = code * char32_t(base) + char32_t(value);
    }
    return true;
}

int CTextReplacement::Expand(const TEXT_MATCH& match, std::string& out, std::string& error) const
{
    out.clear();
    if (!m_expand) {
        out = m_text;
        return 0;
    }
    static constexpr std::pair<char, char> kControls[] = {
        {'a', '\a'}, {'b', '\b'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};
    static constexpr struct {
        char letter;
        int digits;
        int base;
    } kCodes[] = {{'d', 3, 10}, {'o', 3, 8}, {'x', 2, 16}};
    CASE_STATE state;
    const std::string_view text = m_text;
    for (size_t pos = 0; pos < text.size();) {
        // When find returns npos, the substring runs to the end. A backslash that is the last
        // character is kept as itself.
        const size_t plain = text.find('\\', pos);
        AppendCased(out, text.substr(pos, plain - pos), state);
        if (plain == std::string_view::npos || plain + 1 >= text.size()) {
            if (plain != std::string_view::npos)
                AppendCased(out, "\\", state);
            break;
        }
        const char c = text[plain + 1];
        pos = plain + 2;
        if (c >= '0' && c <= '9') {
            const size_t group = size_t(c - '0');
            // A group is a single digit, so "\12" is group 1 followed by "2". A group the match
            // does not have, or one that took no part, aborts the expansion with out already
            // partly filled.
            if (group >= match.groups.size() || !match.groups[group].Matched()) {
                error = "The replacement uses group " + std::string(1, c) +
                        ", which took no part in the match; nothing was replaced.";
                return -1;
            }
            const REGEXP_GROUP part = match.groups[group];
            AppendCased(out,
                        std::string_view(match.text)
                            .substr(size_t(part.start), size_t(part.end - part.start)),
                        state);
            continue;
        }
        if (c == 'U' || c == 'L' || c == 'E' || c == 'e') {
            state.span = c == 'U'   ? CaseChange::Upper
                         : c == 'L' ? CaseChange::Lower
                                    : CaseChange::None;
            continue;
        }
        if (c == 'u' || c == 'l') {
            state.next = c == 'u' ? CaseChange::Upper : CaseChange::Lower;
            continue;
        }
        std::string literal(1, c);
        for (auto [letter, control] : kControls)
            if (c == letter)
                literal = std::string(1, control);
        for (const auto& code : kCodes) {
            char32_t value = 0;
            // When the digits are missing or invalid, the letter stays as itself and the digits
            // are copied as plain text on the next turn, so "\xZ1" gives "xZ1".
            if (c == code.letter && ReadCode(text, pos, code.digits, code.base, value) &&
                value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                literal.clear();
                AppendUtf8(literal, value);
                pos += size_t(code.digits);
            }
        }
        AppendCased(out, literal, state);
    }
    return 0;
}

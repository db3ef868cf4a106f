#include "TextCaseChanger.h"

#include "EditAction.h"
#include "platform/CharacterCase.h"
#include "platform/Utf8.h"

namespace {

bool IsAsciiDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char32_t c)
{
    return IsLetterOrDigit(c) && !IsAsciiDigit(c);
}

bool IsBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

int CTextCaseChanger::Action() const
{
    switch (m_change) {
    case CaseChange::Lower:
        return EditAction::Lowercase;
    case CaseChange::Upper:
        return EditAction::Uppercase;
    case CaseChange::Invert:
        return EditAction::InvertCase;
    case CaseChange::Capitalize:
        return EditAction::Capitalize;
    case CaseChange::Sentence:
        return EditAction::SentenceCase;
    }
    return EditAction::Lowercase;
}

char32_t CTextCaseChanger::ChangeLetter(char32_t letter)
{
    switch (m_change) {
    case CaseChange::Lower:
        return ToLowerCase(letter);
    case CaseChange::Upper:
        return ToUpperCase(letter);
    case CaseChange::Invert:
        return IsLowerCase(letter) ? ToUpperCase(letter) : ToLowerCase(letter);
    case CaseChange::Capitalize:
    case CaseChange::Sentence: {
        const bool upper = m_upperNext;
        m_upperNext = false;
        return upper ? ToUpperCase(letter) : ToLowerCase(letter);
    }
    }
    return letter;
}

void CTextCaseChanger::AfterLineBreak()
{
    // A break is white space for words; for sentences it is a character other than a digit
    // after a "." that ended the previous line, which the line's own loop already saw.
    if (m_change == CaseChange::Capitalize)
        m_upperNext = true;
}

std::string CTextCaseChanger::Apply(std::string_view text)
{
    if (m_started)
        AfterLineBreak();
    m_started = true;
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const UTF8_CHAR c = DecodeUtf8(text, i);
        const std::string_view bytes = text.substr(i, c.length);
        i += c.length;
        // Bytes that decode to no character (escaped or raw) stay as they are.
        if (c.codePoint != kInvalidCodePoint && IsLetter(c.codePoint)) {
            AppendUtf8(result, ChangeLetter(c.codePoint));
            continue;
        }
        result += bytes;
        if (m_change == CaseChange::Capitalize && IsBlank(c.codePoint)) {
            m_upperNext = true;
        } else if (m_change == CaseChange::Sentence && c.codePoint == '.') {
            // A "." before a digit is a decimal point; at the line's end a break follows.
            if (i >= text.size() || !IsAsciiDigit(static_cast<unsigned char>(text[i])))
                m_upperNext = true;
        }
    }
    return result;
}

#include "TextCaseChanger.h"

#include "EditAction.h"

namespace {

bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiLower(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

char Upper(char c)
{
    return IsAsciiLower(static_cast<unsigned char>(c)) ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first byte of a character above ASCII (not a continuation byte).
bool IsWideLead(unsigned char c)
{
    return c >= 0xC0;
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

char CTextCaseChanger::ChangeLetter(char letter)
{
    switch (m_change) {
    case CaseChange::Lower:
        return Lower(letter);
    case CaseChange::Upper:
        return Upper(letter);
    case CaseChange::Invert:
        return IsAsciiLower(static_cast<unsigned char>(letter)) ? Upper(letter) : Lower(letter);
    case CaseChange::Capitalize:
    case CaseChange::Sentence: {
        const bool upper = m_upperNext;
        m_upperNext = false;
        return upper ? Upper(letter) : Lower(letter);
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
    std::string result(text);
    for (size_t i = 0; i < result.size(); ++i) {
        const auto c = static_cast<unsigned char>(result[i]);
        if (IsAsciiLetter(c)) {
            result[i] = ChangeLetter(result[i]);
        } else if (IsWideLead(c)) {
            if (m_change == CaseChange::Capitalize || m_change == CaseChange::Sentence)
                m_upperNext = false;
        } else if (m_change == CaseChange::Capitalize && IsBlank(c)) {
            m_upperNext = true;
        } else if (m_change == CaseChange::Sentence && c == '.') {
            // A "." before a digit is a decimal point; at the line's end a break follows.
            if (i + 1 >= result.size() || !IsAsciiDigit(static_cast<unsigned char>(result[i + 1])))
                m_upperNext = true;
        }
    }
    return result;
}

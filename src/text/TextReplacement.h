// The text that replaces a match in Replace and Replace All: taken as it is, or, for a
// regular-expression search, expanded with the match's groups, case changes and escaped
// characters.
#pragma once

#include "TextSearcher.h"

#include <string>

// Expansion: "\0" the whole match, "\1".."\9" a group; "\U" and "\L" upper- or lower-case
// what follows up to "\E" or "\e", "\u" and "\l" only the next character; "\a" "\b" "\n"
// "\r" "\t" control characters; "\d" with three decimal, "\o" with three octal, "\x" with two
// hexadecimal digits a character by its code; any other escaped character is itself.
class CTextReplacement {
public:
    CTextReplacement(std::string text, bool expand) : m_text(std::move(text)), m_expand(expand) {}

    const std::string& GetText() const { return m_text; }
    // 0 with the text to put in place of the match; -1 with a sentence for the user when the
    // replacement names a group that took no part in the match (then nothing is replaced).
    int Expand(const TEXT_MATCH& match, std::string& out, std::string& error) const;

private:
    enum class CaseChange { None, Upper, Lower };
    struct CASE_STATE {
        CaseChange span = CaseChange::None;
        CaseChange next = CaseChange::None;
    };
    static void AppendCased(std::string& out, std::string_view text, CASE_STATE& state);
    // Reads the code after a "\d", "\o" or "\x" at text[pos]; false when the digits are not
    // all there.
    static bool ReadCode(std::string_view text, size_t pos, int digits, int base, char32_t& code);

    std::string m_text;
    bool m_expand;
};

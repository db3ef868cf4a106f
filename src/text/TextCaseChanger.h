// The case commands of the editor: lower, upper and inverted case, capitalised words and
// sentence case of a selected text, fed to it piece by piece in text order.
#pragma once

#include <string>
#include <string_view>

enum class CaseChange { Lower, Upper, Invert, Capitalize, Sentence };

// Letters are the letters of every script, changed by their simple (one character to one)
// case mappings; a changed character may take more or fewer bytes than before. Bytes that
// decode to no character are left as they are. A changer keeps where it is in a word or
// sentence from one Apply to the next: feed it the selected part of each line in order, and
// the line break between two parts counts as white space.
class CTextCaseChanger {
public:
    explicit CTextCaseChanger(CaseChange change) : m_change(change) {}

    // The text of the next line's selected part, changed.
    std::string Apply(std::string_view text);
    // The action code of the change in the undo history.
    int Action() const;

private:
    char32_t ChangeLetter(char32_t letter);
    void AfterLineBreak();

    CaseChange m_change;
    bool m_started = false;
    bool m_upperNext = true; // words: at a word start; sentences: at a sentence start
};

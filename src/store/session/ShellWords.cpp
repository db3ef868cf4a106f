// POSIX shell word splitting without expansion.
#include "ShellWords.h"

#include <cstring>

namespace {

// Only these three characters separate words, so a carriage return stays inside a word.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Reads the single-quoted text starting after the opening quote; false when unclosed.
bool ReadSingleQuoted(const std::string& text, size_t& pos, std::string& word)
{
    // Single quotes have no escapes: the text up to the next quote is copied as it is, so 'a\b'
    // gives a\b.
    size_t end = text.find('\'', pos);
    if (end == std::string::npos)
        return false;
    word.append(text, pos, end - pos);
    pos = end + 1;
    return true;
}

// Reads the double-quoted text starting after the opening quote; false when unclosed.
bool ReadDoubleQuoted(const std::string& text, size_t& pos, std::string& word)
{
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"')
            return true;
        // A backslash before any other character is kept as it is, so "a\b" gives a\b while "a\$"
        // gives a$. An escaped newline is dropped, which joins the lines.
        if (c == '\\' && pos < text.size() && strchr("$`\"\\\n", text[pos])) {
            if (text[pos] != '\n')
                word += text[pos];
            ++pos;
            continue;
        }
        word += c;
    }
    return false;
}

} // namespace

int SplitShellWords(const std::string& text, std::vector<std::string>& words)
{
    // The list is cleared first, so on -1 it holds only the words that were finished before the
    // fault.
    words.clear();
    std::string word;
    bool inWord = false;
    size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos++];
        if (IsBlank(c)) {
            // The flag decides, not word.empty(), so '' or "" still produces an empty word, while
            // a run of blanks produces nothing.
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        if (c == '\\') {
            // A backslash at the very end has nothing to escape.
            if (pos >= text.size())
                return -1;
            char next = text[pos++];
            // A backslash-newline is removed without marking a word, so on its own it adds no
            // word.
            if (next == '\n')
                continue;
            word += next;
        } else if (c == '\'') {
            if (!ReadSingleQuoted(text, pos, word))
                return -1;
        } else if (c == '"') {
            if (!ReadDoubleQuoted(text, pos, word))
                return -1;
        } else {
            word += c;
        }
        inWord = true;
    }
    if (inWord)
        words.push_back(std::move(word));
    return 0;
}

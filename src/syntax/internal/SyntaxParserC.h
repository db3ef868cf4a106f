// The C/C++ walk and the parsers built on it (C#, Java, Resources, NSIS, InstallShield) or on
// its comment and string rules without directives (DCL, REXX, SQL).
#pragma once

#include "internal/Lexical.h"
#include "internal/WordTable.h"
#include "syntax/SyntaxParser.h"

#include <array>
#include <optional>
#include <vector>

// How a language differs from C/C++.
struct C_WALK_RULES {
    enum class LineComment { DoubleSlash, Semicolon };

    char directive = '#'; // the character that starts a directive line; 0 for none
    LineComment lineComment = LineComment::DoubleSlash;
    // A single-quoted literal ends at any quote without a backslash before it, so '\\' does not.
    bool literalEndsAtUnescapedQuote = false;
    // Searched in order; the first that holds the word gives its kind.
    std::vector<const WORD_LIST*> lists;
};

// Cookie bits: 0x1 line comment, 0x2 directive line, 0x4 block comment, 0x8 string, 0x10
// character literal. Only a trailing backslash carries more than the block comment into the
// next line. The comment parse is the full parse, so comment markers inside strings stay text.
//
// The walk goes token by token: a word, a string or a comment is found with one scan and
// coloured with one block, so a line costs about one table look-up per byte and one block per
// token. Without a block array only the cookie is worked out and words are not classified.
class CSyntaxParserC : public CSyntaxParser {
public:
    CSyntaxParserC(CSyntaxDefinition definition, C_WALK_RULES rules);

    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                       int& blockCount) override;

private:
    // What a byte means in code, outside comments and strings.
    enum class ByteClass : uint8_t {
        Operator,
        Blank,
        Word,
        Dot, // part of a word between digits ("1.5"), else an operator
        Quote,
        Apostrophe,
        Slash,
        Semicolon, // starts a line comment in the languages that use it
        Directive,
    };
    struct WALK;

    // Each walk starts at `i` in its state and returns where the next state starts (the
    // line's length at its end).
    size_t WalkCode(WALK& walk, size_t i) const;
    // WalkCode without blocks: only what opens a state is looked at.
    size_t ScanCode(WALK& walk, size_t i) const;
    // The first quote, apostrophe, slash or line-comment character from `i` on, or the line's
    // length.
    size_t NextOpener(std::string_view line, size_t i) const;
    size_t WalkQuoted(WALK& walk, size_t i) const;
    size_t WalkBlockComment(WALK& walk, size_t i) const;
    size_t WalkDirective(WALK& walk, size_t i) const;
    // A string, literal, comment or directive opened by the character at `i` in code: where its
    // walk goes on, or npos when the character opens nothing.
    size_t OpenAt(WALK& walk, size_t i) const;
    // The end of the run of blanks and plain operator characters, or of the word, from `i`.
    size_t OperatorsEnd(std::string_view line, size_t i) const;
    // The end of the word at `i`, dots in numbers included.
    static size_t WordEnd(std::string_view line, size_t i);
    // The end of the run of identifier characters from `i`.
    size_t ScanWord(std::string_view line, size_t i) const;
    // Finds the end of the word at `i` and its kind: a short word is looked up from one load
    // of its bytes.
    SyntaxKind MeasureWord(std::string_view line, size_t i, size_t& end) const;
    static bool OnlyBlanks(std::string_view text);

    C_WALK_RULES m_rules;
    CWordTable m_words;
    std::array<ByteClass, 256> m_classes;
    char m_commentByte; // ';' where it starts a line comment, else '/' again
};

// The kind of a word that no list holds: a number, else a function name when "(" follows it on
// the line; Normal when neither.
inline SyntaxKind KindOfUnlisted(std::string_view line, size_t start, size_t end)
{
    if (IsAsciiDigit(line[start]) && IsNumber(line.substr(start, end - start)))
        return SyntaxKind::Number;
    if (NextNonBlankIs(line, end, '('))
        return SyntaxKind::FunctionName;
    return SyntaxKind::Normal;
}
// The kind of the finished word [start, end): that of the first list holding it, else that of
// an unlisted word.
inline SyntaxKind KindOfWord(const CWordTable& words, std::string_view line, size_t start,
                             size_t end)
{
    if (const SyntaxKind listed = words.KindOf(line, start, end); listed != CWordTable::NOT_LISTED)
        return listed;
    return KindOfUnlisted(line, start, end);
}
// Colours a finished word by the first list holding it or as a number; false when it is
// neither.
bool ClassifyListedOrNumber(const CWordTable& words, std::string_view line, size_t start,
                            size_t end, TEXTBLOCK* blocks, int& blockCount);
// Colours a finished word by KindOfWord; adds nothing when no rule holds.
void ClassifyWord(const CWordTable& words, std::string_view line, size_t start, size_t end,
                  TEXTBLOCK* blocks, int& blockCount);

// The C/C++ walk and the parsers built on it (C#, Java, Resources, NSIS, InstallShield) or on
// its comment and string rules without directives (DCL, REXX, SQL).
#pragma once

#include "internal/WordLists.h"
#include "syntax/SyntaxParser.h"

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
class CSyntaxParserC : public CSyntaxParser {
public:
    CSyntaxParserC(CSyntaxDefinition definition, C_WALK_RULES rules);

    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                       int& blockCount) override;

private:
    struct WALK;
    bool StartsLineComment(std::string_view line, size_t i) const;
    bool EndsLiteral(std::string_view line, size_t i) const;
    // The last offset from `i` on that the walk may jump to without missing anything.
    size_t EndOfQuietRun(const WALK& walk, std::string_view line, size_t i) const;
    // Handles the character at `i` outside comments and strings.
    void StepInCode(WALK& walk, std::string_view line, size_t i) const;

    C_WALK_RULES m_rules;
};

// Colours a finished word at [start, end) by the first list holding it or as a number; false
// when it is neither.
bool ClassifyListedOrNumber(const std::vector<const WORD_LIST*>& lists, std::string_view line,
                            size_t start, size_t end, TEXTBLOCK* blocks, int& blockCount);
// The same, and otherwise as a function name when "(" follows the word on the line.
void ClassifyWord(const std::vector<const WORD_LIST*>& lists, std::string_view line, size_t start,
                  size_t end, TEXTBLOCK* blocks, int& blockCount);

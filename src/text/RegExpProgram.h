// The compiled form of an editor pattern: a list of nodes run by the backtracking matcher of
// CTextRegExp, with the character sets they refer to.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

enum class RegExpOp : uint8_t {
    Char,      // one character, `ch` (case-folded when `ignoreCase`)
    Any,       // any character but a line feed
    Set,       // a character of m_sets[`index`]
    Split,     // try `next` first, then `alternative`
    Jump,      // continue at `next`
    Save,      // record the position in group slot `index`
    LineStart, // at the start of the text or after a line feed
    LineEnd,   // at the end of the text or before a line feed
    WordStart, // between a non-word and a word character
    WordEnd,   // between a word and a non-word character
    Match,     // the whole pattern matched
};

// The classes a set may hold besides its ranges.
enum REGEXP_CLASS : uint32_t {
    RC_WORD = 0x1,      // letter or digit
    RC_NOT_WORD = 0x2,  // any other character
    RC_SPACE = 0x4,     // space, tab, CR, LF
    RC_NOT_SPACE = 0x8, // any other character
    RC_DIGIT = 0x10,    // 0 to 9
    RC_NOT_DIGIT = 0x20,
    RC_UPPER = 0x40, // upper-case letter
    RC_LOWER = 0x80, // lower-case letter
};

struct REGEXP_SET {
    std::vector<std::pair<char32_t, char32_t>> ranges; // inclusive
    uint32_t classes = 0;                              // REGEXP_CLASS bits
    bool negated = false;
};

struct REGEXP_NODE {
    RegExpOp op = RegExpOp::Match;
    bool ignoreCase = false;
    char32_t ch = 0;
    int index = 0; // set (Set), group slot (Save: 2 * group, 2 * group + 1), memo slot (Split)
    int next = 0;  // Split, Jump
    int alternative = 0; // Split
};

struct REGEXP_PROGRAM {
    std::vector<REGEXP_NODE> nodes;
    std::vector<REGEXP_SET> sets;
    int groupCount = 0;   // numbered groups; group 0 is the whole match
    int splitCount = 0;   // memo slots
    int newlineCount = 0; // line feeds the pattern names, so lines a match may span minus one
};

// The editor's own pattern language and its matcher, used by find and replace: a pattern is
// compiled into a node list and matched by backtracking over the bytes of a text, a UTF-8
// character always taken whole.
#pragma once

#include "RegExpProgram.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A group of a match as byte offsets into the searched text, end exclusive; both -1 when the
// group took no part in the match.
struct REGEXP_GROUP {
    int start = -1;
    int end = -1;

    bool Matched() const { return start >= 0; }
    friend bool operator==(const REGEXP_GROUP&, const REGEXP_GROUP&) = default;
};

// Letter, digit, "_" or any byte above 0x7F: what whole-word matching and "<", ">" take as
// part of a word. Works on bytes, so a multi-byte character is a word character throughout.
bool IsSearchWordByte(unsigned char byte);

// Syntax: "^" "$" line start and end; "." any character but a line feed; "[...]" and "[^...]"
// sets with ranges and escapes; "*" "+" "?" greedy, "@" "#" lazy zero-or-more and one-or-more;
// "|" alternatives; "(...)" numbered groups (at most 63), "{...}" unnumbered groups; "<" ">"
// word start and end; "\w" "\W" "\s" "\S" "\d" "\D" "\U" "\L" classes; "\C" "\c" match or
// ignore case from there on; "\a" "\b" "\e" "\f" "\n" "\r" "\t" "\v" control characters;
// "\xHH", "\oOOO", "\NDDD" a character by its code; any other escaped character is itself.
//
// The work of a search is bounded: the matcher remembers which (split node, position) pairs it
// has already tried in one search and never tries one again, since without back-references
// a pair that failed once fails again. So a search costs at most nodes x text length steps,
// and a pattern like "(a*)*b" cannot make it run away. The memo takes one bit per pair; when
// that would exceed kMemoLimitBits the search runs without it under a step budget
// (kStepBudget) and reports no match when the budget runs out. Not thread-safe per object.
class CTextRegExp {
public:
    static constexpr int kMaxGroups = 63;
    static constexpr size_t kMemoLimitBits = size_t(64) << 20;
    static constexpr long kStepBudget = 50'000'000;

    // 0, or -1 with what is wrong ("a \"(\" is not closed by \")\"", ...).
    int Compile(std::string_view pattern, bool matchCase, std::string& error);
    // The text is searched for as it is.
    void CompileLiteral(std::string_view text, bool matchCase);

    // Numbered groups of the pattern (group 0, the whole match, not counted).
    int GetGroupCount() const { return m_program.groupCount; }
    // Line feeds the pattern names: a match spans at most this many more lines.
    int GetNewlineCount() const { return m_program.newlineCount; }

    // The leftmost match that starts in [first, last] (byte offsets; a start inside a UTF-8
    // character is never tried). groups receives GetGroupCount() + 1 entries.
    bool SearchForward(std::string_view text, size_t first, size_t last,
                       std::vector<REGEXP_GROUP>& groups) const;
    // The match with the rightmost start in [first, last].
    bool SearchBackward(std::string_view text, size_t first, size_t last,
                        std::vector<REGEXP_GROUP>& groups) const;

private:
    class CMatcher;

    // The character starts in [first, last] of text.
    static std::vector<size_t> CharacterStarts(std::string_view text, size_t first, size_t last);
    // Fills m_firstBytes when every match must start with one character.
    void FindFirstBytes();
    // Whether a match may start at text[pos].
    bool MayStartAt(std::string_view text, size_t pos) const;

    REGEXP_PROGRAM m_program;
    // The bytes a match can start with (by its first character's UTF-8 lead byte), so that a
    // search skips the rest without running the matcher; all set when unknown.
    std::array<bool, 256> m_firstBytes{};
    bool m_anyFirstByte = true;
    // Set when the pattern is a text to be matched exactly, which std::string_view::find does.
    bool m_exactLiteral = false;
    std::string m_literal;
};

// Inline differences: the parts of two paired lines that differ, found by matching words and
// then narrowed to the differing characters. The views paint them and navigation selects them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One inline difference: character (byte) indexes into the two strings, inclusive. An empty
// side has end = start - 1 and marks where the other side's text belongs. Ranges never split
// a UTF-8 character.
struct STRINGDIFFERENCE {
    int startLeft;
    int startRight;
    int endLeft;
    int endRight;

    int Start(int side) const { return side == 0 ? startLeft : startRight; }
    int End(int side) const { return side == 0 ? endLeft : endRight; }
    bool operator==(const STRINGDIFFERENCE&) const = default;
};

// Word break types.
enum { WordBreakSpace = 0, WordBreakPunctuation = 1, WordBreakCustom = 2 };

// One comparison of two strings (8-bit text, UTF-8 when it is multibyte). The strings must
// outlive the object. Whitespace is space, tab, line feed, vertical tab, form feed and
// carriage return; a multibyte character is compared as a unit and is never whitespace.
class CStringCompare {
public:
    // `whitespaceFlag` non-zero: whitespace is not significant; with bit 0x2 whitespace must
    // still face whitespace at the character level. `customBreaks` are the break characters
    // of break type 2.
    CStringCompare(std::string_view left, std::string_view right, bool caseSensitive,
                   int whitespaceFlag, int breakType, std::string_view customBreaks = {});

    // The word-level differences, touching ones merged, narrowed to characters when
    // `characterLevel` is set. Identical strings give none.
    std::vector<STRINGDIFFERENCE> ComputeInlineDifferences(bool characterLevel);

    // The differences of two lines as the comparison shows them: `left` and `right` are the
    // lines' texts with their terminators, which are dropped with TCR_IGNORE_EOLS; case and
    // whitespace follow the rule word; `detailLevel` 1 narrows to characters, 0 keeps words.
    static std::vector<STRINGDIFFERENCE> CompareLines(std::string_view left, std::string_view right,
                                                      uint32_t rules, int breakType,
                                                      std::string_view customBreaks,
                                                      int detailLevel);

    // The characters that end words under break type 1, in their order.
    static constexpr std::string_view PunctuationBreaks = "~`!@#$%^&*()-_=+\\|[]{};:'\",<.>/?";

    // Lines get no inline highlighting when the first difference covers all of one string
    // and nothing of the other (one line empty, the other different throughout).
    static bool HasInlineHighlighting(const std::vector<STRINGDIFFERENCE>& differences,
                                      int leftLength, int rightLength);

private:
    struct CWord {
        int start; // index of the first character
        int end;   // index of the last character
        uint32_t hash;
    };
    // A word list with an index from hash to positions, sorted by (hash, position).
    struct WORD_LIST {
        std::vector<CWord> words;
        std::vector<std::pair<uint32_t, int>> byHash;
    };

    WORD_LIST BuildWordList(std::string_view text) const;
    bool IsBreak(unsigned char c) const;
    bool WordsEqual(const CWord& a, std::string_view textA, const CWord& b,
                    std::string_view textB) const;
    int FindWord(const CWord& word, std::string_view text, const WORD_LIST& in, int from,
                 std::string_view inText) const;
    bool FindNextMatch(int& i, int& j) const;

    void CompareWords();
    void CompareGaps(int i, int j);
    void AddDifferenceUpToMatch(int i, int j, int matchI, int matchJ);
    void CompareTails(int p, int q);
    void AddRaw(int startLeft, int startRight, int endLeft, int endRight);
    std::vector<STRINGDIFFERENCE> MergeTouching() const;
    // Half-open byte ranges [a, aEnd) on the left and [b, bEnd) on the right.
    struct SPAN {
        int a, aEnd, b, bEnd;
    };
    void NarrowFront(SPAN& span) const;
    void NarrowBack(SPAN& span) const;
    void NarrowToCharacters(STRINGDIFFERENCE& difference) const;

    bool UnitsEqual(int left, int right, int& length) const;
    bool WhitespaceSignificant() const { return m_whitespaceFlag == 0; }

    std::string_view m_left;
    std::string_view m_right;
    bool m_caseSensitive;
    int m_whitespaceFlag;
    int m_breakType;
    std::string_view m_customBreaks;
    WORD_LIST m_leftWords;
    WORD_LIST m_rightWords;
    std::vector<STRINGDIFFERENCE> m_raw;
};

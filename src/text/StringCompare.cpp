// Word lists, word matching, merging and narrowing of inline differences. Positions are byte
// indexes; every scan moves by whole UTF-8 characters, so no range splits one.
#include "StringCompare.h"

#include "platform/Utf8.h"
#include "store/session/SessionFlags.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace {

bool IsWhitespace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the character at `pos`: a well-formed UTF-8 sequence, otherwise one byte.
int CharLength(std::string_view text, size_t pos)
{
    return static_cast<int>(Utf8CharLength(text, pos));
}

// The start of the character that ends just before `pos`, not before `floor`.
size_t CharStartBefore(std::string_view text, size_t pos, size_t floor)
{
    size_t start = pos - 1;
    while (start > floor && pos - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    return size_t(CharLength(text, start)) == pos - start ? start : pos - 1;
}

// The case-folded code point of the character at `pos` (length bytes); a byte that is no
// valid UTF-8 stands for itself above every code point.
uint32_t FoldedChar(std::string_view text, size_t pos, int length)
{
    UTF8_CHAR decoded = DecodeUtf8(text, pos);
    if (decoded.codePoint == kInvalidCodePoint || int(decoded.length) != length)
        return 0x110000 + static_cast<unsigned char>(text[pos]);
    return FoldCase(decoded.codePoint);
}

} // namespace

CStringCompare::CStringCompare(std::string_view left, std::string_view right, bool caseSensitive,
                               int whitespaceFlag, int breakType, std::string_view customBreaks)
    : m_left(left), m_right(right), m_caseSensitive(caseSensitive),
      m_whitespaceFlag(whitespaceFlag), m_breakType(breakType), m_customBreaks(customBreaks)
{
}

bool CStringCompare::IsBreak(unsigned char c) const
{
    // Only ASCII characters break words, so a word never ends inside a UTF-8 character.
    if (c >= 0x80)
        return false;
    switch (m_breakType) {
    case WordBreakPunctuation:
        return PunctuationBreaks.find(char(c)) != std::string_view::npos;
    case WordBreakCustom:
        return m_customBreaks.find(char(c)) != std::string_view::npos;
    default:
        return false;
    }
}

CStringCompare::WORD_LIST CStringCompare::BuildWordList(std::string_view text) const
{
    WORD_LIST list;
    size_t pos = 0;
    while (pos < text.size()) {
        if (IsWhitespace(text[pos])) {
            ++pos;
            continue;
        }
        size_t start = pos;
        if (IsBreak(text[pos])) {
            ++pos;
        } else {
            while (pos < text.size() && !IsWhitespace(text[pos]) && !IsBreak(text[pos]))
                pos += CharLength(text, pos);
        }
        uint32_t hash = 0;
        for (size_t k = start; k < pos;) {
            int length = CharLength(text, k);
            uint32_t c =
                m_caseSensitive ? static_cast<unsigned char>(text[k]) : FoldedChar(text, k, length);
            hash = hash + std::rotl(hash, 7) + c;
            k += m_caseSensitive ? 1 : length;
        }
        list.words.push_back({int(start), int(pos) - 1, hash});
    }
    for (size_t k = 0; k < list.words.size(); ++k)
        list.byHash.emplace_back(list.words[k].hash, int(k));
    std::sort(list.byHash.begin(), list.byHash.end());
    return list;
}

// Compares the characters at `left` and `right`; on equality `length` is the number of
// bytes to advance on both sides (equal characters have equal lengths).
bool CStringCompare::UnitsEqual(int left, int right, int& length) const
{
    int leftLength = CharLength(m_left, left);
    int rightLength = CharLength(m_right, right);
    length = leftLength;
    if (leftLength == rightLength &&
        m_left.compare(left, leftLength, m_right, right, rightLength) == 0)
        return true;
    if (m_caseSensitive || (leftLength == 1) != (rightLength == 1))
        return false;
    return leftLength == rightLength &&
           FoldedChar(m_left, left, leftLength) == FoldedChar(m_right, right, rightLength);
}

bool CStringCompare::WordsEqual(const CWord& a, std::string_view textA, const CWord& b,
                                std::string_view textB) const
{
    if (a.hash != b.hash || a.end - a.start != b.end - b.start)
        return false;
    std::string_view wordA = textA.substr(a.start, a.end - a.start + 1);
    std::string_view wordB = textB.substr(b.start, b.end - b.start + 1);
    if (wordA == wordB)
        return true;
    if (m_caseSensitive)
        return false;
    for (size_t k = 0; k < wordA.size();) {
        int lengthA = CharLength(wordA, k);
        if (lengthA != CharLength(wordB, k) ||
            FoldedChar(wordA, k, lengthA) != FoldedChar(wordB, k, lengthA))
            return false;
        k += lengthA;
    }
    return true;
}

// The first position at or after `from` in `in` of a word equal to `word`, or -1.
int CStringCompare::FindWord(const CWord& word, std::string_view text, const WORD_LIST& in,
                             int from, std::string_view inText) const
{
    auto it = std::lower_bound(in.byHash.begin(), in.byHash.end(), std::make_pair(word.hash, from));
    for (; it != in.byHash.end() && it->first == word.hash; ++it)
        if (WordsEqual(word, text, in.words[it->second], inText))
            return it->second;
    return -1;
}

// From words (i, j), the next pair of equal words; of the two candidates (the first left
// word found on the right, the first right word found on the left) the one that skips less
// text wins. Returns false when no word from i on occurs on the right from j on.
bool CStringCompare::FindNextMatch(int& i, int& j) const
{
    const auto& left = m_leftWords.words;
    const auto& right = m_rightWords.words;
    int k = -1;
    for (; i < int(left.size()); ++i)
        if ((k = FindWord(left[i], m_left, m_rightWords, j, m_right)) >= 0)
            break;
    if (k < 0)
        return false;
    int m = -1;
    for (; j < int(right.size()); ++j)
        if ((m = FindWord(right[j], m_right, m_leftWords, i, m_left)) >= 0)
            break;
    assert(m >= 0 && "the left word found on the right must match back");
    if (right[k].end - right[j].start <= left[m].end - left[i].start)
        j = k;
    else
        i = m;
    return true;
}

void CStringCompare::AddRaw(int startLeft, int startRight, int endLeft, int endRight)
{
    m_raw.push_back({startLeft, startRight, std::max(endLeft, startLeft - 1),
                     std::max(endRight, startRight - 1)});
}

// The whitespace before words i and j, compared byte by byte: a difference covers what is
// left between the common beginning and the common end of the two gaps.
void CStringCompare::CompareGaps(int i, int j)
{
    const auto& left = m_leftWords.words;
    const auto& right = m_rightWords.words;
    int a = i > 0 ? left[i - 1].end + 1 : 0;
    int b = j > 0 ? right[j - 1].end + 1 : 0;
    int aEnd = left[i].start;
    int bEnd = right[j].start;
    while (a < aEnd && b < bEnd && m_left[a] == m_right[b])
        ++a, ++b;
    if (a == aEnd && b == bEnd)
        return;
    while (aEnd > a && bEnd > b && m_left[aEnd - 1] == m_right[bEnd - 1])
        --aEnd, --bEnd;
    AddRaw(a, b, aEnd - 1, bEnd - 1);
}

// A difference from words (i, j) up to the matched words (matchI, matchJ). With significant
// whitespace the whitespace the two sides share before the match is left out.
void CStringCompare::AddDifferenceUpToMatch(int i, int j, int matchI, int matchJ)
{
    const auto& left = m_leftWords.words;
    const auto& right = m_rightWords.words;
    int boundLeft = matchI > 0 ? left[matchI - 1].end : -1;
    int boundRight = matchJ > 0 ? right[matchJ - 1].end : -1;
    int endLeft = boundLeft;
    int endRight = boundRight;
    if (WhitespaceSignificant()) {
        endLeft = left[matchI].start - 1;
        endRight = right[matchJ].start - 1;
        while (endLeft > boundLeft && endRight > boundRight && m_left[endLeft] == m_right[endRight])
            --endLeft, --endRight;
    }
    AddRaw(left[i].start, right[j].start, endLeft, endRight);
}

// After the last handled words: trailing whitespace pairs up, anything else differs.
void CStringCompare::CompareTails(int p, int q)
{
    const int leftSize = int(m_left.size());
    const int rightSize = int(m_right.size());
    while (p < leftSize && q < rightSize && IsWhitespace(m_left[p]) && IsWhitespace(m_right[q]) &&
           (!WhitespaceSignificant() || m_left[p] == m_right[q]))
        ++p, ++q;
    if (p < leftSize || q < rightSize)
        AddRaw(p, q, leftSize - 1, rightSize - 1);
}

void CStringCompare::CompareWords()
{
    const auto& left = m_leftWords.words;
    const auto& right = m_rightWords.words;
    const int leftCount = int(left.size());
    const int rightCount = int(right.size());
    int i = 0;
    int j = 0;
    while (i < leftCount && j < rightCount) {
        if (WhitespaceSignificant())
            CompareGaps(i, j);
        if (WordsEqual(left[i], m_left, right[j], m_right)) {
            ++i, ++j;
            continue;
        }
        int matchI = i;
        int matchJ = j;
        if (!FindNextMatch(matchI, matchJ)) {
            AddRaw(left[i].start, right[j].start, left.back().end, right.back().end);
            i = leftCount;
            j = rightCount;
            break;
        }
        AddDifferenceUpToMatch(i, j, matchI, matchJ);
        i = matchI + 1;
        j = matchJ + 1;
    }
    CompareTails(i > 0 ? left[i - 1].end + 1 : 0, j > 0 ? right[j - 1].end + 1 : 0);
}

// Differences that touch on both sides become one.
std::vector<STRINGDIFFERENCE> CStringCompare::MergeTouching() const
{
    std::vector<STRINGDIFFERENCE> merged;
    for (const STRINGDIFFERENCE& difference : m_raw) {
        if (!merged.empty() && merged.back().endLeft + 1 == difference.startLeft &&
            merged.back().endRight + 1 == difference.startRight) {
            merged.back().endLeft = difference.endLeft;
            merged.back().endRight = difference.endRight;
        } else {
            merged.push_back(difference);
        }
    }
    return merged;
}

// Moves the front of the span past equal characters, skipping whitespace when it is not
// significant (with bit 0x2 only where both sides have it). Stops at the first difference.
void CStringCompare::NarrowFront(SPAN& span) const
{
    while (span.a < span.aEnd && span.b < span.bEnd) {
        bool leftSpace = IsWhitespace(m_left[span.a]);
        bool rightSpace = IsWhitespace(m_right[span.b]);
        if (m_whitespaceFlag != 0 && (leftSpace || rightSpace)) {
            if ((m_whitespaceFlag & 0x2) && leftSpace != rightSpace)
                return;
            while (span.a < span.aEnd && IsWhitespace(m_left[span.a]))
                ++span.a;
            while (span.b < span.bEnd && IsWhitespace(m_right[span.b]))
                ++span.b;
            continue;
        }
        int length = 0;
        if (!UnitsEqual(span.a, span.b, length))
            return;
        span.a += length;
        span.b += length;
    }
}

// The same from the end of the span, never moving before its front.
void CStringCompare::NarrowBack(SPAN& span) const
{
    while (span.aEnd > span.a && span.bEnd > span.b) {
        bool leftSpace = IsWhitespace(m_left[span.aEnd - 1]);
        bool rightSpace = IsWhitespace(m_right[span.bEnd - 1]);
        if (m_whitespaceFlag != 0 && (leftSpace || rightSpace)) {
            if ((m_whitespaceFlag & 0x2) && leftSpace != rightSpace)
                return;
            while (span.aEnd > span.a && IsWhitespace(m_left[span.aEnd - 1]))
                --span.aEnd;
            while (span.bEnd > span.b && IsWhitespace(m_right[span.bEnd - 1]))
                --span.bEnd;
            continue;
        }
        int leftStart = int(CharStartBefore(m_left, span.aEnd, span.a));
        int rightStart = int(CharStartBefore(m_right, span.bEnd, span.b));
        int length = 0;
        if (span.aEnd - leftStart != span.bEnd - rightStart ||
            !UnitsEqual(leftStart, rightStart, length))
            return;
        span.aEnd = leftStart;
        span.bEnd = rightStart;
    }
}

// Narrows a difference to the characters that differ. A side that is used up ends empty at
// the place it reached; a difference with an empty side stays as it is.
void CStringCompare::NarrowToCharacters(STRINGDIFFERENCE& difference) const
{
    SPAN span{difference.startLeft, difference.endLeft + 1, difference.startRight,
              difference.endRight + 1};
    if (span.a == span.aEnd || span.b == span.bEnd)
        return;
    if (m_whitespaceFlag != 0) {
        while (span.a < span.aEnd && IsWhitespace(m_left[span.a]))
            ++span.a;
        while (span.b < span.bEnd && IsWhitespace(m_right[span.b]))
            ++span.b;
        while (span.aEnd > span.a && IsWhitespace(m_left[span.aEnd - 1]))
            --span.aEnd;
        while (span.bEnd > span.b && IsWhitespace(m_right[span.bEnd - 1]))
            --span.bEnd;
    }
    NarrowFront(span);
    NarrowBack(span);
    difference = {span.a, span.b, span.aEnd - 1, span.bEnd - 1};
}

std::vector<STRINGDIFFERENCE> CStringCompare::ComputeInlineDifferences(bool characterLevel)
{
    m_leftWords = BuildWordList(m_left);
    m_rightWords = BuildWordList(m_right);
    m_raw.clear();
    CompareWords();
    std::vector<STRINGDIFFERENCE> differences = MergeTouching();
    if (characterLevel)
        for (STRINGDIFFERENCE& difference : differences)
            NarrowToCharacters(difference);
    return differences;
}

std::vector<STRINGDIFFERENCE>
CStringCompare::CompareLines(std::string_view left, std::string_view right, uint32_t rules,
                             int breakType, std::string_view customBreaks, int detailLevel)
{
    if (rules & TCR_IGNORE_EOLS) {
        auto dropTerminator = [](std::string_view& line) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
        };
        dropTerminator(left);
        dropTerminator(right);
    }
    CStringCompare compare(left, right, (rules & TCR_IGNORE_CASE) == 0, int(rules & 0xFFFF),
                           breakType, customBreaks);
    return compare.ComputeInlineDifferences(detailLevel == 1);
}

bool CStringCompare::HasInlineHighlighting(const std::vector<STRINGDIFFERENCE>& differences,
                                           int leftLength, int rightLength)
{
    if (differences.empty())
        return false;
    const STRINGDIFFERENCE& first = differences.front();
    bool leftOnly = first.endRight == -1 && first.endLeft == leftLength - 1;
    bool rightOnly = first.endLeft == -1 && first.endRight == rightLength - 1;
    return !leftOnly && !rightOnly;
}

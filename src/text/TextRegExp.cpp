/*
 * Matches a compiled node list against text by backtracking on an explicit stack. A case-sensitive
 * non-empty literal is searched with std::string_view find or rfind. Otherwise one CMatcher serves
 * a whole search and tries start positions either forward, skipping bytes no match can begin with,
 * or backward from the rightmost character start. Each try walks the nodes from node 0 and leaves
 * split alternatives and group-slot restores on the stack. The memo of tried (split, position)
 * pairs, or else the step count, carries over from one start to the next.
 */
#include "TextRegExp.h"

#include "internal/RegExpCompiler.h"
#include "platform/CharacterCase.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// Only a line feed ends a line for "^", "$" and ".", so in CR LF text "$" matches before the LF,
// not before the CR.
constexpr char kLineFeed = '\n';

// One character of the searched text: an escaped byte counts as one character, a byte that
// starts no valid sequence as one character that equals nothing a pattern can name.
UTF8_CHAR CharacterAt(std::string_view text, size_t pos)
{
    // An escaped byte 0xE9 becomes code point 0xDCE9 spanning kEscapedByteLength bytes; only a
    // lead byte that is no escape is decoded as UTF-8.
    const auto first = static_cast<unsigned char>(text[pos]);
    if (first < 0x80)
        return UTF8_CHAR{first, 1};
    unsigned char byte = 0;
    if (DecodeEscapedByte(text, pos, byte))
        return UTF8_CHAR{0xDC00 + char32_t(byte), kEscapedByteLength};
    return DecodeUtf8(text, pos);
}

// FoldCase with the common ASCII case answered here.
char32_t Folded(char32_t ch)
{
    if (ch < 0x80)
        return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
    return FoldCase(ch);
}

bool InRanges(const REGEXP_SET& set, char32_t ch)
{
    return std::any_of(set.ranges.begin(), set.ranges.end(),
                       [ch](auto range) { return ch >= range.first && ch <= range.second; });
}

bool InClasses(uint32_t classes, char32_t ch)
{
    // Only space, tab, CR and LF count as space. An invalid code point is no word, upper, lower,
    // space or digit character, so "\W", "\S" and "\D" accept it.
    const bool valid = ch != kInvalidCodePoint;
    const bool word = valid && IsLetterOrDigit(ch);
    const bool space = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
    const bool digit = ch >= '0' && ch <= '9';
    return ((classes & RC_WORD) && word) || ((classes & RC_NOT_WORD) && !word) ||
           ((classes & RC_SPACE) && space) || ((classes & RC_NOT_SPACE) && !space) ||
           ((classes & RC_DIGIT) && digit) || ((classes & RC_NOT_DIGIT) && !digit) ||
           ((classes & RC_UPPER) && valid && IsUpperCase(ch)) ||
           ((classes & RC_LOWER) && valid && IsLowerCase(ch));
}

bool InSet(const REGEXP_SET& set, char32_t ch, bool ignoreCase)
{
    // Case variants are tried against the ranges only, and negation comes last. With ignoreCase,
    // "[^a-z]" rejects "Q" because its lower form "q" is in range. A negated set accepts an
    // invalid code point unless one of its classes does.
    bool found = InRanges(set, ch) || InClasses(set.classes, ch);
    if (!found && ignoreCase && ch != kInvalidCodePoint)
        found = InRanges(set, FoldCase(ch)) || InRanges(set, ToUpperCase(ch)) ||
                InRanges(set, ToLowerCase(ch));
    return found != set.negated;
}

} // namespace

bool IsSearchWordByte(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z') || byte == '_' || byte > 0x7F;
}

// One search over one text: the backtracking run with its memo of tried (split, position)
// pairs, which stays valid from one start position to the next.
class CTextRegExp::CMatcher {
public:
    // There is one position more than the text has bytes, since a match may end at the text's end.
    // There are two slots per numbered group plus group 0, all -1 until set.
    CMatcher(const REGEXP_PROGRAM& program, std::string_view text)
        : m_program(program), m_text(text), m_positions(text.size() + 1),
          m_slots(size_t(2 * (program.groupCount + 1)), -1)
    {
        // One bit per split and position: 10 splits over a 999-byte text need 10 x 1000 = 10000
        // bits, stored in (10000 + 63) / 64 = 157 words.
        const size_t bits = size_t(program.splitCount) * m_positions;
        m_useMemo = bits <= kMemoLimitBits;
        if (m_useMemo)
            m_memo.assign((bits + 63) / 64, 0);
    }

    // Whether the pattern matches at start; the groups of the match when it does.
    bool MatchAt(size_t start, std::vector<REGEXP_GROUP>& groups);
    // The step budget ran out: the text is taken to hold no match.
    bool Exhausted() const { return m_steps > kStepBudget; }

private:
    // A place to go back to (slot < 0), or a group slot to restore.
    struct FRAME {
        int node = 0;
        size_t pos = 0;
        // -1 marks a point to resume at node and pos. Any other value names a slot whose oldValue
        // is put back when the frame is popped, which undoes a Save on backtrack.
        int slot = -1;
        int oldValue = -1;
    };

    bool Run(size_t start);
    // False when the split was already tried at pos.
    bool FirstVisit(int memoSlot, size_t pos);
    bool MatchNode(const REGEXP_NODE& node, size_t& pos) const;

    const REGEXP_PROGRAM& m_program;
    std::string_view m_text;
    size_t m_positions;
    std::vector<int> m_slots;
    std::vector<FRAME> m_stack;
    std::vector<uint64_t> m_memo;
    bool m_useMemo = true;
    // Counted only without the memo and never reset, so kStepBudget bounds the whole search rather
    // than one start.
    long m_steps = 0;
};

// The bit of split memoSlot at pos is memoSlot x m_positions + pos: split 2 at position 5 of a
// 10-byte text is bit 2 x 11 + 5 = 27. Without the memo, every visit counts as first.
bool CTextRegExp::CMatcher::FirstVisit(int memoSlot, size_t pos)
{
    if (!m_useMemo)
        return true;
    const size_t bit = size_t(memoSlot) * m_positions + pos;
    uint64_t& word = m_memo[bit / 64];
    const uint64_t mask = uint64_t(1) << (bit % 64);
    if (word & mask)
        return false;
    word |= mask;
    return true;
}

// Assertions only test pos and may hold at the text's end. Every other node needs a character at
// pos and moves pos past it only when it matches.
bool CTextRegExp::CMatcher::MatchNode(const REGEXP_NODE& node, size_t& pos) const
{
    const size_t size = m_text.size();
    auto wordBefore = [&] { return pos > 0 && IsSearchWordByte(m_text[pos - 1]); };
    auto wordAfter = [&] { return pos < size && IsSearchWordByte(m_text[pos]); };
    switch (node.op) {
    case RegExpOp::LineStart:
        return pos == 0 || m_text[pos - 1] == kLineFeed;
    case RegExpOp::LineEnd:
        return pos == size || m_text[pos] == kLineFeed;
    case RegExpOp::WordStart:
        return !wordBefore() && wordAfter();
    case RegExpOp::WordEnd:
        return wordBefore() && !wordAfter();
    default:
        break;
    }
    if (pos >= size)
        return false;
    const UTF8_CHAR character = CharacterAt(m_text, pos);
    bool matched = false;
    if (node.op == RegExpOp::Any)
        matched = m_text[pos] != kLineFeed;
    else if (node.op == RegExpOp::Char)
        matched = character.codePoint != kInvalidCodePoint &&
                  (node.ignoreCase ? Folded(character.codePoint) : character.codePoint) == node.ch;
    else if (node.op == RegExpOp::Set)
        matched = InSet(m_program.sets[size_t(node.index)], character.codePoint, node.ignoreCase);
    if (matched)
        pos += character.length;
    return matched;
}

// Depth first: a Split goes on at next and leaves alternative on the stack, so the next branch is
// preferred. A failed node ends the path; popping frames then restores saved slots until a resume
// point is reached.
bool CTextRegExp::CMatcher::Run(size_t start)
{
    m_stack.clear();
    m_stack.push_back(FRAME{0, start});
    while (!m_stack.empty()) {
        const FRAME frame = m_stack.back();
        m_stack.pop_back();
        if (frame.slot >= 0) {
            m_slots[size_t(frame.slot)] = frame.oldValue;
            continue;
        }
        int at = frame.node;
        size_t pos = frame.pos;
        for (bool alive = true; alive;) {
            if (!m_useMemo && ++m_steps > kStepBudget)
                return false;
            const REGEXP_NODE& node = m_program.nodes[size_t(at)];
            switch (node.op) {
            case RegExpOp::Match:
                m_slots[0] = static_cast<int>(start);
                m_slots[1] = static_cast<int>(pos);
                return true;
            case RegExpOp::Split:
                // A second visit ends the path: the first visit at this position led to no match,
                // or the search would already have returned.
                alive = FirstVisit(node.index, pos);
                if (alive) {
                    m_stack.push_back(FRAME{node.alternative, pos});
                    at = node.next;
                }
                break;
            case RegExpOp::Jump:
                at = node.next;
                break;
            case RegExpOp::Save:
                m_stack.push_back(FRAME{0, 0, node.index, m_slots[size_t(node.index)]});
                m_slots[size_t(node.index)] = static_cast<int>(pos);
                ++at;
                break;
            default:
                alive = MatchNode(node, pos);
                ++at;
                break;
            }
        }
    }
    return false;
}

// Group g takes slots 2g and 2g + 1; a group whose end is unset or before its start is left
// unmatched.
bool CTextRegExp::CMatcher::MatchAt(size_t start, std::vector<REGEXP_GROUP>& groups)
{
    if (!Run(start))
        return false;
    groups.assign(size_t(m_program.groupCount + 1), REGEXP_GROUP{});
    for (size_t group = 0; group < groups.size(); ++group) {
        const int from = m_slots[2 * group];
        const int to = m_slots[2 * group + 1];
        if (from >= 0 && to >= from)
            groups[group] = REGEXP_GROUP{from, to};
    }
    // The slots of a successful run are left set; the next run starts from none.
    std::fill(m_slots.begin(), m_slots.end(), -1);
    return true;
}

// ---- CTextRegExp

int CTextRegExp::Compile(std::string_view pattern, bool matchCase, std::string& error)
{
    m_exactLiteral = false;
    const int result = CRegExpCompiler::Compile(pattern, matchCase, m_program, error);
    FindFirstBytes();
    return result;
}

void CTextRegExp::CompileLiteral(std::string_view text, bool matchCase)
{
    CRegExpCompiler::CompileLiteral(text, matchCase, m_program);
    // An empty text or ignored case still goes through the compiled program.
    m_exactLiteral = matchCase && !text.empty();
    m_literal = std::string(text);
    FindFirstBytes();
}

// A filter is built only when the first node past the Saves is a Char; a set, alternative or
// assertion there leaves every byte possible.
void CTextRegExp::FindFirstBytes()
{
    m_anyFirstByte = true;
    auto node = m_program.nodes.begin();
    while (node != m_program.nodes.end() && node->op == RegExpOp::Save)
        ++node;
    if (node == m_program.nodes.end() || node->op != RegExpOp::Char)
        return;
    m_anyFirstByte = false;
    m_firstBytes.fill(false);
    const auto addLeadByte = [this](char32_t ch) {
        std::string bytes;
        AppendUtf8(bytes, ch);
        m_firstBytes[static_cast<unsigned char>(bytes[0])] = true;
    };
    if (!node->ignoreCase) {
        addLeadByte(node->ch);
        return;
    }
    // Characters beyond ASCII may fold to an ASCII letter (KELVIN SIGN to "k"): every lead
    // byte beyond ASCII stays possible.
    for (int byte = 0xC0; byte < 0x100; ++byte)
        m_firstBytes[size_t(byte)] = true;
    // An ASCII character adds its own lead byte and that of its upper case, so "k" enables 0x6B
    // and 0x4B; lead bytes from 0xC0 up are already set.
    if (node->ch < 0x80) {
        addLeadByte(node->ch);
        addLeadByte(ToUpperCase(node->ch));
    }
}

// Once a first byte is required, the end of the text never passes, so an empty match there is not
// tried.
bool CTextRegExp::MayStartAt(std::string_view text, size_t pos) const
{
    return m_anyFirstByte ||
           (pos < text.size() && m_firstBytes[static_cast<unsigned char>(text[pos])]);
}

// Starts are reached by whole characters from first, so none falls inside a sequence. text.size()
// itself is included when last reaches it, since an empty match may start there.
std::vector<size_t> CTextRegExp::CharacterStarts(std::string_view text, size_t first, size_t last)
{
    std::vector<size_t> starts;
    last = std::min(last, text.size());
    for (size_t pos = first; pos <= last;) {
        starts.push_back(pos);
        if (pos == text.size())
            break;
        pos += CharacterAt(text, pos).length;
    }
    return starts;
}

bool CTextRegExp::SearchForward(std::string_view text, size_t first, size_t last,
                                std::vector<REGEXP_GROUP>& groups) const
{
    if (m_exactLiteral) {
        const size_t found = text.find(m_literal, first);
        if (found == std::string_view::npos || found > last)
            return false;
        groups.assign(1, REGEXP_GROUP{int(found), int(found + m_literal.size())});
        return true;
    }
    CMatcher matcher(m_program, text);
    last = std::min(last, text.size());
    for (size_t pos = first; pos <= last && !matcher.Exhausted();) {
        if (!m_anyFirstByte) {
            // Bytes that no match can start with are skipped one at a time. Reaching the end stops
            // the search, since a required first byte cannot match there.
            while (pos <= last && pos < text.size() && !MayStartAt(text, pos))
                ++pos;
            if (pos > last || pos == text.size())
                break;
        }
        if (matcher.MatchAt(pos, groups))
            return true;
        if (pos == text.size())
            break;
        pos += CharacterAt(text, pos).length;
    }
    return false;
}

bool CTextRegExp::SearchBackward(std::string_view text, size_t first, size_t last,
                                 std::vector<REGEXP_GROUP>& groups) const
{
    // A first past the text matches nothing. A last past it is clipped by CharacterStarts, while
    // rfind treats it as the end.
    if (first > text.size())
        return false;
    if (m_exactLiteral) {
        const size_t found = text.rfind(m_literal, last);
        if (found == std::string_view::npos || found < first)
            return false;
        groups.assign(1, REGEXP_GROUP{int(found), int(found + m_literal.size())});
        return true;
    }
    CMatcher matcher(m_program, text);
    // Collected forward, then tried from the right, so the first success has the rightmost start;
    // MayStartAt filters each start before the matcher runs.
    const std::vector<size_t> starts = CharacterStarts(text, first, last);
    for (auto it = starts.rbegin(); it != starts.rend() && !matcher.Exhausted(); ++it)
        if (MayStartAt(text, *it) && matcher.MatchAt(*it, groups))
            return true;
    return false;
}

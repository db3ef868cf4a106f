// Pattern matching for the filters. A pattern is first read into tokens of one character
// each (or '*' and '!'), the name into code points; '*' is matched by backtracking to the
// last star, which keeps a pattern without '!' linear in practice.
#include "WildcardPattern.h"

#include "platform/Utf8.h"

#include <cstdint>
#include <vector>

namespace {

// A byte that is no valid UTF-8 stands for itself above every code point, so it only ever
// equals the same byte.
constexpr char32_t kRawByteBase = 0x110000;

// Raw bytes bypass FoldCase, so after folding a raw byte still never equals a letter.
char32_t Fold(char32_t c)
{
    return c >= kRawByteBase ? c : FoldCase(c);
}

// Decodes one character at `pos` and advances past it.
char32_t NextChar(std::string_view text, size_t& pos)
{
    UTF8_CHAR decoded = DecodeUtf8(text, pos);
    // An invalid sequence becomes kRawByteBase plus that byte, so a stray byte 0xFF gives
    // 0x1100FF.
    char32_t c = decoded.codePoint == kInvalidCodePoint
                     ? kRawByteBase + static_cast<unsigned char>(text[pos])
                     : decoded.codePoint;
    pos += decoded.length;
    return c;
}

std::vector<char32_t> Decode(std::string_view text)
{
    std::vector<char32_t> chars;
    // At most one code point per byte, so the reserve is never exceeded.
    chars.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        chars.push_back(NextChar(text, pos));
    return chars;
}

struct Token {
    // Broken stands for an unclosed set and never matches a character; Not marks where Match
    // splits the pattern.
    enum Kind { Literal, Any, Star, Set, Broken, Not } kind = Literal;
    char32_t c = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges; // of a set
};

// Reads a set from just after its '['; false when it is not closed.
bool ReadSet(const std::vector<char32_t>& p, size_t& i, Token& set)
{
    set.kind = Token::Set;
    // A '!' right after '[' negates the set: "[!a]" takes any one character but 'a'.
    if (i < p.size() && p[i] == U'!') {
        set.negated = true;
        ++i;
    }
    // A backquote makes the next character an ordinary member, so "[`]]" holds ']'; false when the
    // pattern ends first.
    auto literal = [&](char32_t& c) {
        if (i < p.size() && p[i] == U'`')
            ++i;
        if (i >= p.size())
            return false;
        c = p[i++];
        return true;
    };
    while (i < p.size() && p[i] != U']') {
        char32_t low = 0;
        char32_t high = 0;
        if (!literal(low))
            return false;
        high = low;
        // A '-' forms a range only with a member after it: in "[a-]" the '-' before ']' is a
        // member of its own.
        if (i + 1 < p.size() && p[i] == U'-' && p[i + 1] != U']') {
            ++i;
            if (!literal(high))
                return false;
        }
        set.ranges.emplace_back(low, high);
    }
    if (i >= p.size())
        return false;
    ++i;
    return true;
}

std::vector<Token> Tokenize(std::string_view pattern)
{
    const std::vector<char32_t> p = Decode(pattern);
    std::vector<Token> tokens;
    for (size_t i = 0; i < p.size();) {
        Token token;
        const char32_t c = p[i++];
        // A '[' whose set was read stays the Set that ReadSet filled, since the last branch
        // excludes '['; a backquote at the very end becomes a literal backquote.
        if (c == U'?')
            token.kind = Token::Any;
        else if (c == U'*')
            token.kind = Token::Star;
        else if (c == U'!')
            token.kind = Token::Not;
        else if (c == U'[' && !ReadSet(p, i, token))
            token.kind = Token::Broken;
        else if (c == U'`' && i < p.size())
            token.c = p[i++];
        else if (c != U'[')
            token.c = c;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool InSet(const Token& set, char32_t c)
{
    const char32_t folded = Fold(c);
    bool found = false;
    // A character is in a range as it is or after folding it and both bounds, so "[a-c]" also
    // takes 'B'.
    for (const auto& [low, high] : set.ranges)
        found = found || (c >= low && c <= high) || (folded >= Fold(low) && folded <= Fold(high));
    return found != set.negated;
}

bool MatchOne(const Token& token, char32_t c)
{
    switch (token.kind) {
    case Token::Literal:
        return Fold(token.c) == Fold(c);
    case Token::Any:
        return true;
    case Token::Set:
        return InSet(token, c);
    default:
        return false;
    }
}

using TokenSpan = std::pair<const Token*, const Token*>;
using CharSpan = std::pair<const char32_t*, const char32_t*>;

// A pattern without '!'.
bool MatchPlain(TokenSpan pattern, CharSpan name)
{
    const Token* t = pattern.first;
    const char32_t* n = name.first;
    const Token* star = nullptr;
    const char32_t* starName = nullptr;
    while (n != name.second) {
        // On a star, its position and the name position are remembered; each later mismatch
        // returns there and lets the star take one more character.
        if (t != pattern.second && t->kind == Token::Star) {
            star = t++;
            starName = n;
        } else if (t != pattern.second && MatchOne(*t, *n)) {
            ++t;
            ++n;
        } else if (star) {
            t = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (t != pattern.second && t->kind == Token::Star)
        ++t;
    return t == pattern.second;
}

bool Match(TokenSpan pattern, CharSpan name)
{
    const Token* negation = pattern.first;
    while (negation != pattern.second && negation->kind != Token::Not)
        ++negation;
    // Only the first '!' splits here; later ones stay in the rest and are split by the recursive
    // call.
    if (negation == pattern.second)
        return MatchPlain(pattern, name);
    const TokenSpan head{pattern.first, negation};
    const TokenSpan rest{negation + 1, pattern.second};
    if (rest.first == rest.second)
        return false;
    bool headMatched = false;
    // Every split is tried, the empty start and the whole name included; one start that fits the
    // head with a rest that fits ends in false, so "*!*.obj" on "a.obj" fails at the empty start.
    for (const char32_t* split = name.first;; ++split) {
        if (MatchPlain(head, {name.first, split})) {
            headMatched = true;
            if (Match(rest, {split, name.second}))
                return false;
        }
        if (split == name.second)
            break;
    }
    return headMatched;
}

} // namespace

bool MatchPattern(std::string_view pattern, std::string_view name)
{
    const std::vector<Token> tokens = Tokenize(pattern);
    const std::vector<char32_t> chars = Decode(name);
    // Pattern and name are decoded again on each call.
    return Match({tokens.data(), tokens.data() + tokens.size()},
                 {chars.data(), chars.data() + chars.size()});
}

bool MatchPatternList(std::string_view list, std::string_view name)
{
    while (!list.empty()) {
        const size_t end = list.find(';');
        const std::string_view pattern = list.substr(0, end);
        // Empty pieces, as between ";;", are skipped; the first matching pattern ends the search.
        if (!pattern.empty() && MatchPattern(pattern, name))
            return true;
        if (end == std::string_view::npos)
            break;
        // Dropping the pattern and its ';' leaves an empty list after a trailing ';', which ends
        // the loop.
        list.remove_prefix(end + 1);
    }
    return false;
}

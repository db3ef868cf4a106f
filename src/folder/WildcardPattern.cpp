// Pattern matching for the filters. A pattern is first read into tokens of one character
// each (or '*' and '!'), the name into code points. The '!' operators split the pattern into
// segments; each segment is matched for every start in the name at once by a table over
// (token, name position), so a match takes time proportional to name length times pattern
// length whatever the pattern, however many '*' and '!' it holds.
#include "WildcardPattern.h"

#include "platform/Utf8.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A byte that is no valid UTF-8 stands for itself above every code point, so it only ever
// equals the same byte.
constexpr char32_t kRawByteBase = 0x110000;

char32_t Fold(char32_t c)
{
    return c >= kRawByteBase ? c : FoldCase(c);
}

// Decodes one character at `pos` and advances past it.
char32_t NextChar(std::string_view text, size_t& pos)
{
    UTF8_CHAR decoded = DecodeUtf8(text, pos);
    char32_t c = decoded.codePoint == kInvalidCodePoint
                     ? kRawByteBase + static_cast<unsigned char>(text[pos])
                     : decoded.codePoint;
    pos += decoded.length;
    return c;
}

std::vector<char32_t> Decode(std::string_view text)
{
    std::vector<char32_t> chars;
    chars.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        chars.push_back(NextChar(text, pos));
    return chars;
}

struct Token {
    enum Kind { Literal, Any, Star, Set, Broken, Not } kind = Literal;
    char32_t c = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges; // of a set
};

// Reads a set from just after its '['; false when it is not closed.
bool ReadSet(const std::vector<char32_t>& p, size_t& i, Token& set)
{
    set.kind = Token::Set;
    if (i < p.size() && p[i] == U'!') {
        set.negated = true;
        ++i;
    }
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

using Flags = std::vector<char>; // one per name position, 0 to the name's length

// For every start p in `name`: whether `segment` (no '!') matches name[p..q) for some end q
// with ends[q] set. Filled from the end of the name backwards, one column of the table per
// position, with a star either matching nothing or one more character.
Flags MatchesToSomeEnd(const std::vector<Token>& segment, const std::vector<char32_t>& name,
                       const Flags& ends)
{
    const size_t length = name.size();
    const size_t count = segment.size();
    Flags next(count + 1, 0);    // column p + 1
    Flags current(count + 1, 0); // column p
    Flags result(length + 1, 0);
    for (size_t p = length + 1; p-- > 0;) {
        current[count] = ends[p];
        for (size_t t = count; t-- > 0;) {
            const Token& token = segment[t];
            if (token.kind == Token::Star)
                current[t] = current[t + 1] || (p < length && next[t]);
            else
                current[t] = p < length && next[t + 1] && MatchOne(token, name[p]);
        }
        result[p] = current[0];
        std::swap(current, next);
    }
    return result;
}

// "A!B" at start p: A matches from p to some end, and B matches from none of those ends.
// Worked from the last segment back, each level for every start of the name.
bool Match(const std::vector<Token>& tokens, const std::vector<char32_t>& name)
{
    std::vector<std::vector<Token>> segments(1);
    for (const Token& token : tokens) {
        if (token.kind == Token::Not)
            segments.emplace_back();
        else
            segments.back().push_back(token);
    }
    const size_t length = name.size();
    Flags atEnd(length + 1, 0);
    atEnd[length] = 1;
    const Flags anywhere(length + 1, 1);
    Flags matches = MatchesToSomeEnd(segments.back(), name, atEnd);
    for (size_t level = segments.size() - 1; level-- > 0;) {
        // A '!' with nothing after it matches nothing.
        if (level + 2 == segments.size() && segments.back().empty()) {
            matches.assign(length + 1, 0);
            continue;
        }
        const Flags headMatches = MatchesToSomeEnd(segments[level], name, anywhere);
        const Flags restMatches = MatchesToSomeEnd(segments[level], name, matches);
        for (size_t p = 0; p <= length; ++p)
            matches[p] = headMatches[p] && !restMatches[p];
    }
    return matches[0];
}

} // namespace

bool MatchPattern(std::string_view pattern, std::string_view name)
{
    return Match(Tokenize(pattern), Decode(name));
}

namespace {

// The first ';' that separates patterns: one taken literally by a backquote does not.
size_t FindSeparator(std::string_view list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '`')
            ++i;
        else if (list[i] == ';')
            return i;
    }
    return std::string_view::npos;
}

} // namespace

bool MatchPatternList(std::string_view list, std::string_view name)
{
    while (!list.empty()) {
        const size_t end = FindSeparator(list);
        const std::string_view pattern = list.substr(0, end);
        if (!pattern.empty() && MatchPattern(pattern, name))
            return true;
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return false;
}

#include "internal/SyntaxParserC.h"
#include "internal/Lexical.h"

namespace {

constexpr unsigned COOKIE_LINE_COMMENT = 0x1;
constexpr unsigned COOKIE_DIRECTIVE = 0x2;
constexpr unsigned COOKIE_BLOCK_COMMENT = 0x4;
constexpr unsigned COOKIE_STRING = 0x8;
constexpr unsigned COOKIE_LITERAL = 0x10;
constexpr size_t NONE = std::string_view::npos;

SyntaxKind KindOfState(unsigned cookie)
{
    if (cookie & (COOKIE_LINE_COMMENT | COOKIE_BLOCK_COMMENT))
        return SyntaxKind::Comment;
    if (cookie & (COOKIE_STRING | COOKIE_LITERAL))
        return SyntaxKind::String;
    if (cookie & COOKIE_DIRECTIVE)
        return SyntaxKind::Preprocessor;
    return SyntaxKind::Normal;
}

} // namespace

bool ClassifyListedOrNumber(const std::vector<const WORD_LIST*>& lists, std::string_view line,
                            size_t start, size_t end, TEXTBLOCK* blocks, int& blockCount)
{
    std::string_view word = line.substr(start, end - start);
    for (const WORD_LIST* list : lists) {
        if (list->Contains(word)) {
            CSyntaxParser::AddBlock(line, int(start), list->kind, blocks, blockCount);
            return true;
        }
    }
    if (!IsNumber(word))
        return false;
    CSyntaxParser::AddBlock(line, int(start), SyntaxKind::Number, blocks, blockCount);
    return true;
}

void ClassifyWord(const std::vector<const WORD_LIST*>& lists, std::string_view line, size_t start,
                  size_t end, TEXTBLOCK* blocks, int& blockCount)
{
    if (!ClassifyListedOrNumber(lists, line, start, end, blocks, blockCount) &&
        NextNonBlankIs(line, end, '('))
        CSyntaxParser::AddBlock(line, int(start), SyntaxKind::FunctionName, blocks, blockCount);
}

// The state of one line's walk besides the cookie.
struct CSyntaxParserC::WALK {
    unsigned cookie;
    TEXTBLOCK* blocks;
    int& blockCount;
    bool directiveAllowed;
    bool newBlock = true;
    bool blockAtPrevious = false; // the new block starts at the character before
    size_t openingStar = NONE;    // the '*' of a "/*" on this line
    size_t wordStart = NONE;
    bool lineComment = false;
};

CSyntaxParserC::CSyntaxParserC(CSyntaxDefinition definition, C_WALK_RULES rules)
    : CSyntaxParser(std::move(definition)), m_rules(std::move(rules))
{
}

bool CSyntaxParserC::StartsLineComment(std::string_view line, size_t i) const
{
    if (i == 0)
        return false;
    if (m_rules.lineComment == C_WALK_RULES::LineComment::Semicolon)
        return line[i - 1] == ';';
    return line[i - 1] == '/' && line[i] == '/';
}

bool CSyntaxParserC::EndsLiteral(std::string_view line, size_t i) const
{
    if (m_rules.literalEndsAtUnescapedQuote)
        return i == 0 || line[i - 1] != '\\';
    return EndsString(line, i);
}

unsigned CSyntaxParserC::ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                   int& blockCount)
{
    if (line.empty())
        return cookie & COOKIE_BLOCK_COMMENT;
    WALK walk{cookie, blocks, blockCount, cookie == 0 || cookie == COOKIE_BLOCK_COMMENT};
    size_t prev = NONE;
    for (size_t i = 0;; prev = i, i = NextCharOffset(line, i)) {
        if (walk.newBlock) {
            size_t column = walk.blockAtPrevious ? prev : i;
            SyntaxKind kind = KindOfState(walk.cookie);
            if (kind == SyntaxKind::Normal && column < line.size() &&
                !IsIdentifierChar(line[column]) && !IsDotInWord(line, column)) {
                // Each operator character gets a block of its own.
                AddBlock(line, int(column), SyntaxKind::Operator, blocks, blockCount);
                walk.blockAtPrevious = true;
            } else {
                AddBlock(line, int(column), kind, blocks, blockCount);
                walk.newBlock = false;
                walk.blockAtPrevious = false;
            }
        }
        if (i >= line.size())
            break;
        if (walk.cookie & COOKIE_LINE_COMMENT) {
            prev = i;
            walk.lineComment = true;
            break;
        }
        const char c = line[i];
        if (walk.cookie & COOKIE_STRING) {
            if (c == '"' && EndsString(line, i)) {
                walk.cookie &= ~COOKIE_STRING;
                walk.newBlock = true;
            }
        } else if (walk.cookie & COOKIE_LITERAL) {
            if (c == '\'' && EndsLiteral(line, i)) {
                walk.cookie &= ~COOKIE_LITERAL;
                walk.newBlock = true;
            }
        } else if (walk.cookie & COOKIE_BLOCK_COMMENT) {
            if (c == '/' && i > 0 && line[i - 1] == '*' && i - 1 != walk.openingStar) {
                walk.cookie &= ~COOKIE_BLOCK_COMMENT;
                walk.newBlock = true;
            }
        } else if (StartsLineComment(line, i)) {
            walk.lineComment = true;
            break;
        } else {
            StepInCode(walk, line, i);
        }
        if (!walk.newBlock)
            i = EndOfQuietRun(walk, line, i);
    }
    if (walk.lineComment) {
        AddBlock(line, int(prev), SyntaxKind::Comment, blocks, blockCount);
        walk.cookie |= COOKIE_LINE_COMMENT;
    } else if (walk.wordStart != NONE) {
        ClassifyWord(m_rules.lists, line, walk.wordStart, line.size(), blocks, blockCount);
    }
    if (line.back() == '\\')
        return walk.cookie;
    return walk.cookie & COOKIE_BLOCK_COMMENT;
}

size_t CSyntaxParserC::EndOfQuietRun(const WALK& walk, std::string_view line, size_t i) const
{
    // Characters the walk would only step over: string or comment text up to the next
    // character that can end it, or the rest of an ASCII word. Only ASCII is skipped, so a
    // multibyte character is still stepped over whole.
    auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    auto quiet = [&](char c) {
        if (!isAscii(c))
            return false;
        if (walk.cookie & COOKIE_STRING)
            return c != '"';
        if (walk.cookie & COOKIE_LITERAL)
            return c != '\'';
        if (walk.cookie & COOKIE_BLOCK_COMMENT)
            return c != '/';
        if (walk.cookie & COOKIE_DIRECTIVE)
            return c != '/' && c != '*' && c != ';';
        return IsIdentifierChar(c) && IsIdentifierChar(line[i]);
    };
    if (walk.cookie & COOKIE_LINE_COMMENT)
        return i;
    size_t last = i;
    while (last + 1 < line.size() && quiet(line[last + 1]))
        ++last;
    return last;
}

void CSyntaxParserC::StepInCode(WALK& walk, std::string_view line, size_t i) const
{
    const char c = line[i];
    const bool wordChar = IsIdentifierChar(c) || IsDotInWord(line, i);
    if (walk.blocks && walk.wordStart != NONE && !wordChar) {
        ClassifyWord(m_rules.lists, line, walk.wordStart, i, walk.blocks, walk.blockCount);
        walk.wordStart = NONE;
        walk.newBlock = true;
        walk.blockAtPrevious = true;
    }
    const bool opensComment = c == '*' && i > 0 && line[i - 1] == '/';
    if (walk.cookie & COOKIE_DIRECTIVE) {
        // Inside a directive only comments are told apart.
        if (opensComment) {
            AddBlock(line, int(i - 1), SyntaxKind::Comment, walk.blocks, walk.blockCount);
            walk.cookie |= COOKIE_BLOCK_COMMENT;
            walk.openingStar = i;
        }
        return;
    }
    const bool directiveAllowed = walk.directiveAllowed;
    if (!IsBlank(c))
        walk.directiveAllowed = false;
    if (c == '"') {
        AddBlock(line, int(i), SyntaxKind::String, walk.blocks, walk.blockCount);
        walk.cookie |= COOKIE_STRING;
    } else if (c == '\'' && !(i > 0 && IsIdentifierChar(line[i - 1]))) {
        AddBlock(line, int(i), SyntaxKind::String, walk.blocks, walk.blockCount);
        walk.cookie |= COOKIE_LITERAL;
    } else if (opensComment) {
        AddBlock(line, int(i - 1), SyntaxKind::Comment, walk.blocks, walk.blockCount);
        walk.cookie |= COOKIE_BLOCK_COMMENT;
        walk.openingStar = i;
    } else if (directiveAllowed && m_rules.directive != 0 && c == m_rules.directive) {
        AddBlock(line, int(i), SyntaxKind::Preprocessor, walk.blocks, walk.blockCount);
        walk.cookie |= COOKIE_DIRECTIVE;
    } else if (walk.blocks && wordChar && walk.wordStart == NONE) {
        walk.wordStart = i;
    }
}

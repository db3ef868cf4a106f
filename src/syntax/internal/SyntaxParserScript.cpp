/*
 * Colours one line of a script-like language character by character and returns the cookie the
 * next line starts with. ParseLine opens a block at column 0 from the incoming cookie. Each
 * character then goes to StepInOpenState, which consumes it while a block comment, string or
 * section is open, or else to StepInCode, which opens those states, tracks words and marks
 * operators. Words are coloured only when they end, through EndWord and the ClassifyWord hook.
 */
#include "internal/SyntaxParserScript.h"
#include "internal/Lexical.h"
#include "internal/SyntaxParserC.h"

namespace {

constexpr unsigned COOKIE_STRING = 0x8;
constexpr unsigned COOKIE_LITERAL = 0x10;
constexpr unsigned COOKIE_SECTION = 0x40;
// NONE in a WALK position field means that no such position has been recorded yet.
constexpr size_t NONE = std::string_view::npos;

} // namespace

void CSyntaxParserScript::WALK::Mark(size_t column, SyntaxKind kind)
{
    AddBlock(line, int(column), kind, blocks, blockCount);
}

// m_words is built from m_rules.lists, not from `rules`, which has already been moved from; this
// works because m_rules is declared before m_words.
CSyntaxParserScript::CSyntaxParserScript(CSyntaxDefinition definition, SCRIPT_RULES rules)
    : CSyntaxParser(std::move(definition)), m_rules(std::move(rules)), m_words(m_rules.lists)
{
}

unsigned CSyntaxParserScript::ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                        int& blockCount)
{
    unsigned carried = 0;
    for (const BLOCK_COMMENT& comment : m_rules.blockComments)
        carried |= comment.cookieBit;
    // An empty line keeps an open block comment, but any string, literal or section ends.
    if (line.empty())
        return cookie & carried;
    WALK walk{line, cookie, blocks, blockCount};
    // The first block continues the state carried in; if a comment bit and a string bit are both
    // set, Comment wins.
    walk.Mark(0, (cookie & carried)                            ? SyntaxKind::Comment
                 : (cookie & (COOKIE_STRING | COOKIE_LITERAL)) ? SyntaxKind::String
                                                               : SyntaxKind::Normal);
    for (size_t i = 0; i < line.size(); i = NextCharOffset(line, i)) {
        // While a comment, string or section is open, the character belongs to it and nothing else
        // is checked.
        if (StepInOpenState(walk, i))
            continue;
        // Only the first non-blank character outside an open state asks AtLineStart. With the
        // default hook every line is Code.
        if (walk.firstNonBlank == NONE && !IsBlank(line[i])) {
            walk.firstNonBlank = i;
            LineStart start = AtLineStart(walk, i);
            if (start != LineStart::Code) {
                walk.Mark(i, start == LineStart::Comment ? SyntaxKind::Comment
                                                         : SyntaxKind::Preprocessor);
                walk.restOfLine = true;
            }
        }
        if (walk.restOfLine)
            break;
        StepInCode(walk, i);
        if (walk.restOfLine)
            break;
    }
    // A word that runs to the end of the line has no following character to end it, so it is
    // classified here.
    if (walk.wordStart != NONE)
        EndWord(walk, line.size());
    // A trailing backslash also carries an open string or literal. The section bit is never
    // returned.
    if (line.back() == '\\')
        return walk.cookie & (carried | COOKIE_STRING | COOKIE_LITERAL);
    return walk.cookie & carried;
}

bool CSyntaxParserScript::StepInOpenState(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    for (const BLOCK_COMMENT& comment : m_rules.blockComments) {
        if (!(walk.cookie & comment.cookieBit))
            continue;
        const size_t length = comment.close.size();
        // The closer must end at i and lie wholly after the opener. With "(*" and "*)" opened at
        // column 0, commentBody is 2, so at i = 2 the test 3 >= 4 fails and "(*)" stays open. A
        // comment carried in from an earlier line has commentBody 0.
        if (i + 1 >= walk.commentBody + length &&
            line.substr(i + 1 - length, length) == comment.close) {
            walk.cookie &= ~comment.cookieBit;
            if (i + 1 < line.size())
                walk.Mark(i + 1, SyntaxKind::Normal);
        }
        // Only the first comment whose bit is set is checked, and the character is consumed
        // whether or not the comment closed.
        return true;
    }
    if (walk.cookie & (COOKIE_STRING | COOKIE_LITERAL)) {
        const char quote = (walk.cookie & COOKIE_STRING) ? '"' : '\'';
        if (line[i] == quote && EndsString(line, i)) {
            walk.cookie &= ~(COOKIE_STRING | COOKIE_LITERAL);
            // The closing quote stays in the String block; Normal starts after it unless it was
            // the last character.
            if (i + 1 < line.size())
                walk.Mark(i + 1, SyntaxKind::Normal);
        }
        return true;
    }
    if (walk.cookie & COOKIE_SECTION) {
        if (line[i] == ']') {
            walk.cookie &= ~COOKIE_SECTION;
            // The text between the brackets was already marked FunctionName when '[' was seen.
            walk.Mark(i, SyntaxKind::Operator);
        }
        return true;
    }
    return false;
}

void CSyntaxParserScript::StepInCode(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    const char c = line[i];
    const bool wordChar = IsWordChar(line, i);
    // The pending word is ended before c is handled, so its blocks come before c's.
    if (walk.wordStart != NONE && !wordChar)
        EndWord(walk, i);
    // A ClassifyWord override may set restOfLine when the word ends. Then c starts that block and
    // ParseLine stops.
    if (walk.restOfLine) {
        walk.Mark(i, walk.restKind);
        return;
    }
    // Block-comment openers are tested before line-comment markers, so a block opener that begins
    // with a line marker still opens a block.
    if (const BLOCK_COMMENT* comment = BlockCommentAt(line, i)) {
        walk.Mark(i, SyntaxKind::Comment);
        walk.cookie |= comment->cookieBit;
        // A closing marker counts only after the opening one ("(*)" stays open).
        walk.commentBody = i + comment->open.size();
        return;
    }
    if (LineCommentAt(line, i)) {
        walk.Mark(i, SyntaxKind::Comment);
        walk.restOfLine = true;
        walk.restKind = SyntaxKind::Comment;
        return;
    }
    // A single quote that OpensLiteral rejects falls through to the section, word or operator
    // branches.
    if (c == '"' || (c == '\'' && OpensLiteral(line, i))) {
        walk.Mark(i, SyntaxKind::String);
        walk.cookie |= c == '"' ? COOKIE_STRING : COOKIE_LITERAL;
    } else if (c == '[' && m_rules.sections) {
        walk.Mark(i, SyntaxKind::Operator);
        if (i + 1 < line.size())
            walk.Mark(i + 1, SyntaxKind::FunctionName);
        walk.cookie |= COOKIE_SECTION;
    } else if (wordChar) {
        if (walk.wordStart == NONE) {
            walk.wordStart = i;
            walk.Mark(i, SyntaxKind::Normal);
        }
    } else {
        walk.Mark(i, IsBlank(c) ? SyntaxKind::Normal : SyntaxKind::Operator);
    }
}

void CSyntaxParserScript::EndWord(WALK& walk, size_t end) const
{
    const size_t start = walk.wordStart;
    // wordStart is cleared before classifying, and the previous-word fields are updated
    // afterwards. During ClassifyWord those fields therefore still describe the word before this
    // one.
    walk.wordStart = NONE;
    ClassifyWord(walk, start, end);
    walk.previousWordStart = start;
    walk.previousWordEnd = end;
}

const BLOCK_COMMENT* CSyntaxParserScript::BlockCommentAt(std::string_view line, size_t i) const
{
    for (const BLOCK_COMMENT& comment : m_rules.blockComments) {
        // substr stops at the line end, so an opener that does not fit cannot match. The first
        // matching rule wins.
        if (line.substr(i, comment.open.size()) == comment.open)
            return &comment;
    }
    return nullptr;
}

CSyntaxParserScript::LineStart CSyntaxParserScript::AtLineStart(WALK&, size_t) const
{
    return LineStart::Code;
}

bool CSyntaxParserScript::LineCommentAt(std::string_view line, size_t i) const
{
    for (std::string_view marker : m_rules.lineComments) {
        if (line.substr(i, marker.size()) == marker)
            return true;
    }
    return false;
}

bool CSyntaxParserScript::IsWordChar(std::string_view line, size_t i) const
{
    return IsIdentifierChar(line[i]) || IsDotInWord(line, i);
}

bool CSyntaxParserScript::OpensLiteral(std::string_view, size_t) const
{
    return true;
}

// The leading :: selects the free function, which this member of the same name would otherwise
// hide.
void CSyntaxParserScript::ClassifyWord(WALK& walk, size_t start, size_t end) const
{
    ::ClassifyWord(m_words, walk.line, start, end, walk.blocks, walk.blockCount);
}

/*
 * Colours markup text, tags, comments, entities and embedded script one character at a time,
 * carrying tag, comment, quote and script state in the cookie. ParseLine picks a step for each
 * character by the cookie: comment, then script, then tag, then text. Each step marks the
 * character and sets or clears bits when it meets an opener or a closer. Words in tags and scripts
 * are gathered from WALK::wordStart and coloured once a non-word character ends them, tag words
 * from the rule lists and script words through KindOfWord. An entity never carries past its line.
 */
#include "internal/SyntaxParserMarkup.h"
#include "internal/Lexical.h"
#include "internal/SyntaxParserC.h"

namespace {

constexpr unsigned COOKIE_TAG = 0x2;
constexpr unsigned COOKIE_COMMENT = 0x4;
constexpr unsigned COOKIE_DOUBLE_QUOTED = 0x8;
constexpr unsigned COOKIE_SINGLE_QUOTED = 0x10;
constexpr unsigned COOKIE_ENTITY = 0x20;
constexpr unsigned COOKIE_SCRIPT = 0x40;
constexpr unsigned COOKIE_QUOTED = COOKIE_DOUBLE_QUOTED | COOKIE_SINGLE_QUOTED;
constexpr size_t NONE = std::string_view::npos;

// Attribute names hold hyphens ("http-equiv"), declaration keywords a '#' ("#REQUIRED").
bool IsMarkupWordChar(char c)
{
    return IsIdentifierChar(c) || c == '-' || c == '#';
}

} // namespace

struct CSyntaxParserMarkup::WALK {
    std::string_view line;
    unsigned cookie;
    TEXTBLOCK* blocks;
    int& blockCount;
    // Start of the tag word, script word or entity name under way, or NONE.
    size_t wordStart = NONE;
    size_t commentBody = 0; // the first character a comment opened on this line may end with

    void Mark(size_t column, SyntaxKind kind)
    {
        // Marks at i + 1 after a closer are dropped when the closer is the line's last character.
        if (column < line.size())
            AddBlock(line, int(column), kind, blocks, blockCount);
    }
};

CSyntaxParserMarkup::CSyntaxParserMarkup(CSyntaxDefinition definition, MARKUP_RULES rules)
    : CSyntaxParser(std::move(definition)), m_rules(std::move(rules)),
      m_scriptWords(m_rules.scriptLists)
{
}

unsigned CSyntaxParserMarkup::ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                        int& blockCount)
{
    // An empty line keeps only comment and script state; an open tag or quoted value ends there.
    if (line.empty())
        return cookie & (COOKIE_COMMENT | COOKIE_SCRIPT);
    // The entity bit is dropped on entry and again on return, so an unfinished entity name never
    // spans lines.
    WALK walk{line, cookie & ~COOKIE_ENTITY, blocks, blockCount};
    // A value or a script's string left open by the line before goes on here.
    if (walk.cookie & COOKIE_QUOTED)
        walk.Mark(0, SyntaxKind::String);
    // NextCharOffset decides the step, so one step may cover more than one byte.
    for (size_t i = 0; i < line.size(); i = NextCharOffset(line, i)) {
        if (walk.cookie & COOKIE_COMMENT)
            StepInComment(walk, i);
        else if (walk.cookie & COOKIE_SCRIPT)
            StepInScript(walk, i);
        else if (walk.cookie & COOKIE_TAG)
            StepInTag(walk, i);
        else
            StepInText(walk, i);
    }
    // A word still open at the line's end is finished here; an unfinished entity name is left
    // uncoloured.
    if (walk.wordStart != NONE && !(walk.cookie & COOKIE_ENTITY)) {
        if (walk.cookie & COOKIE_SCRIPT)
            ClassifyWord(m_scriptWords, line, walk.wordStart, line.size(), blocks, blockCount);
        else
            EndTagWord(walk, line.size());
    }
    return walk.cookie & ~COOKIE_ENTITY;
}

void CSyntaxParserMarkup::StepInComment(WALK& walk, size_t i) const
{
    walk.Mark(i, SyntaxKind::Comment);
    // commentBody keeps the opening dashes from counting. In "<!-->" the '>' is at 4 and
    // commentBody is 4, and 4 < 6, so the comment stays open. On a continued comment commentBody
    // is 0.
    if (walk.line[i] == '>' && i >= walk.commentBody + 2 && walk.line[i - 1] == '-' &&
        walk.line[i - 2] == '-') {
        walk.cookie &= ~COOKIE_COMMENT;
        walk.Mark(i + 1, SyntaxKind::Normal);
    }
}

void CSyntaxParserMarkup::OpenQuoted(WALK& walk, size_t i) const
{
    walk.Mark(i, SyntaxKind::String);
    walk.cookie |= walk.line[i] == '"' ? COOKIE_DOUBLE_QUOTED : COOKIE_SINGLE_QUOTED;
}

void CSyntaxParserMarkup::StepInQuoted(WALK& walk, size_t i, SyntaxKind after) const
{
    const char quote = (walk.cookie & COOKIE_DOUBLE_QUOTED) ? '"' : '\'';
    // A backslash escapes a quote in a script's string, but not in a tag's value.
    const bool inScript = walk.cookie & COOKIE_SCRIPT;
    if (walk.line[i] == quote && (!inScript || EndsString(walk.line, i))) {
        walk.cookie &= ~COOKIE_QUOTED;
        // The text after the closing quote returns to the colour of the surrounding state:
        // FunctionName in script, Preprocessor in a tag.
        walk.Mark(i + 1, after);
    }
}

void CSyntaxParserMarkup::StepInScript(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    const char c = line[i];
    if (walk.cookie & COOKIE_QUOTED) {
        StepInQuoted(walk, i, SyntaxKind::FunctionName);
        return;
    }
    const bool wordChar = IsIdentifierChar(c) || IsDotInWord(line, i);
    if (walk.wordStart != NONE && !wordChar) {
        // ClassifyWord adds a block only for a listed word, a number or a name followed by "(", so
        // other words keep the script's FunctionName colour.
        ClassifyWord(m_scriptWords, line, walk.wordStart, i, walk.blocks, walk.blockCount);
        walk.wordStart = NONE;
    }
    // Either "?>" or "%>" closes, whichever opened, e.g. "<?x%>" ends at its '>'.
    if (c == '>' && i > 0 && (line[i - 1] == '?' || line[i - 1] == '%')) {
        walk.Mark(i, SyntaxKind::FunctionName);
        walk.cookie &= ~COOKIE_SCRIPT;
        walk.Mark(i + 1, SyntaxKind::Normal);
    } else if (!m_rules.scriptLists.empty() && (c == '"' || c == '\'')) {
        OpenQuoted(walk, i);
    } else {
        if (wordChar && !m_rules.scriptLists.empty() && walk.wordStart == NONE)
            walk.wordStart = i;
        walk.Mark(i, SyntaxKind::FunctionName);
    }
}

void CSyntaxParserMarkup::StepInTag(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    const char c = line[i];
    if (walk.cookie & COOKIE_QUOTED) {
        StepInQuoted(walk, i, SyntaxKind::Preprocessor);
        return;
    }
    const bool wordChar = IsMarkupWordChar(c);
    if (walk.wordStart != NONE && !wordChar)
        EndTagWord(walk, i);
    // EndTagWord has already finished any word before the quote, so "a='x'" colours "a" before the
    // value opens.
    if (c == '"' || c == '\'') {
        OpenQuoted(walk, i);
    } else if (c == '>') {
        walk.Mark(i, SyntaxKind::Operator);
        walk.cookie &= ~COOKIE_TAG;
        walk.Mark(i + 1, SyntaxKind::Normal);
    } else {
        if (wordChar && walk.wordStart == NONE)
            walk.wordStart = i;
        walk.Mark(i, SyntaxKind::Preprocessor);
    }
}

void CSyntaxParserMarkup::EndTagWord(WALK& walk, size_t end) const
{
    std::string_view line = walk.line;
    const size_t start = walk.wordStart;
    walk.wordStart = NONE;
    std::string_view word = line.substr(start, end - start);
    // The name right after "<", "</" or "<!" is the tag's.
    const bool tagName =
        start > 0 && (line[start - 1] == '<' || line[start - 1] == '/' ||
                      (line[start - 1] == '!' && start > 1 && line[start - 2] == '<'));
    // Only a word right after the opener is looked up in tags. Any word may then match attributes
    // or be a number, e.g. in width=10 the "10" follows '=' and becomes a Number.
    if (tagName && m_rules.tags && m_rules.tags->Contains(word))
        AddBlock(line, int(start), m_rules.tags->kind, walk.blocks, walk.blockCount);
    else if (m_rules.attributes && m_rules.attributes->Contains(word))
        AddBlock(line, int(start), m_rules.attributes->kind, walk.blocks, walk.blockCount);
    else if (IsNumber(word))
        AddBlock(line, int(start), SyntaxKind::Number, walk.blocks, walk.blockCount);
    else
        return;
    // The tag colour resumes after a coloured word; an unmatched word returned above and keeps the
    // Preprocessor colour.
    walk.Mark(end, SyntaxKind::Preprocessor);
}

void CSyntaxParserMarkup::StepInText(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    const char c = line[i];
    // An entity name runs over identifier characters and '#' ("&amp;", "&#38;") until ';'. Any
    // other character leaves it uncoloured and is then handled below as ordinary text.
    if (walk.cookie & COOKIE_ENTITY) {
        if (c == ';') {
            EndEntity(walk, i);
            walk.Mark(i, SyntaxKind::Operator);
            walk.cookie &= ~COOKIE_ENTITY;
            return;
        }
        if (IsIdentifierChar(c) || c == '#')
            return;
        walk.cookie &= ~COOKIE_ENTITY;
        walk.wordStart = NONE;
    }
    if (c == '<') {
        if (line.substr(i, 4) == "<!--") {
            walk.Mark(i, SyntaxKind::Comment);
            walk.cookie |= COOKIE_COMMENT;
            // Set past "<!--" so that its own dashes cannot close the comment.
            walk.commentBody = i + 4;
        } else if (i + 1 < line.size() && (line[i + 1] == '?' || line[i + 1] == '%')) {
            walk.Mark(i, SyntaxKind::FunctionName);
            walk.cookie |= COOKIE_SCRIPT;
        } else {
            // Any other '<' opens a tag, "</" and "<!DOCTYPE" included, with the tag colour
            // starting right after it.
            walk.Mark(i, SyntaxKind::Operator);
            walk.cookie |= COOKIE_TAG;
            walk.Mark(i + 1, SyntaxKind::Preprocessor);
        }
    } else if (c == '&') {
        walk.Mark(i, SyntaxKind::Operator);
        walk.cookie |= COOKIE_ENTITY;
        // wordStart marks the name after '&' for EndEntity.
        walk.wordStart = i + 1;
        walk.Mark(i + 1, SyntaxKind::Normal);
    } else {
        const bool text = IsIdentifierChar(c) || c == '.';
        // Blanks and punctuation are coloured as operators, letters, digits and '.' as text.
        walk.Mark(i, text ? SyntaxKind::Normal : SyntaxKind::Operator);
    }
}

void CSyntaxParserMarkup::EndEntity(WALK& walk, size_t end) const
{
    const size_t start = walk.wordStart;
    walk.wordStart = NONE;
    // An empty name ("&;") or an absent entity list colours nothing.
    if (m_rules.entities && start < end &&
        m_rules.entities->Contains(walk.line.substr(start, end - start)))
        AddBlock(walk.line, int(start), m_rules.entities->kind, walk.blocks, walk.blockCount);
}

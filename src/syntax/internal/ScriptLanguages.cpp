/*
 * Per-language overrides of the script parser's hooks. They decide where a line comment starts,
 * what the start of a line is, which characters make a word, whether a quote opens a literal, and
 * how a finished word is coloured. The hooks write blocks through AddBlock into the WALK's line,
 * blocks and count, and Batch's word classifier also sets that walk's rest-of-line fields. Batch
 * additionally wraps ParseLine, so that a TEXT ... ENDTEXT block is carried from line to line in
 * its own cookie bit.
 */
#include "internal/ScriptLanguages.h"
#include "internal/Lexical.h"
#include "internal/SyntaxParserC.h"

namespace {

// Has the same value as CSyntaxParser::COOKIE_BLOCK_COMMENT (0x4); the Batch language is built
// with no block comments.
constexpr unsigned COOKIE_TEXT_BLOCK = 0x4;

bool StartsWithWord(std::string_view text, std::string_view word)
{
    // A prefix test that ignores ASCII case; a text shorter than the word never matches.
    return text.size() >= word.size() && EqualsIgnoringAsciiCase(text.substr(0, word.size()), word);
}

// The first run of non-blank characters of a line.
std::string_view FirstWord(std::string_view line)
{
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    // An empty or all-blank line gives an empty word, which matches neither TEXT nor ENDTEXT.
    return line.substr(start, end - start);
}

} // namespace

bool CSyntaxParserBasic::LineCommentAt(std::string_view line, size_t i) const
{
    // An apostrophe starts a comment wherever this hook is asked.
    if (line[i] == '\'')
        return true;
    // Only the word "rem": "lorem ipsum" holds no comment.
    const bool wordStart = i == 0 || !IsIdentifierChar(line[i - 1]);
    // The character after "rem" must not be an identifier character, so "remark" is not a comment.
    return wordStart && StartsWithWord(line.substr(i), "rem") && i + 3 < line.size() &&
           !IsIdentifierChar(line[i + 3]);
}

CSyntaxParserBatch::CSyntaxParserBatch(CSyntaxDefinition definition, SCRIPT_RULES rules)
    : CSyntaxParserScript(std::move(definition), std::move(rules)),
      m_externalPrograms(FindWordList("Batch", "external programs"))
{
}

unsigned CSyntaxParserBatch::ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                       int& blockCount)
{
    // Inside a TEXT block each line becomes one comment block and the bit is kept, up to a line
    // whose first word is ENDTEXT, with case ignored.
    if (cookie & COOKIE_TEXT_BLOCK) {
        if (!EqualsIgnoringAsciiCase(FirstWord(line), "ENDTEXT")) {
            AddBlock(line, 0, SyntaxKind::Comment, blocks, blockCount);
            return COOKIE_TEXT_BLOCK;
        }
        // The ENDTEXT line itself is parsed as code, with the bit already cleared.
        cookie &= ~COOKIE_TEXT_BLOCK;
    }
    cookie = CSyntaxParserScript::ParseLine(cookie, line, blocks, blockCount);
    // The TEXT line is parsed as code, and only the lines after it become text. For example,
    // "text" sets the bit and a later "EndText" clears it.
    if (EqualsIgnoringAsciiCase(FirstWord(line), "TEXT"))
        cookie |= COOKIE_TEXT_BLOCK;
    return cookie;
}

CSyntaxParserScript::LineStart CSyntaxParserBatch::AtLineStart(WALK& walk, size_t i) const
{
    std::string_view rest = walk.line.substr(i);
    // A ":" followed by an identifier character is a label, drawn as a directive; a lone ":" or
    // "::" starts a comment.
    if (rest[0] == ':')
        return rest.size() > 1 && IsIdentifierChar(rest[1]) ? LineStart::Directive
                                                            : LineStart::Comment;
    // REM must be a whole word: "REMARK" is code, while "rem" alone or "rem x" is a comment.
    if (StartsWithWord(rest, "REM") && (rest.size() == 3 || IsBlank(rest[3])))
        return LineStart::Comment;
    return LineStart::Code;
}

bool CSyntaxParserBatch::IsWordChar(std::string_view line, size_t i) const
{
    // "@" and "." are taken into words, so "@ECHO" and "FORMAT.COM" are classified as single
    // words.
    return IsIdentifierChar(line[i]) || line[i] == '@' || line[i] == '.';
}

void CSyntaxParserBatch::ClassifyWord(WALK& walk, size_t start, size_t end) const
{
    std::string_view word = walk.line.substr(start, end - start);
    // For example, "format.com" drops ".com" (case ignored), and if "format" is in the
    // external-program list the whole word gets that list's kind. The word must be longer than the
    // suffix.
    for (std::string_view suffix : {".COM", ".EXE"}) {
        if (word.size() > suffix.size() &&
            EqualsIgnoringAsciiCase(word.substr(word.size() - suffix.size()), suffix) &&
            m_externalPrograms.Contains(word.substr(0, word.size() - suffix.size()))) {
            AddBlock(walk.line, int(start), m_externalPrograms.kind, walk.blocks, walk.blockCount);
            return;
        }
    }
    CSyntaxParserScript::ClassifyWord(walk, start, end);
    // After GOTO or GOSUB the rest of the line is marked with the preprocessor kind, which is the
    // colour labels get.
    if (EqualsIgnoringAsciiCase(word, "GOTO") || EqualsIgnoringAsciiCase(word, "GOSUB")) {
        walk.restOfLine = true;
        walk.restKind = SyntaxKind::Preprocessor;
    }
}

CSyntaxParserScript::LineStart CSyntaxParserFortran::AtLineStart(WALK& walk, size_t i) const
{
    // Only a C at offset 0 makes a comment; the same letter after leading blanks does not.
    const bool commentColumn = i == 0 && (walk.line[0] == 'C' || walk.line[0] == 'c');
    return commentColumn ? LineStart::Comment : LineStart::Code;
}

bool CSyntaxParserPython::OpensLiteral(std::string_view line, size_t i) const
{
    // A quote directly after a letter, digit, "_" or high byte opens no literal.
    return i == 0 || !IsIdentifierChar(line[i - 1]);
}

bool CSyntaxParserTex::LineCommentAt(std::string_view line, size_t i) const
{
    // "\%" is an escaped percent sign and not a comment.
    return line[i] == '%' && (i == 0 || line[i - 1] != '\\');
}

void CSyntaxParserTex::ClassifyWord(WALK& walk, size_t start, size_t end) const
{
    // When ClassifyListedOrNumber reports the word handled, nothing more is done. Otherwise only a
    // word followed directly by "$" is coloured.
    if (ClassifyListedOrNumber(Words(), walk.line, start, end, walk.blocks, walk.blockCount))
        return;
    if (end < walk.line.size() && walk.line[end] == '$')
        AddBlock(walk.line, int(start), SyntaxKind::FunctionName, walk.blocks, walk.blockCount);
}

bool CSyntaxParserLisp::IsWordChar(std::string_view line, size_t i) const
{
    const char c = line[i];
    // Every byte except blanks, parentheses, the two quotes, ";", "`" and "," belongs to a symbol,
    // so "set!" and "1+" are single words.
    return !IsBlank(c) && c != '(' && c != ')' && c != '"' && c != '\'' && c != ';' && c != '`' &&
           c != ',';
}

bool CSyntaxParserLisp::OpensLiteral(std::string_view, size_t) const
{
    return false; // a quote quotes the next form
}

void CSyntaxParserLisp::ClassifyWord(WALK& walk, size_t start, size_t end) const
{
    std::string_view line = walk.line;
    if (ClassifyListedOrNumber(Words(), line, start, end, walk.blocks, walk.blockCount))
        return;
    // Steps back over blanks, so "( foo" is treated like "(foo".
    size_t before = start;
    while (before > 0 && IsBlank(line[before - 1]))
        --before;
    const bool afterParenthesis = before > 0 && line[before - 1] == '(';
    // An npos start means no earlier word is recorded. The comparison with "defun" is
    // case-sensitive: in "(defun area (r)", "defun" follows "(" and "area" follows "defun", so
    // both become function names.
    const bool afterDefun = walk.previousWordStart != std::string_view::npos &&
                            line.substr(walk.previousWordStart,
                                        walk.previousWordEnd - walk.previousWordStart) == "defun";
    if (afterParenthesis || afterDefun)
        AddBlock(line, int(start), SyntaxKind::FunctionName, walk.blocks, walk.blockCount);
}

CSyntaxParserScript::LineStart CSyntaxParserIss::AtLineStart(WALK& walk, size_t i) const
{
    // At the start of a line, ";" makes a comment and "#" a directive.
    if (walk.line[i] == ';')
        return LineStart::Comment;
    return walk.line[i] == '#' ? LineStart::Directive : LineStart::Code;
}

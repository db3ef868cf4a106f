/*
 * Colours one line of C-family source and works out the cookie handed to the next line. ParseLine
 * keeps the line's state in a WALK and passes each stretch to the walk for the current cookie bit.
 * Every walk returns where the next state begins, and OpenAt is where code enters a string,
 * literal, comment or directive. With an active block writer, WalkCode classifies words through
 * the byte-class table and the word lists. Otherwise ScanCode jumps between possible openers WIDTH
 * bytes at a time. The constructor fills that table from the rules before any line is parsed.
 */
#include "internal/SyntaxParserC.h"
#include "internal/ByteLanes.h"
#include "internal/Lexical.h"

#include <algorithm>

namespace {

constexpr unsigned COOKIE_LINE_COMMENT = 0x1;
constexpr unsigned COOKIE_DIRECTIVE = 0x2;
constexpr unsigned COOKIE_STRING = 0x8;
constexpr unsigned COOKIE_LITERAL = 0x10;
constexpr size_t NONE = std::string_view::npos;

} // namespace

// The lists are tried before the number test, so a word that a list holds takes the list's kind.
// The result is true only when a block was added, so a caller can fall back to a rule of its own.
bool ClassifyListedOrNumber(const CWordTable& words, std::string_view line, size_t start,
                            size_t end, TEXTBLOCK* blocks, int& blockCount)
{
    std::string_view word = line.substr(start, end - start);
    std::optional<SyntaxKind> kind = words.Find(word);
    if (!kind && IsNumber(word))
        kind = SyntaxKind::Number;
    if (kind)
        CSyntaxParser::AddBlock(line, int(start), *kind, blocks, blockCount);
    return kind.has_value();
}

void ClassifyWord(const CWordTable& words, std::string_view line, size_t start, size_t end,
                  TEXTBLOCK* blocks, int& blockCount)
{
    // Normal means no list, number or following "(" matched; the word then adds no block and keeps
    // the colour around it.
    if (const SyntaxKind kind = KindOfWord(words, line, start, end); kind != SyntaxKind::Normal)
        CSyntaxParser::AddBlock(line, int(start), kind, blocks, blockCount);
}

// The state of one line's walk besides the position.
struct CSyntaxParserC::WALK {
    std::string_view line;
    // Bits are set as states open and cleared as they close; ParseLine masks what survives the
    // line.
    unsigned cookie;
    CSyntaxBlockWriter out;
    // Only blanks so far, outside comments, on a line that does not continue another.
    bool directiveAllowed;
    size_t openingStar = NONE; // the '*' of the last "/*" on this line: "/*/" does not close

    void Mark(size_t column, SyntaxKind kind) { out.Add(int(column), kind); }
    // Colours from `column` on as what `state` opens and returns where its walk goes on.
    size_t Open(size_t column, SyntaxKind kind, unsigned state, size_t next)
    {
        // Clearing directiveAllowed means that anything opened first on a fresh line rules out a
        // directive for the rest of it, even a comment that closes again before the directive
        // byte.
        Mark(column, kind);
        cookie |= state;
        directiveAllowed = false;
        return next;
    }
};

// The generic pass classes bytes by IsIdentifierChar and IsBlank. The assignments after it
// override that for bytes that start tokens, and the directive byte is assigned last, so its class
// wins over any earlier one.
CSyntaxParserC::CSyntaxParserC(CSyntaxDefinition definition, C_WALK_RULES rules)
    : CSyntaxParser(std::move(definition)), m_rules(std::move(rules)), m_words(m_rules.lists)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        ByteClass& kind = m_classes[size_t(byte)];
        kind = IsIdentifierChar(c) ? ByteClass::Word
               : IsBlank(c)        ? ByteClass::Blank
                                   : ByteClass::Operator;
    }
    m_classes['.'] = ByteClass::Dot;
    m_classes['"'] = ByteClass::Quote;
    m_classes['\''] = ByteClass::Apostrophe;
    m_classes['/'] = ByteClass::Slash;
    if (m_rules.lineComment == C_WALK_RULES::LineComment::Semicolon)
        m_classes[';'] = ByteClass::Semicolon;
    if (m_rules.directive != 0)
        m_classes[static_cast<unsigned char>(m_rules.directive)] = ByteClass::Directive;
    // Without the semicolon rule this repeats '/', so NextOpener's fourth search marks nothing the
    // slash search missed.
    m_commentByte = m_rules.lineComment == C_WALK_RULES::LineComment::Semicolon ? ';' : '/';
}

unsigned CSyntaxParserC::ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                                   int& blockCount)
{
    // An empty line cannot end in a backslash, so only an open block comment survives it.
    if (line.empty())
        return cookie & COOKIE_BLOCK_COMMENT;
    // Directives are possible only when the incoming cookie is empty or holds just a block
    // comment; a string, directive or line comment continued by a backslash rules them out.
    WALK walk{line, cookie, CSyntaxBlockWriter(line, blocks, blockCount),
              cookie == 0 || cookie == COOKIE_BLOCK_COMMENT};
    for (size_t i = 0; i < line.size();) {
        // Reached only on a line that continues a line comment: a line comment opened on this line
        // already jumps to the line's end.
        if (walk.cookie & COOKIE_LINE_COMMENT) {
            walk.Mark(i, SyntaxKind::Comment);
            break;
        }
        if (walk.cookie & (COOKIE_STRING | COOKIE_LITERAL))
            i = WalkQuoted(walk, i);
        else if (walk.cookie & COOKIE_BLOCK_COMMENT)
            i = WalkBlockComment(walk, i);
        else if (walk.cookie & COOKIE_DIRECTIVE)
            i = WalkDirective(walk, i);
        else
            i = WalkCode(walk, i);
    }
    // With no block array, blockCount is left as the caller passed it.
    if (blocks)
        blockCount = walk.out.Count();
    // A trailing backslash carries every open bit, e.g. a directive ending in a backslash keeps
    // COOKIE_DIRECTIVE for the next line. Otherwise strings, literals, directives and line
    // comments end with the line.
    if (line.back() == '\\')
        return walk.cookie;
    return walk.cookie & COOKIE_BLOCK_COMMENT;
}

inline size_t CSyntaxParserC::OperatorsEnd(std::string_view line, size_t i) const
{
    for (; i < line.size(); ++i) {
        const ByteClass kind = m_classes[static_cast<unsigned char>(line[i])];
        if (kind != ByteClass::Blank && kind != ByteClass::Operator)
            break;
    }
    return i;
}

inline size_t CSyntaxParserC::ScanWord(std::string_view line, size_t i) const
{
    while (i < line.size() && m_classes[static_cast<unsigned char>(line[i])] == ByteClass::Word)
        ++i;
    return i;
}

inline bool CSyntaxParserC::OnlyBlanks(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); });
}

inline size_t CSyntaxParserC::WordEnd(std::string_view line, size_t i)
{
    // The byte at i is already known to belong to the word, so measuring starts after it.
    size_t end = i + 1;
    for (;;) {
        for (;;) {
            const uint64_t bytes = lanes::LoadFrom(line, end);
            // Each load marks the bytes that are not identifier characters, and FirstMarked gives
            // the run before the first of them. A run of WIDTH means the whole load was word, so
            // another load follows.
            const size_t run = lanes::FirstMarked(~lanes::IdentifierBytes(bytes) & lanes::TOPS);
            end += run;
            if (run < lanes::WIDTH)
                break;
        }
        // The walk goes on past a '.' only when IsDotInWord accepts it, so for "1.5e3" from the
        // '1' the run stops at the '.', steps over it and ends after "5e3".
        if (end == line.size() || line[end] != '.' || !IsDotInWord(line, end))
            return end;
        ++end;
    }
}

[[gnu::always_inline]] inline SyntaxKind CSyntaxParserC::MeasureWord(std::string_view line,
                                                                     size_t i, size_t& end) const
{
    // Byte by byte through the class table: words are short, and classifying eight bytes at
    // once is a chain of steps that each wait on the one before, which costs more than the few
    // look-ups a word takes.
    end = ScanWord(line, i + 1);
    if (line[i] == '.' || (end < line.size() && line[end] == '.'))
        end = WordEnd(line, i); // a '.' may join the word into a number ("1.5e3")
    const size_t length = end - i;
    // Words up to SHORT_LENGTH bytes are looked up through KindOfShort from one load of their
    // bytes; longer ones take the general KindOfWord path. NOT_LISTED falls back to
    // KindOfUnlisted, so an unlisted "foo" followed by "(" becomes a FunctionName.
    if (length > CWordTable::SHORT_LENGTH)
        return KindOfWord(m_words, line, i, end);
    const SyntaxKind listed =
        m_words.KindOfShort(line.substr(i, length), lanes::Load(line, i, end));
    return listed != CWordTable::NOT_LISTED ? listed : KindOfUnlisted(line, i, end);
}

size_t CSyntaxParserC::WalkCode(WALK& walk, size_t i) const
{
    // With an inactive writer nothing is coloured and words are not classified; only openers are
    // looked for.
    if (!walk.out.Active())
        return ScanCode(walk, i);
    // The writer and the flag are kept in locals the compiler can hold in registers: the
    // blocks written never alias them.
    const std::string_view line = walk.line;
    CSyntaxBlockWriter out = walk.out;
    bool directiveAllowed = walk.directiveAllowed;
    while (i < line.size()) {
        const ByteClass kind = m_classes[static_cast<unsigned char>(line[i])];
        // A dot starts a word only when IsDotInWord accepts it; otherwise it reaches the last
        // branch and becomes a one-byte operator.
        if (kind == ByteClass::Word || (kind == ByteClass::Dot && IsDotInWord(line, i))) {
            size_t end;
            const SyntaxKind wordKind = MeasureWord(line, i, end);
            directiveAllowed = false;
            out.AddInOrder(int(i), wordKind);
            i = end;
        } else if (kind == ByteClass::Operator || kind == ByteClass::Blank) {
            const size_t end = OperatorsEnd(line, i);
            // Blanks keep a directive possible, while any operator byte ends that chance. For "
            // #if" the run of blanks leaves directiveAllowed set when the '#' is reached.
            if (directiveAllowed && !OnlyBlanks(line.substr(i, end - i)))
                directiveAllowed = false;
            // Blanks are coloured as operators, one block for the whole run.
            out.AddInOrder(int(i), SyntaxKind::Operator);
            i = end;
        } else {
            // The locals go back into walk before OpenAt, because OpenAt reads directiveAllowed
            // and, when something opens, marks through walk.out. Returning next then needs no
            // second write-back.
            walk.out = out;
            walk.directiveAllowed = directiveAllowed;
            if (const size_t next = OpenAt(walk, i); next != NONE)
                return next;
            // Nothing opened, e.g. a lone '/' or an apostrophe after a word: the byte becomes a
            // one-byte operator and ends any chance of a directive.
            directiveAllowed = false;
            out.AddInOrder(int(i++), SyntaxKind::Operator);
        }
    }
    walk.out = out;
    walk.directiveAllowed = directiveAllowed;
    return i;
}

size_t CSyntaxParserC::ScanCode(WALK& walk, size_t i) const
{
    // Only what opens a string, comment or directive changes the cookie: words and operators
    // are stepped over unclassified, eight bytes at a time.
    const std::string_view line = walk.line;
    // Only the first non-blank byte may be a directive character, so it is tried by itself,
    // because the search below never looks for the directive byte.
    if (walk.directiveAllowed) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return i;
        if (const size_t next = OpenAt(walk, i); next != NONE)
            return next;
        walk.directiveAllowed = false;
        ++i;
    }
    // From here on a directive character opens nothing.
    for (;; ++i) {
        i = NextOpener(line, i);
        if (i == line.size())
            return i;
        // OpenAt checks the byte's class again, so a stop at an apostrophe after a word, a lone
        // slash or a ';' that ends the line opens nothing, and the search resumes one byte on.
        if (const size_t next = OpenAt(walk, i); next != NONE)
            return next;
    }
}

size_t CSyntaxParserC::NextOpener(std::string_view line, size_t i) const
{
    for (; i < line.size(); i += lanes::WIDTH) {
        const uint64_t bytes = lanes::LoadFrom(line, i);
        const uint64_t openers = lanes::FirstEqualCandidates(bytes, '"') |
                                 lanes::FirstEqualCandidates(bytes, '\'') |
                                 lanes::FirstEqualCandidates(bytes, '/') |
                                 lanes::FirstEqualCandidates(bytes, m_commentByte);
        // The first marked lane is the nearest opener in this load; the min keeps a mark past the
        // line's end from being returned as a position.
        if (openers != 0)
            return std::min(line.size(), i + lanes::FirstMarked(openers));
    }
    return line.size();
}

size_t CSyntaxParserC::OpenAt(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    switch (m_classes[static_cast<unsigned char>(line[i])]) {
    case ByteClass::Quote:
        // The quote is coloured here and stepped over, so WalkQuoted, which searches from where it
        // starts, does not take it for the closing quote.
        return walk.Open(i, SyntaxKind::String, COOKIE_STRING, i + 1);
    case ByteClass::Apostrophe:
        // After a word character it is an apostrophe ("it's"), not a literal.
        if (i > 0 && IsIdentifierChar(line[i - 1]))
            return NONE;
        return walk.Open(i, SyntaxKind::String, COOKIE_LITERAL, i + 1);
    case ByteClass::Slash:
        if (i + 1 == line.size())
            return NONE;
        if (line[i + 1] == '*') {
            walk.openingStar = i + 1;
            return walk.Open(i, SyntaxKind::Comment, COOKIE_BLOCK_COMMENT, i + 2);
        }
        if (line[i + 1] == '/' && m_rules.lineComment == C_WALK_RULES::LineComment::DoubleSlash)
            return walk.Open(i, SyntaxKind::Comment, COOKIE_LINE_COMMENT, line.size());
        return NONE;
    case ByteClass::Semicolon:
        // A ';' that ends the line colours nothing.
        if (i + 1 == line.size())
            return NONE;
        return walk.Open(i, SyntaxKind::Comment, COOKIE_LINE_COMMENT, line.size());
    case ByteClass::Directive:
        // In "x = #y" directiveAllowed is already false, so the '#' opens nothing and becomes an
        // operator byte.
        if (!walk.directiveAllowed)
            return NONE;
        return walk.Open(i, SyntaxKind::Preprocessor, COOKIE_DIRECTIVE, i + 1);
    default:
        return NONE;
    }
}

size_t CSyntaxParserC::WalkQuoted(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    const bool literal = !(walk.cookie & COOKIE_STRING);
    const char quote = literal ? '\'' : '"';
    walk.Mark(i, SyntaxKind::String);
    for (size_t at = i; (at = lanes::Find(line, at, quote)) != NONE; ++at) {
        // With literalEndsAtUnescapedQuote only the single byte before the quote counts; otherwise
        // EndsString decides for strings and literals alike. A quote at column 0 of a continued
        // line always closes under the first rule.
        const bool ends = literal && m_rules.literalEndsAtUnescapedQuote
                              ? at == 0 || line[at - 1] != '\\'
                              : EndsString(line, at);
        if (ends) {
            walk.cookie &= ~(literal ? COOKIE_LITERAL : COOKIE_STRING);
            return at + 1;
        }
    }
    // No closing quote: the bit stays set, and ParseLine keeps it only when the line ends in a
    // backslash.
    return line.size();
}

size_t CSyntaxParserC::WalkBlockComment(WALK& walk, size_t i) const
{
    std::string_view line = walk.line;
    walk.Mark(i, SyntaxKind::Comment);
    for (size_t at = i; (at = lanes::Find(line, at, '/')) != NONE; ++at) {
        if (at > 0 && line[at - 1] == '*' && at - 1 != walk.openingStar) {
            // The closing slash is spent: "*//" and "*/*" start no comment with it.
            walk.cookie &= ~COOKIE_BLOCK_COMMENT;
            return at + 1;
        }
    }
    return line.size();
}

size_t CSyntaxParserC::WalkDirective(WALK& walk, size_t i) const
{
    // Inside a directive only comments are told apart.
    std::string_view line = walk.line;
    const bool semicolon = m_rules.lineComment == C_WALK_RULES::LineComment::Semicolon;
    walk.Mark(i, SyntaxKind::Preprocessor);
    // Each step looks at the pair line[at-1], line[at], starting with the pair at i. A ';' in the
    // last byte is never 'before', so it opens no comment there.
    for (size_t at = i + 1; at < line.size(); ++at) {
        const char before = line[at - 1];
        const bool lineComment = semicolon ? before == ';' : before == '/' && line[at] == '/';
        if (lineComment)
            return walk.Open(at - 1, SyntaxKind::Comment, COOKIE_LINE_COMMENT, line.size());
        if (before == '/' && line[at] == '*') {
            walk.openingStar = at;
            return walk.Open(at - 1, SyntaxKind::Comment, COOKIE_BLOCK_COMMENT, at + 1);
        }
    }
    // Quotes open nothing inside a directive; the rest of the line stays one Preprocessor block
    // unless a comment opens.
    return line.size();
}

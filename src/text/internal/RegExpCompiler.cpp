/*
 * Compiles an editor pattern, or literal text, into the flat node list of a REGEXP_PROGRAM in two
 * stages. Recursive-descent parsing builds a tree of terms held by index in m_terms. Emit then
 * walks that tree from the root term and appends nodes, patching Split and Jump targets once their
 * positions are known. Parsing gives up at the first error, which Fail records; Compile then
 * clears the program and returns -1 without emitting. Whether case is ignored is parse-time state
 * switched by \C and \c and copied into each Char and Set node as it is made.
 */
#include "RegExpCompiler.h"

#include "DigitValue.h"

#include "platform/Utf8.h"

#include <cassert>

namespace {

// Save nodes use slots 2*group and 2*group+1, so 63 groups fill slots 2 to 127.
constexpr int kMaxGroups = 63;
constexpr char32_t kLineFeed = 10;
// Returned by every parse step on failure, and also used as "no child" by MakeTerm.
constexpr int kNoTerm = -1;

bool IsRepeatChar(char c)
{
    // '@' and '#' are the lazy forms of '*' and '+', as kRepeats in ParseRepeated maps them.
    return c == '*' || c == '+' || c == '?' || c == '@' || c == '#';
}

} // namespace

int CRegExpCompiler::Compile(std::string_view pattern, bool matchCase, REGEXP_PROGRAM& program,
                             std::string& error)
{
    // Reset so that the group, set, split and newline counts start from zero.
    program = REGEXP_PROGRAM{};
    CRegExpCompiler compiler(pattern, matchCase, program);
    const int root = compiler.ParseAlternation();
    // ParseConcat stops only at '|', ')' or '}', and ParseAlternation consumes every '|', so text
    // left over starts with an unmatched ')' or '}', as in "a)b".
    if (root != kNoTerm && !compiler.AtEnd())
        compiler.Fail(compiler.Peek() == ')' ? "a \")\" has no \"(\" before it"
                                             : "a \"}\" has no \"{\" before it");
    if (!compiler.m_error.empty()) {
        error = compiler.m_error;
        program = REGEXP_PROGRAM{};
        return -1;
    }
    // Emit runs only for an error-free tree; the Match node always ends the program.
    compiler.Emit(root);
    compiler.AddNode(REGEXP_NODE{.op = RegExpOp::Match});
    return 0;
}

void CRegExpCompiler::CompileLiteral(std::string_view text, bool matchCase, REGEXP_PROGRAM& program)
{
    program = REGEXP_PROGRAM{};
    CRegExpCompiler compiler(text, matchCase, program);
    while (!compiler.AtEnd()) {
        const char32_t ch = compiler.NextChar();
        // Every line feed in the text is counted here, as escapes are counted in Compile.
        program.newlineCount += ch == kLineFeed;
        compiler.AddNode(compiler.CharNode(ch));
    }
    compiler.AddNode(REGEXP_NODE{.op = RegExpOp::Match});
}

// ---- parsing

int CRegExpCompiler::Fail(std::string error)
{
    // Only the first error is kept, so the callers returning kNoTerm as they unwind cannot replace
    // it.
    if (m_error.empty())
        m_error = std::move(error);
    return kNoTerm;
}

CRegExpCompiler::TERM CRegExpCompiler::MakeTerm(TermKind kind, int child)
{
    TERM term;
    term.kind = kind;
    if (child != kNoTerm)
        term.children.push_back(child);
    return term;
}

int CRegExpCompiler::AddTerm(TERM term)
{
    m_terms.push_back(std::move(term));
    // Terms refer to their children by index, which stays valid as m_terms grows.
    return static_cast<int>(m_terms.size()) - 1;
}

int CRegExpCompiler::AddLeaf(REGEXP_NODE leaf)
{
    TERM term = MakeTerm(TermKind::Leaf);
    term.leaf = leaf;
    return AddTerm(std::move(term));
}

REGEXP_NODE CRegExpCompiler::CharNode(char32_t ch) const
{
    // The case flag is read when the node is made, so a later \c or \C leaves earlier nodes as
    // they are.
    return REGEXP_NODE{
        .op = RegExpOp::Char, .ignoreCase = m_ignoreCase, .ch = m_ignoreCase ? FoldCase(ch) : ch};
}

char32_t CRegExpCompiler::NextChar()
{
    const UTF8_CHAR decoded = DecodeUtf8(m_pattern, m_pos);
    // A byte that is not valid UTF-8 is taken as its own byte value.
    const char32_t ch = decoded.codePoint == kInvalidCodePoint
                            ? static_cast<unsigned char>(m_pattern[m_pos])
                            : decoded.codePoint;
    m_pos += decoded.length;
    return ch;
}

int CRegExpCompiler::ParseAlternation()
{
    const int first = ParseConcat();
    // A single branch is returned as it is, without an Alternation term around it.
    if (first == kNoTerm || AtEnd() || Peek() != '|')
        return first;
    TERM alternation = MakeTerm(TermKind::Alternation, first);
    while (!AtEnd() && Peek() == '|') {
        ++m_pos;
        const int next = ParseConcat();
        if (next == kNoTerm)
            return kNoTerm;
        alternation.children.push_back(next);
    }
    return AddTerm(std::move(alternation));
}

int CRegExpCompiler::ParseConcat()
{
    TERM concat = MakeTerm(TermKind::Concat);
    // The stop characters are left for the caller. An empty branch, as in "()" or "a|", gives a
    // Concat with no children, which emits nothing.
    while (!AtEnd() && Peek() != '|' && Peek() != ')' && Peek() != '}') {
        const int term = ParseRepeated();
        if (term == kNoTerm)
            return kNoTerm;
        concat.children.push_back(term);
    }
    return AddTerm(std::move(concat));
}

int CRegExpCompiler::ParseRepeated()
{
    int term = ParseAtom();
    while (term != kNoTerm && !AtEnd() && IsRepeatChar(Peek())) {
        // An Empty term (left by \c or \C) and the anchors match no character, so repeating them
        // is an error.
        const TERM& repeated = m_terms[size_t(term)];
        const bool zeroWidth =
            repeated.kind == TermKind::Empty ||
            (repeated.kind == TermKind::Leaf && repeated.leaf.op != RegExpOp::Char &&
             repeated.leaf.op != RegExpOp::Any && repeated.leaf.op != RegExpOp::Set);
        if (zeroWidth)
            return Fail(std::string("\"") + Peek() + "\" follows nothing it could repeat");
        // Repeats chain: in "a*?" the Optional wraps the Star term.
        static constexpr std::pair<char, Repeat> kRepeats[] = {
            {'*', Repeat::Star},     {'+', Repeat::Plus},     {'?', Repeat::Optional},
            {'@', Repeat::LazyStar}, {'#', Repeat::LazyPlus},
        };
        Repeat repeat = Repeat::Star;
        for (auto [c, kind] : kRepeats)
            if (c == Peek())
                repeat = kind;
        ++m_pos;
        TERM repeatTerm = MakeTerm(TermKind::Repeat, term);
        repeatTerm.repeat = repeat;
        term = AddTerm(std::move(repeatTerm));
    }
    return term;
}

int CRegExpCompiler::ParseAtom()
{
    const char c = Peek();
    if (IsRepeatChar(c))
        return Fail(std::string("\"") + c + "\" follows nothing it could repeat");
    if (c == '(' || c == '{') {
        ++m_pos;
        const char close = c == '(' ? ')' : '}';
        int group = 0;
        // Groups are numbered by their opening parenthesis before the inside is parsed, so
        // "(a(b))" numbers the outer group 1 and the inner one 2. Braces keep group 0 and capture
        // nothing.
        if (c == '(' && (group = ++m_program.groupCount) > kMaxGroups)
            return Fail("it has more than 63 groups in parentheses");
        const int inner = ParseAlternation();
        if (inner == kNoTerm)
            return kNoTerm;
        if (AtEnd() || Peek() != close)
            return Fail(std::string("a \"") + c + "\" is not closed by \"" + close + "\"");
        ++m_pos;
        TERM groupTerm = MakeTerm(TermKind::Group, inner);
        groupTerm.group = group;
        return AddTerm(std::move(groupTerm));
    }
    static constexpr std::pair<char, RegExpOp> kSingles[] = {
        {'.', RegExpOp::Any},       {'^', RegExpOp::LineStart}, {'$', RegExpOp::LineEnd},
        {'<', RegExpOp::WordStart}, {'>', RegExpOp::WordEnd},
    };
    for (auto [single, op] : kSingles)
        if (c == single) {
            ++m_pos;
            return AddLeaf(REGEXP_NODE{.op = op});
        }
    if (c == '[')
        return ParseSet();
    // ')' and '}' never get here, because ParseConcat stops at them; any other character, such as
    // ']' or '-', stands for itself.
    if (c != '\\')
        return AddLeaf(CharNode(NextChar()));
    ESCAPE escape;
    if (!ParseEscape(false, escape))
        return kNoTerm;
    switch (escape.kind) {
    case ESCAPE::Kind::MatchCase:
    case ESCAPE::Kind::IgnoreCase:
        // The switch only changes state. The Empty term gives the concatenation a child that emits
        // no node.
        m_ignoreCase = escape.kind == ESCAPE::Kind::IgnoreCase;
        return AddTerm(TERM{});
    case ESCAPE::Kind::Class:
        // A class escape outside brackets becomes a set of its own that holds just that class.
        m_program.sets.emplace_back();
        m_program.sets.back().classes = escape.classes;
        return AddLeaf(REGEXP_NODE{.op = RegExpOp::Set,
                                   .ignoreCase = m_ignoreCase,
                                   .index = static_cast<int>(m_program.sets.size()) - 1});
    case ESCAPE::Kind::Char:
        break;
    }
    return AddLeaf(CharNode(escape.ch));
}

int CRegExpCompiler::ParseSet()
{
    ++m_pos; // '['
    REGEXP_SET set;
    if (!AtEnd() && Peek() == '^') {
        set.negated = true;
        ++m_pos;
    }
    bool first = true;
    // The first character after "[" or "[^" may be ']' and is then a member, so "[]a]" holds ']'
    // and 'a'.
    while (!AtEnd() && (Peek() != ']' || first)) {
        first = false;
        char32_t low = 0;
        if (Peek() == '\\') {
            ESCAPE escape;
            if (!ParseEscape(true, escape))
                return kNoTerm;
            if (escape.kind == ESCAPE::Kind::Class) {
                set.classes |= escape.classes;
                continue;
            }
            low = escape.ch;
        } else {
            low = NextChar();
        }
        char32_t high = low;
        // A '-' makes a range only when a character other than ']' follows it. In "[a-]", the '-'
        // is read as a member on the next pass of the loop.
        if (m_pos + 1 < m_pattern.size() && Peek() == '-' && m_pattern[m_pos + 1] != ']') {
            ++m_pos;
            ESCAPE escape;
            if (Peek() == '\\') {
                if (!ParseEscape(true, escape))
                    return kNoTerm;
                if (escape.kind == ESCAPE::Kind::Class)
                    return Fail("a range in \"[]\" ends in a character class");
                high = escape.ch;
            } else {
                high = NextChar();
            }
            // Ranges are kept as (low, high) pairs, and "[z-a]" is rejected here.
            if (high < low)
                return Fail("a range in \"[]\" runs backwards");
        }
        set.ranges.emplace_back(low, high);
    }
    // The loop ran out of pattern before a closing ']'.
    if (AtEnd())
        return Fail("a \"[\" is not closed by \"]\"");
    ++m_pos; // ']'
    m_program.sets.push_back(std::move(set));
    return AddLeaf(REGEXP_NODE{.op = RegExpOp::Set,
                               .ignoreCase = m_ignoreCase,
                               .index = static_cast<int>(m_program.sets.size()) - 1});
}

bool CRegExpCompiler::ParseCode(int digits, int base, char32_t& code)
{
    code = 0;
    for (int i = 0; i < digits; ++i) {
        // Exactly the given number of digits is needed: "\x4" at the end of the pattern fails,
        // while "\x41" gives 4*16+1 = 65.
        const int value = AtEnd() ? -1 : DigitValue(Peek(), base);
        if (value < 0)
            return false;
        code = code * char32_t(base) + char32_t(value);
        ++m_pos;
    }
    return true;
}

bool CRegExpCompiler::ParseEscape(bool inSet, ESCAPE& escape)
{
    ++m_pos; // backslash
    // Fail's kNoTerm is dropped by the comma operator so that the function returns false.
    if (AtEnd())
        return Fail("it ends with a lone backslash"), false;
    static constexpr std::pair<char, uint32_t> kClasses[] = {
        {'w', RC_WORD},  {'W', RC_NOT_WORD},  {'s', RC_SPACE}, {'S', RC_NOT_SPACE},
        {'d', RC_DIGIT}, {'D', RC_NOT_DIGIT}, {'U', RC_UPPER}, {'L', RC_LOWER},
    };
    static constexpr std::pair<char, char32_t> kControls[] = {
        {'a', 7}, {'b', 8}, {'e', 27}, {'f', 12}, {'n', 10}, {'r', 13}, {'t', 9}, {'v', 11},
    };
    static constexpr struct {
        char letter;
        int digits;
        int base;
        const char* what;
    } kCodes[] = {
        {'x', 2, 16, "\"\\x\" needs two hexadecimal digits"},
        {'o', 3, 8, "\"\\o\" needs three octal digits"},
        {'N', 3, 10, "\"\\N\" needs three decimal digits"},
    };
    const char c = Peek();
    for (auto [letter, classes] : kClasses)
        if (c == letter) {
            ++m_pos;
            escape = ESCAPE{.kind = ESCAPE::Kind::Class, .classes = classes};
            return true;
        }
    // Outside a set only; inside brackets 'C' and 'c' fall through and stand for themselves.
    if (!inSet && (c == 'C' || c == 'c')) {
        ++m_pos;
        escape.kind = c == 'C' ? ESCAPE::Kind::MatchCase : ESCAPE::Kind::IgnoreCase;
        return true;
    }
    escape.kind = ESCAPE::Kind::Char;
    for (auto [letter, control] : kControls)
        if (c == letter) {
            ++m_pos;
            escape.ch = control;
            // Line feeds given by escapes are counted in the program.
            m_program.newlineCount += control == kLineFeed;
            return true;
        }
    for (const auto& code : kCodes)
        if (c == code.letter) {
            ++m_pos;
            if (!ParseCode(code.digits, code.base, escape.ch))
                return Fail(code.what), false;
            m_program.newlineCount += escape.ch == kLineFeed;
            return true;
        }
    // Any other escaped character stands for itself, as "\." does for '.'.
    escape.ch = NextChar();
    return true;
}

// ---- laying out the nodes

int CRegExpCompiler::AddNode(REGEXP_NODE node)
{
    // Each Split gets the next number in order, so the splits of a program are numbered 0 to
    // splitCount-1.
    if (node.op == RegExpOp::Split)
        node.index = m_program.splitCount++;
    m_program.nodes.push_back(node);
    return static_cast<int>(m_program.nodes.size()) - 1;
}

void CRegExpCompiler::Emit(int index)
{
    const TERM& term = m_terms[size_t(index)];
    switch (term.kind) {
    case TermKind::Empty:
        break;
    case TermKind::Leaf:
        AddNode(term.leaf);
        break;
    case TermKind::Group:
        // Parentheses save slots 2g and 2g+1 around the group; group 3 uses 6 and 7. Braces only
        // group.
        if (term.group > 0)
            AddNode(REGEXP_NODE{.op = RegExpOp::Save, .index = 2 * term.group});
        Emit(term.children[0]);
        if (term.group > 0)
            AddNode(REGEXP_NODE{.op = RegExpOp::Save, .index = 2 * term.group + 1});
        break;
    case TermKind::Concat:
        for (int child : term.children)
            Emit(child);
        break;
    case TermKind::Alternation:
        EmitAlternation(term);
        break;
    case TermKind::Repeat:
        EmitRepeat(term);
        break;
    }
}

void CRegExpCompiler::EmitAlternation(const TERM& term)
{
    std::vector<int> jumps;
    // Each branch but the last is laid out as Split, branch, Jump. For "a|b|c" that gives Split a
    // Jump Split b Jump c, with each Split's next pointing at its own branch.
    for (size_t i = 0; i + 1 < term.children.size(); ++i) {
        const int split = AddNode(REGEXP_NODE{.op = RegExpOp::Split});
        m_program.nodes[size_t(split)].next = split + 1;
        Emit(term.children[i]);
        jumps.push_back(AddNode(REGEXP_NODE{.op = RegExpOp::Jump}));
        // Set after the Jump has been added, so the alternative is the next Split or the last
        // branch.
        m_program.nodes[size_t(split)].alternative = static_cast<int>(m_program.nodes.size());
    }
    Emit(term.children.back());
    // The Jump targets are known only once the last branch is laid out: the node just past the
    // whole alternation.
    for (int jump : jumps)
        m_program.nodes[size_t(jump)].next = static_cast<int>(m_program.nodes.size());
}

void CRegExpCompiler::EmitRepeat(const TERM& term)
{
    auto& nodes = m_program.nodes;
    const bool lazy = term.repeat == Repeat::LazyStar || term.repeat == Repeat::LazyPlus;
    // A greedy Split tries the body first (next); a lazy one tries what follows first.
    auto link = [&](int split, int body, int after) {
        nodes[size_t(split)].next = lazy ? after : body;
        nodes[size_t(split)].alternative = lazy ? body : after;
    };
    // With a plus, the body comes first and a Split after it loops back, so the body runs at least
    // once. "a+" at node 0 gives Char(0) and Split(1) with next 0 and alternative 2 when greedy.
    if (term.repeat == Repeat::Plus || term.repeat == Repeat::LazyPlus) {
        const int body = static_cast<int>(nodes.size());
        Emit(term.children[0]);
        const int split = AddNode(REGEXP_NODE{.op = RegExpOp::Split});
        link(split, body, split + 1);
        return;
    }
    // Star and optional put the Split before the body, and star adds a Jump back to it. "a*" at
    // node 0 gives Split(0), Char(1) and Jump(2) to 0, with the Split's next 1 and alternative 3.
    const int split = AddNode(REGEXP_NODE{.op = RegExpOp::Split});
    Emit(term.children[0]);
    if (term.repeat != Repeat::Optional)
        nodes[size_t(AddNode(REGEXP_NODE{.op = RegExpOp::Jump}))].next = split;
    link(split, split + 1, static_cast<int>(nodes.size()));
}

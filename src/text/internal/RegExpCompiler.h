// Turns the text of an editor pattern into the node list the matcher runs: a recursive-descent
// parse into terms, then one pass that lays the terms out as nodes with their jumps.
#pragma once

#include "text/RegExpProgram.h"

#include <string>
#include <string_view>

class CRegExpCompiler {
public:
    // 0 with the program, or -1 with what is wrong in words a user reads after "not valid:".
    // Case is ignored unless matchCase is set, and from "\C" on up to a "\c".
    static int Compile(std::string_view pattern, bool matchCase, REGEXP_PROGRAM& program,
                       std::string& error);
    // Every character of the text stands for itself.
    static void CompileLiteral(std::string_view text, bool matchCase, REGEXP_PROGRAM& program);

private:
    enum class TermKind { Empty, Leaf, Group, Concat, Alternation, Repeat };
    enum class Repeat { Star, Plus, Optional, LazyStar, LazyPlus };
    struct TERM {
        TermKind kind = TermKind::Empty;
        REGEXP_NODE leaf;
        int group = 0; // numbered group, 0 for braces
        Repeat repeat = Repeat::Star;
        std::vector<int> children;
    };
    // What a backslash sequence stands for.
    struct ESCAPE {
        enum class Kind { Char, Class, MatchCase, IgnoreCase } kind = Kind::Char;
        char32_t ch = 0;
        uint32_t classes = 0;
    };

    CRegExpCompiler(std::string_view pattern, bool matchCase, REGEXP_PROGRAM& program)
        : m_pattern(pattern), m_ignoreCase(!matchCase), m_program(program)
    {
    }

    int ParseAlternation();
    int ParseConcat();
    int ParseRepeated();
    int ParseAtom();
    int ParseSet();
    bool ParseEscape(bool inSet, ESCAPE& escape);
    bool ParseCode(int digits, int base, char32_t& code);
    char32_t NextChar();
    bool AtEnd() const { return m_pos >= m_pattern.size(); }
    char Peek() const { return m_pattern[m_pos]; }
    int Fail(std::string error);
    // A term of the kind with one child, or none for -1.
    static TERM MakeTerm(TermKind kind, int child = -1);
    int AddTerm(TERM term);
    int AddLeaf(REGEXP_NODE leaf);
    REGEXP_NODE CharNode(char32_t ch) const;
    int AddNode(REGEXP_NODE node);

    void Emit(int term);
    void EmitAlternation(const TERM& term);
    void EmitRepeat(const TERM& term);

    std::string_view m_pattern;
    size_t m_pos = 0;
    bool m_ignoreCase;
    REGEXP_PROGRAM& m_program;
    std::vector<TERM> m_terms;
    std::string m_error;
};

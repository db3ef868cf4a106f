// The walk of the languages whose comments mostly run to the end of the line (Basic, Batch,
// Fortran, INI, Perl, Shell, TCL, Python, TEX), of the Lisp dialects and of the Pascal family.
// A language describes its markers in SCRIPT_RULES and refines the walk in the hooks.
#pragma once

#include "internal/WordTable.h"
#include "syntax/SyntaxParser.h"

#include <string_view>
#include <vector>

struct BLOCK_COMMENT {
    std::string_view open;
    std::string_view close;
    unsigned cookieBit;
};

struct SCRIPT_RULES {
    // Markers that start a comment running to the end of the line, anywhere in code.
    std::vector<std::string_view> lineComments;
    std::vector<BLOCK_COMMENT> blockComments;
    std::vector<const WORD_LIST*> lists;
    // "[" ... "]" on a line is a section name.
    bool sections = false;
};

// Cookie bits: block comments as their rules name them (0x4 by convention), 0x8 string and
// 0x10 literal inside a line, 0x40 an open section name. Only block comments and, after a
// trailing backslash, strings carry into the next line.
class CSyntaxParserScript : public CSyntaxParser {
public:
    CSyntaxParserScript(CSyntaxDefinition definition, SCRIPT_RULES rules);

    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                       int& blockCount) override;

protected:
    // What a language does at the first non-blank character of a line.
    enum class LineStart { Code, Comment, Directive };
    struct WALK {
        std::string_view line;
        unsigned cookie;
        TEXTBLOCK* blocks;
        int& blockCount;
        size_t wordStart = std::string_view::npos;
        size_t commentBody = 0; // where the text of a comment opened on this line starts
        size_t firstNonBlank = std::string_view::npos;
        size_t previousWordStart = std::string_view::npos; // the word before the open one
        size_t previousWordEnd = std::string_view::npos;
        // From here to the end of the line everything is of this kind.
        bool restOfLine = false;
        SyntaxKind restKind = SyntaxKind::Normal;
        void Mark(size_t column, SyntaxKind kind);
    };

    virtual LineStart AtLineStart(WALK& walk, size_t i) const;
    // Whether a line comment starts at `i`; the default looks for the rules' markers.
    virtual bool LineCommentAt(std::string_view line, size_t i) const;
    virtual bool IsWordChar(std::string_view line, size_t i) const;
    virtual bool OpensLiteral(std::string_view line, size_t i) const;
    // Colours the word [start, end); the default asks the lists, then the number rule, then
    // the function-name rule.
    virtual void ClassifyWord(WALK& walk, size_t start, size_t end) const;

    const SCRIPT_RULES& Rules() const { return m_rules; }
    // The rules' lists as one table.
    const CWordTable& Words() const { return m_words; }

private:
    void StepInCode(WALK& walk, size_t i) const;
    bool StepInOpenState(WALK& walk, size_t i) const;
    void EndWord(WALK& walk, size_t end) const;
    // The comment whose opening marker starts at `i`, or null.
    const BLOCK_COMMENT* BlockCommentAt(std::string_view line, size_t i) const;

    SCRIPT_RULES m_rules;
    CWordTable m_words;
};

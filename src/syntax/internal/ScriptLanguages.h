// The line-comment, Lisp and Pascal-family languages whose rules go beyond comment markers and
// word lists. INI, Perl, Shell, TCL and Pascal need nothing beyond CSyntaxParserScript.
#pragma once

#include "internal/SyntaxParserScript.h"

// "'" and the word "rem" start a comment.
class CSyntaxParserBasic : public CSyntaxParserScript {
public:
    using CSyntaxParserScript::CSyntaxParserScript;

protected:
    bool LineCommentAt(std::string_view line, size_t i) const override;
};

// Commands, labels and REM comments at the start of a line; TEXT ... ENDTEXT blocks; the word
// after GOTO or GOSUB is a label. Words hold "@" and "." ("@EVAL", "FORMAT.COM").
class CSyntaxParserBatch : public CSyntaxParserScript {
public:
    CSyntaxParserBatch(CSyntaxDefinition definition, SCRIPT_RULES rules);

    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                       int& blockCount) override;

protected:
    LineStart AtLineStart(WALK& walk, size_t i) const override;
    bool IsWordChar(std::string_view line, size_t i) const override;
    void ClassifyWord(WALK& walk, size_t start, size_t end) const override;

private:
    const WORD_LIST& m_externalPrograms;
};

// A "C" or "c" in the first column makes the line a comment.
class CSyntaxParserFortran : public CSyntaxParserScript {
public:
    using CSyntaxParserScript::CSyntaxParserScript;

protected:
    LineStart AtLineStart(WALK& walk, size_t i) const override;
};

// A quote opens a literal only at the start of the line or after a character of no word.
class CSyntaxParserPython : public CSyntaxParserScript {
public:
    using CSyntaxParserScript::CSyntaxParserScript;

protected:
    bool OpensLiteral(std::string_view line, size_t i) const override;
};

// "%" starts a comment unless escaped; a word followed directly by "$" is a function name.
class CSyntaxParserTex : public CSyntaxParserScript {
public:
    using CSyntaxParserScript::CSyntaxParserScript;

protected:
    bool LineCommentAt(std::string_view line, size_t i) const override;
    void ClassifyWord(WALK& walk, size_t start, size_t end) const override;
};

// Symbols run to the next blank, parenthesis or quote; the word after "(" or after "defun" is
// a function name.
class CSyntaxParserLisp : public CSyntaxParserScript {
public:
    using CSyntaxParserScript::CSyntaxParserScript;

protected:
    bool IsWordChar(std::string_view line, size_t i) const override;
    bool OpensLiteral(std::string_view line, size_t i) const override;
    void ClassifyWord(WALK& walk, size_t start, size_t end) const override;
};

// Pascal comments and section names, with ";" comments and "#" directives at the start of a
// line.
class CSyntaxParserIss : public CSyntaxParserScript {
public:
    using CSyntaxParserScript::CSyntaxParserScript;

protected:
    LineStart AtLineStart(WALK& walk, size_t i) const override;
};

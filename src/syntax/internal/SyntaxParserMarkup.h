// The markup languages (HTML, XML, Sgml) and the two that embed scripts in markup (ASP, PHP):
// tags, quoted values, entities, comments and script regions.
#pragma once

#include "internal/WordTable.h"
#include "syntax/SyntaxParser.h"

#include <vector>

struct MARKUP_RULES {
    const WORD_LIST* tags = nullptr;
    const WORD_LIST* attributes = nullptr;
    const WORD_LIST* entities = nullptr;
    // The lists of the words inside "<% %>" and "<? ?>"; without any the region is one
    // function-name block.
    std::vector<const WORD_LIST*> scriptLists;
};

// Cookie bits: 0x2 inside a tag, 0x4 inside a comment, 0x8 and 0x10 inside a double- or
// single-quoted value (or a script's string), 0x20 inside an entity, 0x40 inside a script
// region. All but the entity carry into the next line.
class CSyntaxParserMarkup : public CSyntaxParser {
public:
    CSyntaxParserMarkup(CSyntaxDefinition definition, MARKUP_RULES rules);

    unsigned ParseLine(unsigned cookie, std::string_view line, TEXTBLOCK* blocks,
                       int& blockCount) override;

private:
    struct WALK;
    void StepInComment(WALK& walk, size_t i) const;
    // A quote at `i` opens a value or a script's string.
    void OpenQuoted(WALK& walk, size_t i) const;
    // Inside a quoted value or script string; the text after its closing quote is `after`.
    void StepInQuoted(WALK& walk, size_t i, SyntaxKind after) const;
    void StepInScript(WALK& walk, size_t i) const;
    void StepInTag(WALK& walk, size_t i) const;
    void StepInText(WALK& walk, size_t i) const;
    void EndTagWord(WALK& walk, size_t end) const;
    void EndEntity(WALK& walk, size_t end) const;

    MARKUP_RULES m_rules;
    CWordTable m_scriptWords; // the script lists as one table
};

// Colours lines with a language's parser the way a text buffer does (one cookie carried from
// line to line) and writes the kinds as one letter per byte, so expectations read as tables.
#pragma once

#include "syntax/SyntaxParserFactory.h"

#include <string>
#include <string_view>
#include <vector>

// N normal, K keyword, F function name, C comment, D number, O operator, S string,
// P preprocessor, 2 and 3 the second and third word lists.
inline char KindLetter(SyntaxKind kind)
{
    switch (kind) {
    case SyntaxKind::Normal:
        return 'N';
    case SyntaxKind::Keyword:
        return 'K';
    case SyntaxKind::FunctionName:
        return 'F';
    case SyntaxKind::Comment:
        return 'C';
    case SyntaxKind::Number:
        return 'D';
    case SyntaxKind::Operator:
        return 'O';
    case SyntaxKind::String:
        return 'S';
    case SyntaxKind::Preprocessor:
        return 'P';
    case SyntaxKind::SecondList:
        return '2';
    case SyntaxKind::ThirdList:
        return '3';
    }
    return '?';
}

// The kind letters of one line's bytes; `cookie` goes in and comes out.
inline std::string ColourLine(CSyntaxParser& parser, std::string_view line, unsigned& cookie)
{
    std::vector<TEXTBLOCK> blocks(line.size() + 1);
    blocks[0] = {0, SyntaxKind::Normal};
    int count = 1;
    cookie = parser.ParseLine(cookie, line, blocks.data(), count);
    std::string letters(line.size(), '?');
    for (int i = 0; i < count; ++i) {
        size_t end = i + 1 < count ? size_t(blocks[size_t(i) + 1].charPos) : line.size();
        for (size_t at = size_t(blocks[size_t(i)].charPos); at < end && at < line.size(); ++at)
            letters[at] = KindLetter(blocks[size_t(i)].kind);
    }
    return letters;
}

inline std::shared_ptr<CSyntaxParser> ParserNamed(std::string_view name)
{
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    for (int i = 0; i < factory.GetCount(); ++i) {
        if (factory.GetByIndex(i)->Definition().name == name)
            return factory.GetByIndex(i);
    }
    return nullptr;
}

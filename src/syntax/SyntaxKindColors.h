// The colour of each syntax kind: the index of the text editor colour table it is drawn with.
#pragma once

#include "SyntaxBlock.h"
#include "store/settings/SyntaxColors.h"

// Maps each kind to the slot of the editor's colour table it is drawn with. SecondList and
// ThirdList take the second and third keyword colours. Being constexpr, it can also be used at
// compile time.
constexpr CSyntaxColors::Index ColorIndexOfKind(SyntaxKind kind)
{
    switch (kind) {
    case SyntaxKind::Keyword:
        return CSyntaxColors::COLORINDEX_KEYWORD;
    case SyntaxKind::FunctionName:
        return CSyntaxColors::COLORINDEX_FUNCNAME;
    case SyntaxKind::Comment:
        return CSyntaxColors::COLORINDEX_COMMENT;
    case SyntaxKind::Number:
        return CSyntaxColors::COLORINDEX_NUMBER;
    case SyntaxKind::Operator:
        return CSyntaxColors::COLORINDEX_OPERATOR;
    case SyntaxKind::String:
        return CSyntaxColors::COLORINDEX_STRING;
    case SyntaxKind::Preprocessor:
        return CSyntaxColors::COLORINDEX_PREPROCESSOR;
    case SyntaxKind::SecondList:
        return CSyntaxColors::COLORINDEX_KEYWORD2;
    case SyntaxKind::ThirdList:
        return CSyntaxColors::COLORINDEX_KEYWORD3;
    // Normal breaks out to the normal-text colour, and so does any value of the enum that no case
    // names.
    case SyntaxKind::Normal:
        break;
    }
    return CSyntaxColors::COLORINDEX_NORMALTEXT;
}

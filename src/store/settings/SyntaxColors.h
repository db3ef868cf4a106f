// Colours and bold flags of the text editor by colour class, as the syntax parsers assign
// the classes to the characters of a line.
#pragma once

#include "ColorTable.h"

// Section "TextEdit\Settings\Colors", 20 colours each with a "Bold%d" flag. The single
// scheme is what the settings page's "Defaults" button restores.
class CSyntaxColors : public CColorTable {
public:
    enum Index {
        COLORINDEX_VIEW0,
        COLORINDEX_BACKGROUND,
        COLORINDEX_BACKGROUND2,
        COLORINDEX_NORMALTEXT,
        COLORINDEX_SCROLLBAR,
        COLORINDEX_HIGHLIGHT,
        COLORINDEX_VIEW6,
        COLORINDEX_VIEW7,
        COLORINDEX_VIEW8,
        COLORINDEX_KEYWORD,
        COLORINDEX_FUNCNAME,
        COLORINDEX_COMMENT,
        COLORINDEX_NUMBER,
        COLORINDEX_OPERATOR,
        COLORINDEX_STRING,
        COLORINDEX_PREPROCESSOR,
        COLORINDEX_CLASS16,
        COLORINDEX_CLASS17,
        COLORINDEX_KEYWORD2,
        COLORINDEX_KEYWORD3,
        COLOR_COUNT
    };

    CSyntaxColors();

protected:
    std::vector<COLORREF> GetSchemeColors(int scheme) const override;
    std::vector<bool> GetSchemeBold(int scheme) const override;
};

// The text editor's default colours by colour class.
#include "SyntaxColors.h"

CSyntaxColors::CSyntaxColors() : CColorTable("TextEdit\\Settings\\Colors", true)
{
    // Starts from scheme 0, the only scheme GetSchemeColors provides.
    SetScheme(0);
}

std::vector<COLORREF> CSyntaxColors::GetSchemeColors(int /*scheme*/) const
{
    // The scheme number is ignored; the 20 entries follow the Index enum, so entry 3 is
    // COLORINDEX_NORMALTEXT and entry 9 is COLORINDEX_KEYWORD.
    return {RGB(128, 0, 0),   SYSTEM_WINDOW,    SYSTEM_WINDOW,      SYSTEM_WINDOW_TEXT,
            SYSTEM_SCROLLBAR, SYSTEM_HIGHLIGHT, RGB(255, 255, 255), RGB(123, 152, 225),
            RGB(255, 255, 0), RGB(0, 0, 255),   RGB(128, 0, 128),   RGB(0, 128, 0),
            RGB(255, 0, 0),   RGB(96, 96, 96),  RGB(128, 0, 0),     RGB(0, 128, 192),
            RGB(128, 0, 0),   RGB(128, 0, 0),   RGB(0, 0, 128),     RGB(0, 128, 192)};
}

std::vector<bool> CSyntaxColors::GetSchemeBold(int scheme) const
{
    // One flag per colour, sized from the colour list so the two stay the same length, with all
    // flags off except the keyword class.
    std::vector<bool> bold(GetSchemeColors(scheme).size(), false);
    bold[COLORINDEX_KEYWORD] = true;
    return bold;
}

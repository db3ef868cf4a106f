// The text editor's font, its bold and italic variants, and the height of the margin font.
#pragma once

#include "LogFont.h"

class CSettingsExchange;

// "Font" and "MarginFontHeight" in "TextEdit\Settings". The default is Courier New at 12
// points and a margin font of 8 points on the current screen.
class CSyntaxEditFonts {
public:
    CSyntaxEditFonts();

    // The font of a text style. Only a face whose name begins with "Courier" (any case) has
    // real bold and italic variants; other faces draw every style with the normal font.
    CLogFont GetFont(bool bold, bool italic) const;

    // Values a stored font string that lacks them takes.
    static CLogFont GetReaderDefaults();

    void ExchangeFonts(const CSettingsExchange& exchange);

    CLogFont m_font;
    int m_marginFontHeight;
};

// The hex editor's two fonts: one for 8-bit text in the ANSI character set and one in the
// OEM character set.
#pragma once

#include "LogFont.h"

class CSettingsExchange;

// "ANSIFont" and "OEMFont" in "HexEdit\Settings". Each keeps its character set (0 and 255)
// whatever the stored string says.
class CHexFonts {
public:
    CHexFonts();

    void ExchangeFonts(const CSettingsExchange& exchange);

    CLogFont m_ansiFont;
    CLogFont m_oemFont;
};

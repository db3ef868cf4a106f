// The hex editor's fonts and their stored form.
#include "HexFonts.h"

#include "SettingsExchange.h"

#include <string>

namespace {

const std::string kSection = "HexEdit\\Settings";
constexpr int ANSI_CHARSET = 0;
constexpr int OEM_CHARSET = 255;

} // namespace

CHexFonts::CHexFonts()
    : m_ansiFont{"Courier New", 15, 400, false, ANSI_CHARSET}, m_oemFont{"Terminal", 16, 400, false,
                                                                         OEM_CHARSET}
{
}

void CHexFonts::ExchangeFonts(const CSettingsExchange& exchange)
{
    // The reader defaults fill only the fields a stored string leaves out or garbles; a stored
    // string with no face leaves the font as it was.
    exchange.Font(kSection, "ANSIFont", m_ansiFont, CLogFont{"", 16, 400, false, ANSI_CHARSET});
    exchange.Font(kSection, "OEMFont", m_oemFont, CLogFont{"", 18, 400, false, OEM_CHARSET});
    // Overrides any character set that a stored string carried, so each font stays in its own set.
    m_ansiFont.charSet = ANSI_CHARSET;
    m_oemFont.charSet = OEM_CHARSET;
}

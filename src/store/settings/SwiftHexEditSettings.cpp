// Stored form and range checks of the hex editor settings.
#include "SwiftHexEditSettings.h"

#include "SettingsExchange.h"

#include <string>

namespace {

const std::string kSection = "HexEdit\\Settings";

} // namespace

CSwiftHexEditSettings& CSwiftHexEditSettings::Instance()
{
    static CSwiftHexEditSettings settings;
    return settings;
}

void CSwiftHexEditSettings::Validate()
{
    // An out-of-range row size falls back to 4, not to the default 16: a stored 0 or 2000 both
    // become 4.
    if (m_rowSize < 4 || m_rowSize > 1024)
        m_rowSize = 4;
    // Group size has no upper bound: a stored 0 or -3 becomes 2, while 64 is kept.
    if (m_groupSize < 2)
        m_groupSize = 2;
}

void CSwiftHexEditSettings::Exchange(const CSettingsExchange& exchange)
{
    exchange.Bool(kSection, "ShowUppercase", m_showUppercase);
    exchange.Bool(kSection, "ShowDecimalAddresses", m_showDecimalAddresses);
    exchange.Bool(kSection, "ShowCharacterArea", m_showCharacterArea);
    exchange.Int(kSection, "RowSize", m_rowSize);
    exchange.Int(kSection, "GroupSize", m_groupSize);
    exchange.Bool(kSection, "BackupFile", m_backupFile);
    // Fonts and colours come from the CHexFonts and CHexColors bases and go through the same
    // loader or saver after the plain values.
    ExchangeFonts(exchange);
    ExchangeColors(exchange);
}

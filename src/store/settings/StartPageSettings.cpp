// Stored form of the start page settings.
#include "StartPageSettings.h"

#include "SettingsExchange.h"

#include <string>

namespace {

const std::string kSection = "StartPage\\Settings";

} // namespace

CStartPageSettings& CStartPageSettings::Instance()
{
    // Function-local static, made on the first call with the in-class defaults (both bars shown).
    static CStartPageSettings settings;
    return settings;
}

// One list serves both directions: loading fills these fields and saving writes them, under the
// same names in the same section.
void CStartPageSettings::Exchange(const CSettingsExchange& exchange)
{
    exchange.Bool(kSection, "ShowStatusBar", m_showStatusBar);
    exchange.Bool(kSection, "ShowNavigateBar", m_showNavigateBar);
}

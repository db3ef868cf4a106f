// Stored form of the hex comparison settings.
#include "HexCompareSettings.h"

#include "SettingsExchange.h"

namespace {

const std::string kSection = "HexCompare\\Settings";

} // namespace

// Built with the member defaults on the first call; every later call returns the same object.
CHexCompareSettings& CHexCompareSettings::Instance()
{
    static CHexCompareSettings settings;
    return settings;
}

// Loading keeps each field's current value when its entry is absent.
void CHexCompareSettings::Exchange(const CSettingsExchange& exchange)
{
    m_bars.Exchange(exchange, kSection);
    exchange.Bool(kSection, "AutoRecompare", m_autoRecompare);
    exchange.String(kSection, "LastFile", m_lastFile);
}

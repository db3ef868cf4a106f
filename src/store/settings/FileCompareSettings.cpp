// Stored form of the file comparison settings.
#include "FileCompareSettings.h"

#include "SettingsExchange.h"

CFileCompareSettings& CFileCompareSettings::Instance()
{
    static CFileCompareSettings settings;
    return settings;
}

void CFileCompareSettings::Exchange(const CSettingsExchange& exchange)
{
    // Colours go through the CColorTable exchange with its Count check. The tools instead use the
    // list's own Load and Save, which clear or rewrite their whole section.
    ExchangeColors(exchange);
    if (exchange.IsLoading())
        m_externalTools.Load(exchange.Store());
    else
        m_externalTools.Save(exchange.Writer());
}

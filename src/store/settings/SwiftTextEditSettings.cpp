// Stored form of the text editor settings.
#include "SwiftTextEditSettings.h"

#include "platform/CodePages.h"
#include "SettingsExchange.h"

#include <string>

namespace {

const std::string kSection = "TextEdit\\Settings";

} // namespace

// The code page default is taken from the system at construction, so a store without
// "DefaultCodePage" leaves the system code page in place.
CSwiftTextEditSettings::CSwiftTextEditSettings() : m_defaultCodePage(GetSystemCodePage())
{
}

CSwiftTextEditSettings& CSwiftTextEditSettings::Instance()
{
    static CSwiftTextEditSettings settings;
    return settings;
}

void CSwiftTextEditSettings::Exchange(const CSettingsExchange& exchange)
{
    exchange.Bool(kSection, "ShowLineNumbers", m_showLineNumbers);
    exchange.Bool(kSection, "ShowIndicatorMargin", m_showIndicatorMargin);
    exchange.Bool(kSection, "TrackChanges", m_trackChanges);
    exchange.Bool(kSection, "ShowWhitespace", m_showWhitespace);
    exchange.Bool(kSection, "ShowLineEndings", m_showLineEndings);
    exchange.Bool(kSection, "HighlightSyntax", m_highlightSyntax);
    exchange.Bool(kSection, "HighlightCurrentLine", m_highlightCurrentLine);
    // Exchanged as a plain integer; this class does not override Validate, so any stored number is
    // accepted as the code page.
    exchange.Int(kSection, "DefaultCodePage", m_defaultCodePage);
    exchange.Int(kSection, "WrapLines", m_wrapLines);
    // m_tabSize and m_insertTabs are not exchanged here, so they keep their start values every
    // run.
    ExchangeFonts(exchange);
    ExchangeColors(exchange);
}

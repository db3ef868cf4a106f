// The text editor's fonts and their stored form.
#include "SyntaxEditFonts.h"

#include "DisplayMetrics.h"
#include "SettingsExchange.h"
#include "platform/Utf8.h"

#include <string_view>

namespace {

const std::string kSection = "TextEdit\\Settings";

} // namespace

CSyntaxEditFonts::CSyntaxEditFonts()
    : m_font{"Courier New", FontHeightFromPoints(12), 400, false, 1},
      m_marginFontHeight(FontHeightFromPoints(8))
{
}

CLogFont CSyntaxEditFonts::GetFont(bool bold, bool italic) const
{
    CLogFont font = m_font;
    // Compares the first seven characters with case folded, so "courier new" gets bold and italic
    // variants while "Consolas" is returned unchanged for every style.
    if (!EqualsFolded(std::string_view(font.faceName).substr(0, 7), "Courier"))
        return font;
    if (bold)
        font.weight = 700;
    if (italic)
        font.italic = true;
    return font;
}

CLogFont CSyntaxEditFonts::GetReaderDefaults()
{
    return CLogFont{"", 14, 400, false, 1};
}

void CSyntaxEditFonts::ExchangeFonts(const CSettingsExchange& exchange)
{
    // The reader defaults, not the constructor's font, fill the fields a stored font string lacks.
    exchange.Font(kSection, "Font", m_font, GetReaderDefaults());
    exchange.Int(kSection, "MarginFontHeight", m_marginFontHeight);
}

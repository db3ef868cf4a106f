// Colour tables with a stored count and built-in schemes.
#include "ColorTable.h"

#include "DisplayMetrics.h"
#include "SettingsExchange.h"
#include "SettingsStore.h"

#include <cassert>

// Leaves both vectors empty, so GetCount() is 0 and every index assertion fails until the derived
// constructor calls SetScheme to size the table.
CColorTable::CColorTable(std::string section, bool storesBold)
    : m_section(std::move(section)), m_storesBold(storesBold)
{
}

COLORREF CColorTable::GetColor(int index) const
{
    assert(index >= 0 && index < GetCount() && "colour index out of range");
    return m_colors[index];
}

void CColorTable::SetColor(int index, COLORREF color)
{
    assert(index >= 0 && index < GetCount() && "colour index out of range");
    m_colors[index] = color;
}

bool CColorTable::IsBold(int index) const
{
    assert(index >= 0 && index < GetCount() && "colour index out of range");
    return m_bold[index];
}

void CColorTable::SetBold(int index, bool bold)
{
    assert(index >= 0 && index < GetCount() && "colour index out of range");
    m_bold[index] = bold;
}

std::vector<bool> CColorTable::GetSchemeBold(int scheme) const
{
    // One clear flag per scheme colour, so the bold vector always has the same size as the
    // colours, as SetScheme asserts.
    return std::vector<bool>(GetSchemeColors(scheme).size(), false);
}

void CColorTable::SetScheme(int scheme)
{
    assert(scheme >= 0 && scheme < GetSchemeCount() && "colour scheme out of range");
    // Both vectors are replaced, so the table size follows the scheme. System colours are resolved
    // at this moment, and a later change of desktop colours does not alter the table.
    m_colors = GetResolvedSchemeColors(scheme);
    m_bold = GetSchemeBold(scheme);
    assert(m_bold.size() == m_colors.size() && "scheme bold flags do not match its colours");
}

int CColorTable::FindScheme() const
{
    // The comparison uses resolved colours. A table set from a scheme still matches it only while
    // the system colours are the same as when it was set.
    for (int scheme = 0; scheme < GetSchemeCount(); ++scheme)
        if (GetResolvedSchemeColors(scheme) == m_colors && GetSchemeBold(scheme) == m_bold)
            return scheme;
    return -1;
}

bool CColorTable::operator==(const CColorTable& other) const
{
    return m_colors == other.m_colors && m_bold == other.m_bold;
}

void CColorTable::ExchangeColors(const CSettingsExchange& exchange)
{
    int count = GetCount();
    // On loading, a stored "Count" that differs from the table size leaves every colour and flag
    // as it was. A missing "Count" reads as 0 and differs from any filled table. Example: a stored
    // Count of 7 meeting the 11-colour folder table keeps the defaults.
    if (exchange.IsLoading() && exchange.Store().ReadInt(m_section, "Count", 0) != count)
        return;
    // On saving this writes the table size. On loading it reads back the value just checked, so
    // count cannot change.
    exchange.Int(m_section, "Count", count);
    for (int i = 0; i < count; ++i) {
        exchange.Color(m_section, CSettingsStore::EntryName("Color%d", i + 1), m_colors[i]);
        // Tables without bold flags store no "Bold%d" entries, and their flags keep what SetScheme
        // gave.
        if (!m_storesBold)
            continue;
        // m_bold is a std::vector<bool>, whose elements are proxy objects rather than bool
        // lvalues, so the flag goes through a local and is copied back after the exchange.
        bool bold = m_bold[i];
        exchange.Bool(m_section, CSettingsStore::EntryName("Bold%d", i + 1), bold);
        m_bold[i] = bold;
    }
}

std::vector<COLORREF> CColorTable::GetResolvedSchemeColors(int scheme) const
{
    // Ordered by offset from SYSTEM_WINDOW. Example: SYSTEM_HIGHLIGHT is 0xFF000002, 0xFF000002 -
    // SYSTEM_WINDOW = 2, and kSystemColors[2] is Highlight.
    static constexpr SystemColor kSystemColors[] = {SystemColor::Window, SystemColor::WindowText,
                                                    SystemColor::Highlight, SystemColor::ScrollBar};
    std::vector<COLORREF> colors = GetSchemeColors(scheme);
    // Values outside SYSTEM_WINDOW..SYSTEM_SCROLLBAR are plain colours and pass through unchanged.
    // The installed display metrics are asked at each call.
    for (COLORREF& color : colors)
        if (color >= SYSTEM_WINDOW && color <= SYSTEM_SCROLLBAR)
            color = GetDisplayMetrics().GetSystemColor(kSystemColors[color - SYSTEM_WINDOW]);
    return colors;
}

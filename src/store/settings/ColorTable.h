// A table of colours stored as "Count" and numbered "Color%d" values (optionally with
// "Bold%d" flags), with built-in schemes to fill it from. The folder, text, hex and editor
// colour tables are tables of this kind with their own sizes, sections and schemes.
#pragma once

#include "Color.h"

#include <string>
#include <vector>

class CSettingsExchange;

// Indices are 0-based; entry i is stored as "Color<i+1>". A stored table is taken only when
// its "Count" equals the table size, so a table written by a build with another number of
// colours leaves the defaults in place. The constructor of a derived table fills it from
// scheme 0.
class CColorTable {
public:
    virtual ~CColorTable() = default;

    int GetCount() const { return static_cast<int>(m_colors.size()); }
    COLORREF GetColor(int index) const;
    void SetColor(int index, COLORREF color);
    bool IsBold(int index) const;
    void SetBold(int index, bool bold);

    // Built-in schemes: how many, and filling the table from one (0 = the default scheme).
    virtual int GetSchemeCount() const { return 1; }
    void SetScheme(int scheme);
    // The scheme the table equals entry by entry, or -1 when it matches none.
    int FindScheme() const;

    // Equal colours (and bold flags) entry by entry.
    bool operator==(const CColorTable& other) const;

    // "Count" and the colours in either direction; a stored table whose "Count" is not the
    // table size is not read.
    void ExchangeColors(const CSettingsExchange& exchange);

protected:
    // Scheme entries that stand for a system colour, resolved when the scheme is applied.
    static constexpr COLORREF SYSTEM_WINDOW = 0xFF000000;
    static constexpr COLORREF SYSTEM_WINDOW_TEXT = 0xFF000001;
    static constexpr COLORREF SYSTEM_HIGHLIGHT = 0xFF000002;
    static constexpr COLORREF SYSTEM_SCROLLBAR = 0xFF000003;

    // `storesBold`: the table keeps a bold flag per colour ("Bold%d").
    CColorTable(std::string section, bool storesBold);
    // The colours of a scheme; SYSTEM_* entries are replaced by the current system colours.
    virtual std::vector<COLORREF> GetSchemeColors(int scheme) const = 0;
    // The bold flags of a scheme; all clear unless overridden.
    virtual std::vector<bool> GetSchemeBold(int scheme) const;

private:
    std::vector<COLORREF> GetResolvedSchemeColors(int scheme) const;

    std::string m_section;
    bool m_storesBold;
    std::vector<COLORREF> m_colors;
    std::vector<bool> m_bold;
};

// Colours of the text comparison views: line backgrounds by difference kind and the
// colours of inline differences.
#pragma once

#include "ColorTable.h"

// Section "TextCompare\Settings\Colors", 7 colours. Scheme 0 is the concise style (the
// default), scheme 1 the detailed style. Index 0 is the system window colour in both.
class CFileCompareColors : public CColorTable {
public:
    enum Index {
        BACKGROUND_IDENTICAL,
        BACKGROUND_DIFFERENT,
        BACKGROUND_TRIVIAL,
        BACKGROUND_INSERTED,
        BACKGROUND_REMOVED,
        BACKGROUND_INLINE,
        TEXT_INLINE,
        COLOR_COUNT
    };
    enum Scheme { SCHEME_CONCISE, SCHEME_DETAILED };

    CFileCompareColors();
    int GetSchemeCount() const override { return 2; }

protected:
    std::vector<COLORREF> GetSchemeColors(int scheme) const override;
};

// Colours of the folder comparison views: backgrounds and texts of items by their state.
#pragma once

#include "ColorTable.h"

// Section "FolderCompare\Settings\Colors", 11 colours. Scheme 0 is the concise style (the
// default), scheme 1 the detailed style. Index 0, the background of identical items, is the
// system window colour in both and is not editable.
class CFolderCompareColors : public CColorTable {
public:
    enum Index {
        BACKGROUND_IDENTICAL,
        BACKGROUND_UNKNOWN,
        BACKGROUND_SAME_PATH,
        BACKGROUND_DIFFERENT,
        TEXT_DIFFERENT,
        BACKGROUND_SIMILAR,
        TEXT_NEWER,
        BACKGROUND_INSERTED,
        BACKGROUND_REMOVED,
        TEXT_NOT_EXISTING,
        BACKGROUND_NOT_EXISTING,
        COLOR_COUNT
    };
    enum Scheme { SCHEME_CONCISE, SCHEME_DETAILED };

    CFolderCompareColors();
    int GetSchemeCount() const override { return 2; }

protected:
    std::vector<COLORREF> GetSchemeColors(int scheme) const override;
};

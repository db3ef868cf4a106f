// Which bars a comparison frame shows and how tall its details bar is: the same values in
// the sections of the folder, text and hex comparison settings.
#pragma once

#include <string>

class CSettingsExchange;

struct CCompareBarsSettings {
    bool showStatusBar = true;
    bool showDetailsBar = true;
    bool showMapBar = true;
    bool showMergeBar = true;
    bool showObjectControlBars = true;
    bool showObjectStatusBars = true;
    bool showBrowseBarV = true;
    bool showBrowseBarH = true;
    int detailsBarHeight = 64;

    // The values "ShowStatusBar" ... "ShowBrowseBarH" and "DetailsBarHeight" of `section`.
    void Exchange(const CSettingsExchange& exchange, const std::string& section);

    bool operator==(const CCompareBarsSettings&) const = default;
};

// Stored form of a comparison frame's bars.
#include "CompareBarsSettings.h"

#include "SettingsExchange.h"

// One routine serves both loading and saving, because each exchange call reads or writes according
// to the exchange. The same value names in different sections give the folder, text and hex frames
// separate bar layouts.
void CCompareBarsSettings::Exchange(const CSettingsExchange& exchange, const std::string& section)
{
    exchange.Bool(section, "ShowStatusBar", showStatusBar);
    exchange.Bool(section, "ShowDetailsBar", showDetailsBar);
    exchange.Bool(section, "ShowMapBar", showMapBar);
    exchange.Bool(section, "ShowMergeBar", showMergeBar);
    exchange.Bool(section, "ShowObjectControlBars", showObjectControlBars);
    exchange.Bool(section, "ShowObjectStatusBars", showObjectStatusBars);
    exchange.Bool(section, "ShowBrowseBarV", showBrowseBarV);
    exchange.Bool(section, "ShowBrowseBarH", showBrowseBarH);
    exchange.Int(section, "DetailsBarHeight", detailsBarHeight);
}

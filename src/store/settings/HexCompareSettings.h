// The hex comparison settings: bars, recomparing after edits, and the last file chosen.
#pragma once

#include "CompareBarsSettings.h"
#include "SettingsObject.h"

#include <string>

// Section "HexCompare\Settings". Fields are public: the UI changes them in memory.
class CHexCompareSettings : public CSettingsObject {
public:
    // The process-wide instance, made with the defaults on first use.
    static CHexCompareSettings& Instance();

    CCompareBarsSettings m_bars;
    // Compare again after editing operations.
    bool m_autoRecompare = true;
    std::string m_lastFile;

protected:
    void Exchange(const CSettingsExchange& exchange) override;
};

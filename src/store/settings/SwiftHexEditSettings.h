// The hex editor settings: digit case, addresses, the character area, row and group sizes,
// backups, fonts and colours.
#pragma once

#include "HexColors.h"
#include "HexFonts.h"
#include "SettingsObject.h"

// Sections "HexEdit\Settings" and "HexEdit\Settings\Colors". Fields are public: the UI
// and the settings dialog change them in memory; nothing is stored before Save().
class CSwiftHexEditSettings : public CHexColors, public CHexFonts, public CSettingsObject {
public:
    // The process-wide instance, made with the defaults on first use.
    static CSwiftHexEditSettings& Instance();

    bool m_showUppercase = true;
    bool m_showDecimalAddresses = false;
    bool m_showCharacterArea = true;
    // Bytes per row and per column group.
    int m_rowSize = 16;
    int m_groupSize = 4;
    // Back up a file before its first edit is saved.
    bool m_backupFile = false;

protected:
    void Exchange(const CSettingsExchange& exchange) override;
    // A row size outside 4..1024 becomes 4 and a group size below 2 becomes 2.
    void Validate() override;
};

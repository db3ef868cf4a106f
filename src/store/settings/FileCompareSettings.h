// The settings shared by every file comparison: the text comparison colours and the
// external comparison tools.
#pragma once

#include "ExternalToolList.h"
#include "FileCompareColors.h"
#include "SettingsObject.h"

// Sections "TextCompare\Settings\Colors" and "FileCompare\Settings\ExternalTools".
class CFileCompareSettings : public CFileCompareColors, public CSettingsObject {
public:
    // The process-wide instance, made with the defaults on first use.
    static CFileCompareSettings& Instance();

    CExternalToolList m_externalTools;

protected:
    // Colours first, then the tools.
    void Exchange(const CSettingsExchange& exchange) override;
};

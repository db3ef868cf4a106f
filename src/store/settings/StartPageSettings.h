// The start page settings: which of its bars are shown.
#pragma once

#include "SettingsObject.h"

// Section "StartPage\Settings". Fields are public: the UI changes them in memory.
class CStartPageSettings : public CSettingsObject {
public:
    // The process-wide instance, made with the defaults on first use.
    static CStartPageSettings& Instance();

    bool m_showStatusBar = true;
    bool m_showNavigateBar = true;

protected:
    void Exchange(const CSettingsExchange& exchange) override;
};

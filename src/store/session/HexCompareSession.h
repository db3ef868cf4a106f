// A hex comparison session: two files compared byte by byte.
#pragma once

#include "CompareSession.h"

class CHexCompareSession : public CCompareSession {
public:
    CHexCompareSession() : CCompareSession(ST_HEX_COMPARE) {}

    std::string GetCommandLine(bool fullPath, bool abbreviated) const override;
};

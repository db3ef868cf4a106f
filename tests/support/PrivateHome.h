// The settings home of a test process: a temporary folder that the registry file and the XDG
// configuration and data folders point into while the object lives, so that no test ever
// reads or changes the user's own settings. Both test mains make one before any test runs.
#pragma once

#include "TempDir.h"

class CPrivateHome {
public:
    CPrivateHome();

    const std::string& Path() const { return m_folder.Path(); }

private:
    CTempDir m_folder;
};

// The web addresses of the Help menu's home page, updates and questions entries. A build sets
// them (cmake -DQUORVANE_HOME_PAGE=... -DQUORVANE_UPDATES_PAGE=... -DQUORVANE_SUPPORT_ADDRESS=...);
// an entry whose address the build left empty is not in the menu and does nothing.
#pragma once

#include "ui/commands/CommandIds.h"

// The address the command opens; empty for one the build gave none, or another command.
inline const char* WebAddressOf(CommandId id)
{
    switch (id) {
    case ID_HELP_HOME_PAGE:
        return QUORVANE_HOME_PAGE;
    case ID_HELP_CHECK_UPDATES:
        return QUORVANE_UPDATES_PAGE;
    case ID_HELP_SUBMIT_QUESTIONS:
        return QUORVANE_SUPPORT_ADDRESS;
    default:
        return "";
    }
}

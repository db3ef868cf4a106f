// A link of the command chain: the focused view, the active window, the main window and the
// application are asked in turn; the first that knows a command decides its state and acts.
#pragma once

#include "ui/commands/CommandIds.h"

#include <QString>

struct COMMAND_STATE {
    bool enabled = true;
    bool checked = false;
    // The menu text the command has now; empty: the command table's.
    QString text{};
};

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // True when this target handles `id`; it then fills `state`.
    virtual bool QueryCommand(CommandId id, COMMAND_STATE& state) = 0;
    // True when this target handled `id`.
    virtual bool OnCommand(CommandId id) = 0;
};

// A target's commands as one table: each entry says when its command is enabled, whether it
// is checked and what it runs, so that a command is added in one place and its state and its
// action cannot drift apart as two switches over the same numbers do.
#pragma once

#include "ui/commands/CommandTarget.h"

#include <QString>

#include <functional>
#include <unordered_map>

// One command of a table. Every part may be left out.
struct COMMAND_ENTRY {
    // Null: always enabled; or, for an entry with a `text`, enabled when that text is not empty.
    std::function<bool()> enabled{};
    // Null: the command shows no check mark.
    std::function<bool()> checked{};
    // Runs the command; only called while `enabled` says so.
    std::function<void()> run{};
    // The menu text the command has now; null: the command table's.
    std::function<QString()> text{};
};

// Built once by the target that owns it, whose members its entries capture; UI thread only.
class CCommandMap {
public:
    // Adds the entry of `id`, which the map must not have yet.
    CCommandMap& Add(CommandId id, COMMAND_ENTRY entry);
    bool Contains(CommandId id) const { return m_entries.contains(id); }
    // True when the map has `id`; `state` then says whether it is enabled and checked.
    bool Query(CommandId id, COMMAND_STATE& state) const;
    // True when the map has `id`; it has then been run if it was enabled, else nothing happened.
    bool Run(CommandId id) const;

private:
    std::unordered_map<int, COMMAND_ENTRY> m_entries;
};

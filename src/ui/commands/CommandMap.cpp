/*
 * Maps command ids to entries whose callbacks give the command's text, enabled and checked state
 * and action; Run asks Query first.
 */
#include "ui/commands/CommandMap.h"

#include <cassert>

CCommandMap& CCommandMap::Add(CommandId id, COMMAND_ENTRY entry)
{
    // With a duplicate id, emplace keeps the first entry.
    [[maybe_unused]] const bool added = m_entries.emplace(id, std::move(entry)).second;
    assert(added && "a command has one entry in its table");
    return *this;
}

bool CCommandMap::Query(CommandId id, COMMAND_STATE& state) const
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return false;
    const COMMAND_ENTRY& entry = found->second;
    if (entry.text)
        state.text = entry.text();
    // Without an enabled test, an entry is enabled unless its text callback returns empty text.
    if (entry.enabled)
        state.enabled = entry.enabled();
    else
        state.enabled = !entry.text || !state.text.isEmpty();
    state.checked = entry.checked && entry.checked();
    return true;
}

bool CCommandMap::Run(CommandId id) const
{
    COMMAND_STATE state;
    if (!Query(id, state))
        return false;
    // A disabled entry, or one without run, still counts as handled.
    if (state.enabled && m_entries.at(id).run)
        m_entries.at(id).run();
    return true;
}

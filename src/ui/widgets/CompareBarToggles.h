// The show commands of the bars around a comparison window's panes: each shows or hides its
// bar, is checked while the bar is shown, and keeps the choice in the kind's settings, which
// the next window of that kind starts from.
#pragma once

#include "ui/commands/CommandTarget.h"

#include <array>
#include <cstddef>
#include <vector>

struct CCompareBarsSettings;
class QWidget;

enum class CompareBar { Map, Merge, Details, PanePathBars, PaneStatusBars };
constexpr size_t kCompareBarCount = 5;

class CCompareBarToggles {
public:
    // `settings` is the kind's (process-wide) record; it outlives the toggles.
    explicit CCompareBarToggles(CCompareBarsSettings& settings) : m_settings(settings) {}

    // A widget of a bar (a bar of the panes has one per pane); it is shown as stored now.
    void Add(CompareBar bar, QWidget* widget);
    bool IsShown(CompareBar bar) const;
    // Shows every bar as stored (after a show command in another window of the kind).
    void Apply() const;
    // A window without a bar leaves its command to others.
    bool QueryCommand(CommandId id, COMMAND_STATE& state) const;
    bool OnCommand(CommandId id);

private:
    bool& Stored(CompareBar bar) const;
    // The bar whose command `id` is, false when none of this window's.
    bool BarOfCommand(CommandId id, CompareBar& bar) const;

    CCompareBarsSettings& m_settings;
    std::array<std::vector<QWidget*>, kCompareBarCount> m_widgets;
};

/*
 * Keeps, for each compare bar, the widgets this window added for it, and reads or flips the shared
 * show choice through a member pointer into the settings record. OnCommand only flips the stored
 * flag; the widgets take on the new value when Add or Apply runs.
 */
#include "ui/widgets/CompareBarToggles.h"

#include "store/settings/CompareBarsSettings.h"

#include <QWidget>

#include <iterator>

namespace {

// Each bar's show command and stored choice, in the order of CompareBar.
struct BAR_COMMAND {
    CommandId command;
    bool CCompareBarsSettings::*stored;
};
// This table is indexed by the CompareBar value, so its entries must stay in the enum's order and
// number kCompareBarCount.
constexpr BAR_COMMAND kBars[] = {
    {ID_SHOW_MAP_BAR, &CCompareBarsSettings::showMapBar},
    {ID_SHOW_MERGE_BAR, &CCompareBarsSettings::showMergeBar},
    {ID_SHOW_DETAILS_BAR, &CCompareBarsSettings::showDetailsBar},
    {ID_SHOW_PANE_PATH_BARS, &CCompareBarsSettings::showObjectControlBars},
    {ID_SHOW_PANE_STATUS_BARS, &CCompareBarsSettings::showObjectStatusBars},
};

size_t Index(CompareBar bar)
{
    return static_cast<size_t>(bar);
}

} // namespace

bool& CCompareBarToggles::Stored(CompareBar bar) const
{
    // Returns a reference into the settings record, so even the const members of the toggles can
    // change the choice through it.
    return m_settings.*kBars[Index(bar)].stored;
}

void CCompareBarToggles::Add(CompareBar bar, QWidget* widget)
{
    m_widgets[Index(bar)].push_back(widget);
    widget->setVisible(Stored(bar));
}

bool CCompareBarToggles::IsShown(CompareBar bar) const
{
    return Stored(bar);
}

void CCompareBarToggles::Apply() const
{
    for (size_t index = 0; index < std::size(kBars); ++index)
        for (QWidget* widget : m_widgets[index])
            widget->setVisible(m_settings.*kBars[index].stored);
}

bool CCompareBarToggles::BarOfCommand(CommandId id, CompareBar& bar) const
{
    for (size_t index = 0; index < std::size(kBars); ++index)
        if (kBars[index].command == id && !m_widgets[index].empty()) {
            bar = static_cast<CompareBar>(index);
            return true;
        }
    return false;
}

bool CCompareBarToggles::QueryCommand(CommandId id, COMMAND_STATE& state) const
{
    CompareBar bar;
    if (!BarOfCommand(id, bar))
        return false;
    state.enabled = true;
    state.checked = Stored(bar);
    return true;
}

bool CCompareBarToggles::OnCommand(CommandId id)
{
    CompareBar bar;
    if (!BarOfCommand(id, bar))
        return false;
    bool& shown = Stored(bar);
    shown = !shown;
    return true;
}

/*
 * Decides which comparison pairs appear as rows and which file rows a selection set picks, from
 * the filter word, the suppress flag and each item's sides, identity and time relation. IsVisible
 * applies the suppress flag, then hidden and excluded status, then the word. PassesWord and
 * IsInSelectionSet both use IsNewerOn, so "newer" means the same in the filter and in the
 * selections. The menu tables are built on first call and returned by reference.
 */
#include "FolderDisplayFilter.h"

#include "FolderCompareItem.h"

#include <cstring>

const std::vector<DISPLAY_FILTER_COMMAND>& DisplayFilterToggles()
{
    static const std::vector<DISPLAY_FILTER_COMMAND> toggles = {
        {"Show &Identical", DF_IDENTICAL},    {"Show &Different", DF_DIFFERENT},
        {"Show Left &Orphans", DF_LEFT_ONLY}, {"Show Right Orphans", DF_RIGHT_ONLY},
        {"Show Left &Newer", DF_LEFT_NEWER},  {"Show Right Newer", DF_RIGHT_NEWER},
    };
    return toggles;
}

const std::vector<DISPLAY_FILTER_COMMAND>& DisplayFilterPresets()
{
    static const std::vector<DISPLAY_FILTER_COMMAND> presets = {
        {"Show All", DF_ALL},
        {"Show Just Different and Orphans", DF_DIFFERENT_AND_ORPHANS},
        {"Show All &Different But Orphans", DF_DIFFERENT_BUT_ORPHANS},
        {"Show &All But Orphans", DF_ALL_BUT_ORPHANS},
        {"Show Just &Orphans", DF_ORPHANS},
        {"Show Just Left Orphans", DF_LEFT_ONLY},
        {"Show Just Right Orphans", DF_RIGHT_ONLY},
        {"Show Just &Left Newer", DF_LEFT_NEWER},
        {"Show Just &Right Newer", DF_RIGHT_NEWER},
        {"Show Just Left Newer and Orphans", DF_LEFT_NEWER_AND_ORPHANS},
        {"Show Just Right Newer and Orphans", DF_RIGHT_NEWER_AND_ORPHANS},
        {"Show Just Identical", DF_IDENTICAL},
    };
    return presets;
}

bool CFolderDisplayFilter::SetWord(uint32_t word)
{
    // Bits outside DF_ALL are dropped before the comparison, so 0x1333 counts as 0x333 and gives
    // false while the word is already DF_ALL.
    word &= DF_ALL;
    if (word == m_word)
        return false;
    m_word = word;
    return true;
}

bool IsNewerOn(const CFolderCompareItem& item, int side)
{
    // Both sides must exist, because GetNode is then called on each, and the time relation must
    // lie in the range tested here.
    if (!item.BothSidesExist() || item.timeRelation < RESULT_LEFT_GREATER ||
        item.timeRelation > 399)
        return false;
    const uint64_t mine = item.GetNode(side)->GetLastWriteFileTime();
    const uint64_t theirs = item.GetNode(1 - side)->GetLastWriteFileTime();
    // 1 - side names the other side, 0 giving 1 and 1 giving 0; equal write times are newer on
    // neither side.
    return mine > theirs;
}

bool CFolderDisplayFilter::PassesWord(const CFolderCompareItem& item) const
{
    // With DF_ALL every item passes without its state being read.
    if (item.IsFolderPair() || m_word == DF_ALL)
        return true;
    if (item.IsIdentical())
        return (m_word & DF_IDENTICAL) != 0;
    // With only DF_IDENTICAL set, a non-identical item fails here before its sides are looked at.
    if (!(m_word & (DF_DIFFERENT | DF_LEFT_ONLY | DF_RIGHT_ONLY | DF_LEFT_NEWER | DF_RIGHT_NEWER)))
        return false;
    const bool left = item.SideExists(SIDE_LEFT);
    const bool right = item.SideExists(SIDE_RIGHT);
    if (left && right) {
        // A newer file shows by its side's bit alone, never by "different".
        if (IsNewerOn(item, SIDE_LEFT))
            return (m_word & DF_LEFT_NEWER) != 0;
        if (IsNewerOn(item, SIDE_RIGHT))
            return (m_word & DF_RIGHT_NEWER) != 0;
        // A pair a content method could not read shows with the different ones.
        return (m_word & DF_DIFFERENT) && (item.IsDifferent() || item.IsUnreadable());
    }
    // One-sided items pass by their own side's bit; an item with neither side fails.
    if (left)
        return (m_word & DF_LEFT_ONLY) != 0;
    if (right)
        return (m_word & DF_RIGHT_ONLY) != 0;
    return false;
}

bool CFolderDisplayFilter::IsVisible(const CFolderCompareItem& item) const
{
    // Suppression outranks even hidden and excluded status.
    if (m_suppressed)
        return true;
    if (item.IsHidden() || item.IsExcluded())
        return false;
    return PassesWord(item);
}

bool IsInSelectionSet(const CFolderCompareItem& item, SelectionSet set)
{
    if (item.IsDirectory())
        return false;
    const bool left = item.SideExists(SIDE_LEFT);
    const bool right = item.SideExists(SIDE_RIGHT);
    const bool both = left && right;
    switch (set) {
    case SelectionSet::AllFiles:
        return true;
    case SelectionSet::AllDifferent:
        return item.IsDifferent();
    case SelectionSet::DifferentButOrphans:
        return item.IsDifferent() && both;
    // Orphans are rows that lack either side.
    case SelectionSet::Orphans:
        return !both;
    case SelectionSet::LeftOrphans:
        return !right;
    case SelectionSet::RightOrphans:
        return !left;
    case SelectionSet::LeftNewer:
        return IsNewerOn(item, SIDE_LEFT);
    case SelectionSet::RightNewer:
        return IsNewerOn(item, SIDE_RIGHT);
    case SelectionSet::LeftNewerAndOrphans:
        return !right || IsNewerOn(item, SIDE_LEFT);
    case SelectionSet::RightNewerAndOrphans:
        return !left || IsNewerOn(item, SIDE_RIGHT);
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

std::vector<CFolderCompareItem*> SelectFiles(const std::vector<CFolderCompareItem*>& rows,
                                             SelectionSet set)
{
    std::vector<CFolderCompareItem*> selected;
    // Null rows are skipped.
    for (CFolderCompareItem* row : rows)
        if (row && IsInSelectionSet(*row, set))
            selected.push_back(row);
    return selected;
}

std::string EscapePatternName(const std::string& name)
{
    std::string pattern;
    pattern.reserve(name.size());
    for (char c : name) {
        // The NUL test is needed because strchr also finds the terminator of its set, so a NUL
        // byte would otherwise be escaped; for example "a;b" becomes "a`;b".
        if (c != '\0' && std::strchr(";*?[`!", c))
            pattern += '`';
        pattern += c;
    }
    return pattern;
}

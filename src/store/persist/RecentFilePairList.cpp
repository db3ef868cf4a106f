// Recently compared pairs and their stored form.
#include "RecentFilePairList.h"

#include "platform/PathCompare.h"
#include "RecentFileList.h"
#include "store/settings/SettingsBatch.h"
#include "store/settings/SettingsStore.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace {

// Numbers are 1-based, and sides 0 and 1 become ".1" and ".2". Example: number 3 on side 1 gives
// "Pair3.2".
std::string PairEntryName(int number, int side)
{
    char name[48];
    snprintf(name, sizeof name, "Pair%d.%d", number, side + 1);
    return name;
}

// Only complete pairs are searched or written; empty slots and half-filled pairs are passed over.
bool IsComplete(const std::pair<std::string, std::string>& pair)
{
    return !pair.first.empty() && !pair.second.empty();
}

} // namespace

// A negative size gives no slots, so Add and Write return at once.
CRecentFilePairList::CRecentFilePairList(std::string section, int size)
    : m_section(std::move(section)), m_pairs(std::max(size, 0))
{
}

void CRecentFilePairList::Add(const std::string& leftPath, const std::string& rightPath)
{
    if (m_pairs.empty())
        return;
    std::string left = CRecentFileList::GetFullPath(leftPath);
    // Only the left path is compared. The same left path with a new right path replaces the old
    // pair rather than adding a second one.
    auto slot = std::find_if(m_pairs.begin(), m_pairs.end(),
                             [&](const auto& pair) { return IsSamePath(pair.first, left); });
    if (slot == m_pairs.end())
        slot = m_pairs.end() - 1;
    // This is the same shift as in the recent file list: the matched slot, or the last one, is
    // overwritten, and the slots before it move down by one.
    std::move_backward(m_pairs.begin(), slot, slot + 1);
    m_pairs.front() = {std::move(left), CRecentFileList::GetFullPath(rightPath)};
}

void CRecentFilePairList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_pairs.erase(m_pairs.begin() + index);
    // An empty pair is appended so that the list keeps its fixed size.
    m_pairs.emplace_back();
}

std::string CRecentFilePairList::FindPartner(const std::string& path, int side, bool both) const
{
    assert((side == 0 || side == 1) && "side is 0 or 1");
    // Example: with the pair ("/a", "/b"), FindPartner("/b", 0, true) finds no left "/b". The
    // reversed search then finds the right "/b" and returns "/a".
    std::string partner = Search(path, side, 1 - side);
    if (partner.empty() && both)
        partner = Search(path, 1 - side, side);
    return partner;
}

std::string CRecentFilePairList::Search(const std::string& path, int side, int resultSide) const
{
    for (const auto& pair : m_pairs)
        if (IsComplete(pair) && IsSamePath(PathOf(pair, side), path))
            return PathOf(pair, resultSide);
    return {};
}

void CRecentFilePairList::Read(const CSettingsStore& store)
{
    for (int i = 0; i < GetSize(); ++i) {
        m_pairs[i].first = store.ReadString(m_section, PairEntryName(i + 1, 0));
        m_pairs[i].second = store.ReadString(m_section, PairEntryName(i + 1, 1));
    }
}

void CRecentFilePairList::Write(CSettingsStore& store) const
{
    if (m_pairs.empty())
        return;
    CSettingsBatch batch(store);
    store.DeleteSection(m_section);
    for (int i = 0; i < GetSize(); ++i) {
        // Incomplete slots are skipped, but the later pairs keep their own slot numbers.
        if (!IsComplete(m_pairs[i]))
            continue;
        store.WriteString(m_section, PairEntryName(i + 1, 0), m_pairs[i].first);
        store.WriteString(m_section, PairEntryName(i + 1, 1), m_pairs[i].second);
    }
}

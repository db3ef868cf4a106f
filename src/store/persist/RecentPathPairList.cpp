/*
 * Keeps the recent path pairs in a vector, newest first. Add moves or inserts a pair at the front
 * with the current time and trims the list to its maximum. Append adds pairs read from a file at
 * the back as they are. Remove drops one pair by index, and FindPartner looks up the other path of
 * a pair, with path equality going through IsSamePath.
 */
#include "RecentPathPairList.h"

#include "platform/PathCompare.h"

#include <algorithm>
#include <ctime>

namespace {

const std::string& PathOn(const CPathPair& pair, int side)
{
    return side == 0 ? pair.path1 : pair.path2;
}

} // namespace

void CRecentPathPairList::Add(const std::string& path1, const std::string& path2)
{
    // Only an entry with the same paths on the same sides is removed, so adding (a, b) leaves an
    // existing (b, a) in place.
    std::erase_if(m_pairs, [&](const CPathPair& pair) {
        return IsSamePath(pair.path1, path1) && IsSamePath(pair.path2, path2);
    });
    m_pairs.insert(m_pairs.begin(), CPathPair{path1, path2, static_cast<int64_t>(time(nullptr))});
    // Example: with maximum 10 and 10 pairs already, the new pair makes 11 and the oldest is cut;
    // with maximum 0 the list always ends empty.
    if (m_pairs.size() > static_cast<size_t>(m_maximumCount))
        m_pairs.resize(static_cast<size_t>(m_maximumCount));
}

void CRecentPathPairList::Append(const CPathPair& pair)
{
    m_pairs.push_back(pair);
}

int CRecentPathPairList::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    m_pairs.erase(m_pairs.begin() + index);
    return 0;
}

int CRecentPathPairList::FindPartner(const std::string& path, int side, bool both,
                                     std::string& partner) const
{
    // Pass 0 matches `path` on `side`; with `both`, pass 1 tries the other side, so a same-side
    // match wins even when it sits later in the list.
    for (int pass = 0; pass < (both ? 2 : 1); ++pass) {
        int matchSide = pass == 0 ? side : 1 - side;
        auto found = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const CPathPair& pair) {
            // Pairs with an empty path on either side are skipped in both passes.
            return !pair.path1.empty() && !pair.path2.empty() &&
                   IsSamePath(PathOn(pair, matchSide), path);
        });
        if (found != m_pairs.end()) {
            partner = PathOn(*found, 1 - matchSide);
            return 0;
        }
    }
    return -1;
}

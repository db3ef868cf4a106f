// The recent folder pairs that the user data file keeps: pairs of paths compared lately,
// newest first, each with the time it was last added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CPathPair {
    std::string path1;          // left
    std::string path2;          // right
    int64_t lastAccessTime = 0; // seconds since 1970 UTC

    bool operator==(const CPathPair&) const = default;
};

// Indices are 0-based; side 0 is path1, side 1 path2. Paths are compared with IsSamePath
// (byte-exact) and kept as given: on Linux, blanks at either end belong to a name.
class CRecentPathPairList {
public:
    static constexpr int DEFAULT_MAXIMUM_COUNT = 10;

    int GetCount() const { return static_cast<int>(m_pairs.size()); }
    const CPathPair& GetAt(int index) const { return m_pairs[static_cast<size_t>(index)]; }
    // The longest the list gets by Add, and the most pairs the user data file keeps.
    int GetMaximumCount() const { return m_maximumCount; }
    void SetMaximumCount(int count) { m_maximumCount = count < 0 ? 0 : count; }

    // Puts the pair first with the current time, removing any earlier entry of the same two
    // paths in the same order, and cuts the list to its maximum.
    void Add(const std::string& path1, const std::string& path2);
    // Adds a pair at the end as it is, whatever the maximum (for reading a file).
    void Append(const CPathPair& pair);
    // 0, or -1 for an index outside the list.
    int Remove(int index);
    // The other path of the first pair with both paths set whose path on `side` is `path`;
    // with `both`, when there is none, of the first whose path on the other side is `path`.
    // 0 with `partner` set, or -1 when no pair matches.
    int FindPartner(const std::string& path, int side, bool both, std::string& partner) const;

private:
    std::vector<CPathPair> m_pairs;
    int m_maximumCount = DEFAULT_MAXIMUM_COUNT;
};

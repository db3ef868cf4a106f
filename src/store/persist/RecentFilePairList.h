// A list of recently compared pairs of paths, newest first, with at most one pair per left
// path; it lets a comparison dialog suggest the partner of a path chosen before.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CSettingsStore;

// A fixed number of slots (the size); an empty slot holds two empty paths. Slot i is stored
// as "Pair<i+1>.1" (left) and "Pair<i+1>.2" (right); indices and sides are 0-based.
// Paths are compared with IsSamePath (byte-exact).
class CRecentFilePairList {
public:
    CRecentFilePairList(std::string section, int size);

    int GetSize() const { return static_cast<int>(m_pairs.size()); }
    const std::pair<std::string, std::string>& operator[](int index) const
    {
        return m_pairs[index];
    }

    // Both paths are made absolute; the pair replaces the entry with the same left path (or
    // the last entry when there is none) and is put first.
    void Add(const std::string& leftPath, const std::string& rightPath);
    // Removes slot `index`, moving the later ones up; ignored when out of range.
    void Remove(int index);
    // The partner of the first complete pair whose path on `side` is `path`. When there is
    // none and `both` is set, the path on `side` of the first complete pair whose other path
    // is `path`. Empty when nothing matches.
    std::string FindPartner(const std::string& path, int side, bool both) const;

    void Read(const CSettingsStore& store);
    // Replaces the section by the complete pairs under their slot numbers.
    void Write(CSettingsStore& store) const;

private:
    static const std::string& PathOf(const std::pair<std::string, std::string>& pair, int side)
    {
        return side == 0 ? pair.first : pair.second;
    }
    // The path on `resultSide` of the first complete pair whose path on `side` is `path`.
    std::string Search(const std::string& path, int side, int resultSide) const;

    std::string m_section;
    std::vector<std::pair<std::string, std::string>> m_pairs;
};

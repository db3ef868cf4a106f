// A list of recently used files or folders, newest first, kept in a settings section as
// numbered values ("File%d" or "Folder%d").
#pragma once

#include <string>
#include <vector>

class CSettingsStore;

// A fixed number of slots (the size), some of which may be empty; indices are 0-based and
// entry i is stored under number i + 1. Paths are compared with IsSamePath (byte-exact).
// A list of size 0 is never read or written.
class CRecentFileList {
public:
    // `entryFormat` is "File%d" or "Folder%d".
    CRecentFileList(std::string section, std::string entryFormat, int size);

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // The path in slot `index`, empty for an empty slot.
    const std::string& operator[](int index) const { return m_entries[index]; }
    // The path shortened to at most 30 characters for a menu: the start, "...", and as many
    // whole trailing components as fit, always with the last one.
    std::string GetDisplayName(int index) const;

    // Offers a path: an empty path or one that does not exist is ignored. The path is made
    // absolute, an equal entry removed and the path put first.
    void Add(const std::string& path);
    // Empties slot `index` and moves the later ones up; ignored when out of range.
    void Remove(int index);

    void Read(const CSettingsStore& store);
    // Replaces the section by the non-empty entries under their slot numbers.
    void Write(CSettingsStore& store) const;

    // `path` made absolute against the current folder, with "." and ".." resolved by name.
    static std::string GetFullPath(const std::string& path);

private:
    std::string m_section;
    std::string m_entryFormat;
    std::vector<std::string> m_entries;
};

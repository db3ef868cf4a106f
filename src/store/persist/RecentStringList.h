// A list of recently used strings (search texts, filter patterns), newest first, kept in a
// settings section as numbered values.
#pragma once

#include <string>
#include <vector>

class CSettingsStore;

// Entries are stored as "%02d" values ("01", "02", ...) numbered from 1; indices are
// 0-based. The size is the most entries the list keeps; a list of size 0 is never read or
// written.
class CRecentStringList {
public:
    explicit CRecentStringList(std::string section, int size = 10);

    int GetSize() const { return m_size; }
    // Changes the most entries kept, cutting the list when it shrinks.
    void SetSize(int size);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const std::string& operator[](int index) const { return m_entries[index]; }
    const std::vector<std::string>& GetEntries() const { return m_entries; }

    // Trims the text; an empty text is ignored. An equal entry (case-sensitive) is removed
    // and the text put first.
    void Add(const std::string& text);
    // Ignored when out of range.
    void Remove(int index);

    // Entries 1..size, trimmed, skipping empty ones.
    void Read(const CSettingsStore& store);
    // Replaces the section by the entries numbered from 1.
    void Write(CSettingsStore& store) const;

private:
    std::string m_section;
    int m_size;
    std::vector<std::string> m_entries;
};

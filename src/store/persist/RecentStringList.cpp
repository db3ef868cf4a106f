// Recently used strings and their stored form.
#include "RecentStringList.h"

#include "store/settings/SettingsBatch.h"
#include "store/settings/SettingsStore.h"

#include <algorithm>

namespace {

// Strips spaces, tabs, CR, LF, form feeds and vertical tabs from both ends, e.g. "  ab \n" gives
// "ab"; an all-blank or empty text gives an empty string.
std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

CRecentStringList::CRecentStringList(std::string section, int size)
    : m_section(std::move(section)), m_size(std::max(size, 0))
{
}

// A negative size becomes 0; shrinking drops the oldest entries at the end.
void CRecentStringList::SetSize(int size)
{
    m_size = std::max(size, 0);
    if (GetCount() > m_size)
        m_entries.resize(m_size);
}

void CRecentStringList::Add(const std::string& text)
{
    // Trimming before the duplicate search makes " x" and "x" the same entry.
    std::string entry = Trim(text);
    if (entry.empty() || m_size == 0)
        return;
    auto existing = std::find(m_entries.begin(), m_entries.end(), entry);
    if (existing != m_entries.end())
        m_entries.erase(existing);
    m_entries.insert(m_entries.begin(), std::move(entry));
    // Reapplying the size cuts the entry pushed past the end: with size 3 and entries a, b, c,
    // adding d leaves d, a, b.
    SetSize(m_size);
}

void CRecentStringList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_entries.erase(m_entries.begin() + index);
}

void CRecentStringList::Read(const CSettingsStore& store)
{
    // A size-0 list reads nothing and keeps whatever entries it already holds in memory.
    if (m_size == 0)
        return;
    m_entries.clear();
    // Every number from 1 to the size is tried regardless of gaps: stored "01" and "03" with "02"
    // missing still load both, as indices 0 and 1.
    for (int number = 1; number <= m_size; ++number) {
        std::string entry =
            Trim(store.ReadString(m_section, CSettingsStore::EntryName("%02d", number)));
        if (!entry.empty())
            m_entries.push_back(std::move(entry));
    }
}

void CRecentStringList::Write(CSettingsStore& store) const
{
    if (m_size == 0)
        return;
    // The batch is created before the section delete and lives to the end of the function, so the
    // delete and all the writes fall within it.
    CSettingsBatch batch(store);
    // Deleting first removes numbered values beyond the current count that a longer earlier list
    // left behind.
    store.DeleteSection(m_section);
    for (int i = 0; i < GetCount(); ++i)
        store.WriteString(m_section, CSettingsStore::EntryName("%02d", i + 1), m_entries[i]);
}

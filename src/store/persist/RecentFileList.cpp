// Recently used files and folders and their stored form.
#include "RecentFileList.h"

#include "platform/PathCompare.h"
#include "store/settings/SettingsBatch.h"
#include "store/settings/SettingsStore.h"

#include <algorithm>
#include <filesystem>

namespace {

// The longest display name GetDisplayName aims for. A path whose head and last component alone are
// longer still keeps both.
constexpr size_t kDisplayLength = 30;

} // namespace

// A negative size gives no slots, and Add, Read and Write then do nothing.
CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, int size)
    : m_section(std::move(section)), m_entryFormat(std::move(entryFormat)),
      m_entries(std::max(size, 0))
{
}

std::string CRecentFileList::GetDisplayName(int index) const
{
    const std::string& path = m_entries[index];
    size_t nameStart = path.rfind('/');
    size_t headEnd = path.find('/', 1);
    // The whole path is returned when it fits, has no '/', or has only a first component before
    // its name. Searching from position 1 skips a leading '/'.
    if (path.size() <= kDisplayLength || nameStart == std::string::npos || headEnd >= nameStart)
        return path;
    // "/first/..." followed by as many whole trailing components as fit, at least the name.
    std::string head = path.substr(0, headEnd + 1) + "...";
    size_t cut = nameStart;
    // Example: "/home/user/projects/alpha/src/main.cpp" (38) gives the head "/home/..." and keeps
    // "/src", then "/alpha". Adding "/projects" would reach 37, so the result is
    // "/home/.../alpha/src/main.cpp" (28).
    for (;;) {
        size_t previous = path.rfind('/', cut - 1);
        if (previous <= headEnd || head.size() + (path.size() - previous) > kDisplayLength)
            break;
        cut = previous;
    }
    return head + path.substr(cut);
}

void CRecentFileList::Add(const std::string& path)
{
    std::error_code error;
    if (m_entries.empty() || path.empty() || !std::filesystem::exists(path, error))
        return;
    std::string fullPath = GetFullPath(path);
    auto existing = std::find_if(m_entries.begin(), m_entries.end(), [&](const std::string& entry) {
        return IsSamePath(entry, fullPath);
    });
    // Without an equal entry the last slot is dropped. The shift below overwrites the chosen slot
    // with the entry before it. Example: [A, B, C, D] with C equal becomes [_, A, B, D], and the
    // new path then fills the front.
    if (existing == m_entries.end())
        existing = m_entries.end() - 1;
    std::move_backward(m_entries.begin(), existing, existing + 1);
    m_entries.front() = std::move(fullPath);
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_entries.erase(m_entries.begin() + index);
    // An empty slot is appended so that the list keeps its fixed size.
    m_entries.emplace_back();
}

void CRecentFileList::Read(const CSettingsStore& store)
{
    for (int i = 0; i < GetSize(); ++i)
        m_entries[i] =
            store.ReadString(m_section, CSettingsStore::EntryName(m_entryFormat.c_str(), i + 1));
}

void CRecentFileList::Write(CSettingsStore& store) const
{
    if (m_entries.empty())
        return;
    CSettingsBatch batch(store);
    // The old section is deleted so that numbers of slots now empty leave no stale values. Empty
    // slots keep their gaps in the numbering.
    store.DeleteSection(m_section);
    for (int i = 0; i < GetSize(); ++i)
        if (!m_entries[i].empty())
            store.WriteString(m_section, CSettingsStore::EntryName(m_entryFormat.c_str(), i + 1),
                              m_entries[i]);
}

std::string CRecentFileList::GetFullPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        return path;
    std::string text = full.lexically_normal().string();
    // A trailing '/' is dropped, except for the root "/" itself.
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The external tool list and its stored form.
#include "ExternalToolList.h"

#include "SettingsBatch.h"
#include "SettingsStore.h"

namespace {

// Shared by Load and Save, so both read and write the same entries.
const std::string kSection = "FileCompare\\Settings\\ExternalTools";

} // namespace

int CExternalToolList::FindTool(const std::string& leftPath, const std::string& rightPath) const
{
    // The first match wins, so the order of m_tools decides between tools that list the same
    // extension.
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].Matches(leftPath, rightPath))
            return static_cast<int>(i);
    return -1;
}

int CExternalToolList::RunTool(const std::string& leftPath, const std::string& rightPath, int index,
                               std::string& errorMessage) const
{
    // A negative index asks for a search. A failed search gives -1, which the range test below
    // rejects just like an index past the end.
    if (index < 0)
        index = FindTool(leftPath, rightPath);
    if (index < 0 || index >= static_cast<int>(m_tools.size())) {
        errorMessage =
            "No external tool is set up for \"" + leftPath + "\" and \"" + rightPath + "\".";
        return -1;
    }
    return m_tools[index].Run(leftPath, rightPath, errorMessage);
}

void CExternalToolList::Load(const CSettingsStore& store)
{
    // Load replaces the whole list rather than adding to it.
    m_tools.clear();
    for (int number = 1;; ++number) {
        CExternalTool tool;
        tool.m_name = store.ReadString(kSection, CSettingsStore::EntryName("Name%d", number));
        // A missing "Name<n>" ends the list. Tools numbered after a gap are never read.
        if (tool.m_name.empty())
            return;
        tool.m_extensions =
            store.ReadString(kSection, CSettingsStore::EntryName("Extensions%d", number));
        tool.m_command = store.ReadString(kSection, CSettingsStore::EntryName("Command%d", number));
        tool.m_arguments =
            store.ReadString(kSection, CSettingsStore::EntryName("Arguments%d", number));
        // A named but incomplete tool is skipped without ending the loop, so later numbers are
        // still read.
        if (tool.IsComplete())
            m_tools.push_back(std::move(tool));
    }
}

void CExternalToolList::Save(CSettingsStore& store) const
{
    // The batch object lives for the rest of Save, covering the delete and every write below.
    CSettingsBatch batch(store);
    // Deleting first removes entries numbered above the new count. Example: without it, a list cut
    // from 5 tools to 3 would leave Name4 and Name5 behind, and Load would read them back.
    store.DeleteSection(kSection);
    int number = 0;
    for (const CExternalTool& tool : m_tools) {
        // The reader would drop an incomplete tool, and stop at one without a name, losing
        // every tool after it: such a tool is not stored, and the numbers stay without gaps.
        if (!tool.IsComplete())
            continue;
        // Counts only stored tools. Example: tools A, incomplete B and C are stored as 1 and 2.
        ++number;
        store.WriteString(kSection, CSettingsStore::EntryName("Name%d", number), tool.m_name);
        store.WriteString(kSection, CSettingsStore::EntryName("Extensions%d", number),
                          tool.m_extensions);
        store.WriteString(kSection, CSettingsStore::EntryName("Command%d", number), tool.m_command);
        store.WriteString(kSection, CSettingsStore::EntryName("Arguments%d", number),
                          tool.m_arguments);
    }
}

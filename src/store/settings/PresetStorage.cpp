// Numbered storage of preset lists.
#include "PresetStorage.h"

#include "SettingsStore.h"

// The first number whose Filter value reads empty ends the list, even if higher numbers exist. The
// Name value is taken whatever it holds, so a pair may have an empty name.
std::vector<std::pair<std::string, std::string>> ReadPresetPairs(const CSettingsStore& store,
                                                                 const std::string& section)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int number = 1;; ++number) {
        std::string pattern =
            store.ReadString(section, CSettingsStore::EntryName("Filter%d", number));
        if (pattern.empty())
            return pairs;
        pairs.emplace_back(store.ReadString(section, CSettingsStore::EntryName("Name%d", number)),
                           std::move(pattern));
    }
}

void WritePresetPairs(CSettingsStore& store, const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // Without the delete, a shorter list would leave old entries behind: 5 stored presets saved as
    // 3 would keep Filter4 and Filter5, and reading would return 5 pairs.
    store.DeleteSection(section);
    int number = 0;
    for (const auto& [name, pattern] : pairs) {
        // Counting only written pairs keeps the numbers contiguous: ("a","x"), ("b",""), ("c","y")
        // become Filter1 "x" and Filter2 "y".
        if (pattern.empty())
            continue;
        ++number;
        store.WriteString(section, CSettingsStore::EntryName("Filter%d", number), pattern);
        store.WriteString(section, CSettingsStore::EntryName("Name%d", number), name);
    }
}

// The settings store: integer and string values in sections below the program's registry
// root, HKEY_CURRENT_USER "Software\Ostrinel\Quorvane". Settings objects read and write
// themselves through it; it never reports errors to the user.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRegistry;
class CRegistryTree;

// A section is a '\'-separated key path relative to the root. Reads go to the registry file
// every time (nothing is cached); a missing section or value, or one of another type, gives
// the caller's default. Writes create the section; a failed write is ignored.
//
// Between BeginBatch() and CommitBatch() writes and deletions are only collected, in order,
// and CommitBatch() applies them all in one write of the registry file, as the settings
// saved at exit should be. Reads during a batch do not see the collected changes.
// Not thread-safe: one store is used from one thread at a time.
class CSettingsStore {
public:
    static constexpr const char* VENDOR_NAME = "Ostrinel";
    static constexpr const char* PROFILE_NAME = "Quorvane";

    explicit CSettingsStore(CRegistry& registry);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The store over the user's registry (CRegistry::User()).
    static CSettingsStore& User();
    // "Software\Ostrinel\Quorvane".
    static std::string RootKey();

    CRegistry& Registry() const { return m_registry; }

    // A stored DWORD read as a signed 32-bit integer.
    int ReadInt(const std::string& section, const std::string& entry, int defaultValue) const;
    std::string ReadString(const std::string& section, const std::string& entry,
                           const std::string& defaultValue = {}) const;
    void WriteInt(const std::string& section, const std::string& entry, int value);
    void WriteString(const std::string& section, const std::string& entry,
                     const std::string& value);
    void DeleteValue(const std::string& section, const std::string& entry);
    // Removes the section with its values and subsections.
    void DeleteSection(const std::string& section);

    void BeginBatch();
    // Writes the collected changes; 0 when written (or nothing was collected), -1 when the
    // file could not be written. Ends the batch either way.
    int CommitBatch();
    bool InBatch() const { return m_batch != nullptr; }

    // An entry name with a number, as numbered lists use them: ("Name%d", 3) -> "Name3".
    static std::string EntryName(const char* format, int number);

private:
    using Change = std::function<void(CRegistryTree&)>;
    void Apply(const Change& change);

    CRegistry& m_registry;
    std::unique_ptr<std::vector<Change>> m_batch;
};

// A scope in which every write to a settings store is collected and written to the registry
// file once, so saving all settings at exit costs one file write instead of hundreds.
#pragma once

class CSettingsStore;

// Begins a batch on construction; Commit() writes it, and the destructor writes what is
// still uncommitted (ignoring failure, as every settings write does). A batch made while
// another is open joins it: its writes are written when the outer batch commits.
class CSettingsBatch {
public:
    explicit CSettingsBatch(CSettingsStore& store);
    ~CSettingsBatch();
    CSettingsBatch(const CSettingsBatch&) = delete;
    CSettingsBatch& operator=(const CSettingsBatch&) = delete;

    // 0 when written (or left to an outer batch), -1 when the registry file could not be
    // written.
    int Commit();

private:
    CSettingsStore& m_store;
    // False for a batch that joined an outer one.
    bool m_owner;
    bool m_committed = false;
};

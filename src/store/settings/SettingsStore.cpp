// The settings store over the emulated registry.
#include "SettingsStore.h"

#include "platform/Registry.h"
#include "platform/RegistryTree.h"

#include <cassert>
#include <cstdio>

namespace {

// An empty section names the root key itself; any other is joined after a backslash, so "A\\B"
// becomes RootKey() + "\\A\\B".
std::string SectionKey(const std::string& section)
{
    return section.empty() ? CSettingsStore::RootKey() : CSettingsStore::RootKey() + "\\" + section;
}

} // namespace

CSettingsStore::CSettingsStore(CRegistry& registry) : m_registry(registry)
{
}

CSettingsStore::~CSettingsStore() = default;

CSettingsStore& CSettingsStore::User()
{
    // Function-local static: built on the first call over the user registry and shared by every
    // later caller.
    static CSettingsStore store(CRegistry::User());
    return store;
}

std::string CSettingsStore::RootKey()
{
    return std::string("Software\\") + VENDOR_NAME + "\\" + PROFILE_NAME;
}

int CSettingsStore::ReadInt(const std::string& section, const std::string& entry,
                            int defaultValue) const
{
    std::optional<uint32_t> value =
        m_registry.ReadDword(RegistryHive::CurrentUser, SectionKey(section), entry);
    // The DWORD's bits are taken as a signed value, so a stored 0xFFFFFFFF reads as -1.
    return value ? static_cast<int>(*value) : defaultValue;
}

std::string CSettingsStore::ReadString(const std::string& section, const std::string& entry,
                                       const std::string& defaultValue) const
{
    std::optional<std::string> value =
        m_registry.ReadString(RegistryHive::CurrentUser, SectionKey(section), entry);
    return value ? *value : defaultValue;
}

void CSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    // Builds the four DWORD bytes low byte first: byte i holds bits 8i to 8i+7, so 258 gives 02 01
    // 00 00 and -1 gives four 0xFF bytes.
    RegistryValue dword{REG_DWORD, std::string(4, '\0')};
    for (int i = 0; i < 4; ++i)
        dword.data[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    std::string key = SectionKey(section);
    // Key, entry and value are captured by copy because during a batch the lambda runs only at
    // CommitBatch, after these locals are gone.
    Apply([key, entry, dword](CRegistryTree& tree) {
        tree.WriteValue(RegistryHive::CurrentUser, key, entry, dword);
    });
}

void CSettingsStore::WriteString(const std::string& section, const std::string& entry,
                                 const std::string& value)
{
    std::string key = SectionKey(section);
    RegistryValue text{REG_SZ, value};
    Apply([key, entry, text](CRegistryTree& tree) {
        tree.WriteValue(RegistryHive::CurrentUser, key, entry, text);
    });
}

void CSettingsStore::DeleteValue(const std::string& section, const std::string& entry)
{
    std::string key = SectionKey(section);
    Apply([key, entry](CRegistryTree& tree) {
        tree.DeleteValue(RegistryHive::CurrentUser, key, entry);
    });
}

void CSettingsStore::DeleteSection(const std::string& section)
{
    // An empty section would map to the root key and remove every setting; the check runs only in
    // debug builds.
    assert(!section.empty() && "deleting the whole settings root");
    std::string key = SectionKey(section);
    Apply([key](CRegistryTree& tree) { tree.DeleteKey(RegistryHive::CurrentUser, key); });
}

void CSettingsStore::BeginBatch()
{
    assert(!m_batch && "settings batches do not nest");
    m_batch = std::make_unique<std::vector<Change>>();
}

int CSettingsStore::CommitBatch()
{
    // Moving the batch out ends it before the write, so the store leaves batch mode whether the
    // write succeeds or fails.
    std::unique_ptr<std::vector<Change>> batch = std::move(m_batch);
    // With nothing collected there is no file write, and 0 is returned as for success.
    if (!batch || batch->empty())
        return 0;
    // All changes run in their collected order inside one Modify, so the registry file is written
    // once and Modify's result is returned.
    return m_registry.Modify([&batch](CRegistryTree& tree) {
        for (const Change& change : *batch)
            change(tree);
        return true;
    });
}

void CSettingsStore::Apply(const Change& change)
{
    // During a batch the change is only queued, which is why reads before CommitBatch still see
    // the old values.
    if (m_batch) {
        m_batch->push_back(change);
        return;
    }
    // Outside a batch each change is its own Modify and file write; the result is dropped, so a
    // failed write goes unreported.
    m_registry.Modify([&change](CRegistryTree& tree) {
        change(tree);
        return true;
    });
}

std::string CSettingsStore::EntryName(const char* format, int number)
{
    char name[64];
    // The format must take exactly one int conversion; names longer than 63 characters are cut
    // short.
    snprintf(name, sizeof name, format, number);
    return name;
}

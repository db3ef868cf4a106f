// A settings store on a registry file of its own in a temporary folder, for tests that
// write settings and read them back through a second registry instance on the same file.
#pragma once

#include "platform/Registry.h"
#include "store/settings/SettingsStore.h"
#include "TempDir.h"

#include <memory>
#include <string>

class CTestSettingsStore {
public:
    CTestSettingsStore()
        : m_path(m_dir / "registry.reg"), m_registry(std::make_unique<CRegistry>(m_path)),
          m_store(std::make_unique<CSettingsStore>(*m_registry))
    {
    }

    CSettingsStore& Store() { return *m_store; }
    CRegistry& Registry() { return *m_registry; }
    const std::string& Path() const { return m_path; }

    // Drops the registry object and opens the file again, as a new process would.
    CSettingsStore& Reopen()
    {
        m_store.reset();
        m_registry = std::make_unique<CRegistry>(m_path);
        m_store = std::make_unique<CSettingsStore>(*m_registry);
        return *m_store;
    }

    // Saves a settings object into a store of its own and returns that registry file's
    // text: two objects hold the same stored values when their texts are equal.
    template <class Settings> static std::string SavedText(Settings& settings)
    {
        CTestSettingsStore scratch;
        settings.Save(scratch.Store());
        return CTempDir::ReadFile(scratch.Path());
    }

private:
    CTempDir m_dir;
    std::string m_path;
    std::unique_ptr<CRegistry> m_registry;
    std::unique_ptr<CSettingsStore> m_store;
};

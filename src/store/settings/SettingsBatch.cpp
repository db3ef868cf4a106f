// Batching of settings writes into one registry file write.
#include "SettingsBatch.h"

#include "SettingsStore.h"

CSettingsBatch::CSettingsBatch(CSettingsStore& store) : m_store(store), m_owner(!store.InBatch())
{
    if (m_owner)
        m_store.BeginBatch();
}

CSettingsBatch::~CSettingsBatch()
{
    if (!m_committed)
        Commit();
}

int CSettingsBatch::Commit()
{
    m_committed = true;
    return m_owner ? m_store.CommitBatch() : 0;
}

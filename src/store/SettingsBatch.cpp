// Batching of settings writes into one registry file write.
#include "SettingsBatch.h"

#include "SettingsStore.h"

#include <cassert>

CSettingsBatch::CSettingsBatch(CSettingsStore& store) : m_store(store)
{
    assert(!store.InBatch() && "settings batches do not nest");
    m_store.BeginBatch();
}

CSettingsBatch::~CSettingsBatch()
{
    if (!m_committed)
        m_store.CommitBatch();
}

int CSettingsBatch::Commit()
{
    m_committed = true;
    return m_store.CommitBatch();
}

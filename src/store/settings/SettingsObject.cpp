// Loading and saving of settings objects.
#include "SettingsObject.h"

#include "SettingsBatch.h"
#include "SettingsExchange.h"

// Reads every value through the same Exchange() that saving uses, then checks ranges.
void CSettingsObject::Load(const CSettingsStore& store)
{
    Exchange(CSettingsExchange::Loader(store));
    // Replaces any out-of-range value just read from the store.
    Validate();
}

void CSettingsObject::Save(CSettingsStore& store)
{
    // Checked before writing, so an out-of-range value is corrected in memory and never stored.
    Validate();
    CSettingsBatch batch(store);
    Exchange(CSettingsExchange::Saver(store));
}

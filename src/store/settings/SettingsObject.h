// The common shape of the settings objects: one Exchange() lists the values, and loading
// and saving run it in either direction with the object's range checks around it.
#pragma once

class CSettingsExchange;
class CSettingsStore;

// A derived class's constructor sets the in-memory defaults; Load() reads every value over
// them (a missing value keeps the field as it is); Save() writes every value in one registry
// file write, or as part of the caller's CSettingsBatch. Validate() runs after reading and
// again before writing.
class CSettingsObject {
public:
    virtual ~CSettingsObject() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store);

protected:
    virtual void Exchange(const CSettingsExchange& exchange) = 0;
    // Replaces out-of-range values; nothing by default.
    virtual void Validate() {}
};

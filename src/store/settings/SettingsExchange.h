// One description of a settings object's values that serves both directions: loading reads
// each value into its field, falling back to the field's current (default) value; saving
// writes each field. Settings objects list their values once, in an Exchange() function.
#pragma once

#include "Color.h"
#include "LogFont.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class CSettingsStore;

// One bit of a flag word stored as its own boolean value.
struct SETTINGS_FLAG {
    const char* entry;
    uint32_t flag;
    bool defaultOn;
};

class CSettingsExchange {
public:
    static CSettingsExchange Loader(const CSettingsStore& store);
    static CSettingsExchange Saver(CSettingsStore& store);

    bool IsLoading() const { return m_writer == nullptr; }
    const CSettingsStore& Store() const { return *m_reader; }
    // The store to write to; only while saving.
    CSettingsStore& Writer() const;

    // Written as exactly 0 or 1; any non-zero stored value reads as true.
    void Bool(const std::string& section, const std::string& entry, bool& value) const;
    void Int(const std::string& section, const std::string& entry, int& value) const;
    void Color(const std::string& section, const std::string& entry, COLORREF& value) const;
    void String(const std::string& section, const std::string& entry, std::string& value) const;
    // As String, but an empty stored string leaves the field unchanged.
    void Pattern(const std::string& section, const std::string& entry, std::string& value) const;
    // A font string read over `readerDefaults`; a string without a face name is ignored.
    void Font(const std::string& section, const std::string& entry, CLogFont& value,
              const CLogFont& readerDefaults) const;
    // A date string ("%Y-%m-%d", empty for none); a date that does not parse is no date (0).
    void Date(const std::string& section, const std::string& entry, int64_t& value) const;
    // An attribute set string ("RASH").
    void AttributeSet(const std::string& section, const std::string& entry, uint32_t& value) const;
    // A type set string ("Text;Binary;Directory").
    void TypeSet(const std::string& section, const std::string& entry, uint32_t& value) const;
    // A 64-bit size kept as a 32-bit value; larger sizes are stored as the largest 32-bit one.
    void Size32(const std::string& section, const std::string& entry, uint64_t& value) const;
    // A flag word kept as one boolean value per flag. Loading builds the word from 0 out of
    // the listed flags, each with its own default; other bits of the word are dropped.
    void Flags(const std::string& section, std::initializer_list<SETTINGS_FLAG> flags,
               uint32_t& word) const;

private:
    CSettingsExchange(const CSettingsStore* reader, CSettingsStore* writer)
        : m_reader(reader), m_writer(writer)
    {
    }

    const CSettingsStore* m_reader;
    CSettingsStore* m_writer;
};

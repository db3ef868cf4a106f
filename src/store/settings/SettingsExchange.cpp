// Loading and saving of settings values through one description.
#include "SettingsExchange.h"

#include "SettingsEncodings.h"
#include "SettingsStore.h"

#include <algorithm>
#include <cassert>

namespace {

// A value kept as a string in one of the settings encodings: saved as format(value); loaded
// as parse() of the stored string, or of the field's own text when nothing is stored.
template <class Value, class Encoded>
void ExchangeEncoded(const CSettingsExchange& exchange, const std::string& section,
                     const std::string& entry, Value& value, std::string (*format)(Encoded),
                     Encoded (*parse)(const std::string&))
{
    // The field's own value is formatted first: when saving, String writes it; when loading, it is
    // the default for a missing entry, which then parses back to the field's value (a Date of 0
    // gives "", which parses to 0).
    std::string text = format(static_cast<Encoded>(value));
    exchange.String(section, entry, text);
    // Only loading assigns; a stored string that does not parse still replaces the field, for
    // example a bad date becomes 0.
    if (exchange.IsLoading())
        value = static_cast<Value>(parse(text));
}

} // namespace

CSettingsExchange CSettingsExchange::Loader(const CSettingsStore& store)
{
    // A null writer is what makes IsLoading() true.
    return CSettingsExchange(&store, nullptr);
}

CSettingsExchange CSettingsExchange::Saver(CSettingsStore& store)
{
    // Reader and writer are the same store, so Store() works in both directions.
    return CSettingsExchange(&store, &store);
}

CSettingsStore& CSettingsExchange::Writer() const
{
    // assert checks only when NDEBUG is not defined; otherwise a loading exchange would
    // dereference a null writer.
    assert(m_writer && "writing through a loading exchange");
    return *m_writer;
}

void CSettingsExchange::Bool(const std::string& section, const std::string& entry,
                             bool& value) const
{
    // The field's current value is the read default, so an absent entry leaves it unchanged.
    if (IsLoading())
        value = m_reader->ReadInt(section, entry, value ? 1 : 0) != 0;
    else
        m_writer->WriteInt(section, entry, value ? 1 : 0);
}

void CSettingsExchange::Int(const std::string& section, const std::string& entry, int& value) const
{
    if (IsLoading())
        value = m_reader->ReadInt(section, entry, value);
    else
        m_writer->WriteInt(section, entry, value);
}

void CSettingsExchange::Color(const std::string& section, const std::string& entry,
                              COLORREF& value) const
{
    // The colour passes through Int as an int cast; loading uses the current colour as the default
    // and casts the result back.
    int stored = static_cast<int>(value);
    Int(section, entry, stored);
    value = static_cast<COLORREF>(stored);
}

void CSettingsExchange::String(const std::string& section, const std::string& entry,
                               std::string& value) const
{
    if (IsLoading())
        value = m_reader->ReadString(section, entry, value);
    else
        m_writer->WriteString(section, entry, value);
}

void CSettingsExchange::Pattern(const std::string& section, const std::string& entry,
                                std::string& value) const
{
    if (!IsLoading()) {
        m_writer->WriteString(section, entry, value);
        return;
    }
    // Read without the field as default and tested for emptiness, so a stored empty value cannot
    // clear a default pattern.
    std::string stored = m_reader->ReadString(section, entry);
    if (!stored.empty())
        value = stored;
}

void CSettingsExchange::Font(const std::string& section, const std::string& entry, CLogFont& value,
                             const CLogFont& readerDefaults) const
{
    if (!IsLoading()) {
        m_writer->WriteString(section, entry, FormatFont(value));
        return;
    }
    // Parsing into a copy means a failed parse leaves `value` untouched, and fields missing from
    // the string take readerDefaults rather than `value`'s own: with HexFonts, a stored
    // "Terminal|20" for OEMFont gives height 20, weight 400, not italic, character set 255.
    CLogFont stored = readerDefaults;
    if (ParseFont(m_reader->ReadString(section, entry), stored))
        value = stored;
}

void CSettingsExchange::Date(const std::string& section, const std::string& entry,
                             int64_t& value) const
{
    // The int64_t field is cast to time_t for FormatDate, and ParseDate's result is cast back.
    ExchangeEncoded(*this, section, entry, value, FormatDate, ParseDate);
}

void CSettingsExchange::AttributeSet(const std::string& section, const std::string& entry,
                                     uint32_t& value) const
{
    ExchangeEncoded(*this, section, entry, value, FormatAttributeSet, ParseAttributeSet);
}

void CSettingsExchange::TypeSet(const std::string& section, const std::string& entry,
                                uint32_t& value) const
{
    ExchangeEncoded(*this, section, entry, value, FormatTypeSet, ParseTypeSet);
}

void CSettingsExchange::Size32(const std::string& section, const std::string& entry,
                               uint64_t& value) const
{
    // Clamped, then reinterpreted as int: 5,000,000,000 becomes UINT32_MAX, stored as -1; sizes
    // from 2^31 up are stored as negative ints.
    int stored = static_cast<int>(static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX)));
    Int(section, entry, stored);
    // Going through uint32_t zero-extends, so the stored -1 reads back as 4294967295 rather than
    // as a 64-bit -1.
    if (IsLoading())
        value = static_cast<uint32_t>(stored);
}

void CSettingsExchange::Flags(const std::string& section,
                              std::initializer_list<SETTINGS_FLAG> flags, uint32_t& word) const
{
    if (!IsLoading()) {
        // One 0/1 entry per listed flag; bits of the word that no flag names are not written.
        for (const SETTINGS_FLAG& flag : flags)
            m_writer->WriteInt(section, flag.entry, (word & flag.flag) ? 1 : 0);
        return;
    }
    // The old word is discarded: with flags {bit 1 on by default, bit 2 off} and nothing stored,
    // the word becomes 1 whatever it held.
    word = 0;
    for (const SETTINGS_FLAG& flag : flags)
        if (m_reader->ReadInt(section, flag.entry, flag.defaultOn ? 1 : 0) != 0)
            word |= flag.flag;
}

/*
 * Turns a POSIX locale name into a Windows language identifier by looking it up in two tables. The
 * full "language_COUNTRY" is tried first against the country table, which holds only non-default
 * sublanguages. Failing that, the bare language is tried against the language table and combined
 * with the default sublanguage. GetUserDefaultLanguageId takes the name from the first non-empty
 * locale variable of the environment.
 */
#include "LanguageId.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

struct LanguageCode {
    std::string_view language; // ISO 639-1
    uint16_t primary;
};

struct LocaleCode {
    std::string_view locale; // language_COUNTRY
    uint16_t id;
};

// Shifted left by 10, above the 10 bits of the primary language.
constexpr uint16_t kSublangDefault = 1;

constexpr std::array kLanguages{
    LanguageCode{"ar", 0x01}, LanguageCode{"bg", 0x02}, LanguageCode{"ca", 0x03},
    LanguageCode{"zh", 0x04}, LanguageCode{"cs", 0x05}, LanguageCode{"da", 0x06},
    LanguageCode{"de", 0x07}, LanguageCode{"el", 0x08}, LanguageCode{"en", 0x09},
    LanguageCode{"es", 0x0A}, LanguageCode{"fi", 0x0B}, LanguageCode{"fr", 0x0C},
    LanguageCode{"he", 0x0D}, LanguageCode{"hu", 0x0E}, LanguageCode{"is", 0x0F},
    LanguageCode{"it", 0x10}, LanguageCode{"ja", 0x11}, LanguageCode{"ko", 0x12},
    LanguageCode{"nl", 0x13}, LanguageCode{"nb", 0x14}, LanguageCode{"no", 0x14},
    LanguageCode{"pl", 0x15}, LanguageCode{"pt", 0x16}, LanguageCode{"ro", 0x18},
    LanguageCode{"ru", 0x19}, LanguageCode{"hr", 0x1A}, LanguageCode{"sk", 0x1B},
    LanguageCode{"sq", 0x1C}, LanguageCode{"sv", 0x1D}, LanguageCode{"th", 0x1E},
    LanguageCode{"tr", 0x1F}, LanguageCode{"id", 0x21}, LanguageCode{"uk", 0x22},
    LanguageCode{"be", 0x23}, LanguageCode{"sl", 0x24}, LanguageCode{"et", 0x25},
    LanguageCode{"lv", 0x26}, LanguageCode{"lt", 0x27}, LanguageCode{"fa", 0x29},
    LanguageCode{"vi", 0x2A}, LanguageCode{"hi", 0x39},
};

// Countries whose sublanguage is not the default one of their language.
constexpr std::array kLocales{
    LocaleCode{"zh_TW", 0x0404}, LocaleCode{"zh_CN", 0x0804}, LocaleCode{"zh_HK", 0x0C04},
    LocaleCode{"zh_SG", 0x1004}, LocaleCode{"de_CH", 0x0807}, LocaleCode{"de_AT", 0x0C07},
    LocaleCode{"en_GB", 0x0809}, LocaleCode{"en_AU", 0x0C09}, LocaleCode{"en_CA", 0x1009},
    LocaleCode{"en_NZ", 0x1409}, LocaleCode{"en_IE", 0x1809}, LocaleCode{"es_MX", 0x080A},
    LocaleCode{"es_ES", 0x0C0A}, LocaleCode{"fr_BE", 0x080C}, LocaleCode{"fr_CA", 0x0C0C},
    LocaleCode{"fr_CH", 0x100C}, LocaleCode{"it_CH", 0x0810}, LocaleCode{"nl_BE", 0x0813},
    LocaleCode{"nn_NO", 0x0814}, LocaleCode{"pt_PT", 0x0816}, LocaleCode{"sv_FI", 0x081D},
};

} // namespace

uint16_t LanguageIdFromLocaleName(const std::string& localeName)
{
    // "language[_COUNTRY][.codeset][@modifier]"
    const std::string_view name(localeName);
    // Drops everything from the first '.' or '@', so "de_CH.UTF-8@euro" becomes "de_CH"; with
    // neither, npos keeps the whole name.
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    // The exact country is checked first: "de_CH" gives 0x0807 here, and only names missing from
    // this table fall back to the language alone.
    for (const LocaleCode& entry : kLocales) {
        if (entry.locale == base)
            return entry.id;
    }
    // Without '_' (as in "C" or "fr") the whole base is taken as the language.
    const std::string_view language = base.substr(0, base.find('_'));
    for (const LanguageCode& entry : kLanguages) {
        // For example "de_DE" is not in kLocales, so it gives (1 << 10) | 0x07 = 0x0407. "nb" and
        // "no" share primary 0x14.
        if (entry.language == language)
            return uint16_t((kSublangDefault << 10) | entry.primary);
    }
    // Reached for "C", "POSIX", an empty name or any unlisted language.
    return LANGID_ENGLISH_US;
}

uint16_t GetUserDefaultLanguageId()
{
    // LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable that is set but empty is
    // skipped like an unset one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return LanguageIdFromLocaleName(value);
    }
    return LANGID_ENGLISH_US;
}

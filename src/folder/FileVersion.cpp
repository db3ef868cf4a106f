/*
 * Fills a CFileVersion from a CVersionResource. Read hands the resource to Take even when loading
 * failed, so the strings of any earlier file are cleared either way. Take picks a translation with
 * ChooseTranslation and turns it into the string-table key. It then looks up each standard string
 * under that key and stores the key itself at VS_TRANSLATION.
 */
#include "FileVersion.h"

#include <cstdio>

namespace {

// The names the strings are stored under, in the order of VersionString after
// VS_TRANSLATION. They match the file's keys without regard to case.
constexpr const char* kStringNames[VS_STRING_COUNT - 1] = {
    "CompanyName",    "FileDescription",  "FileVersion",  "InternalName",
    "LegalCopyright", "OriginalFileName", "ProductName",  "ProductVersion",
    "Comments",       "LegalTrademarks",  "PrivateBuild", "SpecialBuild"};

constexpr uint16_t kPrimaryMask = 0xFF;
constexpr uint16_t kNeutral = 0x00;
constexpr uint16_t kEnglish = 0x09;

std::string TranslationKey(const VersionTranslation& translation)
{
    char key[16];
    // Four uppercase hex digits each for language and code page: language 0x0409 with code page
    // 0x04B0 gives "040904B0". The 16-byte buffer holds these 8 characters plus the terminator.
    std::snprintf(key, sizeof key, "%04X%04X", translation.language, translation.codePage);
    return key;
}

} // namespace

bool CFileVersion::Read(const std::string& path, uint16_t userLanguage)
{
    CVersionResource resource;
    const bool found = resource.Load(path);
    Take(resource, userLanguage);
    return found;
}

void CFileVersion::Take(const CVersionResource& resource, uint16_t userLanguage)
{
    m_fixedInfo = resource.FixedInfo();
    m_strings.fill(std::string());
    const std::vector<VersionTranslation>& translations = resource.Translations();
    const int chosen = ChooseTranslation(translations, userLanguage);
    // Without a translation table the strings can still be read from the one string table.
    std::string key;
    if (chosen >= 0)
        key = TranslationKey(translations[size_t(chosen)]);
    else if (!resource.StringTableKeys().empty())
        key = resource.StringTableKeys().front();
    if (key.empty())
        return;
    m_strings[VS_TRANSLATION] = key;
    for (int i = VS_COMPANY_NAME; i < VS_STRING_COUNT; ++i)
        m_strings[size_t(i)] = resource.QueryString(key, kStringNames[i - 1]).value_or("");
}

int CFileVersion::ChooseTranslation(const std::vector<VersionTranslation>& translations,
                                    uint16_t userLanguage)
{
    auto find = [&](auto matches) {
        for (size_t i = 0; i < translations.size(); ++i) {
            if (matches(translations[i].language))
                return int(i);
        }
        return -1;
    };
    // The low byte is the primary language: for 0x0809 it is 0x09, so a 0x0409 entry is chosen in
    // the second pass when no 0x0809 entry exists. All four searches run before the loop, but the
    // first one that found something wins.
    const uint16_t primary = userLanguage & kPrimaryMask;
    for (int found : {find([&](uint16_t l) { return l == userLanguage; }),
                      find([&](uint16_t l) { return (l & kPrimaryMask) == primary; }),
                      find([&](uint16_t l) { return (l & kPrimaryMask) == kNeutral; }),
                      find([&](uint16_t l) { return (l & kPrimaryMask) == kEnglish; })}) {
        if (found >= 0)
            return found;
    }
    return translations.empty() ? -1 : 0;
}

// The version resource of one file as the details view and the version method use it: the
// fixed file information and the standard strings in the translation that suits the user.
#pragma once

#include "platform/VersionResource.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Indices of GetString: the chosen translation ("040904B0"), then the standard strings.
enum VersionString {
    VS_TRANSLATION,
    VS_COMPANY_NAME,
    VS_FILE_DESCRIPTION,
    VS_FILE_VERSION,
    VS_INTERNAL_NAME,
    VS_LEGAL_COPYRIGHT,
    VS_ORIGINAL_FILE_NAME,
    VS_PRODUCT_NAME,
    VS_PRODUCT_VERSION,
    VS_COMMENTS,
    VS_LEGAL_TRADEMARKS,
    VS_PRIVATE_BUILD,
    VS_SPECIAL_BUILD,
    VS_STRING_COUNT
};

// Everything is zero or empty for a file without a version resource (any file that is not
// a PE file, and a PE file whose resource is missing or malformed).
class CFileVersion {
public:
    virtual ~CFileVersion() = default;

    // Reads the resource of `path`, choosing the translation for `userLanguage`; false when
    // the file has none.
    bool Read(const std::string& path, uint16_t userLanguage);
    // The same from a loaded resource.
    void Take(const CVersionResource& resource, uint16_t userLanguage);

    const VS_FIXEDFILEINFO& GetFixedInfo() const { return m_fixedInfo; }
    // "" when absent.
    const std::string& GetString(VersionString index) const { return m_strings[index]; }

    // The translation to read strings in: the user's language exactly; else the first with
    // the same primary language (low 8 bits); else the first neutral one; else the first
    // English one; else the first. -1 when the table is empty.
    static int ChooseTranslation(const std::vector<VersionTranslation>& translations,
                                 uint16_t userLanguage);

private:
    VS_FIXEDFILEINFO m_fixedInfo;
    std::array<std::string, VS_STRING_COUNT> m_strings;
};

// The version resource of PE files (.exe, .dll): the version block found through the file's
// resource directory, with its fixed file information, its translation table and its
// string tables. Files of any other kind have none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed file information, field by field as the 52-byte block stores them.
struct VS_FIXEDFILEINFO {
    uint32_t signature = 0;
    uint32_t structVersion = 0;
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
    uint32_t fileDateMS = 0;
    uint32_t fileDateLS = 0;
};

constexpr uint32_t VS_FFI_SIGNATURE = 0xFEEF04BD;

struct VersionTranslation {
    uint16_t language = 0;
    uint16_t codePage = 0;
};

// Reads every length and offset against the bounds of the file and of the block that holds
// it, so a truncated or hostile file loads as "no version", never reading outside its data.
// Texts are converted from UTF-16 to UTF-8.
class CVersionResource {
public:
    // Reads `size` bytes at an offset of the file; false when they are not all there.
    using ReadAtFunction = std::function<bool(uint64_t offset, size_t size, void* out)>;

    // True when the file is a PE file with a well-formed version block.
    bool Load(const std::string& path);
    // The same for a file image in memory.
    bool LoadFromBytes(std::string_view image);

    bool HasFixedInfo() const { return m_hasFixedInfo; }
    // All zero when the block had no fixed information.
    const VS_FIXEDFILEINFO& FixedInfo() const { return m_fixedInfo; }
    // The entries of "\VarFileInfo\Translation", in file order.
    const std::vector<VersionTranslation>& Translations() const { return m_translations; }
    // Keys of the string tables ("040904B0"), in file order.
    std::vector<std::string> StringTableKeys() const;
    // The value `name` of the string table `tableKey`; keys and names match ignoring ASCII
    // case, as files write both "OriginalFilename" and "OriginalFileName".
    std::optional<std::string> QueryString(std::string_view tableKey, std::string_view name) const;

    struct StringTable {
        std::string key;
        std::vector<std::pair<std::string, std::string>> strings;
    };

private:
    bool LoadFrom(const ReadAtFunction& readAt);
    bool ParseBlock(std::string_view block);
    void Clear();

    bool m_hasFixedInfo = false;
    VS_FIXEDFILEINFO m_fixedInfo;
    std::vector<VersionTranslation> m_translations;
    std::vector<StringTable> m_stringTables;
};

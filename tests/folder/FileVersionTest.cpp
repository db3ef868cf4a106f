/*
 * Builds a small 32-bit PE image in memory, with a hand-laid resource tree leading to a version
 * block, and checks that CFileInfoEx and CFileVersion read back its fixed version and its strings.
 * The little-endian writers and Node assemble the version block from the leaves up. BuildPeImage
 * wraps that block in headers and one section, and PeLayout hands the corruption test the offsets
 * it overwrites. The remaining tests feed CVersionResource every truncation, targeted header
 * damage and seeded random damage, expecting a failed load rather than a read past the bytes, and
 * check which translation is chosen for a user's language.
 */
#include "folder/FileVersion.h"
#include "folder/FileInfoEx.h"
#include "platform/VersionResource.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Little-endian, low byte first; offset + 1 must already lie inside bytes, because the string is
// never grown here.
void Put16(std::string& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

void Put32(std::string& bytes, size_t offset, uint32_t value)
{
    Put16(bytes, offset, uint16_t(value & 0xFFFF));
    Put16(bytes, offset + 2, uint16_t(value >> 16));
}

std::string Le32(uint32_t value)
{
    std::string bytes(4, '\0');
    Put32(bytes, 0, value);
    return bytes;
}

// ASCII becomes UTF-16LE by giving each character a zero high byte, then a two-byte terminator is
// added: "hi" becomes 6 bytes.
std::string Utf16(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes + std::string(2, '\0');
}

void Pad4(std::string& bytes)
{
    // Rounds the size up to a multiple of 4 with zeros: the 6-byte header plus 32 bytes of
    // "VS_VERSION_INFO" and its terminator makes 38, padded to 40.
    bytes.resize((bytes.size() + 3) & ~size_t(3), '\0');
}

// One node of a version block: length, value length, type, key, value, children.
std::string Node(const std::string& key, const std::string& value, uint16_t valueLength,
                 uint16_t type, const std::vector<std::string>& children = {})
{
    std::string node(6, '\0');
    node += Utf16(key);
    Pad4(node);
    node += value;
    for (const std::string& child : children) {
        Pad4(node);
        node += child;
    }
    // The length is written last, once every child has been appended, so it covers the whole node;
    // the 6 zero bytes at the start hold its place, along with the value length and the type.
    Put16(node, 0, uint16_t(node.size()));
    Put16(node, 2, valueLength);
    Put16(node, 4, type);
    return node;
}

std::string StringNode(const std::string& name, const std::string& value)
{
    const std::string text = Utf16(value);
    // A text node's value length counts UTF-16 units, terminator included, hence size / 2.
    return Node(name, text, uint16_t(text.size() / 2), 1);
}

std::string VersionBlock()
{
    std::string fixed;
    // 13 words are 52 bytes, the value length passed below; the third and fourth words are the
    // file version read back as 1,2,3,4, and the fifth is the high part of the product version.
    for (uint32_t word : {VS_FFI_SIGNATURE, 0x10000u, 0x00010002u, 0x00030004u, 0x00050006u,
                          0x00070008u, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
        fixed += Le32(word);
    // Keys written as the files in the wild write them: lower-case table key,
    // "OriginalFilename" with a small n.
    const std::string strings = Node(
        "StringFileInfo", "", 0, 1,
        {Node("040904b0", "", 0, 1,
              {StringNode("CompanyName", "Ostrinel Test"), StringNode("FileDescription", "Sample"),
               StringNode("FileVersion", "1.2.3.4"), StringNode("OriginalFilename", "sample.exe"),
               StringNode("ProductName", "Quorvane Sample")})});
    // Stored little-endian, 0x0409 comes first and 0x04B0 (1200) second, which
    // GetString(VS_TRANSLATION) reports as "040904B0".
    const std::string translation = Le32(0x04B00409); // language 0x0409, code page 1200
    const std::string vars =
        Node("VarFileInfo", "", 0, 1, {Node("Translation", translation, 4, 0)});
    return Node("VS_VERSION_INFO", fixed, 52, 0, {strings, vars});
}

// Offsets in the image that corruption cases aim at.
struct PeLayout {
    size_t peSignature = 0;
    size_t typeEntryId = 0;
    size_t blockLength = 0;
    size_t blockKey = 0;
};

// A minimal 32-bit PE image: headers, one ".rsrc" section holding the resource tree
// (type 16, name 1, language 0x409) and the version block at its end, so that any
// truncation cuts something the reader needs.
std::string BuildPeImage(PeLayout* layout = nullptr)
{
    // The resource data starts at file offset 0x200 and maps to RVA 0x1000; the version block sits
    // 0x58 into it, right after the three directories and the data entry.
    constexpr uint32_t kPeOffset = 0x40;
    constexpr uint32_t kOptionalSize = 224;
    constexpr uint32_t kSectionRva = 0x1000;
    constexpr uint32_t kSectionOffset = 0x200;
    constexpr uint32_t kBlockInSection = 0x58;
    const std::string block = VersionBlock();

    // Each directory is 16 bytes, with its count of id entries at 0x0E, followed by one 8-byte
    // entry, so the directories sit at 0x00, 0x18 and 0x30 and the 16-byte data entry at 0x48,
    // ending at 0x58. The high bit of an entry's offset marks a subdirectory; the language entry
    // lacks it, so it points at the data entry.
    std::string resources(kBlockInSection, '\0');
    Put16(resources, 0x0E, 1); // root: one id entry
    Put32(resources, 0x10, 16);
    Put32(resources, 0x14, 0x80000000u | 0x18);
    Put16(resources, 0x18 + 0x0E, 1); // names: one id entry
    Put32(resources, 0x28, 1);
    Put32(resources, 0x2C, 0x80000000u | 0x30);
    Put16(resources, 0x30 + 0x0E, 1); // languages: one id entry, a data entry
    Put32(resources, 0x40, 0x409);
    Put32(resources, 0x44, 0x48);
    // The data entry holds an RVA, not a file offset: 0x1000 + 0x58 resolves through the section
    // header to file offset 0x258.
    Put32(resources, 0x48, kSectionRva + kBlockInSection); // data entry: RVA, size
    Put32(resources, 0x4C, uint32_t(block.size()));
    resources += block;

    std::string image(kSectionOffset, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, kPeOffset);
    // The word at 0x3C gives the offset of this signature, 0x40.
    image.replace(kPeOffset, 4, std::string("PE\0\0", 4));
    Put16(image, kPeOffset + 4, 0x14C);
    Put16(image, kPeOffset + 6, 1); // sections
    Put16(image, kPeOffset + 20, kOptionalSize);
    const size_t optional = kPeOffset + 24;
    Put16(image, optional, 0x10B);
    // In the 32-bit optional header the count of data directories sits at 92 and the directories
    // start at 96; the resource directory is the third, 16 bytes in.
    Put32(image, optional + 92, 16); // data directories
    Put32(image, optional + 96 + 16, kSectionRva);
    Put32(image, optional + 96 + 20, uint32_t(resources.size()));
    // The section header follows the 224-byte optional header, at 0x118: virtual size at 8, RVA at
    // 12, raw size at 16, raw offset at 20.
    const size_t section = optional + kOptionalSize;
    image.replace(section, 5, ".rsrc");
    Put32(image, section + 8, uint32_t(resources.size()));
    Put32(image, section + 12, kSectionRva);
    Put32(image, section + 16, uint32_t(resources.size()));
    Put32(image, section + 20, kSectionOffset);
    image += resources;

    if (layout) {
        layout->peSignature = kPeOffset;
        // The type entry's id lies 0x10 into the resources; the block's length is its first word,
        // and its key starts after the 6-byte header.
        layout->typeEntryId = kSectionOffset + 0x10;
        layout->blockLength = kSectionOffset + kBlockInSection;
        layout->blockKey = kSectionOffset + kBlockInSection + 6;
    }
    return image;
}

TEST(FileVersionTest, MinimalPeFileReadsWithItsVersionAndStrings)
{
    CTempDir dir;
    const std::string path = dir.WriteFile("sample.exe", BuildPeImage());
    CFileInfoEx info;
    ASSERT_TRUE(info.ReadFromPath(path));
    EXPECT_TRUE(info.ReadVersion(false));
    // The string joins the high and low 16-bit halves of the two file version words.
    EXPECT_EQ(info.GetVersionString(), "1,2,3,4");
    uint32_t most = 0;
    uint32_t least = 0;
    info.GetVersion(most, least);
    EXPECT_EQ(most, 0x00010002u);
    EXPECT_EQ(least, 0x00030004u);

    CFileVersion version;
    ASSERT_TRUE(version.Read(path, 0x0409));
    EXPECT_EQ(version.GetFixedInfo().productVersionMS, 0x00050006u);
    EXPECT_EQ(version.GetString(VS_TRANSLATION), "040904B0");
    EXPECT_EQ(version.GetString(VS_COMPANY_NAME), "Ostrinel Test");
    EXPECT_EQ(version.GetString(VS_FILE_VERSION), "1.2.3.4");
    EXPECT_EQ(version.GetString(VS_ORIGINAL_FILE_NAME), "sample.exe");
    EXPECT_EQ(version.GetString(VS_PRODUCT_NAME), "Quorvane Sample");
    // A key the string table lacks yields an empty string.
    EXPECT_EQ(version.GetString(VS_LEGAL_COPYRIGHT), "");
}

TEST(FileVersionTest, OtherFilesHaveNoVersionAndTheAnswerIsCached)
{
    CTempDir dir;
    CFileInfoEx info;
    // The file starts like an image but ends there, so no version can be read from it.
    ASSERT_TRUE(info.ReadFromPath(dir.WriteFile("notes.txt", "MZ but nothing more")));
    EXPECT_FALSE(info.ReadVersion(false));
    EXPECT_EQ(info.GetVersionString(), "0,0,0,0");
    // The flag is set even though the read failed: the negative answer is cached as well, as the
    // next lines show.
    EXPECT_TRUE(info.GetValidFlags() & FIV_VERSION);

    dir.WriteFile("notes.txt", BuildPeImage());
    EXPECT_FALSE(info.ReadVersion(false)) << "cached until forced";
    EXPECT_TRUE(info.ReadVersion(true));
}

TEST(FileVersionTest, EveryTruncationReadsAsNoVersion)
{
    const std::string image = BuildPeImage();
    CVersionResource resource;
    // The full image loads first, so the HasFixedInfo checks below also prove that a failed load
    // clears what the earlier load found.
    ASSERT_TRUE(resource.LoadFromBytes(image));
    for (size_t length = 0; length < image.size(); ++length) {
        // A copy of exactly `length` bytes, so a read past it is caught by the sanitiser.
        const std::string cut = image.substr(0, length);
        EXPECT_FALSE(resource.LoadFromBytes(cut)) << "length " << length;
        EXPECT_FALSE(resource.HasFixedInfo());
    }
    CTempDir dir;
    CFileInfoEx info;
    ASSERT_TRUE(info.ReadFromPath(dir.WriteFile("cut.exe", image.substr(0, image.size() - 7))));
    EXPECT_FALSE(info.ReadVersion(false));
    EXPECT_EQ(info.GetVersionString(), "0,0,0,0");
}

TEST(FileVersionTest, CorruptedHeadersAndBlocksReadAsNoVersion)
{
    PeLayout layout;
    const std::string image = BuildPeImage(&layout);
    // Each lambda changes one field of a fresh copy: the PE offset pointed far past the end, the
    // resource type turned from 16 into 17, the block length made longer than its data or shorter
    // than its 6-byte header, or one key character replaced.
    const std::pair<const char*, std::function<void(std::string&)>> corruptions[] = {
        {"no MZ", [](std::string& b) { b[0] = 'X'; }},
        {"PE header beyond the file", [](std::string& b) { Put32(b, 0x3C, 0x7FFFFFF0); }},
        {"bad PE signature", [&](std::string& b) { b[layout.peSignature + 1] = 'X'; }},
        {"no version type", [&](std::string& b) { Put32(b, layout.typeEntryId, 17); }},
        {"block longer than its data",
         [&](std::string& b) { Put16(b, layout.blockLength, 0xFFF0); }},
        {"block shorter than a header", [&](std::string& b) { Put16(b, layout.blockLength, 4); }},
        {"wrong block key", [&](std::string& b) { b[layout.blockKey] = 'X'; }},
    };
    for (const auto& [name, corrupt] : corruptions) {
        std::string bytes = image;
        corrupt(bytes);
        CVersionResource resource;
        EXPECT_FALSE(resource.LoadFromBytes(bytes)) << name;
    }
}

TEST(FileVersionTest, RandomDamageNeverReadsOutsideTheImage)
{
    const std::string image = BuildPeImage();
    // The fixed seed gives the same damage on every run; nothing is asserted, the loop only walks
    // every string table of images that still load, so the sanitiser can catch a stray read.
    std::mt19937 generator(1234);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = image;
        const int changes = 1 + int(generator() % 4);
        for (int i = 0; i < changes; ++i)
            bytes[generator() % bytes.size()] = char(generator());
        CVersionResource resource;
        if (resource.LoadFromBytes(bytes))
            for (const std::string& key : resource.StringTableKeys())
                resource.QueryString(key, "CompanyName");
    }
}

TEST(FileVersionTest, TranslationChoiceFollowsTheUsersLanguage)
{
    // Same primary language means the same low bits of the id: 0x0C09 shares 0x09 with 0x0809, and
    // 0x080C shares 0x0C with 0x040C. An exact match wins even with another code page; next comes
    // one of the same primary language, then the neutral 0x0000.
    const std::vector<VersionTranslation> table = {
        {0x0407, 1200}, {0x0809, 1200}, {0x0000, 1200}, {0x0409, 1252}, {0x040C, 1200}};
    const std::pair<uint16_t, int> cases[] = {
        {0x0409, 3}, // exactly
        {0x0C09, 1}, // the first English one
        {0x040C, 4}, // French exactly
        {0x080C, 4}, // the same primary language
        {0x0411, 2}, // Japanese: the neutral one
    };
    for (const auto& [language, expected] : cases)
        EXPECT_EQ(CFileVersion::ChooseTranslation(table, language), expected)
            << std::hex << language;
    EXPECT_EQ(CFileVersion::ChooseTranslation({{0x0407, 1200}, {0x0409, 1200}}, 0x0411), 1)
        << "no neutral one: English";
    EXPECT_EQ(CFileVersion::ChooseTranslation({{0x0407, 1200}, {0x040C, 1200}}, 0x0411), 0)
        << "no English one: the first";
    // An empty table yields -1, not an index.
    EXPECT_EQ(CFileVersion::ChooseTranslation({}, 0x0409), -1);
}

} // namespace

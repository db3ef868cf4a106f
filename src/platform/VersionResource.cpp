/*
 * Reads the version resource of a PE image through a read-at function, so one path serves both an
 * open file and an image in memory. CPeImage reads the DOS, PE and optional headers and the
 * section table. It then walks the resource directory from type 16 through the first name and the
 * first language to a data entry, and copies the block that entry points to. ParseBlock splits
 * that block into nested version nodes with ParseNode and ForEachChild, filling the fixed
 * information, the translations and the string tables. LoadFrom clears every result on any
 * failure, so no partial parse remains.
 */
#include "VersionResource.h"

#include "FileSystem.h"
#include "UniqueFd.h"
#include "Utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// Type 16 is RT_VERSION, the version resource type in a PE resource directory.
constexpr uint16_t kResourceTypeVersion = 16;
// In a directory entry, this bit marks a named entry in the name word and a subdirectory in the
// offset word.
constexpr uint32_t kHighBit = 0x80000000u;
// These caps bound counts read from the file, so a corrupt count cannot make the section table or
// entry buffer huge.
constexpr size_t kMaxSections = 96;
constexpr size_t kMaxDirectoryEntries = 4096;
// A version block's own length field is 16 bits wide.
constexpr uint32_t kMaxBlockSize = 0xFFFF;
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "the fixed information is 13 words");

// Little-endian reads that do not depend on host byte order or alignment; callers have checked
// that the bytes lie in range.
uint16_t U16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// UTF-16LE from `begin` up to a NUL unit or `end`; `stop` receives the offset after the NUL
// (or `end`). Unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view block, size_t begin, size_t end, size_t* stop = nullptr)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    std::u16string units;
    size_t pos = begin;
    // Reading also stops at `end` without a NUL, and a trailing odd byte is ignored.
    while (pos + 2 <= end) {
        const char16_t unit = U16(bytes + pos);
        pos += 2;
        if (unit == 0)
            break;
        units += unit;
    }
    if (stop)
        *stop = pos;
    return Utf16ToUtf8(units);
}

// Rounds up to a multiple of 4, since version nodes align their value and children that way: 38
// gives 40, and 40 stays 40.
size_t Align4(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}

// One node of the version block: length, value length, type, key, value, children. All
// offsets are within the block and inside the node's own length.
struct VersionNode {
    std::string key;
    size_t valueBegin = 0;
    size_t valueEnd = 0;
    size_t childrenBegin = 0;
    size_t end = 0;
};

// Type 1 means the value length counts UTF-16 units, any other type means bytes. Every derived
// offset is clamped to node.end, so a bad value length gives a short value instead of a read past
// the node. Example: the key "VS_VERSION_INFO" with its NUL takes 32 bytes from offset 6, so
// keyEnd is 38 and valueBegin is 40; a 52-byte value then ends at 92, where the children begin.
bool ParseNode(std::string_view block, size_t pos, size_t limit, VersionNode& node)
{
    if (pos + 6 > limit)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    const size_t length = U16(bytes + pos);
    const size_t valueLength = U16(bytes + pos + 2);
    const bool isText = U16(bytes + pos + 4) == 1;
    // A length below 6 would keep ForEachChild from advancing, and a node must fit inside its
    // parent.
    if (length < 6 || pos + length > limit)
        return false;
    node.end = pos + length;
    size_t keyEnd = 0;
    node.key = Utf16LeToUtf8(block, pos + 6, node.end, &keyEnd);
    node.valueBegin = std::min(Align4(keyEnd), node.end);
    node.valueEnd = std::min(node.valueBegin + valueLength * (isText ? 2 : 1), node.end);
    node.childrenBegin = std::min(Align4(node.valueEnd), node.end);
    return true;
}

// Calls `visit` for each child of `parent` until a malformed child ends the list.
template <typename Visit>
void ForEachChild(std::string_view block, const VersionNode& parent, Visit visit)
{
    size_t pos = parent.childrenBegin;
    VersionNode child;
    while (ParseNode(block, pos, parent.end, child)) {
        visit(child);
        // The next sibling starts at the 4-byte boundary after this one. The loop ends when fewer
        // than 6 bytes remain before parent.end, or when a child claims to run past it.
        pos = Align4(child.end);
    }
}

// The resource directory of a PE image, reached through the sections that map its RVAs.
class CPeImage {
public:
    // The image keeps a reference to readAt, so it must not outlive that function; LoadFrom keeps
    // both local.
    explicit CPeImage(const CVersionResource::ReadAtFunction& readAt) : m_readAt(readAt) {}

    bool ReadHeaders();
    bool FindVersionBlock(std::string& block) const;

private:
    struct Section {
        uint32_t virtualAddress;
        uint32_t rawSize;
        uint32_t rawOffset;
    };

    bool ReadRva(uint32_t rva, size_t size, void* out) const;
    // The entry of a resource directory: the first one with `id` (any entry when id < 0)
    // whose target is a subdirectory (`wantDirectory`) or a data entry.
    bool FindEntry(uint32_t directoryRva, int id, bool wantDirectory, uint32_t& targetRva) const;

    const CVersionResource::ReadAtFunction& m_readAt;
    std::vector<Section> m_sections;
    uint32_t m_resourceRva = 0;
};

bool CPeImage::ReadHeaders()
{
    unsigned char dos[64];
    // The DOS header starts with "MZ" and holds, at 0x3C, the file offset of the PE signature.
    if (!m_readAt(0, sizeof dos, dos) || dos[0] != 'M' || dos[1] != 'Z')
        return false;
    const uint64_t peOffset = U32(dos + 0x3C);
    unsigned char header[24];
    // The 4-byte signature is followed by the 20-byte COFF header, so in these 24 bytes the
    // section count is at 6 and the optional header size at 20.
    if (!m_readAt(peOffset, sizeof header, header) || std::memcmp(header, "PE\0\0", 4) != 0)
        return false;
    const size_t sectionCount = std::min<size_t>(U16(header + 6), kMaxSections);
    const size_t optionalSize = U16(header + 20);

    std::vector<unsigned char> optional(optionalSize);
    // Two bytes are needed for the magic before it is read.
    if (optionalSize < 2 || !m_readAt(peOffset + 24, optionalSize, optional.data()))
        return false;
    const uint16_t magic = U16(optional.data());
    // 0x10B is PE32 and 0x20B is PE32+. Their data directories start at offset 96 and 112, and the
    // resource directory is the third 8-byte entry, hence the 16 added. The word just before the
    // directories holds their count, which must be at least 3 to include that entry.
    const size_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
    const size_t resourceEntry = directories + 2 * 8;
    if (directories == 0 || resourceEntry + 8 > optionalSize ||
        U32(optional.data() + directories - 4) < 3)
        return false;
    m_resourceRva = U32(optional.data() + resourceEntry);
    if (m_resourceRva == 0)
        return false;

    // The section table follows the optional header at 40 bytes per section: the virtual address
    // is at 12, the raw data size at 16 and the raw data offset at 20.
    std::vector<unsigned char> table(sectionCount * 40);
    if (!m_readAt(peOffset + 24 + optionalSize, table.size(), table.data()))
        return false;
    for (size_t i = 0; i < sectionCount; ++i) {
        const unsigned char* entry = table.data() + i * 40;
        m_sections.push_back(Section{U32(entry + 12), U32(entry + 16), U32(entry + 20)});
    }
    return true;
}

bool CPeImage::ReadRva(uint32_t rva, size_t size, void* out) const
{
    // The RVA maps through the first section whose raw data holds the whole range [rva, rva +
    // size). The sums are done in 64 bits so they cannot wrap. A range that runs past one
    // section's raw data fails even if the next section would hold the rest.
    for (const Section& section : m_sections) {
        if (rva >= section.virtualAddress &&
            uint64_t(rva) + size <= uint64_t(section.virtualAddress) + section.rawSize)
            return m_readAt(uint64_t(section.rawOffset) + (rva - section.virtualAddress), size,
                            out);
    }
    return false;
}

bool CPeImage::FindEntry(uint32_t directoryRva, int id, bool wantDirectory,
                         uint32_t& targetRva) const
{
    // The directory header is 16 bytes, with the named and ID entry counts at 12 and 14, and the
    // 8-byte entries follow it. Named entries carry the high bit in their name word, so they never
    // match a numeric id. A target is an offset from the resource directory: 0x80000018, wanted as
    // a directory, names a subdirectory at m_resourceRva + 0x18.
    unsigned char header[16];
    if (!ReadRva(directoryRva, sizeof header, header))
        return false;
    const size_t count =
        std::min<size_t>(size_t(U16(header + 12)) + U16(header + 14), kMaxDirectoryEntries);
    std::vector<unsigned char> entries(count * 8);
    if (!ReadRva(directoryRva + 16, entries.size(), entries.data()))
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t name = U32(entries.data() + i * 8);
        const uint32_t target = U32(entries.data() + i * 8 + 4);
        if (id >= 0 && ((name & kHighBit) || name != uint32_t(id)))
            continue;
        if (bool(target & kHighBit) != wantDirectory)
            continue;
        targetRva = m_resourceRva + (target & ~kHighBit);
        return true;
    }
    return false;
}

bool CPeImage::FindVersionBlock(std::string& block) const
{
    // type (16) -> name (the first) -> language (the first) -> data entry
    uint32_t namesRva = 0;
    uint32_t languagesRva = 0;
    uint32_t dataEntryRva = 0;
    if (!FindEntry(m_resourceRva, kResourceTypeVersion, true, namesRva) ||
        !FindEntry(namesRva, -1, true, languagesRva) ||
        !FindEntry(languagesRva, -1, false, dataEntryRva))
        return false;
    // The data entry's first word is the block's own RVA, not an offset from the resource
    // directory, and its second word is the size. The size is capped at 0xFFFF because a block's
    // length field is 16 bits, and a zero size fails.
    unsigned char dataEntry[16];
    if (!ReadRva(dataEntryRva, sizeof dataEntry, dataEntry))
        return false;
    const uint32_t size = std::min(U32(dataEntry + 4), kMaxBlockSize);
    block.resize(size);
    return size > 0 && ReadRva(U32(dataEntry), size, block.data());
}

} // namespace

bool CVersionResource::Load(const std::string& path)
{
    // Reads go through ReadFullAt, and a short read counts as a failure, so a truncated file stops
    // at the first header that lies past its end.
    CUniqueFd fd(OpenRegularFile(path));
    if (!fd.IsValid()) {
        Clear();
        return false;
    }
    // fd is captured by reference; it lives until LoadFrom returns, and all reads happen within
    // that call.
    return LoadFrom([&fd](uint64_t offset, size_t size, void* out) {
        return ReadFullAt(fd.Get(), out, size, offset) == ssize_t(size);
    });
}

bool CVersionResource::LoadFromBytes(std::string_view image)
{
    return LoadFrom([image](uint64_t offset, size_t size, void* out) {
        // Comparing size with the remaining length, instead of computing offset + size, cannot
        // wrap: for a 100-byte image, offset 90 with size 16 fails because 16 > 10.
        if (offset > image.size() || size > image.size() - offset)
            return false;
        if (size > 0) // an empty table has no buffer to copy to
            std::memcpy(out, image.data() + offset, size);
        return true;
    });
}

bool CVersionResource::LoadFrom(const ReadAtFunction& readAt)
{
    // Clearing first means that loading a second file into the same object never mixes its results
    // with the first.
    Clear();
    CPeImage image(readAt);
    std::string block;
    if (!image.ReadHeaders() || !image.FindVersionBlock(block) || !ParseBlock(block)) {
        Clear();
        return false;
    }
    return true;
}

bool CVersionResource::ParseBlock(std::string_view block)
{
    VersionNode root;
    // The root key must be exactly "VS_VERSION_INFO". The fixed information is taken only when the
    // value is exactly 52 bytes and starts with the signature; otherwise it stays absent, but the
    // tables are still parsed.
    if (!ParseNode(block, 0, block.size(), root) || root.key != "VS_VERSION_INFO")
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    if (root.valueEnd - root.valueBegin == sizeof(VS_FIXEDFILEINFO) &&
        U32(bytes + root.valueBegin) == VS_FFI_SIGNATURE) {
        auto field = [&](size_t i) { return U32(bytes + root.valueBegin + 4 * i); };
        m_fixedInfo =
            VS_FIXEDFILEINFO{field(0), field(1), field(2), field(3),  field(4),  field(5), field(6),
                             field(7), field(8), field(9), field(10), field(11), field(12)};
        m_hasFixedInfo = true;
    }
    ForEachChild(block, root, [&](const VersionNode& info) {
        if (EqualsFolded(info.key, "StringFileInfo")) {
            ForEachChild(block, info, [&](const VersionNode& table) {
                // Each table keeps its key as the file writes it, along with its strings in file
                // order. Duplicate names are kept, and QueryString returns the first of them.
                StringTable& strings = m_stringTables.emplace_back(StringTable{table.key, {}});
                ForEachChild(block, table, [&](const VersionNode& string) {
                    // The value is read from valueBegin up to a NUL or the node's end, not to
                    // valueEnd, so a string does not depend on its value length field.
                    strings.strings.emplace_back(
                        string.key, Utf16LeToUtf8(block, string.valueBegin, string.end));
                });
            });
        } else if (EqualsFolded(info.key, "VarFileInfo")) {
            ForEachChild(block, info, [&](const VersionNode& var) {
                if (!EqualsFolded(var.key, "Translation"))
                    return;
                // Each translation is two 16-bit words, the language and then the code page; a
                // trailing partial entry is skipped.
                for (size_t pos = var.valueBegin; pos + 4 <= var.valueEnd; pos += 4)
                    m_translations.push_back({U16(bytes + pos), U16(bytes + pos + 2)});
            });
        }
    });
    return true;
}

void CVersionResource::Clear()
{
    m_hasFixedInfo = false;
    m_fixedInfo = VS_FIXEDFILEINFO();
    m_translations.clear();
    m_stringTables.clear();
}

std::vector<std::string> CVersionResource::StringTableKeys() const
{
    std::vector<std::string> keys;
    for (const StringTable& table : m_stringTables)
        keys.push_back(table.key);
    return keys;
}

std::optional<std::string> CVersionResource::QueryString(std::string_view tableKey,
                                                         std::string_view name) const
{
    // Keys and names match through EqualsFolded, which uses Unicode simple case folding. When a
    // table with a matching key lacks the name, later tables with the same key are searched.
    for (const StringTable& table : m_stringTables) {
        if (!EqualsFolded(table.key, tableKey))
            continue;
        for (const auto& [key, value] : table.strings) {
            if (EqualsFolded(key, name))
                return value;
        }
    }
    return std::nullopt;
}

// The registry tree and its REGEDIT4 text form. Writing and parsing live together so that
// whatever the writer produces, the parser reads back to the same tree.
#include "RegistryTree.h"

#include "Utf8.h"
#include "internal/RegistryValueBytes.h"

#include <cassert>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Indexed by the RegistryHive value cast to int (CurrentUser 0, ClassesRoot 1), both when writing
// headers and when matching them while parsing, so the order here must follow the enum.
const char* const kHiveNames[2] = {"HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT"};
const std::string_view kHeader = "REGEDIT4";
// Where the writer breaks a long hex list; the parser accepts lines of any length.
constexpr size_t kHexWrapColumn = 76;

// Bytes below 0x20 and DEL. A name or path part holding one is refused, because a newline or
// similar byte could not stay on one line of the file.
bool IsControlByte(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

bool HasControlByte(std::string_view text)
{
    for (char c : text)
        if (IsControlByte(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// True when a string can be written between quotes: valid UTF-8 without control bytes.
bool IsQuotable(std::string_view text)
{
    // Walks one UTF-8 sequence at a time. A string fails if any sequence does not decode or starts
    // with a control byte, and then AppendValueLine writes it as hex(1) instead of quoting it.
    while (!text.empty()) {
        UTF8_CHAR decoded = DecodeUtf8(text, 0);
        if (decoded.codePoint == kInvalidCodePoint ||
            IsControlByte(static_cast<unsigned char>(text[0])))
            return false;
        text.remove_prefix(decoded.length);
    }
    return true;
}

// Non-empty parts of a '\'-separated key path; nothing when a part holds a control byte.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path)
{
    // Empty parts are dropped, so "Software\\X\" and "Software\X" name the same key. An empty path
    // gives no parts, which FindKey and MakeKey read as the hive root.
    std::vector<std::string> parts;
    while (!path.empty()) {
        size_t end = path.find('\\');
        std::string_view part = path.substr(0, end);
        if (HasControlByte(part))
            return std::nullopt;
        if (!part.empty())
            parts.emplace_back(part);
        // With no '\' left, the whole remainder was the last part and is consumed; otherwise the
        // separator is consumed too.
        path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
    }
    return parts;
}

// Items in the order they were added, found by name without regard to ASCII case; an item
// keeps the spelling of its name from when it was added.
template <class T> class CNamedItems {
public:
    const T* Find(std::string_view name) const
    {
        // The index is keyed by the folded name, so "Foo" and "FOO" find the same item. The
        // returned pointer stays valid only until the next add or erase, because m_items may
        // reallocate or shift.
        auto found = m_index.find(FoldCase(name));
        return found == m_index.end() ? nullptr : &m_items[found->second].second;
    }
    // Reuses the const lookup; the const_cast is sound because this overload runs only on a
    // non-const object.
    T* Find(std::string_view name) { return const_cast<T*>(std::as_const(*this).Find(name)); }
    T& FindOrAdd(std::string_view name)
    {
        // If the folded name is already indexed, nothing is added and the existing item keeps its
        // first spelling. A newly added item holds T(), which for a unique_ptr is null; MakeKey
        // fills it in.
        auto [found, added] = m_index.emplace(FoldCase(name), m_items.size());
        if (added)
            m_items.emplace_back(std::string(name), T());
        return m_items[found->second].second;
    }
    bool Erase(std::string_view name)
    {
        auto found = m_index.find(FoldCase(name));
        if (found == m_index.end())
            return false;
        size_t position = found->second;
        m_index.erase(found);
        // Erasing from the vector shifts every later item down by one, so their indexes are
        // rebuilt. Example: items a, b, c; erasing b leaves c at position 1 and sets its index
        // entry to 1.
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < m_items.size(); ++i)
            m_index[FoldCase(m_items[i].first)] = i;
        return true;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(m_items.size());
        for (const auto& item : m_items)
            names.push_back(item.first);
        return names;
    }
    bool Empty() const { return m_items.empty(); }
    const std::vector<std::pair<std::string, T>>& Items() const { return m_items; }

private:
    std::vector<std::pair<std::string, T>> m_items;
    std::unordered_map<std::string, size_t> m_index; // folded name -> position in m_items
};

bool IsValidValue(const RegistryValue& value)
{
    // DWORD and QWORD data must be exactly 4 and 8 bytes, because they are read and written as
    // fixed-width little-endian numbers. Any type outside the enumerators is refused.
    switch (value.type) {
    case REG_SZ:
    case REG_BINARY:
        return true;
    case REG_DWORD:
        return value.data.size() == 4;
    case REG_QWORD:
        return value.data.size() == 8;
    }
    return false;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool ConsumePrefixIgnoringCase(std::string_view& text, std::string_view prefix)
{
    if (text.size() < prefix.size() || !EqualsFolded(text.substr(0, prefix.size()), prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Upper-case letters are folded, so 'F' and 'f' both give 15. Any byte that is not a hex digit
    // gives -1.
    char32_t lower = FoldCase(static_cast<char32_t>(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? static_cast<int>(lower - 'a' + 10) : -1;
}

// 1 to `maxDigits` hex digits and nothing else.
std::optional<uint64_t> ParseHexNumber(std::string_view digits, size_t maxDigits)
{
    // maxDigits bounds the result: 2 for a byte and 8 for a dword, so the value always fits.
    // Spaces are not accepted here, so callers trim first.
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    uint64_t number = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        number = number << 4 | static_cast<uint64_t>(digit);
    }
    return number;
}

// "01,ab,FF" (spaces allowed around the bytes); an empty list is no bytes.
std::optional<std::string> ParseHexList(std::string_view list)
{
    std::string bytes;
    // Only a blank list yields no bytes. A trailing comma ("01,") leaves an empty last part, which
    // fails ParseHexNumber and so fails the whole list.
    if (Trim(list).empty())
        return bytes;
    // Example: "01, ab ,FF" splits at the commas, and each trimmed part gives one byte: 0x01,
    // 0xab, 0xff.
    for (;;) {
        size_t comma = list.find(',');
        auto byte = ParseHexNumber(Trim(list.substr(0, comma)), 2);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        if (comma == std::string_view::npos)
            return bytes;
        list.remove_prefix(comma + 1);
    }
}

// Reads a quoted string at the start of `text` (escapes \\ and \") and consumes it.
// Raw control bytes other than a tab are refused: the writer never leaves one in quotes.
std::optional<std::string> ParseQuoted(std::string_view& text)
{
    assert(!text.empty() && text.front() == '"' && "a quoted string starts with a quote");
    std::string result;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\') {
            if (++i == text.size() || (text[i] != '\\' && text[i] != '"'))
                return std::nullopt;
            c = text[i];
        } else if (c != '\t' && IsControlByte(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        result.push_back(c);
    }
    return std::nullopt;
}

std::string Quote(std::string_view text)
{
    // Only backslash and quote are escaped. Callers must rule out control bytes first: WriteValue
    // checks names, and AppendValueLine checks data with IsQuotable.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// Appends the bytes as a hex list, wrapping with a '\' continuation once a line is long.
void AppendHexList(std::string& out, size_t column, std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
            ++column;
            // The wrap comes after the comma, so a line ends with ",\". ReadHexList drops the '\'
            // and joins the next trimmed line, giving back an unbroken list. The two-space indent
            // counts as column 2.
            if (column >= kHexWrapColumn) {
                out += "\\\n  ";
                column = 2;
            }
        }
        auto byte = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0xf]);
        column += 2;
    }
}

void AppendValueLine(std::string& out, const std::string& name, const RegistryValue& value)
{
    // The starting offset lets the hex list know its column after the name and type prefix, so
    // long names wrap sooner.
    size_t lineStart = out.size();
    out += name.empty() ? "@" : Quote(name);
    out += "=";
    auto appendHex = [&](const char* prefix) {
        out += prefix;
        AppendHexList(out, out.size() - lineStart, value.data);
    };
    switch (value.type) {
    case REG_SZ:
        // Data that is not valid UTF-8 or holds control bytes is written as hex(1), which
        // ParseData reads back as REG_SZ, so the string survives a round trip.
        if (IsQuotable(value.data))
            out += Quote(value.data);
        else
            appendHex("hex(1):");
        break;
    case REG_DWORD: {
        char digits[16];
        // "dword:" plus 8 digits is 14 characters plus the terminator, which fits in 16. Example:
        // 42 is written as dword:0000002a.
        std::snprintf(digits, sizeof digits, "dword:%08x",
                      static_cast<unsigned>(LittleEndianNumber(value.data)));
        out += digits;
        break;
    }
    case REG_QWORD:
        appendHex("hex(b):");
        break;
    case REG_BINARY:
        appendHex("hex:");
        break;
    }
    out += "\n";
}

} // namespace

struct CRegistryTree::Key {
    CNamedItems<RegistryValue> values;
    CNamedItems<std::unique_ptr<Key>> subkeys;

    // Built through FindOrAdd in Items() order, so the copy keeps both the order and the spelling
    // of every name.
    std::unique_ptr<Key> Clone() const
    {
        auto copy = std::make_unique<Key>();
        for (const auto& [name, value] : values.Items())
            copy->values.FindOrAdd(name) = value;
        for (const auto& [name, subkey] : subkeys.Items())
            copy->subkeys.FindOrAdd(name) = subkey->Clone();
        return copy;
    }

    // The key and everything below it, each key under a header naming its full path. A hive
    // root gets a header only when it holds values of its own.
    void Serialize(std::string& out, const std::string& path, bool isHiveRoot) const
    {
        // Keys that are not hive roots always get a header, even when empty, so empty keys survive
        // a write and re-read. A root with no values gets none, because its subkeys' headers name
        // the full path.
        if (!isHiveRoot || !values.Empty()) {
            out += "\n[" + path + "]\n";
            for (const auto& [name, value] : values.Items())
                AppendValueLine(out, name, value);
        }
        for (const auto& [name, subkey] : subkeys.Items())
            subkey->Serialize(out, path + "\\" + name, false);
    }
};

CRegistryTree::CRegistryTree()
{
    Clear();
}

CRegistryTree::~CRegistryTree() = default;

CRegistryTree::CRegistryTree(const CRegistryTree& other)
{
    // Hives start null here and are filled by deep clones; no Key is shared between the two trees.
    for (int i = 0; i < 2; ++i)
        m_hives[i] = other.m_hives[i]->Clone();
}

CRegistryTree& CRegistryTree::operator=(const CRegistryTree& other)
{
    // Copies into a temporary, then move-assigns it, which swaps the hives. The old contents go
    // away with the temporary.
    if (this != &other)
        *this = CRegistryTree(other);
    return *this;
}

// A moved-from tree is left empty rather than without hives.
CRegistryTree::CRegistryTree(CRegistryTree&& other) noexcept
{
    for (int i = 0; i < 2; ++i)
        m_hives[i] = std::exchange(other.m_hives[i], std::make_unique<Key>());
}

CRegistryTree& CRegistryTree::operator=(CRegistryTree&& other) noexcept
{
    for (int i = 0; i < 2; ++i)
        std::swap(m_hives[i], other.m_hives[i]);
    return *this;
}

void CRegistryTree::Clear()
{
    for (auto& hive : m_hives)
        hive = std::make_unique<Key>();
}

CRegistryTree::Key* CRegistryTree::FindKey(RegistryHive hive, const std::string& key) const
{
    auto parts = SplitKeyPath(key);
    if (!parts)
        return nullptr;
    Key* current = m_hives[static_cast<int>(hive)].get();
    for (const std::string& part : *parts) {
        // Each step matches case-insensitively. A missing part ends the walk with nullptr; nothing
        // is created.
        const std::unique_ptr<Key>* subkey = current->subkeys.Find(part);
        if (!subkey)
            return nullptr;
        current = subkey->get();
    }
    return current;
}

CRegistryTree::Key* CRegistryTree::MakeKey(RegistryHive hive, const std::string& key)
{
    auto parts = SplitKeyPath(key);
    if (!parts)
        return nullptr;
    Key* current = m_hives[static_cast<int>(hive)].get();
    for (const std::string& part : *parts) {
        std::unique_ptr<Key>& subkey = current->subkeys.FindOrAdd(part);
        // FindOrAdd leaves a new entry null, so the Key is made here. Existing keys along the path
        // are reused.
        if (!subkey)
            subkey = std::make_unique<Key>();
        current = subkey.get();
    }
    return current;
}

bool CRegistryTree::KeyExists(RegistryHive hive, const std::string& key) const
{
    return FindKey(hive, key) != nullptr;
}

int CRegistryTree::CreateKey(RegistryHive hive, const std::string& key)
{
    return MakeKey(hive, key) ? 0 : -1;
}

int CRegistryTree::DeleteKey(RegistryHive hive, const std::string& key)
{
    auto parts = SplitKeyPath(key);
    // An empty path would mean the hive root, which cannot be deleted, so it gives -1.
    if (!parts || parts->empty())
        return -1;
    std::string parentPath;
    // Example: "A\B\C" gives parentPath "A\B\" (the trailing '\' is dropped by SplitKeyPath) and
    // erases "C". Destroying its unique_ptr frees the whole subtree.
    for (size_t i = 0; i + 1 < parts->size(); ++i)
        parentPath += (*parts)[i] + "\\";
    Key* parent = FindKey(hive, parentPath);
    return parent && parent->subkeys.Erase(parts->back()) ? 0 : -1;
}

std::vector<std::string> CRegistryTree::EnumKeys(RegistryHive hive, const std::string& key) const
{
    const Key* found = FindKey(hive, key);
    return found ? found->subkeys.Names() : std::vector<std::string>();
}

std::vector<std::string> CRegistryTree::EnumValues(RegistryHive hive, const std::string& key) const
{
    const Key* found = FindKey(hive, key);
    return found ? found->values.Names() : std::vector<std::string>();
}

const RegistryValue* CRegistryTree::FindValue(RegistryHive hive, const std::string& key,
                                              const std::string& name) const
{
    const Key* found = FindKey(hive, key);
    return found ? found->values.Find(name) : nullptr;
}

int CRegistryTree::WriteValue(RegistryHive hive, const std::string& key, const std::string& name,
                              const RegistryValue& value)
{
    // Checked before MakeKey, so a refused value does not leave behind newly created keys.
    if (HasControlByte(name) || !IsValidValue(value))
        return -1;
    Key* target = MakeKey(hive, key);
    if (!target)
        return -1;
    // Overwrites an existing value of the same name in any case, keeping its first spelling and
    // its place in the order.
    target->values.FindOrAdd(name) = value;
    return 0;
}

int CRegistryTree::DeleteValue(RegistryHive hive, const std::string& key, const std::string& name)
{
    Key* found = FindKey(hive, key);
    return found && found->values.Erase(name) ? 0 : -1;
}

std::string CRegistryTree::Serialize() const
{
    // The header comes first, then both hives in enum order. Each key's block starts with a blank
    // line.
    std::string out(kHeader);
    out += "\n";
    for (int i = 0; i < 2; ++i)
        m_hives[i]->Serialize(out, kHiveNames[i], true);
    return out;
}

// Reads REGEDIT4 text line by line into a tree; any line it does not know fails the parse.
class CRegistryTree::CParser {
public:
    CParser(CRegistryTree& tree, std::string_view text) : m_tree(tree), m_text(text) {}

    bool Run()
    {
        // A UTF-8 byte-order mark before the header is skipped.
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_text.remove_prefix(3);
        std::string_view line;
        // The first line must be exactly REGEDIT4 once spaces and tabs are trimmed. Any other
        // first line rejects the whole text.
        if (!NextLine(line) || Trim(line) != kHeader)
            return false;
        while (NextLine(line))
            if (!ParseLine(Trim(line)))
                return false;
        return true;
    }

private:
    bool NextLine(std::string_view& line)
    {
        if (m_text.empty())
            return false;
        size_t end = m_text.find('\n');
        line = m_text.substr(0, end);
        m_text.remove_prefix(end == std::string_view::npos ? m_text.size() : end + 1);
        // Files with CRLF line endings read the same as LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

    bool ParseLine(std::string_view line)
    {
        // Blank lines and lines starting with ';' are skipped as comments.
        if (line.empty() || line.front() == ';')
            return true;
        if (line.front() == '[')
            return ParseKeyHeader(line);
        // A value line before any key header has no key to belong to and fails the parse.
        return m_inKey && ParseValue(line);
    }

    bool ParseKeyHeader(std::string_view line)
    {
        // ParseLine guarantees the line is non-empty and starts with '['. A lone "[" fails because
        // it does not end with ']'.
        if (line.back() != ']' || line.size() < 2)
            return false;
        std::string_view path = line.substr(1, line.size() - 2);
        size_t separator = path.find('\\');
        std::string_view hiveName = path.substr(0, separator);
        // "[HKEY_CURRENT_USER]" has no separator, so the path is empty and values go on the hive
        // root itself.
        std::string keyPath(separator == std::string_view::npos ? "" : path.substr(separator + 1));
        for (int i = 0; i < 2; ++i)
            if (EqualsFolded(hiveName, kHiveNames[i])) {
                m_hive = static_cast<RegistryHive>(i);
                m_keyPath = keyPath;
                // MakeKey refuses a path part with a control byte (for example, a tab), and the
                // whole parse then fails.
                m_inKey = m_tree.MakeKey(m_hive, keyPath) != nullptr;
                return m_inKey;
            }
        return false;
    }

    bool ParseValue(std::string_view line)
    {
        std::string name;
        // '@' stands for the default value, whose name is empty.
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else if (line.front() == '"') {
            auto quoted = ParseQuoted(line);
            if (!quoted)
                return false;
            name = std::move(*quoted);
        } else {
            return false;
        }
        line = Trim(line);
        if (line.empty() || line.front() != '=')
            return false;
        // Example: `"Size"=dword:0000002a` gives the name Size and the data "dword:0000002a",
        // which ParseData turns into the 4 bytes of 42.
        auto value = ParseData(Trim(line.substr(1)));
        return value && m_tree.WriteValue(m_hive, m_keyPath, name, *value) == 0;
    }

    std::optional<RegistryValue> ParseData(std::string_view data)
    {
        if (!data.empty() && data.front() == '"') {
            auto text = ParseQuoted(data);
            // Only spaces or tabs may follow the closing quote.
            if (!text || !Trim(data).empty())
                return std::nullopt;
            return RegistryValue{REG_SZ, std::move(*text)};
        }
        if (ConsumePrefixIgnoringCase(data, "dword:")) {
            // One to eight digits are accepted, so "dword:2a" also reads as 42.
            auto number = ParseHexNumber(data, 8);
            if (!number)
                return std::nullopt;
            return RegistryValue{REG_DWORD, LittleEndianBytes(*number, 4)};
        }
        static const std::pair<std::string_view, RegistryValueType> hexForms[] = {
            {"hex:", REG_BINARY}, {"hex(1):", REG_SZ}, {"hex(b):", REG_QWORD}};
        for (const auto& [prefix, type] : hexForms)
            if (ConsumePrefixIgnoringCase(data, prefix)) {
                auto bytes = ReadHexList(data);
                // hex(b) must hold exactly 8 bytes to be a QWORD. Any other hex(n) form matches
                // none of these prefixes and fails.
                if (!bytes || (type == REG_QWORD && bytes->size() != 8))
                    return std::nullopt;
                return RegistryValue{type, std::move(*bytes)};
            }
        return std::nullopt;
    }

    // A hex list continues on the next line while its line ends with '\'.
    std::optional<std::string> ReadHexList(std::string_view first)
    {
        std::string list(first);
        std::string_view line;
        // ParseLine already trimmed the first line, so trailing spaces after the '\' do not stop
        // the continuation. If the text ends while a continuation is pending, the parse fails.
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            if (!NextLine(line))
                return std::nullopt;
            list += Trim(line);
        }
        return ParseHexList(list);
    }

    CRegistryTree& m_tree;
    std::string_view m_text;
    RegistryHive m_hive = RegistryHive::CurrentUser;
    std::string m_keyPath;
    bool m_inKey = false; // a key header came before: values belong to m_keyPath
};

bool CRegistryTree::Parse(const std::string& text)
{
    // Cleared first so the result does not mix with earlier contents. On failure it is cleared
    // again, leaving an empty tree instead of a partial one.
    Clear();
    if (CParser(*this, text).Run())
        return true;
    Clear();
    return false;
}

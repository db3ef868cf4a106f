#include "GitConfigText.h"

#include <cctype>

namespace {

// A name split as git reads it: section and key match regardless of case, a subsection
// exactly.
struct GIT_NAME {
    std::string section;
    std::optional<std::string> subsection;
    std::string key;
};

GIT_NAME SplitName(std::string_view name)
{
    const size_t first = name.find('.');
    const size_t last = name.rfind('.');
    GIT_NAME split{std::string(name.substr(0, first)), std::nullopt,
                   std::string(name.substr(last + 1))};
    if (last > first)
        split.subsection = std::string(name.substr(first + 1, last - first - 1));
    return split;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsKeyCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

std::string Lower(std::string_view text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Whether the header line `line` ("[section]", "[section \"subsection\"]" or the older
// "[section.subsection]") opens the section of `name`.
bool OpensSection(std::string_view line, const GIT_NAME& name)
{
    size_t i = 1;
    while (i < line.size() && (IsKeyCharacter(line[i]) || line[i] == '.'))
        ++i;
    std::string section(line.substr(1, i - 1));
    std::optional<std::string> subsection;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i < line.size() && line[i] == '"') {
        subsection.emplace();
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                ++i;
            *subsection += line[i];
        }
        ++i;
    } else if (size_t dot = section.find('.'); dot != std::string::npos) {
        subsection = Lower(section.substr(dot + 1));
        section.resize(dot);
    }
    return i < line.size() && line[i] == ']' && EqualsIgnoringCase(section, name.section) &&
           subsection == name.subsection;
}

// One "key = value" entry: its lines, the part that holds the value, and the value as git
// reads it (quotes and escapes undone, blanks at the ends dropped).
struct GIT_ENTRY {
    CONFIG_OPTION_SPAN span;
    size_t valueBegin = 0;
    size_t valueEnd = 0;
    bool hasEquals = false;
};

// Reads the entry whose key ends at `keyEnd`, on the line starting at `begin`.
GIT_ENTRY ReadEntry(std::string_view text, size_t begin, size_t keyEnd)
{
    GIT_ENTRY entry;
    entry.span.begin = begin;
    size_t p = keyEnd;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    entry.hasEquals = p < text.size() && text[p] == '=';
    if (!entry.hasEquals)
        p = keyEnd;
    else
        for (++p; p < text.size() && IsBlank(text[p]);)
            ++p;
    entry.valueBegin = entry.valueEnd = p;
    std::string& value = entry.span.value;
    size_t kept = 0;
    bool quoted = false;
    while (p < text.size()) {
        const char c = text[p];
        const std::string_view next = text.substr(p + 1);
        if (c == '\n' || (c == '\r' && next.starts_with('\n')) ||
            (!quoted && (c == '#' || c == ';')))
            break;
        if (c == '\\' && (next.starts_with('\n') || next.starts_with("\r\n"))) {
            p += next.starts_with('\n') ? 2 : 3; // a line continued
            continue;
        }
        if (c == '\\' && !next.empty()) {
            const char e = next.front();
            value += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'b' ? '\b' : e;
            p += 2;
        } else {
            if (c != '"')
                value += c;
            quoted = c == '"' ? !quoted : quoted;
            ++p;
            if (!quoted && c != '"' && IsBlank(c))
                continue;
        }
        kept = value.size();
        entry.valueEnd = p;
    }
    value.resize(kept);
    const size_t newline = text.find('\n', p);
    entry.span.end = newline == std::string_view::npos ? text.size() : newline + 1;
    return entry;
}

// What the scan of the file found: the entry of the name that takes effect, and the end of
// the last header line of its section (npos without one).
struct GIT_SCAN {
    std::optional<GIT_ENTRY> entry;
    size_t sectionHeaderEnd = std::string_view::npos;
};

GIT_SCAN Scan(std::string_view text, const GIT_NAME& name)
{
    GIT_SCAN scan;
    bool inSection = false;
    for (size_t begin = 0; begin < text.size();) {
        const size_t newline = text.find('\n', begin);
        const size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        size_t p = begin;
        while (p < next && IsBlank(text[p]))
            ++p;
        if (p < next && text[p] == '[') {
            inSection = OpensSection(text.substr(p, next - p), name);
            if (inSection)
                scan.sectionHeaderEnd = next;
        } else if (p < next && std::isalpha(static_cast<unsigned char>(text[p]))) {
            size_t keyEnd = p;
            while (keyEnd < text.size() && IsKeyCharacter(text[keyEnd]))
                ++keyEnd;
            // Every entry is read whole, so that a continued value is never taken for a key.
            GIT_ENTRY entry = ReadEntry(text, begin, keyEnd);
            if (inSection && EqualsIgnoringCase(text.substr(p, keyEnd - p), name.key))
                scan.entry = entry;
            begin = entry.span.end;
            continue;
        }
        begin = next;
    }
    return scan;
}

// `value` as git reads it back: in quotes where it has blanks at its ends or a comment
// character, with '\', '"' and control characters escaped.
std::string Encode(std::string_view value)
{
    const bool quoted = value.empty() || IsBlank(value.front()) || IsBlank(value.back()) ||
                        value.find_first_of("#;") != std::string_view::npos;
    std::string encoded = quoted ? "\"" : "";
    for (char c : value) {
        switch (c) {
        case '\\':
            encoded += "\\\\";
            break;
        case '"':
            encoded += "\\\"";
            break;
        case '\n':
            encoded += "\\n";
            break;
        case '\t':
            encoded += "\\t";
            break;
        case '\b':
            encoded += "\\b";
            break;
        default:
            encoded += c;
            break;
        }
    }
    return quoted ? encoded + "\"" : encoded;
}

std::string Header(const GIT_NAME& name)
{
    std::string header = "[" + name.section;
    if (name.subsection) {
        header += " \"";
        for (char c : *name.subsection)
            header += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        header += "\"";
    }
    return header + "]";
}

} // namespace

std::optional<CONFIG_OPTION_SPAN> CGitConfigText::Find(std::string_view text, std::string_view name)
{
    std::optional<GIT_ENTRY> entry = Scan(text, SplitName(name)).entry;
    return entry ? std::optional<CONFIG_OPTION_SPAN>(entry->span) : std::nullopt;
}

CONFIG_OPTION_EDIT CGitConfigText::Set(std::string_view text, std::string_view name,
                                       const std::string& value)
{
    const GIT_NAME split = SplitName(name);
    const GIT_SCAN scan = Scan(text, split);
    CONFIG_OPTION_EDIT edit;
    const std::string encoded = Encode(value);
    if (scan.entry) {
        // Only the value changes: the key as written, the comment and the line break stay.
        const GIT_ENTRY& entry = *scan.entry;
        edit.replaced =
            std::string(text.substr(entry.span.begin, entry.span.end - entry.span.begin));
        edit.text = std::string(text.substr(0, entry.valueBegin)) + (entry.hasEquals ? "" : " = ") +
                    encoded + std::string(text.substr(entry.valueEnd));
        return edit;
    }
    size_t at = text.size();
    std::string lineBreak(FileLineBreak(text));
    if (scan.sectionHeaderEnd != std::string_view::npos) {
        at = scan.sectionHeaderEnd;
        const std::string_view header = text.substr(0, at);
        if (header.ends_with('\n'))
            lineBreak = header.ends_with("\r\n") ? "\r\n" : "\n";
        else
            edit.added = lineBreak;
    } else {
        if (!text.empty() && !text.ends_with('\n'))
            edit.added = lineBreak;
        edit.added += Header(split) + lineBreak;
    }
    edit.text = std::string(text.substr(0, at)) + edit.added + "\t" + split.key + " = " + encoded +
                lineBreak + std::string(text.substr(at));
    return edit;
}

std::optional<std::string> CGitConfigText::Restore(std::string_view text, std::string_view name,
                                                   std::string_view value,
                                                   const std::optional<std::string>& replaced,
                                                   std::string_view added)
{
    const std::optional<CONFIG_OPTION_SPAN> option = Find(text, name);
    if (!option || option->value != value)
        return std::nullopt;
    return RestoreOptionLines(text, *option, replaced, added);
}

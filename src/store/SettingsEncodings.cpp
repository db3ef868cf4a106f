// Text forms of fonts, dates, attribute sets and type sets inside settings strings.
#include "SettingsEncodings.h"

#include "FileSystem.h"
#include "FilterParts.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Each separator starts a new part, so empty parts are kept: "a||b" gives "a", "", "b". An empty
// text gives one empty part, so the result is never empty.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The whole field as a decimal integer, or nothing for an empty field or any other text.
std::optional<int> ParseDecimal(std::string_view field)
{
    // from_chars takes a leading minus but no plus and no spaces. A number outside int's range
    // reports an error and so gives nothing, as does trailing text such as "12px".
    int value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

struct AttributeLetter {
    char letter;
    uint32_t bit;
};
// FormatAttributeSet writes the letters in this order, so all four bits give "RASH".
constexpr AttributeLetter kAttributeLetters[] = {
    {'R', FILE_ATTRIBUTE_READONLY},
    {'A', FILE_ATTRIBUTE_ARCHIVE},
    {'S', FILE_ATTRIBUTE_SYSTEM},
    {'H', FILE_ATTRIBUTE_HIDDEN},
};

struct TypeWord {
    const char* word;
    uint32_t bit;
};
constexpr TypeWord kTypeWords[] = {
    {"Text", CTypeFilter::FTF_TEXT},
    {"Binary", CTypeFilter::FTF_BINARY},
    {"Directory", CTypeFilter::FTF_DIRECTORY},
};

} // namespace

// The font's fields are joined with '|', with italic written as 1 or 0. Face "Mono", height -12,
// weight 400, upright, character set 0 gives "Mono|-12|400|0|0".
std::string FormatFont(const CLogFont& font)
{
    return font.faceName + "|" + std::to_string(font.height) + "|" + std::to_string(font.weight) +
           "|" + (font.italic ? "1" : "0") + "|" + std::to_string(font.charSet);
}

bool ParseFont(const std::string& text, CLogFont& font)
{
    std::vector<std::string_view> fields = Split(text, '|');
    // Split always gives at least one part, so fields[0] exists. An empty face name fails and
    // leaves the font as it was.
    if (fields[0].empty())
        return false;
    font.faceName = std::string(fields[0]);
    // These slots pair with fields 1 to 4 (height, weight, italic, character set). The null slot
    // marks italic, which is read as a flag: any number but 0 is true.
    int* numbers[] = {&font.height, &font.weight, nullptr, &font.charSet};
    // Fields past the fifth are ignored. A missing or non-numeric field keeps the font's earlier
    // value, so "Mono|x" changes only the face.
    for (size_t i = 1; i < fields.size() && i <= 4; ++i) {
        std::optional<int> value = ParseDecimal(fields[i]);
        if (!value)
            continue;
        if (numbers[i - 1])
            *numbers[i - 1] = *value;
        else
            font.italic = *value != 0;
    }
    return true;
}

std::string FormatDate(time_t date)
{
    // 0 means no date and gives the empty text. ParseDate turns the empty text back into 0.
    if (date == 0)
        return {};
    struct tm local = {};
    if (!localtime_r(&date, &local))
        return {};
    char text[32];
    strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

time_t ParseDate(const std::string& text)
{
    std::vector<std::string_view> parts = Split(text, '-');
    if (parts.size() != 3)
        return 0;
    std::optional<int> year = ParseDecimal(parts[0]);
    std::optional<int> month = ParseDecimal(parts[1]);
    std::optional<int> day = ParseDecimal(parts[2]);
    // Only four-digit years from 1970 on are taken. The day is checked against the month after
    // mktime.
    if (!year || !month || !day || *year < 1970 || *year > 9999 || *month < 1 || *month > 12 ||
        *day < 1 || *day > 31)
        return 0;
    struct tm local = {};
    local.tm_year = *year - 1900;
    local.tm_mon = *month - 1;
    local.tm_mday = *day;
    // The result is local midnight of that day. Leaving the daylight-saving decision to mktime
    // keeps a summer date from shifting by an hour.
    local.tm_isdst = -1;
    time_t date = mktime(&local);
    // mktime rolls 31 February over into March: such a day does not exist.
    if (date == -1 || local.tm_mday != *day)
        return 0;
    return date;
}

std::string FormatAttributeSet(uint32_t attributes)
{
    std::string text;
    for (const AttributeLetter& entry : kAttributeLetters)
        if (attributes & entry.bit)
            text += entry.letter;
    return text;
}

uint32_t ParseAttributeSet(const std::string& text)
{
    uint32_t attributes = 0;
    // Order and other characters do not matter: "HxR" gives hidden and read-only.
    for (const AttributeLetter& entry : kAttributeLetters)
        if (text.find(entry.letter) != std::string::npos)
            attributes |= entry.bit;
    return attributes;
}

std::string FormatTypeSet(uint32_t types)
{
    std::string text;
    // Words are joined with ';' in the table's order, so the text and directory bits give
    // "Text;Directory".
    for (const TypeWord& entry : kTypeWords) {
        if (!(types & entry.bit))
            continue;
        if (!text.empty())
            text += ';';
        text += entry.word;
    }
    return text;
}

uint32_t ParseTypeSet(const std::string& text)
{
    uint32_t types = 0;
    // A token must equal a word exactly, case included. Empty or unknown tokens, as in
    // "Text;;text", add nothing.
    for (std::string_view token : Split(text, ';'))
        for (const TypeWord& entry : kTypeWords)
            if (token == entry.word)
                types |= entry.bit;
    return types;
}

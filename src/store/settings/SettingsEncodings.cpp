// Text forms of fonts, dates, attribute sets and type sets inside settings strings.
#include "SettingsEncodings.h"

#include "platform/FileSystem.h"
#include "store/session/FilterParts.h"
#include "platform/LocalTime.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Always returns at least one part: empty text gives one empty part, "a||b" gives "a", "", "b",
// and a trailing separator gives a trailing empty part.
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
    // from_chars accepts a leading '-' but no '+' or spaces; "12x" fails because ptr stops before
    // the end, and a value beyond int's range fails with result_out_of_range.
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
// The table order fixes the letter order that FormatAttributeSet writes.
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
// The table order fixes the word order that FormatTypeSet writes.
constexpr TypeWord kTypeWords[] = {
    {"Text", CTypeFilter::FTF_TEXT},
    {"Binary", CTypeFilter::FTF_BINARY},
    {"Directory", CTypeFilter::FTF_DIRECTORY},
};

} // namespace

std::string FormatFont(const CLogFont& font)
{
    // Example: {"Courier New", 15, 400, false, 0} becomes "Courier New|15|400|0|0".
    return font.faceName + "|" + std::to_string(font.height) + "|" + std::to_string(font.weight) +
           "|" + (font.italic ? "1" : "0") + "|" + std::to_string(font.charSet);
}

bool ParseFont(const std::string& text, CLogFont& font)
{
    std::vector<std::string_view> fields = Split(text, '|');
    // Split never returns an empty vector, so fields[0] exists; empty text gives an empty face and
    // the font is left untouched.
    if (fields[0].empty())
        return false;
    font.faceName = std::string(fields[0]);
    // Field i goes to numbers[i - 1]; the null slot marks the italic field (i = 3), which is a
    // bool and is set from any non-zero value. Fields past the fifth are ignored.
    int* numbers[] = {&font.height, &font.weight, nullptr, &font.charSet};
    for (size_t i = 1; i < fields.size() && i <= 4; ++i) {
        std::optional<int> value = ParseDecimal(fields[i]);
        // A bad field keeps its default while later fields still apply: "Arial|x|700" keeps the
        // default height and sets weight 700.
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
    // Zero becomes the empty string, which ParseDate turns back into 0, because Split gives one
    // part rather than three.
    return date == 0 ? std::string() : FormatLocalTime(date, "%Y-%m-%d");
}

time_t ParseDate(const std::string& text)
{
    // Unpadded parts such as a month of 2 parse like 02; a negative or zero part parses but then
    // fails the range and calendar checks.
    std::vector<std::string_view> parts = Split(text, '-');
    if (parts.size() != 3)
        return 0;
    std::optional<int> year = ParseDecimal(parts[0]);
    std::optional<int> month = ParseDecimal(parts[1]);
    std::optional<int> day = ParseDecimal(parts[2]);
    // Unlike the command line, a stored day that does not exist is no date at all rather than
    // a day of the next month.
    if (!year || !month || !day || *year < 1970 || *year > 9999 ||
        !IsCalendarDay(*year, *month, *day))
        return 0;
    return LocalMidnight(*year, *month, *day);
}

std::string FormatAttributeSet(uint32_t attributes)
{
    // Bits other than the four listed are dropped.
    std::string text;
    for (const AttributeLetter& entry : kAttributeLetters)
        if (attributes & entry.bit)
            text += entry.letter;
    return text;
}

uint32_t ParseAttributeSet(const std::string& text)
{
    uint32_t attributes = 0;
    // Order, repeats and other characters do not matter: "HR" and "xRRH" both give READONLY |
    // HIDDEN, and lower-case letters set nothing.
    for (const AttributeLetter& entry : kAttributeLetters)
        if (text.find(entry.letter) != std::string::npos)
            attributes |= entry.bit;
    return attributes;
}

std::string FormatTypeSet(uint32_t types)
{
    std::string text;
    for (const TypeWord& entry : kTypeWords) {
        if (!(types & entry.bit))
            continue;
        // The separator goes only between words, so 0 gives the empty string and one bit gives a
        // bare word.
        if (!text.empty())
            text += ';';
        text += entry.word;
    }
    return text;
}

uint32_t ParseTypeSet(const std::string& text)
{
    uint32_t types = 0;
    // Empty text yields one empty token that matches no word, so it gives 0; "Text;text" gives
    // only FTF_TEXT.
    for (std::string_view token : Split(text, ';'))
        for (const TypeWord& entry : kTypeWords)
            if (token == entry.word)
                types |= entry.bit;
    return types;
}

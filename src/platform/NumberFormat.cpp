#include "NumberFormat.h"

#include <climits>
#include <langinfo.h>

namespace {

locale_t UserNumericLocale()
{
    // Made once and kept for the life of the process, as every thread may format sizes.
    static const locale_t locale = [] {
        locale_t user = newlocale(LC_NUMERIC_MASK, "", nullptr);
        return user ? user : newlocale(LC_NUMERIC_MASK, "C", nullptr);
    }();
    return locale;
}

} // namespace

std::string FormatGroupedNumber(uint64_t value, locale_t locale)
{
    const std::string digits = std::to_string(value);
    const char* separatorText = locale ? nl_langinfo_l(THOUSEP, locale) : "";
    const char* grouping = locale ? nl_langinfo_l(GROUPING, locale) : "";
    const std::string separator = *separatorText ? separatorText : ",";
    if (!*grouping)
        grouping = "\3";

    // Walk from the last digit, cutting groups as the grouping string says; its last entry
    // repeats, CHAR_MAX ends grouping.
    std::string result;
    size_t end = digits.size();
    char group = grouping[0];
    while (end > 0) {
        if (group <= 0 || group == CHAR_MAX || size_t(group) >= end) {
            result.insert(0, digits, 0, end);
            break;
        }
        result.insert(0, separator + digits.substr(end - size_t(group), size_t(group)));
        end -= size_t(group);
        if (grouping[1])
            group = *++grouping;
    }
    return result;
}

std::string FormatGroupedNumber(uint64_t value)
{
    return FormatGroupedNumber(value, UserNumericLocale());
}

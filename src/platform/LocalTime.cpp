/*
 * Converts calendar days to seconds at local midnight and seconds to strftime text, using the C
 * library's local time zone.
 */
#include "LocalTime.h"

#include <ctime>

int64_t LocalMidnight(int year, int month, int day)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // -1 lets mktime decide whether daylight saving time applies on that day. The zeroed hour,
    // minute and second give midnight.
    local.tm_isdst = -1;
    std::time_t time = std::mktime(&local);
    return time == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

bool IsCalendarDay(int year, int month, int day)
{
    constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string FormatLocalTime(int64_t time, const char* format)
{
    std::time_t value = static_cast<std::time_t>(time);
    std::tm local{};
    char text[64];
    // Empty when the time cannot be converted or strftime writes nothing, as for a result longer
    // than 63 characters.
    if (!localtime_r(&value, &local) || std::strftime(text, sizeof text, format, &local) == 0)
        return std::string();
    return text;
}

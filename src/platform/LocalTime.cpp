#include "LocalTime.h"

#include <ctime>

int64_t LocalMidnight(int year, int month, int day)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    std::time_t time = std::mktime(&local);
    return time == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(time);
}

std::string FormatLocalTime(int64_t time, const char* format)
{
    std::time_t value = static_cast<std::time_t>(time);
    std::tm local{};
    char text[64];
    if (!localtime_r(&value, &local) || std::strftime(text, sizeof text, format, &local) == 0)
        return std::string();
    return text;
}

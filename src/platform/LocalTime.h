// Local calendar time: days turned into seconds since 1970 and seconds turned into text, in
// the user's time zone.
#pragma once

#include <cstdint>
#include <string>

// Seconds since 1970 of local midnight at the start of the day; the numbers go to mktime
// unchanged, so day 31 of a 30-day month rolls over. 0 when the day cannot be represented.
int64_t LocalMidnight(int year, int month, int day);

// Whether the day exists: month 1 to 12 and day 1 to the length of that month, 29 February
// only in leap years of the Gregorian calendar. Readers that must not roll over check this
// before LocalMidnight.
bool IsCalendarDay(int year, int month, int day);

// `time` (seconds since 1970) as local time in a strftime format.
std::string FormatLocalTime(int64_t time, const char* format);

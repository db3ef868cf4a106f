// Local calendar days: which days exist, local midnight, and formatting in local time.
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalTime, CalendarDaysFollowTheGregorianLeapYears)
{
    struct Day {
        int year, month, day;
        bool exists;
    };
    const Day days[] = {
        {2010, 1, 31, true}, {2010, 4, 30, true},  {2010, 4, 31, false}, {2010, 12, 31, true},
        {2010, 2, 28, true}, {2010, 2, 29, false}, {2008, 2, 29, true},  {2008, 2, 30, false},
        {2000, 2, 29, true}, {2100, 2, 29, false}, {2010, 0, 10, false}, {2010, 13, 1, false},
        {2010, 1, 0, false}, {2010, 1, -1, false}, {2010, -1, 1, false},
    };
    for (const Day& d : days)
        EXPECT_EQ(IsCalendarDay(d.year, d.month, d.day), d.exists)
            << d.year << '-' << d.month << '-' << d.day;
}

TEST(LocalTime, MidnightIsTheStartOfTheLocalDayAndRollsOver)
{
    const char* format = "%Y-%m-%d %H:%M:%S";
    EXPECT_EQ(FormatLocalTime(LocalMidnight(2010, 2, 3), format), "2010-02-03 00:00:00");
    EXPECT_EQ(FormatLocalTime(LocalMidnight(2010, 2, 3) + 86399, format), "2010-02-03 23:59:59");
    // The command line hands its numbers over unchecked: 31 April is 1 May.
    EXPECT_EQ(LocalMidnight(2010, 4, 31), LocalMidnight(2010, 5, 1));
}

} // namespace

#include "services/week_number.h"

#include <gtest/gtest.h>

namespace karbex {
namespace {

struct WeekCase {
  LocalDateTime when;
  int week;
};

class WeekNumberTest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekNumberTest, GivesTheWeekOfTheRoundedDay) {
  const WeekCase& c = GetParam();
  EXPECT_EQ(WeekNumber(c.when), c.week);
}

LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
  return {year, month, day, hour, minute, second, ms};
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, WeekNumberTest,
    ::testing::Values(
        // Sunday 28 Dec 2008 to Saturday 3 Jan 2009: its Wednesday is in 2008.
        WeekCase{At(2008, 12, 28), 53}, WeekCase{At(2008, 12, 31), 53}, WeekCase{At(2009, 1, 1), 53},
        WeekCase{At(2009, 1, 3), 53}, WeekCase{At(2009, 1, 4), 1}, WeekCase{At(2009, 1, 5), 1},
        // 2012 starts on a Sunday.
        WeekCase{At(2011, 12, 31), 52}, WeekCase{At(2012, 1, 1), 1},
        // Saturday afternoon counts as the following Sunday.
        WeekCase{At(2009, 2, 7, 15), 6}, WeekCase{At(2009, 2, 7, 11, 59), 5},
        // A year that starts on a Wednesday: its 53 weeks are all its own.
        WeekCase{At(2014, 1, 1), 1}, WeekCase{At(2014, 12, 31), 53},
        // Late on 31 December rounds into the next year, counted from this one.
        WeekCase{At(2011, 12, 31, 18), 1}, WeekCase{At(2008, 12, 31, 23, 59, 59), 53},
        // Previous year of 52 weeks: 1 Jan 2016 (Friday) belongs to 2015's last week.
        WeekCase{At(2016, 1, 1), 52}, WeekCase{At(2015, 12, 31), 52}));

// At exactly 12:00 the day count goes to its even neighbour; any later time
// counts as the next day.
INSTANTIATE_TEST_SUITE_P(
    NoonRule, WeekNumberTest,
    ::testing::Values(
        // Saturday 10 Jan 2009 is day 9: noon rounds up to day 10, a Sunday.
        WeekCase{At(2009, 1, 10, 11, 59, 59, 999), 1}, WeekCase{At(2009, 1, 10, 12), 2},
        // Saturday 17 Jan 2009 is day 16: noon stays on the Saturday.
        WeekCase{At(2009, 1, 17, 12), 2}, WeekCase{At(2009, 1, 17, 12, 0, 0, 1), 3},
        // Saturday 3 Jan 2009 is day 2: noon stays in week 53.
        WeekCase{At(2009, 1, 3, 12), 53}, WeekCase{At(2009, 1, 3, 12, 0, 1), 1}));

TEST(WeekNumberClockTest, ReadsTheLocalDateOfATimePoint) {
  // A Wednesday at noon UTC is the same week in every time zone.
  const TimePoint wednesday = std::chrono::sys_days{std::chrono::year{2009} / 2 / 11} + std::chrono::hours{12};
  EXPECT_EQ(WeekNumber(wednesday), 6);
}

}  // namespace
}  // namespace karbex

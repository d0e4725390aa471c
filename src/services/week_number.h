#pragma once
// The week number stamped into every advert reference. Weeks run from Sunday to
// Saturday; a week belongs to the year that holds its Wednesday, so a year has
// 52 or 53 of them.
#include "platform/clock.h"
#include "platform/date_format.h"

namespace karbex {

// The date-time is first rounded to the nearest whole day: after 12:00 it counts
// as the following day; at exactly 12:00 the day count since 1 January goes to
// its even neighbour. Works on the calendar date, so daylight saving time never
// moves a week.
int WeekNumber(const LocalDateTime& when);

// Same, for the local date and time of `when`.
int WeekNumber(TimePoint when);

}  // namespace karbex
